#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Where an object stands: a pose relative to its parent's transform. Every object has exactly one, as its
/// first component. The hierarchy itself lives in `GameObject`.
class Transform final : public Component {
public:
    Vec3 GetLocalPosition() const { return localPosition; }
    Quat GetLocalRotation() const { return localRotation; }
    Vec3 GetLocalScale() const { return localScale; }
    Vec3 GetLocalEulerAngles() const { return ToEuler(localRotation); }
    void SetLocalPosition(Vec3 value);
    void SetLocalRotation(Quat value);
    void SetLocalScale(Vec3 value);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
    /// Sets those of the local position, rotation and scale that are given, telling the objects below once
    /// rather than once a part (an animated skeleton sets every bone each frame).
    void SetLocalPose(const Vec3* position, const Quat* rotation, const Vec3* scale);
    /// One transform's part of `SetLocalPoses`; what is not given stays as it is.
    struct LocalPose {
        Transform* target = nullptr;
        const Vec3* position = nullptr;
        const Quat* rotation = nullptr;
        const Vec3* scale = nullptr;
    };
    /// Sets the local poses of many transforms at once, as `SetLocalPose` would one after another, telling each
    /// object below them once: the bones of a skeleton lie below one another, and each bone told every bone
    /// below it again.
    static void SetLocalPoses(const std::vector<LocalPose>& poses);

    Vec3 GetPosition() const;
    Quat GetRotation() const;
    Vec3 GetEulerAngles() const { return ToEuler(GetRotation()); }
    /// The scale in world space, ignoring shear.
    Vec3 GetLossyScale() const;
    void SetPosition(Vec3 value);
    void SetRotation(Quat value);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
    void SetPositionAndRotation(Vec3 position, Quat rotation);

    Vec3 Forward() const { return GetRotation() * kForward; }
    Vec3 Right() const { return GetRotation() * kRight; }
    Vec3 Up() const { return GetRotation() * kUp; }
    void SetForward(Vec3 direction) { SetRotation(LookRotation(direction)); }

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 point) const;
    Vec3 InverseTransformPoint(Vec3 point) const;
    Vec3 TransformDirection(Vec3 direction) const;
    Vec3 InverseTransformDirection(Vec3 direction) const;

    void Translate(Vec3 offset, bool inWorldSpace = false);
    /// Turns by Euler angles about its own axes, or the world's.
    void Rotate(Vec3 degrees, bool inWorldSpace = false);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 target, Vec3 up = kUp);

    Transform* GetParent() const;
    /// Re-parents the object; by default its world pose stays as it is.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    /// A descendant by a path of names separated by '/', inactive ones included; none when absent.
    Transform* Find(std::string_view path) const;
    Transform* GetRoot() const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    /// Grows whenever this transform or an ancestor moves; systems that follow transforms compare it.
    std::uint64_t GetVersion() const;
    /// Grows whenever any transform moves (or is moved by an ancestor), so that a system following many can tell
    /// when none of them has.
    static std::uint64_t Moves() { return moves.load(std::memory_order_relaxed); }

private:
    friend class GameObject;
    friend class SceneRuntime;
    /// Marks this transform and those below as moved.
    void Invalidate();
    void InvalidateTree();
    /// `InvalidateTree`, skipping the subtrees already told in the same round of `SetLocalPoses`.
    void InvalidateOnce(std::uint64_t round);
    void Recompute() const;

    Vec3 localPosition{};
    Quat localRotation = kNoRotation;
    Vec3 localScale{1, 1, 1};
    mutable Mat4 world{1};
    mutable bool dirty = true;
    mutable std::uint64_t version = 1;
    /// The last round of `SetLocalPoses` that told this transform.
    std::uint64_t toldInRound = 0;
    static inline std::atomic<std::uint64_t> moves = 0;
};

}  // namespace engine
