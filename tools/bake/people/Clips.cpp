#include "bake/people/Clips.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "bake/kit/human/HumanClips.h"
#include "bake/kit/human/HumanSkeleton.h"
#include "bake/kit/model/ClipBuilder.h"
#include "bake/people/Figure.h"

// Poses are turns of the bones from the figure's rest, arms hanging. For a hanging limb a negative x turn
// swings it forwards; a positive z turn lifts the right arm out to the side and a negative one the left.
// A prop in the right hand points its barrel down the hanging hand, so an arm held out level aims it.
namespace people {
namespace {

using bake::ClipBuilder;
using bake::Pose;
using bake::Quat;
using bake::Vec3;
namespace bones = bake::bones;

std::string L(std::string_view part) {
    return bones::Side(part, 'L');
}
std::string R(std::string_view part) {
    return bones::Side(part, 'R');
}

bool IsArmBone(std::string_view bone) {
    return bone.find("Arm") != std::string_view::npos || bone.find("Forearm") != std::string_view::npos ||
           bone.find("Hand") != std::string_view::npos || bone.find("Clavicle") != std::string_view::npos;
}

/// `b` over `a`: the trunk's and legs' turns add up, while an arm that `b` places is placed as `b` says.
Pose operator+(const Pose& a, const Pose& b) {
    Pose result;
    for (const auto& [bone, q] : a.Turns()) {
        if (!(IsArmBone(bone) && b.Turns().contains(bone))) result.Turn(bone, engine::ToEuler(q));
    }
    for (const auto& [bone, q] : b.Turns()) result.Turn(bone, engine::ToEuler(q));
    for (const auto& [bone, v] : a.Shifts()) result.Shift(bone, v);
    for (const auto& [bone, v] : b.Shifts()) result.Shift(bone, v);
    return result;
}

/// How the chain above the shoulders is turned by a pose: the frame the arms hang in.
Quat ChestRotation(const Pose& body) {
    Quat q = engine::kNoRotation;
    for (const char* bone :
         {bones::kRoot, bones::kPelvis, bones::kSpine, bones::kSpine1, bones::kSpine2, bones::kNeck}) {
        q = q * body.Rotation(bone);
    }
    return q;
}

/// Places one arm so that its wrist reaches `target` (in the chest's frame, which at rest is the model's),
/// the elbow bending towards `hint`. With `hand` given, the hand is turned to face that way in the world.
Pose ArmTo(char side, Vec3 target, Vec3 hint, const Pose& body = {}, const Quat* hand = nullptr) {
    const Figure& f = TheFigure();
    const Vec3 s = f.At(bones::Side("UpperArm", side)), e0 = f.At(bones::Side("Forearm", side));
    const Vec3 w0 = f.At(bones::Side("Hand", side));
    const float l1 = glm::length(e0 - s), l2 = glm::length(w0 - e0);
    const Vec3 toTarget = target - s;
    const float d = std::clamp(glm::length(toTarget), std::abs(l1 - l2) + 0.01f, l1 + l2 - 0.002f);
    const Vec3 u = engine::Normalized(toTarget);
    Vec3 v = hint - u * glm::dot(hint, u);
    v = glm::length(v) < 1e-4f ? Vec3(0, -1, 0) : engine::Normalized(v);
    const float cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0f, 1.0f);
    const Vec3 elbow = s + (u * cosA + v * std::sqrt(1 - cosA * cosA)) * l1;
    const Vec3 wrist = s + u * d;
    const Quat upper = engine::FromToRotation(engine::Normalized(e0 - s), engine::Normalized(elbow - s));
    const Quat fore =
        engine::FromToRotation(upper * engine::Normalized(w0 - e0), engine::Normalized(wrist - elbow)) * upper;
    Pose p;
    p.Turn(bones::Side("UpperArm", side), engine::ToEuler(upper));
    p.Turn(bones::Side("Forearm", side), engine::ToEuler(glm::inverse(upper) * fore));
    const Quat wanted = hand ? glm::inverse(ChestRotation(body)) * *hand : fore;
    p.Turn(bones::Side("Hand", side), engine::ToEuler(glm::inverse(fore) * wanted));
    return p;
}

/// The hand turned so that a gun in it points its barrel forward, level, its top up.
const Quat kGunLevel = engine::LookRotation(engine::kUp, -engine::kForward);

/// Standing at ease, the arms a little in and the elbows soft.
Pose Stand(float breath = 0) {
    Pose p;
    p.Turn(bones::kSpine1, {1.5f - 2 * breath, 0, 0}).Turn(bones::kSpine2, {-1.2f * breath, 0, 0});
    p.Turn(R("Clavicle"), {0, 0, 2 * breath}).Turn(L("Clavicle"), {0, 0, -2 * breath});
    p.Turn(R("UpperArm"), {-2, 0, -4}).Turn(R("Forearm"), {-10, 0, 0}).Turn(R("Hand"), {-5, 0, 0});
    p.Turn(L("UpperArm"), {-2, 0, 4}).Turn(L("Forearm"), {-10, 0, 0}).Turn(L("Hand"), {-5, 0, 0});
    return p;
}

/// Knees bent and the hips down, for crouching behind cover; `depth` 1 is a full crouch.
Pose Crouch(float depth = 1) {
    Pose p;
    p.Shift(bones::kRoot, {0, -0.38f * depth, -0.06f * depth});
    p.Turn(bones::kSpine, {14 * depth, 0, 0});
    p.Turn(R("Thigh"), {-80 * depth, 0, 8}).Turn(R("Calf"), {110 * depth, 0, 0}).Turn(R("Foot"), {-30 * depth, 0, 0});
    p.Turn(L("Thigh"), {-25 * depth, 0, -6}).Turn(L("Calf"), {120 * depth, 0, 0}).Turn(L("Foot"), {10 * depth, 0, 0});
    return p;
}

/// Kneeling on the right knee.
Pose Kneel() {
    Pose p;
    p.Shift(bones::kRoot, {0, -0.42f, 0});
    p.Turn(R("Thigh"), {5, 0, 4}).Turn(R("Calf"), {95, 0, 0}).Turn(R("Foot"), {-20, 0, 0});
    p.Turn(L("Thigh"), {-85, 0, -6}).Turn(L("Calf"), {88, 0, 0}).Turn(L("Foot"), {0, 0, 0});
    return p;
}

/// A rifle at the shoulder: the right hand at the grip, the left under the fore-end, the cheek down.
Pose RifleAim(const Pose& body = {}, float kick = 0) {
    Pose p = body;
    p.Turn(bones::kHead, {10, 6, 6});
    const Vec3 grip{0.09f, 1.42f, 0.3f - kick * 0.03f};
    p = p + ArmTo('R', grip, {1, -0.6f, -0.3f}, body, &kGunLevel);
    p = p + ArmTo('L', grip + Vec3(-0.07f, -0.02f, 0.17f), {-0.6f, -1, 0}, body);
    return p;
}

/// A pistol held out in both hands at eye height.
Pose PistolAim(const Pose& body = {}, float kick = 0) {
    Pose p = body;
    p.Turn(bones::kHead, {4, 4, 0});
    const Vec3 grip{0.06f, 1.44f + kick * 0.03f, 0.47f - kick * 0.03f};
    p = p + ArmTo('R', grip, {0.5f, -1, 0}, body, &kGunLevel);
    p = p + ArmTo('L', grip + Vec3(-0.05f, -0.01f, -0.01f), {-0.5f, -1, 0}, body);
    return p;
}

/// A launcher on the right shoulder.
Pose LauncherAim(const Pose& body = {}, float kick = 0) {
    Pose p = body;
    p.Turn(bones::kHead, {6, 8, 8});
    const Vec3 grip{0.15f, 1.42f, 0.16f - kick * 0.05f};
    p = p + ArmTo('R', grip, {1, -1, 0}, body, &kGunLevel);
    p = p + ArmTo('L', grip + Vec3(-0.06f, 0.02f, 0.28f), {-0.6f, -1, 0}, body);
    return p;
}

/// A hand raised to the face, as to a cigarette, a phone or a yawn; `bend` 0 leaves it down.
Pose HandToFace(char side, float bend = 1) {
    const float x = side == 'R' ? 1.0f : -1.0f;
    const Vec3 down = TheFigure().At(bones::Side("Hand", side)) + Vec3(0, 0.05f, 0.08f);
    // The wrist stops below and in front of the chin, so that the fingers come to the mouth.
    const Vec3 face{x * 0.05f, 1.49f, 0.2f};
    return ArmTo(side, glm::mix(down, face, bend), {x, -1, -0.2f});
}

/// A hand at the ear, as with a phone.
Pose HandToEar(char side) {
    const float x = side == 'R' ? 1.0f : -1.0f;
    return ArmTo(side, {x * 0.1f, 1.6f, 0.04f}, {x, -1, 0.3f});
}

/// One hand out in front, as in talk.
Pose Gesture(char side, float amount) {
    const float x = side == 'R' ? 1.0f : -1.0f;
    const Vec3 down = TheFigure().At(bones::Side("Hand", side)) + Vec3(0, 0.05f, 0.08f);
    return ArmTo(side, glm::mix(down, Vec3(x * 0.22f, 1.12f, 0.36f), amount), {x, -1, -0.3f});
}

/// Wrists together behind the back, as a hostage's are tied.
Pose Bound() {
    Pose p = ArmTo('R', {0.03f, 1.0f, -0.17f}, {1, 0, -0.4f}) + ArmTo('L', {-0.03f, 1.0f, -0.17f}, {-1, 0, -0.4f});
    p.Turn(bones::kHead, {12, 0, 0});
    return p;
}

/// Hands clasped in front, as a bodyguard stands.
Pose HandsClasped() {
    return ArmTo('R', {0.02f, 0.98f, 0.16f}, {1, 0, -0.3f}) + ArmTo('L', {-0.02f, 0.99f, 0.15f}, {-1, 0, -0.3f});
}

/// Both hands up by the head.
Pose HandsUp(float amount = 1) {
    Pose p;
    for (char side : {'L', 'R'}) {
        const float x = side == 'R' ? 1.0f : -1.0f;
        const Vec3 down = TheFigure().At(bones::Side("Hand", side)) + Vec3(0, 0.05f, 0.08f);
        p = p + ArmTo(side, glm::mix(down, Vec3(x * 0.26f, 1.76f, 0.08f), amount), {x, -0.6f, 0});
    }
    return p;
}

Pose Look(float yaw, float pitch = 0) {
    Pose p;
    // The neck carries the collarbones, so only the head turns.
    p.Turn(bones::kHead, {pitch, yaw, 0});
    return p;
}

/// Leaning the upper body: forwards when `pitch` is positive, to the right when `roll` is.
Pose Lean(float pitch, float yaw = 0, float roll = 0) {
    Pose p;
    p.Turn(bones::kSpine, {pitch * 0.3f, yaw * 0.3f, -roll * 0.3f});
    p.Turn(bones::kSpine1, {pitch * 0.35f, yaw * 0.35f, -roll * 0.35f});
    p.Turn(bones::kSpine2, {pitch * 0.35f, yaw * 0.35f, -roll * 0.35f});
    return p;
}

/// The whole figure lying on the ground: on its back (`back`), its front, or a side.
Pose Lying(float pitch, float roll, Vec3 offset) {
    Pose p;
    p.Turn(bones::kRoot, {pitch, 0, roll}).Shift(bones::kRoot, offset);
    return p;
}

// ---- Clip makers --------------------------------------------------------------------------------------

struct Maker {
    const bake::Skeleton& skeleton;
    const bake::Skeleton::Rig& rig;
    std::vector<bake::Clip> clips;

