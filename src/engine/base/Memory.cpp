#include "engine/base/Memory.h"

#include <malloc.h>

namespace engine {

void MapLargeBlocksApart() {
    // Setting the threshold also stops the allocator from moving it.
    mallopt(M_MMAP_THRESHOLD, int(kLargeBlockBytes));
}

}  // namespace engine
