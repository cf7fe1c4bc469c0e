#pragma once

namespace engine {

/// Smooth noise over the plane, from about 0 to 1, the same at every run: 0.5 at whole coordinates, and a few
/// units between its hills and hollows. Layer several scales of it for terrain.
float PerlinNoise(float x, float y);

}  // namespace engine