    /// Key poses evenly spread over the clip's length.
    void Keys(std::string name, float length, bool loop, const std::vector<Pose>& poses) {
        ClipBuilder clip(std::move(name), length, loop);
        clip.Whole();
        const float step = length / float(loop ? poses.size() : poses.size() - 1);
        for (std::size_t i = 0; i < poses.size(); ++i) clip.Key(step * float(i), poses[i]);
        clips.push_back(clip.Build(skeleton, rig));
    }
    /// Key poses at given times.
    void Timed(std::string name, float length, bool loop, const std::vector<std::pair<float, Pose>>& keys) {
        ClipBuilder clip(std::move(name), length, loop);
        clip.Whole();
        for (const auto& [time, pose] : keys) clip.Key(time, pose);
        clips.push_back(clip.Build(skeleton, rig));
    }
    /// A looping idle: `base` with the chest breathing over it every two seconds.
    void Idle(std::string name, const Pose& base, float length = 4, const std::function<Pose(float)>& extra = {}) {
        std::vector<Pose> poses;
        const int count = int(length / 1.0f);
        for (int i = 0; i < count; ++i) {
            const float t = float(i) / float(count);
            const float breath = (i % 2 == 0) ? 0.0f : 1.0f;
            Pose pose = Stand(breath) + base;
            if (extra) pose = pose + extra(t);
            poses.push_back(pose);
        }
        Keys(std::move(name), length, true, poses);
    }
    void Walk(std::string name, const bake::WalkStyle& style, const Pose& upper = {}) {
        const Pose contact = bake::WalkContactPose(style), passing = bake::WalkPassingPose(style);
        const float t = style.cycleSeconds;
        ClipBuilder clip(std::move(name), t, true);
        clip.Whole();
        clip.Key(0, contact + upper)
            .Key(t * 0.25f, passing + upper)
            .Key(t * 0.5f, contact.Mirrored() + upper)
            .Key(t * 0.75f, passing.Mirrored() + upper);
        clips.push_back(clip.Build(skeleton, rig));
    }
    /// A run: longer strides, the body leaning in, both feet off the ground between steps, arms pumping.
    void Run(std::string name, float seconds, const Pose& upper, bool armsFree) {
        Pose contact, flight;
        contact.Shift(bones::kPelvis, {0, -0.05f, 0}).Turn(bones::kPelvis, {0, -8, 0});
        contact.Turn(bones::kSpine, {12, 0, 0}).Turn(bones::kSpine1, {4, 12, 0}).Turn(bones::kHead, {-10, -6, 0});
        contact.Turn(R("Thigh"), {-40, 0, 0}).Turn(R("Calf"), {22, 0, 0}).Turn(R("Foot"), {6, 0, 0});
        contact.Turn(L("Thigh"), {26, 0, 0}).Turn(L("Calf"), {60, 0, 0}).Turn(L("Foot"), {-20, 0, 0});
        flight.Shift(bones::kPelvis, {0, 0.03f, 0}).Turn(bones::kSpine, {12, 0, 0}).Turn(bones::kHead, {-10, 0, 0});
        flight.Turn(R("Thigh"), {-8, 0, 0}).Turn(R("Calf"), {30, 0, 0}).Turn(R("Foot"), {-10, 0, 0});
        flight.Turn(L("Thigh"), {-50, 0, 0}).Turn(L("Calf"), {100, 0, 0}).Turn(L("Foot"), {-10, 0, 0});
        if (armsFree) {
            contact.Turn(R("UpperArm"), {40, 0, 6}).Turn(R("Forearm"), {-70, 0, 0});
            contact.Turn(L("UpperArm"), {-50, 0, -6}).Turn(L("Forearm"), {-90, 0, 0});
            flight.Turn(R("UpperArm"), {10, 0, 6}).Turn(R("Forearm"), {-80, 0, 0});
            flight.Turn(L("UpperArm"), {-14, 0, -6}).Turn(L("Forearm"), {-80, 0, 0});
        }
        ClipBuilder clip(std::move(name), seconds, true);
        clip.Whole();
        clip.Key(0, contact + upper)
            .Key(seconds * 0.25f, flight.Mirrored() + upper)
            .Key(seconds * 0.5f, contact.Mirrored() + upper)
            .Key(seconds * 0.75f, flight + upper);
        clips.push_back(clip.Build(skeleton, rig));
    }
    /// A fall from standing that ends lying still; `start` is how the figure stood when it was hit.
    void Death(std::string name, const Pose& start, const Pose& stagger, const Pose& down, float seconds = 1.4f) {
        Timed(std::move(name), seconds, false,
              {{0, start}, {seconds * 0.25f, stagger}, {seconds * 0.7f, down}, {seconds, down}});
    }
    /// A short jolt of the upper body that returns to rest, played over the running clip.
    void Hit(std::string name, const Pose& jolt) { Keys(std::move(name), 0.45f, false, {Pose{}, jolt, Pose{}}); }
};

}  // namespace

