/*
 * Stores a clip's curves and keeps its length and revision in step with them. The transform
 * setters check a track before they touch the clip, so a rejected one leaves it unchanged. Setting
 * a curve again replaces the earlier one.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

// Throws when the arrays do not fit what KeyTrack::Evaluate does: it searches the times by
// bisection and uses the index found to read the values. Equal times pass, and so does an empty
// track.
template <class T>
void CheckTrack(const KeyTrack<T>& track, std::string_view path) {
    const auto fail = [&](const char* what) {
        throw std::invalid_argument("the curve of \"" + std::string(path) + "\" " + what);
    };
    if (track.values.size() != track.times.size()) fail("has not one value for each time");
    // A cubic track without in-tangents passes, because Evaluate then mixes its keys as a linear
    // one does.
    if (track.interpolation == Interpolation::Cubic && !track.inTangents.empty() &&
        (track.inTangents.size() != track.times.size() || track.outTangents.size() != track.times.size())) {
        fail("has not two tangents for each time");
    }
    if (!std::is_sorted(track.times.begin(), track.times.end())) fail("has times out of order");
}

}  // namespace

// Once set, the length no longer follows the curves, as Changed sees lengthSet.
void AnimationClip::SetLength(float seconds) {
    length = std::max(0.0f, seconds);
    lengthSet = true;
    ++revision;
}

TransformCurves& AnimationClip::CurvesOf(std::string_view path) {
    for (auto& curves : transforms) {
        if (curves.path == path) return curves;
    }
    return transforms.emplace_back(TransformCurves{.path = std::string(path)});
}

// Measures from zero, so the clip can also shrink: with a position ending at 2 and a rotation at
// 1.5, replacing the position by one ending at 1 gives 1.5.
void AnimationClip::Changed() {
    if (!lengthSet) {
        length = 0;
        for (const auto& c : transforms) {
            length = std::max({length, c.position.EndTime(), c.rotation.EndTime(), c.scale.EndTime()});
        }
        for (const auto& p : properties) {
            if (!p.curve.GetKeys().empty()) length = std::max(length, p.curve.GetKeys().back().time);
        }
    }
    ++revision;
}

void AnimationClip::SetPositionCurve(std::string_view path, KeyTrack<Vec3> track) {
    CheckTrack(track, path);
    CurvesOf(path).position = std::move(track);
    Changed();
}

void AnimationClip::SetRotationCurve(std::string_view path, KeyTrack<Quat> track) {
    CheckTrack(track, path);
    CurvesOf(path).rotation = std::move(track);
    Changed();
}

void AnimationClip::SetScaleCurve(std::string_view path, KeyTrack<Vec3> track) {
    CheckTrack(track, path);
    CurvesOf(path).scale = std::move(track);
    Changed();
}

void AnimationClip::SetPropertyCurve(std::string_view path, std::string component, std::string field,
                                     AnimationCurve curve) {
    for (auto& p : properties) {
        if (p.path == path && p.component == component && p.field == field) {
            p.curve = std::move(curve);
            Changed();
            return;
        }
    }
    properties.push_back({std::string(path), std::move(component), std::move(field), std::move(curve)});
    Changed();
}

}  // namespace engine
