#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <vector>

#include "engine/base/Memory.h"

// These are settings of the system's allocator. The sanitizers replace it with one of their own, which the
// settings do not reach, so a sanitized build has nothing here to test.
#if !(defined(__has_feature) && (__has_feature(address_sanitizer) || __has_feature(thread_sanitizer)))

namespace {

// Where a block goes, so that the compiler cannot leave out its allocation.
void* volatile sink = nullptr;

std::size_t MappedBytes() {
    return mallinfo2().hblkhd;
}

}  // namespace

TEST(Memory, ALargeBlockIsMappedApartEvenAfterALargerOneWasFreed) {
    engine::MapLargeBlocksApart();
    // Left to itself, the allocator would now take blocks up to this size from the heap.
    sink = std::malloc(8 * engine::kLargeBlockBytes);
    std::free(sink);
    const std::size_t before = MappedBytes();
    sink = std::malloc(2 * engine::kLargeBlockBytes);
    EXPECT_GE(MappedBytes() - before, 2 * engine::kLargeBlockBytes);
    std::free(sink);
    EXPECT_EQ(MappedBytes(), before);
}

TEST(Memory, BlocksFreedEachFrameAtTheHeapTopAreKeptForTheNext) {
    engine::MapLargeBlocksApart();
    // A frame's worth of the rasteriser's lists: small blocks on the heap, all freed when the frame is drawn.
    constexpr std::size_t kBlock = 64 << 10, kBlocks = 128;
    std::vector<void*> blocks(kBlocks);
    for (void*& block : blocks) sink = block = std::malloc(kBlock);
    const std::size_t heap = mallinfo2().arena;
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) std::free(*block);
    EXPECT_EQ(mallinfo2().arena, heap) << "the heap's top went back to the system";
}

#endif