std::vector<bake::Clip> MakePeopleClips(const bake::Skeleton& skeleton, const bake::Skeleton::Rig& rig) {
    Maker m{skeleton, rig, {}};

    // The plain idle first: a model plays its first clip when it appears.
    m.clips.push_back(bake::MakeIdleClip(skeleton, rig, "npc_M_idle_01"));

    // Moving. Walks and runs are in place: the agent carries the figure.
    m.Walk("npc_M_walk_01", {});
    m.Walk("npc_M_walk_easter_01", {.cycleSeconds = 0.9f, .stride = 22, .armSwing = 30, .bounce = 0.05f}, Look(0, -6));
    m.Walk("npc_M_pistol_walk_01", {.cycleSeconds = 1.0f, .stride = 20, .armSwing = 10},
           Pose{}.Turn(R("UpperArm"), {-20, 0, 0}).Turn(R("Forearm"), {-40, 0, 0}));
    m.Walk("npc_M_knife walk_01", {.cycleSeconds = 1.05f, .stride = 20, .armSwing = 12},
           Lean(8) + Pose{}.Turn(R("UpperArm"), {-10, 0, 8}).Turn(R("Forearm"), {-50, 0, 0}));
    m.Walk("npc_M_strafe_01", {.cycleSeconds = 0.9f, .stride = 14, .armSwing = 0}, RifleAim(Crouch(0.15f)));
    m.Run("npc_M_run_01", 0.7f, {}, true);
    m.Run("npc_M_run_02", 0.62f, Lean(6), true);
    m.Run("npc_M_run_easter01", 0.6f, Look(0, -10), true);
    m.Run("npc_M_run_shock_01", 0.6f, HandsUp(0.6f) + Look(25), false);
    m.Run("npc_M_run_shock_02", 0.58f, Lean(14) + HandToFace('L', 0.8f) + Look(-30), true);
    m.Run("npc_M_pistol_run_01", 0.68f, Pose{}.Turn(R("UpperArm"), {-40, 0, 4}).Turn(R("Forearm"), {-30, 0, 0}), false);
    m.Run("npc_M_assault_run_01", 0.7f, RifleAim(Lean(6)), false);
    m.Keys("npc_M_drive straight_01", 2, true,
           {Crouch(0) + Pose{}
                            .Shift(bones::kRoot, {0, -0.42f, 0})
                            .Turn(R("Thigh"), {-88, 0, 4})
                            .Turn(L("Thigh"), {-88, 0, -4})
                            .Turn(R("Calf"), {86, 0, 0})
                            .Turn(L("Calf"), {86, 0, 0})
                            .Turn(R("UpperArm"), {-50, 0, -4})
                            .Turn(L("UpperArm"), {-50, 0, 4})
                            .Turn(R("Forearm"), {-40, 0, 0})
                            .Turn(L("Forearm"), {-40, 0, 0}),
            Crouch(0) + Pose{}
                            .Shift(bones::kRoot, {0, -0.42f, 0})
                            .Turn(R("Thigh"), {-88, 0, 4})
                            .Turn(L("Thigh"), {-88, 0, -4})
                            .Turn(R("Calf"), {86, 0, 0})
                            .Turn(L("Calf"), {86, 0, 0})
                            .Turn(R("UpperArm"), {-48, 0, -4})
                            .Turn(L("UpperArm"), {-52, 0, 4})
                            .Turn(R("Forearm"), {-42, 0, 0})
                            .Turn(L("Forearm"), {-38, 0, 0})
                            .Turn(bones::kHead, {0, 6, 0})});

    // Idles.
    m.Idle("npc_M_idle_easter01", Look(0, -8), 3, [](float t) { return Lean(0, 0, std::sin(t * 6.283f) * 6); });
    m.Idle("npc_M_idle_activity_01", {}, 6, [](float t) {
        // Rolls the shoulders and stretches the neck from side to side.
        return Look(std::sin(t * 6.283f) * 30, 6) + Lean(0, std::sin(t * 6.283f) * 8);
    });
    m.Idle("npc_M_idle_clean_01", Gesture('L', 0.7f), 4, [](float t) {
        // Brushes dust off the sleeve.
        Pose p = HandToFace('R', 0.45f);
        p.Turn(R("Forearm"), {0, 0, std::sin(t * 12.566f) * 10});
        return p + Look(-20, 20);
    });
    m.Timed("npc_M_idle_yawn_01", 4, true,
            {{0, Stand()},
             {1, Stand(1) + HandToFace('R', 0.9f) + Look(0, -18) + Lean(-6)},
             {2.2f, Stand(1) + HandToFace('R') + Look(0, -22) + Lean(-8)},
             {3.2f, Stand()}});
    {
        // A draw on the cigarette every four seconds, the other arm folded across the belly.
        const Pose folded = ArmTo('L', {0.06f, 1.06f, 0.16f}, {-1, -0.3f, -0.4f});
        const auto smoke = [&](float raise, float breath) { return Stand(breath) + folded + HandToFace('R', raise); };
        m.Timed("npc_M_idle_somking_01", 4, true,
                {{0, smoke(0.3f, 0)},
                 {0.8f, smoke(0.55f, 0.3f)},
                 {1.3f, smoke(1, 0.6f) + Look(0, -4)},
                 {1.9f, smoke(1, 1) + Look(0, -6)},
                 {2.5f, smoke(0.45f, 0.6f) + Look(10, 4)},
                 {3.3f, smoke(0.3f, 0.2f) + Look(6, 0)}});
        const auto cough = [&](float raise, float bend) { return Stand() + HandToFace('R', raise) + Lean(bend); };
        m.Timed("npc_M_idle_cough_01", 3, true,
                {{0, cough(0, 2)},
                 {0.7f, cough(0.9f, 8)},
                 {0.9f, cough(0.95f, 20)},
                 {1.1f, cough(0.95f, 10)},
                 {1.3f, cough(0.95f, 22)},
                 {1.7f, cough(0.8f, 8)},
                 {2.4f, cough(0, 2)}});
    }
    m.Idle("npc_M_idle_shock_01", HandsUp(0.5f) + Lean(-8), 2, [](float t) { return Look(std::sin(t * 6.283f) * 20); });
    m.Idle("npc_M_idle_playcellphone", HandToFace('R', 0.55f) + HandToFace('L', 0.5f) + Look(0, 24), 4,
           [](float t) { return Pose{}.Turn(L("Hand"), {std::sin(t * 25.13f) * 6, 0, 0}); });
    m.Idle("npc_M_call_idle_01", HandToEar('R'), 4,
           [](float t) { return Look(std::sin(t * 6.283f) * 15) + Gesture('L', 0.3f + 0.3f * std::sin(t * 12.56f)); });
    m.Idle("npc_M_call_idle_02", HandToEar('L'), 4, [](float t) { return Look(-std::sin(t * 6.283f) * 18, 8); });
    m.Idle("npc_M_talk_01", {}, 4,
           [](float t) { return Gesture('R', 0.5f + 0.5f * std::sin(t * 12.56f)) + Look(std::sin(t * 6.283f) * 10); });
    m.Idle("npc_M_talk_02", {}, 4, [](float t) {
        return Gesture('L', 0.5f + 0.5f * std::sin(t * 12.56f)) + Gesture('R', 0.4f + 0.4f * std::cos(t * 12.56f));
    });
    m.Idle("npc_M_speech_idle_01", Gesture('R', 0.8f), 4, [](float t) {
        return Pose{}.Turn(R("UpperArm"), {-20 - 20 * std::sin(t * 12.56f), 0, 0}) + Look(std::sin(t * 6.283f) * 30);
    });
    m.Idle("npc_M_bodyguard_idle_01", HandsClasped(), 4, [](float t) { return Look(std::sin(t * 6.283f) * 35); });
    m.Idle("npc_M_pose_01",
           Pose{}
               .Turn(R("UpperArm"), {-6, 0, 30})
               .Turn(R("Forearm"), {-90, 0, 0})
               .Turn(L("UpperArm"), {-6, 0, -30})
               .Turn(L("Forearm"), {-90, 0, 0}),
           4, [](float) { return Look(10, -4); });
    m.Idle("npc_M_knife_idle_01",
           Lean(8) + Crouch(0.15f) + Pose{}.Turn(R("UpperArm"), {-30, 0, 10}).Turn(R("Forearm"), {-50, 0, 0}), 2);
    m.Idle("npc_KillerPlayer", PistolAim() + Look(0, -4), 2);

    // Hostages and their takers.
    m.Idle("npc_M_kidnapped_idle_01", Bound() + Kneel() + Lean(10), 3,
           [](float t) { return Lean(0, 0, std::sin(t * 6.283f) * 4); });
    m.Idle("npc_M_kidnapp_idle_01", Bound() + Lean(6), 3, [](float t) { return Look(std::sin(t * 6.283f) * 20, 10); });
    m.Timed("npc_M_kidnapped_shock_01", 1.6f, true,
            {{0, Bound() + Kneel() + Lean(10)},
             {0.4f, Bound() + Kneel() + Lean(-6) + Look(20, -10)},
             {0.9f, Bound() + Kneel() + Lean(14) + Look(-20)}});
    m.Idle("npc_M_pistol_negotiation_01", PistolAim() + Gesture('L', 0.8f), 3,
           [](float t) { return Pose{}.Turn(L("Forearm"), {-20 * std::sin(t * 12.56f), 0, 0}); });

    // Aiming and shooting.
    const auto shooting = [&](const std::string& name, const Pose& base,
                              const std::function<Pose(const Pose&, float)>& aim) {
        m.Keys(name, 0.5f, true, {aim(base, 0), aim(base, 1), aim(base, 0.3f)});
    };
    m.Idle("npc_M_assaultaim_stand_01", RifleAim(), 2);
    m.Idle("npc_M_assaultaim_crouch_01", RifleAim(Crouch()), 2);
    shooting("npc_M_assaultshoot_stand_01", {}, [](const Pose& body, float k) { return RifleAim(body, k); });
    shooting("npc_M_assaultshoot_crouch_01", Crouch(), [](const Pose& body, float k) { return RifleAim(body, k); });
    m.Idle("npc_M_pistolaim_stand_01", PistolAim(), 2);
    m.Idle("npc_M_pistolaim_crouch_01", PistolAim(Crouch()), 2);
    shooting("npc_M_pistolshoot_stand_01", {}, [](const Pose& body, float k) { return PistolAim(body, k); });
    shooting("npc_M_pistolshoot_crouch_01", Crouch(), [](const Pose& body, float k) { return PistolAim(body, k); });
    shooting("npc_M_pistolshoot_crouch", Crouch(), [](const Pose& body, float k) { return PistolAim(body, k); });
    m.Idle("npc_M_RPGidle_crouch_01", LauncherAim(Kneel()), 2);
    shooting("npc_M_RPGshoot_crouch_01", Kneel(), [](const Pose& body, float k) { return LauncherAim(body, k); });
    // Cover: crouched behind a low wall, and standing pressed to a wall, leaning out to shoot.
    m.Idle("npc_M_bunker_idle_01",
           Crouch() + Lean(20) + Pose{}.Turn(R("UpperArm"), {-40, 0, 0}).Turn(R("Forearm"), {-70, 0, 0}), 3,
           [](float t) { return Look(std::sin(t * 6.283f) * 25, -6); });
    m.Idle("npc_M_wall_idle_01", Lean(-4) + Pose{}.Turn(R("UpperArm"), {-30, 0, 0}).Turn(R("Forearm"), {-100, 0, 0}), 3,
           [](float t) { return Look(40 + std::sin(t * 6.283f) * 10); });
    m.Idle("npc_M_wall_readyshoot_01", RifleAim(Lean(0, 0, 14)), 2);
    m.Idle("npc_M_wall_readyshoot_02", PistolAim(Lean(0, 0, -14)), 2);
    shooting("npc_M_wall_shoot_01", Lean(0, 0, 14), [](const Pose& body, float k) { return RifleAim(body, k); });
    m.Timed("npc_M_knife kill_01", 1.2f, false,
            {{0, Stand() + Pose{}.Turn(R("UpperArm"), {-30, 0, 10}).Turn(R("Forearm"), {-50, 0, 0})},
             {0.35f, Lean(-6) + Pose{}.Turn(R("UpperArm"), {-150, 0, 20}).Turn(R("Forearm"), {-30, 0, 0})},
             {0.6f, Lean(22) + Pose{}.Turn(R("UpperArm"), {-50, 0, 6}).Turn(R("Forearm"), {-10, 0, 0})},
             {1.2f, Lean(10) + Pose{}.Turn(R("UpperArm"), {-30, 0, 6}).Turn(R("Forearm"), {-30, 0, 0})}});

    // Hits: the upper body jolts away from the shot.
    m.Hit("npc_M_hit_chest_back", Lean(-18) + Look(0, -14) + HandsUp(0.2f));
    m.Hit("npc_M_hit_chest_front", Lean(16) + Look(0, 10));
    m.Hit("npc_M_hit_head_back", Lean(-8) + Look(0, -34));
    m.Hit("npc_M_hit_head_front", Lean(8) + Look(0, 30));
    m.Hit("npc_M_hit_shoulder_left", Lean(0, -26, -8) + Pose{}.Turn(L("UpperArm"), {30, 0, -10}));
    m.Hit("npc_M_hit_shoulder_right", Lean(0, 26, 8) + Pose{}.Turn(R("UpperArm"), {30, 0, 10}));

    // Deaths: they fall and stay down.
    const Pose limp = Pose{}
                          .Turn(R("UpperArm"), {0, 0, 60})
                          .Turn(L("UpperArm"), {0, 0, -50})
                          .Turn(R("Forearm"), {-20, 0, 0})
                          .Turn(L("Forearm"), {-40, 0, 0})
                          .Turn(R("Thigh"), {-6, 0, 4})
                          .Turn(L("Thigh"), {-16, 0, -6})
                          .Turn(L("Calf"), {24, 0, 0});
    const Pose onBack = Lying(-88, 0, {0, -0.84f, -0.12f}) + limp + Look(20, -10);
    const Pose onFront = Lying(88, 0, {0, -0.84f, 0.12f}) + limp + Look(-40, 0);
    // On a side the arms fall forwards onto the ground and the knees draw up a little.
    const Pose curled = Pose{}
                            .Turn(R("UpperArm"), {-60, 0, 10})
                            .Turn(L("UpperArm"), {-80, 0, -10})
                            .Turn(R("Forearm"), {-30, 0, 0})
                            .Turn(L("Forearm"), {-20, 0, 0})
                            .Turn(R("Thigh"), {-30, 0, 0})
                            .Turn(L("Thigh"), {-14, 0, 0})
                            .Turn(R("Calf"), {40, 0, 0})
                            .Turn(L("Calf"), {24, 0, 0});
    const Pose onLeft = Lying(0, -86, {-0.1f, -0.84f, 0}) + curled + Look(0, 10);
    const Pose onRight = Lying(0, 86, {0.1f, -0.84f, 0}) + curled.Mirrored() + Look(0, 10);
    m.Death("npc_M_dead_01", Stand(), Lean(-20) + Crouch(0.3f) + HandsUp(0.3f), onBack);
    m.Death("npc_M_dead_back", Stand(), Lean(-30) + HandsUp(0.4f) + Look(0, -20), onBack, 1.2f);
    m.Death("npc_M_dead_front", Stand(), Lean(30) + Crouch(0.3f), onFront, 1.2f);
    m.Death("npc_M_dead_left", Stand(), Lean(0, 0, -25) + Crouch(0.3f), onLeft);
    m.Death("npc_M_dead_right", Stand(), Lean(0, 0, 25) + Crouch(0.3f), onRight);
    m.Timed("npc_M_dead_kneel_01", 2.0f, false,
            {{0, Stand()},
             {0.5f, Kneel() + Lean(20) + HandToFace('R', 0.5f)},
             {0.9f, Kneel() + Lean(30)},
             {1.5f, onFront},
             {2.0f, onFront}});
    return std::move(m.clips);
}

}  // namespace people
