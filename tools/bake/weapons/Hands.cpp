#include "bake/weapons/Hands.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "bake/kit/model/ClipBuilder.h"
#include "bake/kit/model/Shapes.h"
#include "bake/kit/model/SkinWeights.h"
#include "bake/kit/paint/Patterns.h"

namespace weapons {
namespace {

using bake::Color;
using bake::Pose;
using bake::Quat;
using bake::Vec2;
using bake::Vec3;

// The rig is in the camera's frame: the eye at the origin looking along +z. At rest the arms reach
// straight forward from the shoulders, below and behind the eye.
constexpr float kUpper = 0.32f, kFore = 0.3f;
const Vec3 kShoulderR{0.2f, -0.3f, 0.02f}, kShoulderL{-0.2f, -0.3f, 0.02f};
/// Where the gun's grip sits at rest, and so the head of the "gun" bone.
const Vec3 kGunRest{0.15f, -0.17f, 0.36f};

const Color kSleeve = Color::Hex(0x3A3F34);
const Color kCuff = Color::Hex(0x2A2D26);
const Color kGlove = Color::Hex(0x24221F);
const Color kKnuckle = Color::Hex(0x3A3632);

std::string Bone(std::string_view part, char side) {
    return std::string(part) + "_" + side;
}

bake::Skeleton MakeSkeleton() {
    bake::Skeleton s;
    s.Add("gun", -1, kGunRest);
    for (char side : {'R', 'L'}) {
        const Vec3 shoulder = side == 'R' ? kShoulderR : kShoulderL;
        s.Add(Bone("upperarm", side), -1, shoulder);
        s.Add(Bone("forearm", side), Bone("upperarm", side), shoulder + Vec3(0, 0, kUpper));
        s.Add(Bone("hand", side), Bone("forearm", side), shoulder + Vec3(0, 0, kUpper + kFore));
    }
    return s;
}

/// Sleeves to the wrist, then gloved hands closed round a grip: the palm faces inwards, the fingers curl
/// round under it and the thumb lies over the top.
bake::Mesh MakeMesh(const bake::Skeleton& skeleton) {
    bake::MeshBuilder b("hands");
    b.Material(0).UvScale({1.2f, 1.2f}, {0.5f, 0.5f});
    for (char side : {'R', 'L'}) {
        const float x = side == 'R' ? 1.0f : -1.0f;
        const Vec3 s = side == 'R' ? kShoulderR : kShoulderL;
        const int upper = skeleton.Find(Bone("upperarm", side)), fore = skeleton.Find(Bone("forearm", side));
        const int hand = skeleton.Find(Bone("hand", side));
        const Quat along = engine::FromToRotation(engine::kUp, engine::kForward);
        const bake::Section sleeve[] = {
            {s + Vec3(0, 0, -0.05f), {0.06f, 0.06f}, 0, along, upper},
            {s + Vec3(0, 0, 0.15f), {0.055f, 0.058f}, 0, along, upper},
            {s + Vec3(0, 0, kUpper), {0.048f, 0.05f}, 0, along, fore},
            {s + Vec3(0, 0, kUpper + 0.16f), {0.044f, 0.046f}, 0, along, fore},
            {s + Vec3(0, 0, kUpper + kFore - 0.03f), {0.04f, 0.042f}, 0, along, fore},
        };
        b.Paint(kSleeve).Smooth(60);
        bake::Loft(b, sleeve, 12);
        const bake::Section cuff[] = {
            {s + Vec3(0, 0, kUpper + kFore - 0.065f), {0.045f, 0.047f}, 0, along, fore},
            {s + Vec3(0, 0, kUpper + kFore - 0.025f), {0.045f, 0.047f}, 0, along, fore},
        };
        b.Paint(kCuff);
        bake::Loft(b, cuff, 12);
        const Vec3 wrist = s + Vec3(0, 0, kUpper + kFore);
        b.Bone(hand).Flat();
        b.Paint(kGlove);
        {
            const auto at = b.Push(wrist + Vec3(0, 0, -0.03f), along);
            b.Smooth(60);
            bake::Cylinder(b, 0.03f, 0.05f, 10);
            b.Flat();
        }
        // The back of the hand and the palm, then the curled fingers, then the thumb.
        b.Paint(kGlove);
        bake::BoxBetween(b, wrist + Vec3(-0.02f, -0.04f, 0.0f), wrist + Vec3(0.02f, 0.045f, 0.09f), 0.012f);
        b.Paint(kKnuckle);
        bake::BoxBetween(b, wrist + Vec3(-x * 0.04f - 0.02f, -0.04f, 0.07f),
                         wrist + Vec3(-x * 0.04f + 0.02f, 0.04f, 0.105f), 0.01f);
        b.Paint(kGlove);
        bake::BoxBetween(b, wrist + Vec3(-x * 0.045f - 0.016f, -0.04f, 0.03f),
                         wrist + Vec3(-x * 0.045f + 0.016f, 0.036f, 0.075f), 0.008f);
        {
            const auto thumb = b.Push(wrist + Vec3(-x * 0.02f, 0.05f, 0.06f), engine::Euler({0, -x * 30, 0}));
            bake::Box(b, Vec3(0.022f, 0.02f, 0.06f), 0.008f);
        }
        b.Bone(-1);
    }
    bake::Mesh mesh = b.Build();
    bake::BlendJoints(mesh, skeleton, {{0.05f, 0.1f}, {}});
    mesh.skinned = true;
    return mesh;
}

/// The two-bone arm reaching for a wrist place and turning the hand to `hand`, in the rig's frame.
void ReachArm(Pose& pose, char side, Vec3 target, Vec3 hint, Quat hand) {
    const Vec3 s = side == 'R' ? kShoulderR : kShoulderL;
    const Vec3 toTarget = target - s;
    const float d = std::clamp(glm::length(toTarget), 0.1f, kUpper + kFore - 0.003f);
    const Vec3 u = engine::Normalized(toTarget);
    Vec3 v = hint - u * glm::dot(hint, u);
    v = glm::length(v) < 1e-4f ? Vec3(0, -1, 0) : engine::Normalized(v);
    const float cosA = std::clamp((kUpper * kUpper + d * d - kFore * kFore) / (2 * kUpper * d), -1.0f, 1.0f);
    const Vec3 elbow = s + (u * cosA + v * std::sqrt(1 - cosA * cosA)) * kUpper;
    const Vec3 wrist = s + u * d;
    const Quat upper = engine::FromToRotation(engine::kForward, engine::Normalized(elbow - s));
    const Quat fore = engine::FromToRotation(upper * engine::kForward, engine::Normalized(wrist - elbow)) * upper;
    pose.Turn(Bone("upperarm", side), engine::ToEuler(upper));
    pose.Turn(Bone("forearm", side), engine::ToEuler(glm::inverse(upper) * fore));
    pose.Turn(Bone("hand", side), engine::ToEuler(glm::inverse(fore) * hand));
}

/// One key of a hands clip: where the gun is, and where each hand is, on the gun or elsewhere.
struct Key {
    float time;
    Vec3 gun = kGunRest;
    Vec3 gunTurn{};
    /// Where the left hand goes instead of the fore-end, in the gun's frame.
    std::optional<Vec3> left;
    /// Where the right hand goes instead of the grip, in the gun's frame.
    std::optional<Vec3> right;
    /// The left hand away from the gun altogether, in the rig's frame.
    std::optional<Vec3> leftFree;
};

Pose Solve(const Key& key, GunClass kind) {
    Pose pose;
    pose.Shift("gun", key.gun - kGunRest).Turn("gun", key.gunTurn);
    const Quat gun = engine::Euler(key.gunTurn);
    const auto place = [&](Vec3 local) { return key.gun + gun * local; };
    // The wrist sits behind and below the grip, the hand closed round it.
    const Vec3 wristFromGrip{0.03f, -0.035f, -0.085f};
    const Vec3 grip = key.right ? *key.right : Vec3(0);
    ReachArm(pose, 'R', place(grip + wristFromGrip), {1, -1, -0.2f}, gun * engine::Euler({-8, -6, -10}));
    if (key.leftFree) {
        ReachArm(pose, 'L', *key.leftFree, {-1, -1, 0}, engine::Euler({-30, 20, 40}));
    } else {
        const Vec3 hold = key.left ? *key.left : ForeEnd(kind);
        const Vec3 wristFromHold =
            kind == GunClass::Pistol ? Vec3(-0.03f, -0.04f, -0.08f) : Vec3(-0.04f, -0.05f, -0.07f);
        ReachArm(pose, 'L', place(hold + wristFromHold), {-1, -1, -0.3f},
                 gun * (kind == GunClass::Pistol ? engine::Euler({-6, 10, 14}) : engine::Euler({-10, 24, 60})));
    }
    return pose;
}

bake::Clip Make(const bake::Skeleton& skeleton, const bake::Skeleton::Rig& rig, std::string name, float length,
                bool loop, GunClass kind, const std::vector<Key>& keys) {
    bake::ClipBuilder clip(std::move(name), length, loop);
    for (const Key& key : keys) clip.Key(key.time, Solve(key, kind));
    return clip.Build(skeleton, rig);
}

}  // namespace

bake::Model MakePhone() {
    // Held by its lower edge at the origin, standing along +y with the screen toward -z (the eye). The screen is
    // twice as tall as it is wide, and its picture runs over it from the top left.
    bake::Model model;
    const int root = model.AddNode("phone");
    model.AddMaterial({.name = "phone_body", .baseColor = Color::Hex(0xFFFFFF)});
    model.AddMaterial({.name = "phone_screen", .baseColor = Color::Hex(0xFFFFFF), .extras = {{"shader", "Unlit"}}});
    constexpr float kWidth = 0.068f, kHeight = 0.13f, kDepth = 0.009f, kRim = 0.004f;
    {
        bake::MeshBuilder b("phone_body");
        b.Material(0).Flat().Paint(Color::Hex(0x1E2024));
        bake::BoxBetween(b, Vec3(-kWidth / 2, 0, 0), Vec3(kWidth / 2, kHeight, kDepth), 0.003f);
        model.AddMesh(b.Build(), model.AddNode("body", root));
    }
    {
        const int screen = model.AddNode("screen", root);
        bake::MeshBuilder b("phone_screen");
        b.Material(1).Flat().Paint(Color::Hex(0xFFFFFF));
        const float w = kWidth / 2 - kRim, bottom = kRim * 2, top = bottom + 2 * (2 * w);
        const Vec3 quad[] = {{-w, top, -0.0005f}, {w, top, -0.0005f}, {w, bottom, -0.0005f}, {-w, bottom, -0.0005f}};
        const Vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        b.Polygon(quad, uvs);
        model.AddMesh(b.Build(), screen);
    }
    return model;
}

bake::Model MakeBullet() {
    // A jacketed rifle bullet of true size, its base at the origin and its point 4 cm along +z: a boat tail, a
    // straight body with a crimp groove and a long ogive to a sharp tip. The bullet camera watches it from a
    // hand's breadth away, so the copper shines and the base reads darker than the jacket.
    bake::Model model;
    const int root = model.AddNode("bullet");
    model.AddMaterial(
        {.name = "bullet_jacket",
         .baseColor = Color::Hex(0xFFFFFF),
         .extras = {{"colors", {{"_SpecColor", {0.95, 0.78, 0.6, 1}}}}, {"floats", {{"_Shininess", 22}}}}});
    const Vec2 tail[] = {{0.0034f, 0}, {0.0043f, 0.005f}, {0.0043f, 0.012f}};
    const Vec2 groove[] = {{0.0043f, 0.012f}, {0.0040f, 0.0125f}, {0.0040f, 0.0135f}, {0.0043f, 0.014f}};
    const Vec2 nose[] = {{0.0043f, 0.014f},  {0.0043f, 0.019f},  {0.0041f, 0.024f}, {0.0035f, 0.0295f},
                         {0.0025f, 0.0345f}, {0.0013f, 0.0380f}, {0.0003f, 0.0400f}};
    bake::MeshBuilder b("bullet");
    b.Material(0).Smooth(40);
    {
        const auto along = b.Push(Vec3(0), engine::FromToRotation(engine::kUp, engine::kForward));
        b.Paint(Color::Hex(0x6E4326));
        bake::Cylinder(b, 0.0034f, 0.0004f, 24);
        b.Paint(Color::Hex(0xC8773E));
        bake::Lathe(b, tail, {.sides = 24, .capStart = false, .capEnd = false});
        b.Paint(Color::Hex(0x8A5430));
        bake::Lathe(b, groove, {.sides = 24, .capStart = false, .capEnd = false});
        b.Paint(Color::Hex(0xD2843F));
        bake::Lathe(b, nose, {.sides = 24, .capStart = false, .capEnd = true});
    }
    model.AddMesh(b.Build(), model.AddNode("jacket", root));
    return model;
}

Hands MakeHands() {
    Hands hands;
    bake::Model& model = hands.model;
    const bake::Skeleton skeleton = MakeSkeleton();
    const int root = model.AddNode("hands");
    const int meshNode = model.AddNode("hands_mesh", root);
    model.AddMaterial({.name = "hands", .baseColor = Color{}, .texture = "hands.png"});
    model.AddMesh(MakeMesh(skeleton), meshNode);
    const bake::Skeleton::Rig rig = skeleton.AddTo(model, root, meshNode);
    // A fresh magazine in the left hand, shown only while a reload brings it up from below.
    constexpr float kHidden = 0.001f;
    const int spare = model.AddNode("magazine_in_hand", rig.nodes.at(skeleton.Find(Bone("hand", 'L'))),
                                    Vec3(0.03f, -0.02f, 0.06f), engine::Euler({-20, 0, 0}));
    model.nodes[spare].scale = Vec3(kHidden);
    {
        bake::MeshBuilder b("magazine_in_hand");
        b.Material(0).Flat().UvScale({1.2f, 1.2f}, {0.5f, 0.5f}).Paint(Color::Hex(0x2A2C30));
        bake::BoxBetween(b, Vec3(-0.014f, -0.02f, -0.03f), Vec3(0.014f, 0.14f, 0.03f), 0.004f);
        b.Paint(Color::Hex(0xB08A3A));
        bake::BoxBetween(b, Vec3(-0.006f, 0.14f, -0.012f), Vec3(0.006f, 0.152f, 0.012f), 0.002f);
        model.AddMesh(b.Build(), spare);
    }

    // Where the gun is held: low and to the right at the ready, centred under the eye when aimed.
    const Vec3 ready = kGunRest, aimed{0.0f, -0.075f, 0.3f}, pistolReady{0.1f, -0.1f, 0.32f};
    const Vec3 pistolAimed{0.0f, -0.048f, 0.36f}, lowered{0.16f, -0.42f, 0.3f};
    const Vec3 tilt{-4, -6, -8}, level{0, 0, 0};
    std::vector<bake::Clip>& clips = model.clips;
    const auto add = [&](std::string name, float length, bool loop, GunClass kind, const std::vector<Key>& keys) {
        clips.push_back(Make(skeleton, rig, std::move(name), length, loop, kind, keys));
    };
    for (const auto& [prefix, kind] :
         {std::pair{"handsFP01_assault01_", GunClass::Assault}, std::pair{"handsFP01_pistol01_", GunClass::Pistol}}) {
        const bool pistol = kind == GunClass::Pistol;
        const Vec3 rest = pistol ? pistolReady : ready, aim = pistol ? pistolAimed : aimed;
        const std::string p = prefix;
        add(p + "idle", 3, true, kind, {{0, rest, tilt}, {1.5f, rest + Vec3(0, -0.006f, 0), tilt + Vec3(1, 0.5f, 0)}});
        // The sights come up in the cross-fade into this clip, which then holds them steady. The gun waits out
        // its length before the sights are ready, so it is as short as raising a gun to the eye.
        add(p + "aim", 0.5f, true, kind, {{0, aim, level}, {0.25f, aim, level}});
        // A shot kicks the gun back and up, then it settles.
        add(p + "shot", 0.18f, false, kind,
            {{0, rest, tilt}, {0.04f, rest + Vec3(0, 0.01f, -0.04f), tilt + Vec3(-8, 0, 0)}, {0.18f, rest, tilt}});
        add(p + "aim_shoot", 0.16f, false, kind,
            {{0, aim, level}, {0.035f, aim + Vec3(0, 0.006f, -0.03f), Vec3(-5, 0, 0)}, {0.16f, aim, level}});
        // Reload: tip the gun, the left hand drops the magazine and brings a new one up, a slap home.
        const Vec3 magazine{0.0f, -0.12f, 0.1f}, pistolMag{-0.01f, -0.13f, -0.02f};
        const Vec3 belowR{-0.05f, -0.55f, 0.2f}, belowP{0.02f, -0.55f, 0.16f};
        const Vec3 mag = pistol ? pistolMag : magazine;
        const Vec3 below = pistol ? belowP : belowR;
        const Vec3 tipped = tilt + Vec3(10, -20, -30);
        add(p + "reload", pistol ? 1.3f : 1.6f, false, kind,
            {{0, rest, tilt},
             {0.2f, rest + Vec3(-0.04f, 0.02f, -0.04f), tipped, mag},
             {0.45f, rest + Vec3(-0.04f, 0.02f, -0.04f), tipped, std::nullopt, std::nullopt, below},
             {pistol ? 0.8f : 1.0f, rest + Vec3(-0.04f, 0.02f, -0.04f), tipped, mag},
             {pistol ? 0.95f : 1.15f, rest + Vec3(-0.04f, 0.035f, -0.04f), tipped + Vec3(-4, 0, 0), mag},
             {pistol ? 1.3f : 1.6f, rest, tilt}});
        {
            const float in = pistol ? 0.8f : 1.0f, length = pistol ? 1.3f : 1.6f;
            const bake::Vec4 hidden(kHidden, kHidden, kHidden, 0), shown(1, 1, 1, 0);
            clips.back().tracks.push_back({spare,
                                           bake::Channel::Scale,
                                           {0, 0.42f, 0.45f, in, in + 0.03f, length},
                                           {hidden, hidden, shown, shown, hidden, hidden}});
        }
        add(p + "run", 0.6f, true, kind,
            {{0, rest + Vec3(0.04f, -0.05f, -0.03f), tilt + Vec3(18, -24, -20)},
             {0.15f, rest + Vec3(0.05f, -0.03f, -0.03f), tilt + Vec3(14, -20, -16)},
             {0.3f, rest + Vec3(0.04f, -0.05f, -0.03f), tilt + Vec3(18, -28, -22)},
             {0.45f, rest + Vec3(0.03f, -0.03f, -0.03f), tilt + Vec3(14, -20, -18)}});
    }
    // The roduza rifle: a slow idle, a deliberate raise to the scope, and a bolt cycled by the right hand.
    {
        const GunClass kind = GunClass::Roduza;
        add("handsFP01_roduza01_idle", 4, true, kind,
            {{0, ready, tilt}, {2, ready + Vec3(0, -0.005f, 0), tilt + Vec3(0.8f, 0.4f, 0)}});
        add("handsFP01_roduza01_aim", 0.35f, false, kind,
            {{0, ready, tilt}, {0.2f, aimed + Vec3(0, -0.01f, -0.02f), Vec3(-2, 0, 0)}, {0.35f, aimed, level}});
        const Vec3 bolt{0.05f, 0.03f, -0.035f}, boltUp{0.06f, 0.06f, -0.035f}, boltBack{0.06f, 0.06f, -0.12f};
        add("handsFP01_roduza01_reload", 1.2f, false, kind,
            {{0, ready, tilt},
             {0.2f, ready + Vec3(-0.02f, 0.02f, 0), tilt + Vec3(0, -8, -14), std::nullopt, bolt},
             {0.35f, ready + Vec3(-0.02f, 0.02f, 0), tilt + Vec3(0, -8, -18), std::nullopt, boltUp},
             {0.55f, ready + Vec3(-0.02f, 0.02f, 0.01f), tilt + Vec3(0, -8, -18), std::nullopt, boltBack},
             {0.75f, ready + Vec3(-0.02f, 0.02f, 0), tilt + Vec3(0, -8, -18), std::nullopt, boltUp},
             {0.9f, ready + Vec3(-0.02f, 0.02f, 0), tilt + Vec3(0, -8, -14), std::nullopt, bolt},
             {1.2f, ready, tilt}});
        add("handsFP01_takeroduza_01", 0.5f, false, kind, {{0, lowered, Vec3(30, -20, -30)}, {0.5f, ready, tilt}});
    }
    // The wanted photo: the phone rides on the gun bone (the gun itself is hidden meanwhile), held up in the right
    // hand and tipped back toward the eye; the left hand drops out of sight.
    {
        const GunClass kind = GunClass::Roduza;
        const Vec3 phoneDown{0.06f, -0.45f, 0.25f}, phoneUp{0.0f, -0.1f, 0.27f}, leftAway{-0.22f, -0.55f, 0.15f};
        const Vec3 facing{15, 0, 0};
        add("handsFP01_takephoto_01", 0.5f, false, kind,
            {{0, ready, tilt},
             {0.25f, phoneDown, facing, std::nullopt, std::nullopt, leftAway},
             {0.5f, phoneUp, facing, std::nullopt, std::nullopt, leftAway}});
        add("handsFP01_lookphoto_01", 3, true, kind,
            {{0, phoneUp, facing, std::nullopt, std::nullopt, leftAway},
             {1.5f, phoneUp + Vec3(0, -0.003f, 0), facing + Vec3(0.6f, 0.3f, 0), std::nullopt, std::nullopt,
              leftAway}});
        add("handsFP01_putawayphoto_01", 0.5f, false, kind,
            {{0, phoneUp, facing, std::nullopt, std::nullopt, leftAway},
             {0.5f, phoneDown, facing, std::nullopt, std::nullopt, leftAway}});
    }
    hands.texture = bake::Image(64, 64, Color{});
    bake::Fabric(hands.texture, {.warp = Color::Hex(0xF2F2F0), .weft = Color::Hex(0xD8D8D4), .thread = 1, .twill = 2});
    return hands;
}

}  // namespace weapons
