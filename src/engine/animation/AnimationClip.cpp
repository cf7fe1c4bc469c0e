#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

template <class T>
void CheckTrack(const KeyTrack<T>& track, std::string_view path) {
    const auto fail = [&](const char* what) {
        throw std::invalid_argument("the curve of \"" + std::string(path) + "\" " + what);
    };
    if (track.values.size() != track.times.size()) fail("has not one value for each time");
    if (track.interpolation == Interpolation::Cubic && !track.inTangents.empty() &&
        (track.inTangents.size() != track.times.size() || track.outTangents.size() != track.times.size())) {
        fail("has not two tangents for each time");
    }
    if (!std::is_sorted(track.times.begin(), track.times.end())) fail("has times out of order");
}

}  // namespace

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

void AnimationClip::Changed(float endTime) {
    if (!lengthSet) length = std::max(length, endTime);
    ++revision;
}

void AnimationClip::SetPositionCurve(std::string_view path, KeyTrack<Vec3> track) {
    CheckTrack(track, path);
    const float end = track.EndTime();
    CurvesOf(path).position = std::move(track);
    Changed(end);
}

void AnimationClip::SetRotationCurve(std::string_view path, KeyTrack<Quat> track) {
    CheckTrack(track, path);
    const float end = track.EndTime();
    CurvesOf(path).rotation = std::move(track);
    Changed(end);
}

void AnimationClip::SetScaleCurve(std::string_view path, KeyTrack<Vec3> track) {
    CheckTrack(track, path);
    const float end = track.EndTime();
    CurvesOf(path).scale = std::move(track);
    Changed(end);
}

void AnimationClip::SetPropertyCurve(std::string_view path, std::string component, std::string field,
                                     AnimationCurve curve) {
    const float end = curve.GetKeys().empty() ? 0 : curve.GetKeys().back().time;
    for (auto& p : properties) {
        if (p.path == path && p.component == component && p.field == field) {
            p.curve = std::move(curve);
            Changed(end);
            return;
        }
    }
    properties.push_back({std::string(path), std::move(component), std::move(field), std::move(curve)});
    Changed(end);
}

}  // namespace engine
