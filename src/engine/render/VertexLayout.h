#pragma once

// Attribute slots shared by the meshes and the shaders' `layout(location = N)` declarations.
namespace engine {

inline constexpr unsigned kPositionLocation = 0;
inline constexpr unsigned kNormalLocation = 1;
inline constexpr unsigned kUv0Location = 2;
inline constexpr unsigned kUv1Location = 3;
inline constexpr unsigned kColorLocation = 4;
inline constexpr unsigned kJointsLocation = 5;
inline constexpr unsigned kWeightsLocation = 6;

}  // namespace engine
