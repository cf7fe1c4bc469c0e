/*
 * Keeps each object's local pose and derives its world pose on demand. Setters change the local
 * values, then mark this transform and those below it dirty; the world matrix is rebuilt on the
 * next read, from the parent's matrix. World setters convert into the parent's space and go
 * through the local ones. Parents and children are looked up through the owning `GameObject`, so a
 * transform without an owner acts as a root with no children.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <atomic>

#include "engine/scene/GameObject.h"

namespace engine {

void Transform::SetLocalPosition(Vec3 value) {
    localPosition = value;
    Invalidate();
}

void Transform::SetLocalRotation(Quat value) {
    localRotation = glm::normalize(value);
    Invalidate();
}

void Transform::SetLocalScale(Vec3 value) {
    localScale = value;
    Invalidate();
}

void Transform::SetLocalPose(const Vec3* position, const Quat* rotation, const Vec3* scale) {
    if (!position && !rotation && !scale) return;
    if (position) localPosition = *position;
    if (rotation) localRotation = glm::normalize(*rotation);
    if (scale) localScale = *scale;
    Invalidate();
}

void Transform::SetLocalPoses(const std::vector<LocalPose>& poses) {
    // Counting starts at 1, so the 0 that a new transform holds in `toldInRound` never matches a
    // round.
    static std::atomic<std::uint64_t> rounds = 0;
    const std::uint64_t round = ++rounds;
    for (const LocalPose& pose : poses) {
        if (pose.position) pose.target->localPosition = *pose.position;
        if (pose.rotation) pose.target->localRotation = glm::normalize(*pose.rotation);
        if (pose.scale) pose.target->localScale = *pose.scale;
    }
    // Nothing is read in between, so a subtree told once this round is as it would be after being told again.
    moves.fetch_add(1, std::memory_order_relaxed);
    for (const LocalPose& pose : poses) {
        if (pose.position || pose.rotation || pose.scale) pose.target->InvalidateOnce(round);
    }
}

void Transform::Invalidate() {
    moves.fetch_add(1, std::memory_order_relaxed);
    InvalidateTree();
}

void Transform::InvalidateTree() {
    // Goes on below transforms that are already dirty, because each version must grow with every
    // move, not only the first since the last read.
    dirty = true;
    ++version;
    if (!owner) return;
    for (const auto& child : owner->children) child->transform->InvalidateTree();
}

void Transform::InvalidateOnce(std::uint64_t round) {
    // Being told implies that everything below was told too, so the walk can stop here. With bones
    // A > B > C all posed in that order, A's walk reaches B and C, and their own turns end at
    // once.
    if (toldInRound == round) return;
    toldInRound = round;
    dirty = true;
    ++version;
    if (!owner) return;
    for (const auto& child : owner->children) child->transform->InvalidateOnce(round);
}

void Transform::Recompute() const {
    const Mat4 local = Trs(localPosition, localRotation, localScale);
    const Transform* parent = GetParent();
    // Parent matrix on the left: a point goes through the local pose first, then the parent's.
    world = parent ? parent->LocalToWorld() * local : local;
    dirty = false;
}

const Mat4& Transform::LocalToWorld() const {
    if (dirty) Recompute();
    return world;
}

Mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vec3 Transform::GetPosition() const {
    return Vec3(LocalToWorld()[3]);
}

// Multiplies rotations up the chain rather than taking them out of the matrix, where scale is
// mixed in.
Quat Transform::GetRotation() const {
    const Transform* parent = GetParent();
    return parent ? glm::normalize(parent->GetRotation() * localRotation) : localRotation;
}

Vec3 Transform::GetLossyScale() const {
    const Transform* parent = GetParent();
    return parent ? parent->GetLossyScale() * localScale : localScale;
}

void Transform::SetPosition(Vec3 value) {
    const Transform* parent = GetParent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(Quat value) {
    const Transform* parent = GetParent();
    SetLocalRotation(parent ? glm::inverse(parent->GetRotation()) * value : value);
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    // Both from the parent alone, so the objects below are told once.
    const Transform* parent = GetParent();
    const Vec3 localPositionNow = parent ? parent->InverseTransformPoint(position) : position;
    const Quat localRotationNow = parent ? glm::inverse(parent->GetRotation()) * rotation : rotation;
    SetLocalPose(&localPositionNow, &localRotationNow, nullptr);
}

Vec3 Transform::TransformPoint(Vec3 point) const {
    return engine::TransformPoint(LocalToWorld(), point);
}

Vec3 Transform::InverseTransformPoint(Vec3 point) const {
    return engine::TransformPoint(WorldToLocal(), point);
}

Vec3 Transform::TransformDirection(Vec3 direction) const {
    return GetRotation() * direction;
}

Vec3 Transform::InverseTransformDirection(Vec3 direction) const {
    return glm::inverse(GetRotation()) * direction;
}

// A local offset is turned but not scaled: 1 along an own axis moves the object 1 world unit even
// at scale 5.
void Transform::Translate(Vec3 offset, bool inWorldSpace) {
    SetPosition(GetPosition() + (inWorldSpace ? offset : TransformDirection(offset)));
}

void Transform::Rotate(Vec3 degrees, bool inWorldSpace) {
    const Quat turn = Euler(degrees);
    if (inWorldSpace) {
        SetRotation(turn * GetRotation());
    } else {
        SetLocalRotation(localRotation * turn);
    }
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    // Example: an object at (3, 0, 0) turned 180 degrees about Y around (1, 0, 0) has offset (2,
    // 0, 0), which becomes (-2, 0, 0) and lands it at (-1, 0, 0).
    SetPosition(point + turn * (GetPosition() - point));
    SetRotation(turn * GetRotation());
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    const Vec3 direction = target - GetPosition();
    // Compares the squared length: a target within about 1e-6 gives no usable direction, and the
    // rotation stays.
    if (glm::dot(direction, direction) > 1e-12f) SetRotation(LookRotation(direction, up));
}

Transform* Transform::GetParent() const {
    return owner && owner->parent ? owner->parent->transform : nullptr;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (!owner) return;
    // Read before `Attach`, since the getters go through the current parent.
    const Vec3 position = GetPosition();
    const Quat rotation = GetRotation();
    const Vec3 scale = GetLossyScale();
    owner->Attach(newParent ? newParent->owner : nullptr);
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        const Vec3 parentScale = newParent ? newParent->GetLossyScale() : Vec3(1);
        // Divides by the size of the parent's scale and puts its sign back: world 6 under a parent
        // of -2 gives 6 / 2 * -1 = -3. The floor of 1e-6 avoids division by zero, and the tiny
        // addend makes the sign of 0 count as +1.
        SetLocalScale(scale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale + Vec3(1e-30f)));
    } else {
        Invalidate();
    }
}

int Transform::ChildCount() const {
    return owner ? int(owner->children.size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    if (!owner || index < 0 || index >= int(owner->children.size())) return nullptr;
    return owner->children[std::size_t(index)]->transform;
}

Transform* Transform::Find(std::string_view path) const {
    if (!owner) return nullptr;
    GameObject* found = owner->FindChild(path);
    return found ? found->transform : nullptr;
}

Transform* Transform::GetRoot() const {
    const Transform* t = this;
    while (Transform* p = t->GetParent()) t = p;
    return const_cast<Transform*>(t);
}

// A transform counts as its own child here.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->GetParent()) {
        if (t == ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!owner || !owner->parent) return 0;
    const auto& siblings = owner->parent->children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == owner) return int(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!owner || !owner->parent) return;
    auto& siblings = owner->parent->children;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == owner; });
    if (it == siblings.end()) return;
    // This copy keeps the object owned while it is out of the list.
    auto self = *it;
    siblings.erase(it);
    // Clamped after the removal, so the index is the final place: moving A in [A, B, C] to 2
    // leaves [B, C], then [B, C, A]; 99 also means last.
    index = std::clamp(index, 0, int(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
}

std::uint64_t Transform::GetVersion() const {
    return version;
}

}  // namespace engine
