/*
 * Builds a plain human figure from lofted rings, boxes and spheres, fitted to a skeleton. Each
 * part function looks up its bones, paints faces to them and scales sizes designed for a 1.78 m
 * figure by build.height; most trunk and limb widths also grow with build.girth. MakeHumanBody
 * runs the parts through one shared MeshBuilder, builds the mesh and then blends the joints, which
 * relies on the bones painted earlier. Head and limbs take their places from the bones, while the
 * torso and the soles are measured from the ground at y = 0, so the skeleton has to be standing
 * there.
 */
#include "bake/kit/human/HumanBody.h"

#include "bake/kit/model/Shapes.h"
#include "bake/kit/model/SkinWeights.h"

namespace bake {
namespace {

// Limbs and trunk are round enough at these counts for a figure seen small or through a scope.
constexpr int kLimbSides = 8;
constexpr int kTrunkSides = 10;
// Skull and hair share this count, so their ring corners fall at the same angles round the head.
constexpr int kHeadSides = 12;
constexpr float kSmooth = 65;

// Turns the ring so that its plane lies square to `along`, the direction the limb runs at that
// point.
Section Ring(Vec3 center, Vec2 radii, Vec3 along, int bone, float squareness = 0) {
    return {center, radii, squareness, engine::FromToRotation(engine::kUp, along), bone};
}

}  // namespace

void AddHumanHead(MeshBuilder& b, const Skeleton& skeleton, const HumanBuild& build, const HumanLook& look) {
    const float s = build.height / 1.78f;
    const int head = skeleton.Find(bones::kHead);
    const auto saved = b.Save();
    b.Bone(head);
    // Everything here is measured from the head bone, on a 1.78 m man.
    const Vec3 base = skeleton.Head(head);
    // Heights are written as they stand on the 1.78 m figure, whose head bone is at 1.56. For
    // example y = 1.655 is 0.095 above the bone, or 0.0855 for a build nine tenths as tall.
    const auto at = [&](float x, float y, float z) { return base + Vec3(x, y - 1.56f, z) * s; };

    b.Paint(look.skin).Smooth(kSmooth);
    // The skull's rings run from the chin to the crown and name no bone, unlike those of the trunk
    // and limbs; the head bone is set on the builder above.
    const Section skull[] = {
        {at(0, 1.548f, 0.052f), Vec2(0.03f, 0.026f) * s, 0.3f},  {at(0, 1.566f, 0.036f), Vec2(0.064f, 0.07f) * s, 0.2f},
        {at(0, 1.605f, 0.012f), Vec2(0.08f, 0.094f) * s, 0.15f}, {at(0, 1.655f, 0.002f), Vec2(0.087f, 0.1f) * s, 0.1f},
        {at(0, 1.705f, -0.004f), Vec2(0.086f, 0.099f) * s},      {at(0, 1.752f, -0.008f), Vec2(0.07f, 0.082f) * s},
        {at(0, 1.778f, -0.01f), Vec2(0.034f, 0.04f) * s},
    };
    Loft(b, skull, kHeadSides);

    // Ears, eyes, brows, nose and mouth: small, but what reads as a face at a distance.
    for (float x : {-1.0f, 1.0f}) {
        {
            // The ear is a sphere squashed to about a third of its width, centred where the skull
            // is widest: 0.087 at this same height.
            const auto ear = b.Push(at(x * 0.087f, 1.655f, -0.006f), engine::kNoRotation, Vec3(0.35f, 1, 0.7f));
            Sphere(b, 0.025f * s, 8, 5);
        }
        {
            const auto eye = b.Push(at(x * 0.034f, 1.664f, 0.086f), engine::kNoRotation, Vec3(1, 0.62f, 0.5f));
            b.Paint(look.eyeWhite);
            Sphere(b, 0.0165f * s, 10, 6);
        }
        {
            // The iris has to stand out from the eye white or it would be hidden. The white
            // reaches z = 0.086 + 0.0165 * 0.5 = 0.0943, the iris 0.0935 + 0.0085 * 0.45 = 0.0973,
            // so 3 mm show.
            const auto iris = b.Push(at(x * 0.034f, 1.664f, 0.0935f), engine::kNoRotation, Vec3(1, 1, 0.45f));
            b.Paint(look.iris);
            Sphere(b, 0.0085f * s, 8, 5);
        }
        {
            // Multiplying the tilt by x mirrors the brows.
            const auto brow = b.Push(at(x * 0.035f, 1.689f, 0.092f), engine::Euler({8, 0, x * -7}));
            b.Paint(look.brows).Flat();
            Box(b, Vec3(0.036f, 0.008f, 0.012f) * s, 0.002f * s);
        }
        // Undoes the brow's colour and flat shading; without it the second ear would be drawn with
        // them.
        b.Paint(look.skin).Smooth(kSmooth);
    }
    {
        // The nose is a side profile pushed out to its width.
        const Vec2 profile[] = {{0, 0.05f}, {0.026f, -0.008f}, {0.02f, -0.022f}, {0, -0.024f}};
        std::vector<Vec2> outline;
        for (Vec2 p : profile) outline.push_back(p * s);
        // The quarter turn points the profile's x axis forwards, so the tip at 0.026 sticks out of
        // the face and the extrusion's 0.028 becomes the width.
        const auto nose = b.Push(at(0, 1.628f, 0.094f), engine::Euler({0, -90, 0}));
        b.Paint(look.skin * Color{0.96f, 0.9f, 0.88f}).Flat();
        Extrude(b, outline, 0.028f * s, 0.006f * s);
    }
    {
        const auto mouth = b.Push(at(0, 1.598f, 0.088f));
        b.Paint(look.lips).Flat();
        Box(b, Vec3(0.036f, 0.008f, 0.012f) * s, 0.003f * s);
    }
    // The head brings its own hair, so a caller that also calls AddHumanHair lays a second copy
    // over it.
    AddHumanHair(b, skeleton, build, look.hair);
}

// Uses the same measure from the head bone as AddHumanHead, and the two must stay in step. The
// hair clears the skull by little: its widest ring is 0.093 against 0.087, and its crown lies at
// 1.792 against 1.778.
void AddHumanHair(MeshBuilder& b, const Skeleton& skeleton, const HumanBuild& build, Color color) {
    const float s = build.height / 1.78f;
    const int head = skeleton.Find(bones::kHead);
    const Vec3 base = skeleton.Head(head);
    const auto at = [&](float x, float y, float z) { return base + Vec3(x, y - 1.56f, z) * s; };
    const auto saved = b.Save();
    b.Bone(head).Paint(color).Smooth(kSmooth);
    // A close crop: rings tilted so that the hairline sits high at the front and low at the nape.
    const Section hair[] = {
        {at(0, 1.668f, -0.014f), Vec2(0.093f, 0.104f) * s, 0.1f, engine::Euler({-28, 0, 0})},
        {at(0, 1.722f, -0.012f), Vec2(0.092f, 0.104f) * s, 0.05f, engine::Euler({-14, 0, 0})},
        {at(0, 1.768f, -0.012f), Vec2(0.074f, 0.086f) * s, 0, engine::Euler({-6, 0, 0})},
        {at(0, 1.792f, -0.012f), Vec2(0.036f, 0.044f) * s},
    };
    Loft(b, hair, kHeadSides);
}

// Places its rings by height above the ground on the line x = 0 and takes just bone indices from
// the skeleton. A skeleton with other proportions than the build's height implies would therefore
// not line up with the trunk.
void AddHumanTorso(MeshBuilder& b, const Skeleton& skeleton, const HumanBuild& build, const HumanLook& look) {
    const float s = build.height / 1.78f, g = build.girth;
    const auto saved = b.Save();
    const int pelvis = skeleton.Find(bones::kPelvis), spine = skeleton.Find(bones::kSpine);
    const int spine1 = skeleton.Find(bones::kSpine1), spine2 = skeleton.Find(bones::kSpine2);
    const int neck = skeleton.Find(bones::kNeck);
    const auto ring = [&](float y, float z, float rx, float rz, int bone, float squareness = 0.45f) {
        // Girth widens the ring but never moves it: at girth 1.1 a half-width of 0.166 becomes
        // 0.183 at the same height.
        return Section{Vec3(0, y, z) * s, Vec2(rx * g, rz * g) * s, squareness, engine::kNoRotation, bone};
    };
    b.Smooth(kSmooth);
    b.Paint(look.trousers);
    const Section hips[] = {ring(0.85f, 0.0f, 0.15f, 0.1f, pelvis), ring(0.9f, 0.0f, 0.168f, 0.108f, pelvis),
                            ring(0.975f, 0.0f, 0.166f, 0.106f, pelvis)};
    Loft(b, hips, kTrunkSides, true, false);
    b.Paint(look.shirt);
    // The trunk starts at 0.975, where the hips end, and its rings pass from bone to bone on the
    // way up so that it can bend. The last ring belongs to the neck and is nearly round, to close
    // in on it.
    const Section trunk[] = {
        ring(0.975f, 0.0f, 0.164f, 0.104f, pelvis),       ring(1.05f, 0.004f, 0.152f, 0.1f, spine),
        ring(1.16f, 0.008f, 0.162f, 0.106f, spine1),      ring(1.27f, 0.012f, 0.182f, 0.114f, spine2),
        ring(1.37f, 0.006f, 0.19f, 0.108f, spine2),       ring(1.43f, -0.004f, 0.165f, 0.09f, spine2),
        ring(1.47f, -0.008f, 0.072f, 0.064f, neck, 0.1f),
    };
    Loft(b, trunk, kTrunkSides, false, true);
    b.Paint(look.belt).Flat();
    // The belt spans 0.955 to 0.995 and hides the seam between trousers and shirt at 0.975. Its
    // half-width of 0.172 has to stay above the hips' 0.166 and the shirt's 0.164.
    const Section belt[] = {ring(0.955f, 0.0f, 0.172f, 0.111f, pelvis), ring(0.995f, 0.0f, 0.171f, 0.11f, pelvis)};
    Loft(b, belt, kTrunkSides);
    {
        // Only the depth follows girth, which keeps the buckle on the belt's front while its own
        // size stays the same.
        const auto buckle = b.Push(Vec3(0, 0.975f, 0.111f * g) * s);
        b.Paint(Color::Hex(0x9C8A5C));
        Box(b, Vec3(0.036f, 0.03f, 0.01f) * s, 0.003f * s);
    }
    // Neck and collar.
    b.Bone(neck).Paint(look.skin).Smooth(kSmooth);
    {
        const auto at = b.Push(Vec3(0, 1.43f, -0.008f) * s);
        Frustum(b, 0.054f * s, 0.05f * s, 0.18f * s, kLimbSides);
    }
    // The collar is painted to the chest, so it stays put when the neck turns, and is slightly
    // darker than the shirt to show against it.
    b.Bone(spine2).Paint(look.shirt * Color{0.92f, 0.92f, 0.92f});
    {
        const auto at = b.Push(Vec3(0, 1.435f, -0.008f) * s);
        // The second radius leaves girth out because the neck inside it does too: 0.062 against at
        // most 0.054 keeps it clear for any build.
        Frustum(b, 0.074f * s * g, 0.062f * s, 0.05f * s, kLimbSides);
    }
}

// Follows the bones' own positions, so the arm fits whatever pose the skeleton is built in.
// Shoulder, elbow and wrist must be distinct points, since the directions between them orient
// everything here.
void AddHumanArm(MeshBuilder& b, const Skeleton& skeleton, const HumanBuild& build, const HumanLook& look, char side) {
    const float s = build.height / 1.78f, g = build.girth;
    // The right side lies along +x; any letter other than 'R' is mirrored as the left.
    const float x = side == 'R' ? 1.0f : -1.0f;
    const int upper = skeleton.Find(bones::Side("UpperArm", side));
    const int fore = skeleton.Find(bones::Side("Forearm", side));
    const int hand = skeleton.Find(bones::Side("Hand", side));
    const Vec3 shoulder = skeleton.Head(upper), elbow = skeleton.Head(fore), wrist = skeleton.Head(hand);
    const Vec3 d1 = engine::Normalized(elbow - shoulder), d2 = engine::Normalized(wrist - elbow);
    const auto saved = b.Save();
    b.Paint(look.shirt).Smooth(kSmooth);
    const auto r = [&](float across, float depth) { return Vec2(across * g, depth * g) * s; };
    // The first rings start behind the shoulder joint so that the sleeve's end is buried in the
    // trunk. The ring at the elbow faces halfway between the two arm directions, which keeps the
    // sleeve from pinching when the arm is bent.
    const Section sleeve[] = {
        Ring(shoulder - d1 * (0.06f * s) + Vec3(-x * 0.01f, 0, 0), r(0.026f, 0.028f), d1, upper),
        Ring(shoulder - d1 * (0.035f * s), r(0.047f, 0.05f), d1, upper),
        Ring(shoulder + d1 * (0.02f * s), r(0.053f, 0.054f), d1, upper),
        Ring(shoulder + d1 * (0.15f * s), r(0.046f, 0.049f), d1, upper),
        Ring(elbow, r(0.04f, 0.043f), (d1 + d2) * 0.5f, fore),
        Ring(elbow + d2 * (0.07f * s), r(0.042f, 0.045f), d2, fore),
        Ring(wrist - d2 * (0.035f * s), r(0.034f, 0.036f), d2, fore),
        Ring(wrist - d2 * (0.01f * s), r(0.036f, 0.038f), d2, fore),
    };
    Loft(b, sleeve, kLimbSides);

    b.Paint(look.skin).Bone(hand);
    {
        // The skin starts 3 cm above the wrist while the sleeve ends 1 cm above it, so the two
        // overlap and no gap shows at the cuff.
        const auto at = b.Push(wrist - d2 * (0.03f * s), engine::FromToRotation(engine::kUp, d2));
        Cylinder(b, 0.026f * s * g, 0.05f * s, kLimbSides);
    }
    // The hand: palm, fingers curled a little towards the thigh, and a thumb in front.
    const Quat frame = engine::LookRotation(engine::kForward, -d2);
    // In this frame -y runs on from the forearm to the fingertips and z stays towards the front.
    // It lasts to the end of the function, so the palm, fingers and thumb below are all measured
    // from the wrist.
    const auto palmFrame = b.Push(wrist, frame);
    b.Flat();
    {
        const auto palm = b.Push(Vec3(0, -0.05f, 0.004f) * s);
        Box(b, Vec3(0.03f, 0.085f, 0.078f) * s, 0.011f * s);
    }
    {
        // The offset and the curl both take their sign from x, so each hand closes towards the
        // body.
        const auto fingers = b.Push(Vec3(-x * 0.006f, -0.122f, 0.004f) * s, engine::Euler({0, 0, x * -14}));
        Box(b, Vec3(0.024f, 0.07f, 0.074f) * s, 0.01f * s);
    }
    {
        const auto thumb = b.Push(Vec3(-x * 0.012f, -0.062f, 0.046f) * s, engine::Euler({-28, x * 20, 0}));
        Box(b, Vec3(0.02f, 0.055f, 0.022f) * s, 0.008f * s);
    }
}

void AddHumanLeg(MeshBuilder& b, const Skeleton& skeleton, const HumanBuild& build, const HumanLook& look, char side) {
    const float s = build.height / 1.78f, g = build.girth;
    const int thigh = skeleton.Find(bones::Side("Thigh", side));
    const int calf = skeleton.Find(bones::Side("Calf", side));
    const int foot = skeleton.Find(bones::Side("Foot", side));
    const Vec3 hip = skeleton.Head(thigh), knee = skeleton.Head(calf), ankle = skeleton.Head(foot);
    const Vec3 d1 = engine::Normalized(knee - hip), d2 = engine::Normalized(ankle - knee);
    const auto saved = b.Save();
    b.Paint(look.trousers).Smooth(kSmooth);
    const auto r = [&](float across, float depth) { return Vec2(across * g, depth * g) * s; };
    // The ring just above the knee already belongs to the calf. The last one is raised straight up
    // from the ankle, not back along the shin, so the cuff keeps its height over the shoe when the
    // shin leans.
    const Section leg[] = {
        Ring(hip - d1 * (0.05f * s), r(0.085f, 0.09f), d1, thigh),
        Ring(hip + d1 * (0.1f * s), r(0.084f, 0.09f), d1, thigh),
        Ring(hip + d1 * (0.26f * s), r(0.072f, 0.078f), d1, thigh),
        Ring(knee - d1 * (0.03f * s), r(0.061f, 0.066f), d1, calf),
        Ring(knee + d2 * (0.1f * s), r(0.06f, 0.068f), d2, calf),
        Ring(knee + d2 * (0.25f * s), r(0.05f, 0.056f), d2, calf),
        Ring(ankle + engine::kUp * (0.03f * s), r(0.056f, 0.06f), d2, calf),
    };
    Loft(b, leg, kLimbSides);

    // The shoe is its side profile pushed out to its width, on a slightly wider sole.
    b.Bone(foot).Paint(look.shoes).Flat();
    const Vec2 profile[] = {{-0.072f, 0.012f}, {-0.076f, 0.05f}, {-0.052f, 0.102f}, {0.012f, 0.106f},
                            {0.07f, 0.07f},    {0.135f, 0.05f},  {0.168f, 0.034f},  {0.172f, 0.012f}};
    std::vector<Vec2> outline;
    for (Vec2 p : profile) outline.push_back(p * s);
    // The shoe takes its place from the ankle but its height from the ground, so it rests on y = 0
    // whatever the ankle's height.
    const Vec3 heel{ankle.x, 0, ankle.z};
    {
        // The quarter turn makes the profile's x axis point forwards: the heel ends 0.076 behind
        // the ankle and the toe 0.172 in front. Shoes point straight ahead however the leg is
        // turned.
        const auto shoe = b.Push(heel, engine::Euler({0, -90, 0}));
        Extrude(b, outline, 0.096f * s * g, 0.014f * s);
    }
    b.Paint(look.soles);
    // The sole sticks out 3 mm at each side (0.051 against half of 0.096) and reaches up to 0.016,
    // past the shoe's underside at 0.012, so no gap opens between them.
    BoxBetween(b, heel + Vec3(-0.051f * g, 0, -0.08f) * s, heel + Vec3(0.051f * g, 0.016f, 0.178f) * s, 0.004f * s);
}

Mesh MakeHumanBody(const Skeleton& skeleton, const HumanBuild& build, const HumanLook& look, int material) {
    MeshBuilder builder("body");
    builder.Material(material);
    AddHumanHead(builder, skeleton, build, look);
    AddHumanTorso(builder, skeleton, build, look);
    for (char side : {'L', 'R'}) {
        AddHumanArm(builder, skeleton, build, look, side);
        AddHumanLeg(builder, skeleton, build, look, side);
    }
    // Blending works on finished vertices and needs the bones painted by the parts, so it follows
    // the build.
    Mesh mesh = builder.Build();
    const float s = build.height / 1.78f;
    JointBlend blend;
    // These are lengths, so they scale with height; a 1.6 m figure gets about 0.045 and 0.108.
    blend.joint = {0.05f * s, 0.12f * s};
    // The trunk bends over a wider band and all the way round; a thigh must not reach into the other leg.
    const JointBlend::Joint trunk{0.07f * s, 0.4f * s}, hip{0.07f * s, 0.11f * s};
    // Forearms, hands, calves and feet have no entry of their own, so only the general setting
    // above speaks for them.
    blend.joints = {{bones::kSpine, trunk},
                    {bones::kSpine1, trunk},
                    {bones::kSpine2, trunk},
                    {bones::kNeck, trunk},
                    {bones::Side("Thigh", 'L'), hip},
                    {bones::Side("Thigh", 'R'), hip},
                    // The neck is painted to the neck alone, not to the collarbones that hang from it.
                    {bones::Side("Clavicle", 'L'), {0.05f * s, 0}},
                    {bones::Side("Clavicle", 'R'), {0.05f * s, 0}}};
    BlendJoints(mesh, skeleton, blend);
    return mesh;
}

}  // namespace bake
