#pragma once

#include <filesystem>
#include <string>

#include "bake/kit/model/Model.h"

// glTF is right-handed and the game left-handed: the writer mirrors x, and the importer mirrors it back.
// Mirroring also turns clockwise fronts into glTF's anticlockwise ones only if the corners swap, so the writer
// swaps the last two corners of every triangle as well.
namespace bake {

inline Vec3 MirrorX(Vec3 v) {
    return {-v.x, v.y, v.z};
}
inline Quat MirrorX(Quat q) {
    return {q.w, q.x, -q.y, -q.z};
}
Mat4 MirrorX(const Mat4& m);

/// The bytes of a binary glTF. Throws `std::runtime_error` for a model that glTF cannot hold.
std::string WriteGlb(const Model& model);
void SaveGlb(const Model& model, const std::filesystem::path& file);

}  // namespace bake
