#include "engine/base/Memory.h"

#include <malloc.h>

namespace engine {

void MapLargeBlocksApart() {
    // Setting the threshold also stops the allocator from moving it, and from moving the one it trims the heap's
    // top at, which would stay at its small default.
    mallopt(M_MMAP_THRESHOLD, int(kLargeBlockBytes));
    mallopt(M_TRIM_THRESHOLD, int(kHeapTopKeptBytes));
}

}  // namespace engine
