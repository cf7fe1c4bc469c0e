/*
 * Keeps turns and shifts by bone name and derives mirrored and combined poses from them; a bone
 * without an entry reads as unturned and unshifted.
 */
#include "bake/kit/model/Pose.h"

#include "engine/base/Text.h"

namespace bake {

Pose& Pose::Turn(std::string_view bone, Vec3 eulerDegrees) {
    auto [at, added] = turns.try_emplace(std::string(bone), engine::kNoRotation);
    // The new turn goes on the right, so its axes are those that earlier turns have already
    // carried round, and the order of calls matters. Normalising stops rounding errors from
    // building up.
    at->second = glm::normalize(at->second * engine::Euler(eulerDegrees));
    return *this;
}

Pose& Pose::Shift(std::string_view bone, Vec3 offset) {
    shifts[std::string(bone)] += offset;
    return *this;
}

Quat Pose::Rotation(std::string_view bone) const {
    const auto at = turns.find(bone);
    return at == turns.end() ? engine::kNoRotation : at->second;
}

Vec3 Pose::Offset(std::string_view bone) const {
    const auto at = shifts.find(bone);
    return at == shifts.end() ? Vec3(0) : at->second;
}

Pose Pose::Mirrored() const {
    Pose mirrored;
    // A mirror at x = 0 keeps a turn about x and reverses turns about y and z. Bones without a
    // side are reflected too, under their own name.
    for (const auto& [bone, q] : turns) mirrored.turns[MirrorBoneName(bone)] = Quat(q.w, q.x, -q.y, -q.z);
    for (const auto& [bone, v] : shifts) mirrored.shifts[MirrorBoneName(bone)] = Vec3(-v.x, v.y, v.z);
    return mirrored;
}

Pose Pose::Combine(const Pose& a, const Pose& b) {
    Pose result = a;
    for (const auto& [bone, q] : b.turns) {
        Quat& turn = result.turns.try_emplace(bone, engine::kNoRotation).first->second;
        turn = glm::normalize(turn * q);
    }
    for (const auto& [bone, v] : b.shifts) result.shifts[bone] += v;
    return result;
}

std::string MirrorBoneName(std::string_view name) {
    std::vector<std::string> words = engine::Split(name, ' ');
    for (std::string& word : words) {
        // Compares whole words, so an L inside a longer word stays.
        if (word == "L") {
            word = "R";
        } else if (word == "R") {
            word = "L";
        }
    }
    return engine::Join(words, " ");
}

}  // namespace bake
