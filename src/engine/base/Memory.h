#pragma once

#include <cstddef>

namespace engine {

/// Blocks of at least this many bytes are mapped from the system one by one.
inline constexpr std::size_t kLargeBlockBytes = std::size_t(1) << 20;
/// Free space at the heap's top that is kept rather than given back. The software rasteriser takes the blocks of
/// a frame's triangle lists from the heap (64 KB each, megabytes of them in a busy view) and frees them when
/// the frame is drawn; given back each time, every frame would fault all of them in again.
inline constexpr std::size_t kHeapTopKeptBytes = std::size_t(64) << 20;

/// Makes the allocator map every large block (a decoded picture, a texture the software rasteriser keeps, a long
/// vertex list) from the system apart and give it back as soon as it is freed. Left to itself it raises that
/// threshold after each large block it frees, so that later ones land in the heap, where the pictures and
/// meshes of each mission leave holes between small long-lived blocks and a long run keeps growing. Called once
/// at the start of the process, before the game loads anything large. The heap's top goes back to the system only
/// past `kHeapTopKeptBytes`.
void MapLargeBlocksApart();

}  // namespace engine
