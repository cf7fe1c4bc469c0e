// The parts that looks are put together from. Each is cut from the figure's surface at its own layer:
// skin at 0, inner clothes about a centimetre out, outer clothes two, vests and rigs over those.

#include <cmath>

#include "bake/people/Parts.h"

namespace people {
namespace {

using bake::bones::Side;
using P = PartPainter;

// The letters that Side and the figure's functions take. 'R' lies on +x, which is why the code
// below turns it into a sign of +1 and 'L' into -1.
constexpr char kSides[] = {'L', 'R'};

// Layers, out from the skin.
constexpr float kInner = 0.009f;
// The layers must keep this order with room between them. Sleeves take 0.8 of their layer, so an
// inner sleeve lies at 0.0072 and an outer one at 0.0176. Stripes, collars and labels sit a few
// millimetres out from their own garment, and narrower steps would let them poke through the next
// one.
constexpr float kOuter = 0.022f;
// Leaves 14 mm over a jacket, which is enough to cover its lapels, as those stand 4 mm proud.
constexpr float kOver = 0.036f;

int BoneOf(std::string_view name) {
    return TheFigure().Bone(name);
}

// Goes to both the head and the body of a pair, so that neck, hands and feet match the face. The
// same holds for the second tone.
const Color kSkin1 = Color::Hex(0xD9A47E);
const Color kSkin2 = Color::Hex(0x8A5A3C);

// ---- Bodies -------------------------------------------------------------------------------------------

struct HeadLook {
    // The entries fill these by position, so the order matters: skin, brows, lips, iris, stubble.
    // Swapping two of them would still compile and give the wrong colours.
    Color skin, brows, lips, iris, stubble;
    bool aged = false;
};

// Builds the skull first, then the scalp and neck, then the features that are half sunk into the
// face. `at` takes heights on the standing figure and makes them places near the head bone, so the
// eyes' 1.664 becomes 0.104 above it.
void Head(P& p, const HeadLook& look) {
    MeshBuilder& b = p.b;
    const Figure& f = TheFigure();
    const Vec3 base = f.At(bake::bones::kHead);
    const auto at = [&](float x, float y, float z) { return base + Vec3(x, y - 1.56f, z); };
    b.Bone(f.Bone(bake::bones::kHead)).Smooth(65);
    p.Cloth(look.skin);
    // These rings repeat kHead in Figure.cpp. HeadPoint, HeadSheet and HeadDome measure from that
    // table, so the two must change together, or hair, beards and glasses would float off the face
    // or sink into it.
    const Section skull[] = {
        {at(0, 1.548f, 0.052f), Vec2(0.03f, 0.026f), 0.3f},  {at(0, 1.566f, 0.036f), Vec2(0.064f, 0.07f), 0.2f},
        {at(0, 1.605f, 0.012f), Vec2(0.08f, 0.094f), 0.15f}, {at(0, 1.655f, 0.002f), Vec2(0.087f, 0.1f), 0.1f},
        {at(0, 1.705f, -0.004f), Vec2(0.086f, 0.099f)},      {at(0, 1.752f, -0.008f), Vec2(0.07f, 0.082f)},
        {at(0, 1.778f, -0.01f), Vec2(0.034f, 0.04f)},
    };
    bake::Loft(b, skull, 14);
    // A close shave of hair on the scalp, which hair and hats cover when a look has them.
    {
        const auto saved = b.Save();
        p.Plain(look.stubble);
        // At 1.5 mm this is thinner than the thinnest hair cap, which is 6 mm, so hair covers it.
        // Its tilt is the same as that cap's, so the two hairlines run alike.
        HeadDome(b, 1.672f, 0.0015f, -24);
    }
    // The neck, down into the collar.
    b.Bone(f.Bone(bake::bones::kNeck));
    {
        // The base sits at 1.42, 5 cm below the trunk's top of 1.47, so no gap shows at the collar
        // when the neck bends.
        const auto neck = b.Push(at(0, 1.42f, -0.008f));
        bake::Frustum(b, 0.056f, 0.052f, 0.2f, 10);
    }
    // The neck changed the bone. Without this line the ears, eyes and mouth would follow the neck
    // and stay behind when the head turns.
    b.Bone(f.Bone(bake::bones::kHead));
    for (float x : {-1.0f, 1.0f}) {
        {
            // Squashed to 0.35 across, the sphere becomes an oval that reaches 9 mm to either
            // side. Its centre lies on the skull's half-width of 0.087, so about half of it is
            // buried in the head.
            const auto ear = b.Push(at(x * 0.087f, 1.655f, -0.006f), engine::kNoRotation, Vec3(0.35f, 1, 0.7f));
            p.Cloth(look.skin * Color{0.94f, 0.86f, 0.84f});
            bake::Sphere(b, 0.026f, 8, 5);
        }
        {
            // Eye sockets are a shade darker, so the eyes read from afar.
            const auto socket = b.Push(at(x * 0.034f, 1.662f, 0.082f), engine::kNoRotation, Vec3(1.2f, 0.8f, 0.5f));
            p.Plain(look.skin * Color{0.78f, 0.68f, 0.64f});
            bake::Sphere(b, 0.02f, 10, 6);
        }
        {
            // The three balls are nested so that each shows in front of the last. The socket
            // reaches z = 0.082 + 0.02 * 0.5 = 0.092, the eyeball 0.088 + 0.0165 * 0.5 = 0.096,
            // and the iris 0.0955 + 0.0088 * 0.45 = 0.0995. Moving one means checking the other
            // two.
            const auto eye = b.Push(at(x * 0.034f, 1.664f, 0.088f), engine::kNoRotation, Vec3(1, 0.62f, 0.5f));
            p.Plain(Color::Hex(0xF0ECE6));
            bake::Sphere(b, 0.0165f, 10, 6);
        }
        {
            const auto iris = b.Push(at(x * 0.033f, 1.664f, 0.0955f), engine::kNoRotation, Vec3(1, 1, 0.45f));
            p.Plain(look.iris);
            bake::Sphere(b, 0.0088f, 8, 5);
        }
        {
            const auto brow = b.Push(at(x * 0.035f, 1.69f, 0.094f), engine::Euler({8, 0, x * -8}));
            p.Plain(look.brows);
            b.Flat();
            bake::Box(b, Vec3(0.04f, 0.011f, 0.014f), 0.003f);
            // Put back for the rounded pieces that follow: the loop's second pass draws the other
            // ear and eye, and they'd come out faceted.
            b.Smooth(65);
        }
        if (look.aged) {
            // Lines under the eyes and down from the nose.
            const auto line = b.Push(at(x * 0.036f, 1.645f, 0.09f), engine::Euler({0, 0, x * 10}));
            p.Plain(look.skin * Color{0.7f, 0.6f, 0.58f});
            bake::Box(b, Vec3(0.03f, 0.004f, 0.008f), 0.001f);
        }
    }
    {
        // A side view of the nose: x is how far it stands out and y its height. The quarter turn
        // points x forwards, so the tip comes 2.2 cm ahead of the frame, while the points at
        // negative x stay inside the face.
        const Vec2 profile[] = {{-0.004f, 0.036f}, {0.022f, -0.008f}, {0.018f, -0.02f}, {-0.002f, -0.022f}};
        const auto nose = b.Push(at(0, 1.63f, 0.1f), engine::Euler({0, -90, 0}));
        p.Cloth(look.skin * Color{0.97f, 0.88f, 0.86f});
        b.Flat();
        bake::Extrude(b, profile, 0.032f, 0.007f);
    }
    {
        const auto mouth = b.Push(at(0, 1.598f, 0.094f));
        p.Plain(look.lips);
        bake::Box(b, Vec3(0.04f, 0.009f, 0.014f), 0.004f);
    }
}

// Arms are at the true skin because they show below short sleeves, while legs and trunk are drawn
// in by 3 and 4 mm. The arm runs to 0.53 and the hand's wrist begins 3 cm above the wrist joint,
// at about 0.51, so they overlap by 2 cm.
void BodySkin(P& p, Color skin) {
    MeshBuilder& b = p.b;
    p.Cloth(skin);
    // The trunk sits a little inside everything worn over it: it only shows where nothing is.
    Trunk(b, 0.85f, 1.47f, -0.004f);
    for (char side : kSides) {
        Arm(b, side, -0.06f, 0.53f, 0);
        Hand(b, side, skin);
        Leg(b, side, -0.05f, 0.815f, -0.003f);
        BareFoot(b, side, skin);
    }
}

// ---- Upper body ---------------------------------------------------------------------------------------

struct TopCut {
    // Ends 10 cm below the default waist of PantsCut, so that shirt and trousers overlap and
    // bending at the waist opens no gap.
    float bottom = 0.9f;
    float top = 1.47f;
    float layer = kInner;
    /// How far down the arm the sleeves come: 0 none, 0.14 short, 0.52 long.
    float sleeve = 0.14f;
    // Widens the lowest ring alone, on top of `layer`; `cuff` does the same for the last ring of
    // each sleeve.
    float hem = 0;
    float cuff = 0.004f;
};

// Sleeves start 5 cm above the shoulder joint, inside the trunk's surface, which hides their open
// end. They are thinner than the body of the garment by a fifth, and a sleeve of 0 leaves the arms
// bare.
void Top(P& p, const TopCut& cut) {
    Trunk(p.b, cut.bottom, cut.top, cut.layer, cut.hem);
    if (cut.sleeve > 0) {
        for (char side : kSides) Arm(p.b, side, -0.05f, cut.sleeve, cut.layer * 0.8f, cut.cuff);
    }
}

void Collar(P& p, float layer, float height, float open = 0) {
    MeshBuilder& b = p.b;
    const auto saved = b.Save();
    b.Bone(BoneOf(bake::bones::kNeck));
    const Section ring[] = {{Vec3(0, 1.44f, -0.01f), Vec2(0.074f + layer, 0.068f + layer), 0.1f},
                            {Vec3(0, 1.44f + height, -0.014f - open), Vec2(0.066f + layer, 0.062f + layer), 0.1f}};
    bake::Loft(b, ring, 12);
}

/// Buttons or a zip down the front centre.
void FrontLine(P& p, float fromY, float toY, float layer, Color color, bool buttons) {
    MeshBuilder& b = p.b;
    const auto saved = b.Save();
    p.Plain(color);
    if (buttons) {
        // Counts down from the top, so the top button stays at `toY` and any odd length is left at
        // the bottom. From 1.4 to 0.97 that gives 1.4, 1.31, 1.22, 1.13 and 1.04: five buttons.
        for (float y = toY; y > fromY; y -= 0.09f) {
            const Section s = TrunkSection(y, layer);
            const auto at = b.Push(s.center + Vec3(0, 0, s.radii.y + 0.002f));
            // The button takes the bone of the ring it sits on, so it moves with the cloth behind
            // it.
            b.Bone(s.bone);
            bake::Box(b, Vec3(0.014f, 0.014f, 0.006f), 0.002f);
        }
    } else {
        // Cut into 10 cm pieces because each is rigid on one bone and the trunk bends across
        // several. A zip from 0.88 to 1.44 gets six, the last from 1.38 to 1.44. The centimetre of
        // slack stops rounding from adding a sliver at the top.
        for (float y = fromY; y < toY - 0.01f; y += 0.1f) {
            const float y1 = std::min(toY, y + 0.1f);
            const Section s0 = TrunkSection(y, layer), s1 = TrunkSection(y1, layer);
            b.Bone(s0.bone);
            bake::BoxBetween(b, s0.center + Vec3(-0.006f, 0, s0.radii.y - 0.002f),
                             s1.center + Vec3(0.006f, 0, s1.radii.y + 0.004f), 0.001f);
        }
    }
}

/// A band round the trunk at a height, as a belt, a waistband or a reflective stripe.
void Band(P& p, float y, float height, float layer, Color color) {
    // The band is a thin slice of the trunk itself, so it follows the body's outline. `layer` has
    // to be larger than that of the garment beneath, or the band is swallowed by it. Saving first
    // keeps the band's colour from spilling into what the caller draws next.
    const auto saved = p.b.Save();
    p.Plain(color);
    Trunk(p.b, y - height * 0.5f, y + height * 0.5f, layer);
}

/// A box pocket or pouch on the trunk's surface at an angle round from the front.
void Pouch(P& p, float y, float angle, Vec3 size, float layer, Color color) {
    MeshBuilder& b = p.b;
    const Section s = TrunkSection(y, layer);
    const float a = angle * engine::kDegToRad;
    // Set at 0.95 of the ring's radii, so that the back of the box is sunk into the cloth and its
    // flat face leaves no gap against the curve.
    const Vec3 at = s.center + Vec3(std::sin(a) * s.radii.x * 0.95f, 0, std::cos(a) * s.radii.y * 0.95f);
    const auto saved = b.Save();
    b.Bone(s.bone);
    p.Plain(color);
    // Moves the box out by half its depth, so that its back, not its middle, rests at the point
    // found above. To stack a second pouch on a first, callers add the first one's depth to
    // `layer`. The turn about y faces the box outwards.
    const auto frame = b.Push(at + Vec3(std::sin(a), 0, std::cos(a)) * (size.z * 0.5f), engine::Euler({0, angle, 0}));
    bake::Box(b, size, 0.006f);
}

/// A coat's skirt below the waist, split at the sides so that each half follows its thigh.
void Skirt(P& p, float fromY, float toY, float layer, float flare) {
    MeshBuilder& b = p.b;
    const auto saved = b.Save();
    b.Smooth(50);
    for (char side : kSides) {
        const float x = side == 'R' ? 1.0f : -1.0f;
        const int thigh = BoneOf(Side("Thigh", side));
        constexpr int kColumns = 7, kRows = 4;
        const auto point = [&](int c, int r) {
            const float v = float(r) / kRows;
            const float y = std::lerp(fromY, toY, v);
            // The trunk's table starts at 0.85. Lower rows keep the outline of 0.86 and get their
            // width from `flare` alone, instead of extrapolating the hips downwards.
            const Section s = TrunkSection(std::max(y, 0.86f), layer);
            // Grows evenly from 1 at the top to 1 + flare at the hem. For a layer of 0.032 and a
            // flare of 0.25 the hem's half-width is (0.154 + 0.032) * 1.25 = 0.23.
            const float grow = 1 + flare * v;
            // Half a ring: from the front centre round the side to the back centre.
            const float a = engine::kPi * float(c) / kColumns;
            return Vec3(x * std::sin(a) * s.radii.x * grow, y, std::cos(a) * s.radii.y * grow + s.center.z);
        };
        for (int r = 0; r < kRows; ++r) {
            // The top row hangs from the pelvis and stays at the waist, while the rows under it
            // swing with the thigh on their own side. That is what parts the skirt when the legs
            // do.
            b.Bone(r == 0 ? BoneOf(bake::bones::kPelvis) : thigh);
            for (int c = 0; c < kColumns; ++c) {
                const Vec3 q[] = {point(c, r), point(c, r + 1), point(c + 1, r + 1), point(c + 1, r)};
                const Vec3 mid = (q[0] + q[2]) * 0.5f;
                const Vec3 n = bake::FaceNormal(q[0], q[1], q[2]);
                // Mirroring x reverses the winding on one side, so the order of corners is chosen
                // by testing the normal against the direction away from the body's axis. Without
                // the test one half would face inwards.
                if (glm::dot(n, Vec3(mid.x, 0, mid.z)) > 0) {
                    b.Quad(q[0], q[1], q[2], q[3]);
                } else {
                    b.Quad(q[0], q[3], q[2], q[1]);
                }
            }
        }
    }
}

/// Lapels of an open jacket: two flaps from the shoulders to the lowest button.
void Lapels(P& p, float layer, Color color, Color shirt) {
    MeshBuilder& b = p.b;
    const auto saved = b.Save();
    // The shirt shows in the V.
    p.Plain(shirt);
    // The jacket is a closed shell, so the V is laid on top of it: the shirt 2 mm out, then the
    // lapels 4 mm out. The texture rectangle has no width or height, so all corners read the same
    // spot and the patch has one even colour.
    TrunkPatch(b, 1.2f, 1.42f, -14, 14, layer + 0.002f, {0.985f, 0.985f, 0, 0}, shirt);
    p.Plain(color * Color{0.8f, 0.8f, 0.8f});
    for (float x : {-1.0f, 1.0f}) {
        const Section lo = TrunkSection(1.2f, layer + 0.004f), hi = TrunkSection(1.42f, layer + 0.004f);
        b.Bone(BoneOf(bake::bones::kSpine2));
        // Runs from near the centre line at 1.2 up to 6 cm out at 1.42, across to 10 cm, and back
        // down to 5 cm out. The last corner is 5 cm higher than the first, which gives the flap
        // its pointed foot.
        const Vec3 pts[] = {lo.center + Vec3(x * 0.01f, 0, lo.radii.y), hi.center + Vec3(x * 0.06f, 0, hi.radii.y),
                            hi.center + Vec3(x * 0.1f, 0, hi.radii.y * 0.82f),
                            lo.center + Vec3(x * 0.05f, 0.05f, lo.radii.y * 0.97f)};
        const Vec3 n = bake::FaceNormal(pts[0], pts[1], pts[2]);
        // The two flaps are mirror images, so one of them is listed the wrong way round. Both must
        // face the front, +z.
        if (n.z > 0) {
            b.Quad(pts[0], pts[1], pts[2], pts[3]);
        } else {
            b.Quad(pts[0], pts[3], pts[2], pts[1]);
        }
    }
}

/// A hood lying folded on the shoulders behind the neck.
void Hood(P& p, float layer) {
    MeshBuilder& b = p.b;
    const auto saved = b.Save();
    b.Bone(BoneOf(bake::bones::kSpine2)).Smooth(60);
    // The scale flattens and widens the ball: with the inner layer its radius is 0.084, so it
    // reaches 11.8 cm to each side and 5.9 cm up and down. On the upper spine it stays on the
    // shoulders when the head turns.
    const auto at = b.Push(Vec3(0, 1.46f, -0.07f), engine::Euler({-20, 0, 0}), Vec3(1.4f, 0.7f, 1));
    bake::Sphere(b, 0.075f + layer, 12, 6);
}

// ---- Lower body ---------------------------------------------------------------------------------------

struct PantsCut {
    float layer = kInner;
    /// How far down the leg: 0.8 full length, 0.34 shorts.
    float length = 0.81f;
    float hem = 0.004f;
    // The height up to which the trousers cover the trunk. A belt drawn round them should lie at
    // about this height, as trousers() does with 0.985.
    float waist = 1.0f;
};

// The seat lies 2 mm further out than the legs, which hides the legs' upper ends. At the default
// layer that puts the waist at 0.011, outside a shirt at 0.009, so the shirt looks tucked in; a
// jacket at 0.022 hangs over both.
void Pants(P& p, const PantsCut& cut) {
    Trunk(p.b, 0.85f, cut.waist, cut.layer + 0.002f);
    for (char side : kSides) Leg(p.b, side, -0.05f, cut.length, cut.layer, cut.hem);
}

void LegPocket(P& p, char side, float along, float angle, Vec3 size, float layer, Color color) {
    MeshBuilder& b = p.b;
    const auto saved = b.Save();
    const Vec3 at = LegPoint(side, along, angle, layer);
    // Both points share a centre, and their radii differ by the same amount in width and depth.
    // The difference therefore points exactly along `angle`, whatever the shape of the leg at that
    // place.
    const Vec3 out = engine::Normalized(at - LegPoint(side, along, angle, -0.05f));
    // Switches a centimetre before the knee at 0.43, so a knee pad placed at 0.43 goes with the
    // calf. The piece is rigid, so a long one across the knee would stick out when the leg bends.
    b.Bone(BoneOf(Side(along < 0.42f ? "Thigh" : "Calf", side)));
    p.Plain(color);
    const auto frame = b.Push(at + out * (size.z * 0.5f), engine::LookRotation(out));
    bake::Box(b, size, 0.005f);
}

// ---- Hair, hats and beards ----------------------------------------------------------------------------

void HairCap(P& p, Color color, float fromY, float layer, float tilt) {
    p.Cloth(color);
    HeadDome(p.b, fromY, layer, tilt);
}

/// Back and sides of the head, below the dome: hair that comes down to the nape.
void HairBack(P& p, Color color, float fromY, float layer) {
    p.Cloth(color);
    // From 75 round the back to 285 degrees, which leaves 150 degrees open for the face. The top
    // at 1.7 reaches above the lower edge of the hair caps, so the two overlap.
    HeadSheet(p.b, fromY, 1.7f, 75, 285, layer, layer, 12, 3);
}

// `at` is an offset from the head bone, unlike Piece, which takes places in model space: a y of
// 0.222 is a height of 1.782. The ball has radius 1 before scaling, so `size` gives half the
// extent along each axis.
void Lump(P& p, Vec3 at, Vec3 size, Vec3 euler = {}) {
    MeshBuilder& b = p.b;
    const auto saved = b.Save();
    b.Bone(BoneOf(bake::bones::kHead)).Smooth(60);
    const auto frame = b.Push(TheFigure().At(bake::bones::kHead) + at, engine::Euler(euler), size);
    bake::Sphere(b, 1, 10, 6);
}

void Disc(P& p, Vec3 at, Vec2 radii, float thickness, Vec3 euler = {}, int sides = 20) {
    MeshBuilder& b = p.b;
    const auto saved = b.Save();
    b.Bone(BoneOf(bake::bones::kHead)).Smooth(40);
    // The unit cylinder is scaled across but not along its axis, so `thickness` stays in metres.
    // `at` is the centre of the lower face, as the disc grows upwards from it.
    const auto frame = b.Push(TheFigure().At(bake::bones::kHead) + at, engine::Euler(euler), Vec3(radii.x, 1, radii.y));
    bake::Cylinder(b, 1, thickness, sides);
}

/// A cap's peak: a flat half disc out in front of the forehead.
void Peak(P& p, float y, float length, float width, float tilt) {
    MeshBuilder& b = p.b;
    const auto saved = b.Save();
    b.Bone(BoneOf(bake::bones::kHead)).Flat();
    const Vec3 front = HeadPoint(y, 0, 0.022f);
    // Starts 3 cm inside the cap's front so that the straight back edge is hidden. The outline is
    // made 3 cm deeper to make up for it, so `length` is what shows.
    const auto frame = b.Push(front + Vec3(0, 0, -0.03f), engine::Euler({tilt, 0, 0}));
    std::vector<Vec2> outline;
    for (int i = 0; i <= 10; ++i) {
        const float a = engine::kPi * float(i) / 10;
        outline.emplace_back(std::cos(a) * width, std::sin(a) * (length + 0.03f));
    }
    // The outline is drawn upright in x and y; this quarter turn lays it flat, with the curved
    // edge pointing forwards.
    const auto flat = b.Push(Vec3(0), engine::Euler({90, 0, 0}));
    bake::Extrude(b, outline, 0.008f, 0.002f);
}

// `thick` is at the lower edge and `thickTop` at the upper one, so a beard can be full at the chin
// and thin out into the cheek. HeadSheet reads a negative `thickTop` as equal to `thick`.
void BeardSheet(P& p, Color color, float fromY, float toY, float fromAngle, float toAngle, float thick,
                float thickTop) {
    p.Plain(color);
    HeadSheet(p.b, fromY, toY, fromAngle, toAngle, thick, thickTop, 12, 4);
}

void Moustache(P& p, Color color, float width, float droop) {
    MeshBuilder& b = p.b;
    const auto saved = b.Save();
    b.Bone(BoneOf(bake::bones::kHead));
    p.Plain(color);
    for (float x : {-1.0f, 1.0f}) {
        // One box on each side of the middle at 12 degrees, so `width` is that of one half. The
        // sign of x mirrors the tilt: a positive droop lowers both outer ends, and a negative one
        // turns them up.
        const auto at = b.Push(HeadPoint(1.608f, x * 12, 0.004f), engine::Euler({0, 0, x * -droop}));
        bake::Box(b, Vec3(width, 0.012f, 0.014f), 0.004f);
    }
}

// ---- Accessories --------------------------------------------------------------------------------------

/// A rigid piece on a bone, placed in model space at rest.
struct Piece {
    // Made in place, used for one call and dropped, so holding the painter by reference is enough.
    // A Piece that is kept must not outlive the painter.
    P& p;
    std::string bone;
    Vec3 at;
    Vec3 euler{};
    void Box(Vec3 size, Color color, float bevel = 0.004f) const {
        const auto saved = p.b.Save();
        p.b.Bone(BoneOf(bone));
        p.Plain(color);
        const auto frame = p.b.Push(at, engine::Euler(euler));
        bake::Box(p.b, size, bevel);
    }
    void Cylinder(float radius, float height, Color color, Vec3 turn = {}) const {
        const auto saved = p.b.Save();
        p.b.Bone(BoneOf(bone));
        p.Plain(color);
        // `turn` acts first, in the piece's own frame, and `euler` then places the result. The
        // push below moves the cylinder down by half its height, so that `at` is its middle and
        // not its foot.
        const auto frame = p.b.Push(at, engine::Euler(euler) * engine::Euler(turn));
        const auto centred = p.b.Push(Vec3(0, -height * 0.5f, 0));
        p.b.Smooth(50);
        bake::Cylinder(p.b, radius, height, 10);
    }
    // Leaves `euler` out, since turning a ball would change nothing but where its facets fall.
    void Ball(float radius, Color color) const {
        const auto saved = p.b.Save();
        p.b.Bone(BoneOf(bone));
        p.Plain(color);
        const auto frame = p.b.Push(at);
        p.b.Smooth(50);
        bake::Sphere(p.b, radius, 8, 5);
    }
};

/// A strap from one place on the trunk to another, across the chest and back, as a sling or bandolier.
void Sash(P& p, float layer, float width, Color color, float fromAngle = -40, float toAngle = 140) {
    MeshBuilder& b = p.b;
    const auto saved = b.Save();
    p.Plain(color);
    b.Bone(BoneOf(bake::bones::kSpine2));
    // Round the trunk on a slant: high over the left shoulder, low at the right hip.
    constexpr int kSteps = 16;
    std::vector<std::vector<Vec3>> rings;
    // Runs to 32 inclusive, which makes 33 pairs of points. The last is a full turn from the
    // first, so the strip closes without a special case.
    for (int i = 0; i <= kSteps * 2; ++i) {
        const float t = float(i) / float(kSteps * 2);
        const float a = std::lerp(fromAngle, fromAngle + 360, t) * engine::kDegToRad;
        // `toAngle` sets the direction in which the strap is highest, at 1.4; it's lowest, at 1.0,
        // half a turn away. `fromAngle` decides no more than where the loop starts and closes.
        const float y = 1.2f + 0.2f * std::cos(a - toAngle * engine::kDegToRad);
        const Section s0 = TrunkSection(y - width * 0.5f, layer), s1 = TrunkSection(y + width * 0.5f, layer);
        rings.push_back({s0.center + Vec3(std::sin(a) * s0.radii.x, 0, std::cos(a) * s0.radii.y),
                         s1.center + Vec3(std::sin(a) * s1.radii.x, 0, std::cos(a) * s1.radii.y)});
    }
    const auto shape = b.Shape();
    const Vec3 middle = TrunkSection(1.2f, 0).center;
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        const Vec3 q[] = {rings[i][0], rings[i][1], rings[i + 1][1], rings[i + 1][0]};
        const Vec3 n = bake::FaceNormal(q[0], q[1], q[2]);
        const Vec3 c = (q[0] + q[2]) * 0.5f;
        // Compares the normal with the level direction out from the trunk's middle. Heights are
        // left out because the strap is slanted and its pieces lie above and below that middle.
        if (glm::dot(n, Vec3(c.x - middle.x, 0, c.z - middle.z)) > 0) {
            b.Quad(q[0], q[1], q[2], q[3]);
        } else {
            b.Quad(q[0], q[3], q[2], q[1]);
        }
    }
}

void Bandolier(P& p, Color leather, Color brass) {
    Sash(p, kOver + 0.004f, 0.06f, leather);
    // Rounds along the front of it.
    for (int i = 0; i < 9; ++i) {
        const float a = -40 + float(i) * 12;
        const float rad = a * engine::kDegToRad;
        // The same slant as in Sash with its default `toAngle` of 140, so that the rounds lie on
        // the strap; the two must change together. The first, at -40 degrees, is at 1.0 and the
        // last, at 56 degrees, is at 1.22. They stand 8 mm out from the leather.
        const float y = 1.2f + 0.2f * std::cos(rad - 140 * engine::kDegToRad);
        const Section s = TrunkSection(y, kOver + 0.012f);
        Piece{p, std::string(bake::bones::kSpine2),
              s.center + Vec3(std::sin(rad) * s.radii.x, 0, std::cos(rad) * s.radii.y), Vec3(0, a, 26)}
            .Cylinder(0.007f, 0.05f, brass);
    }
}

// The rim is a slightly larger plate set behind the lens, so its edge shows as the frame. With
// dark glasses the rim is 0.05 by 0.034 and the lens 0.046 by 0.03, which leaves 2 mm all round.
// The lens's face is 2.5 mm ahead of the rim's.
void Glasses(P& p, Color frame, Color lens, bool dark) {
    for (float x : {-1.0f, 1.0f}) {
        Piece lensPiece{p, std::string(bake::bones::kHead), HeadPoint(1.664f, x * 21, 0.012f), Vec3(0, x * 10, 0)};
        lensPiece.Box(Vec3(dark ? 0.046f : 0.04f, dark ? 0.03f : 0.026f, 0.004f), lens, 0.001f);
        Piece rim{p, std::string(bake::bones::kHead), HeadPoint(1.664f, x * 21, 0.01f), Vec3(0, x * 10, 0)};
        rim.Box(Vec3(dark ? 0.05f : 0.046f, dark ? 0.034f : 0.032f, 0.003f), frame, 0.001f);
        // The arms back to the ears.
        Piece arm{p, std::string(bake::bones::kHead), HeadPoint(1.668f, x * 84, 0.006f) + Vec3(0, 0, -0.02f),
                  Vec3(0, x * 4, 0)};
        arm.Box(Vec3(0.005f, 0.006f, 0.1f), frame, 0.001f);
    }
    Piece{p, std::string(bake::bones::kHead), HeadPoint(1.668f, 0, 0.018f)}.Box(Vec3(0.02f, 0.005f, 0.006f), frame,
                                                                                0.001f);
}

// ---- The parts ----------------------------------------------------------------------------------------

struct Entry {
    // What the part is known by outside this table; renaming it here means renaming it wherever a
    // look asks for it.
    std::string name;
    Print print;
    std::function<void(P&)> build;
    // The position in this list is the number given to LabelCell in `build`, so adding or moving a
    // label means checking those numbers.
    std::vector<Label> labels;
    // A colour for the whole print. Entries that set it, the striped shirt and the denim ones,
    // paint their cloth with a default Color so that the colour comes from here.
    Color tint{};
};

// Lists how each part is drawn without drawing it. The functions run after this one has returned,
// so their lambdas must capture by value: a reference to a local colour or to a helper such as
// `jacket` would dangle. Fixed colours that several parts share are named at the top.
std::vector<Entry> Entries() {
    const Color navy = Color::Hex(0x1E2A44), policeBlue = Color::Hex(0x9DC3E6), white = Color::Hex(0xF2F0EA);
    const Color black = Color::Hex(0x202024), charcoal = Color::Hex(0x393B40), silver = Color::Hex(0xC9CDD2);
    const Color olive = Color::Hex(0x5E6640), brown = Color::Hex(0x6B4429), denim = Color::Hex(0x3A5A8C);
    const Color orange = Color::Hex(0xF06A1C), red = Color::Hex(0xC4242A), yellow = Color::Hex(0xE8F032);
    const Color gold = Color::Hex(0xE0B43C), tan = Color::Hex(0xB48A5A), vestInk = Color::Hex(0x1A1B1E);
    std::vector<Entry> e;

    // Bodies: the bare skin of everything below the head, and the head.
    e.push_back({"npc_M_hand_01", Print::Skin, [=](P& p) { BodySkin(p, kSkin1); }});
    e.push_back({"npc_M_hand_02", Print::Skin, [=](P& p) { BodySkin(p, kSkin2); }});
    e.push_back(
        {"npc_M_head_01", Print::Skin, [=](P& p) {
             Head(p, {kSkin1, Color::Hex(0x3A2A1E), Color::Hex(0xA8685A), Color::Hex(0x3B3226), Color::Hex(0x6E5444)});
         }});
    e.push_back({"npc_M_head_02", Print::Skin, [=](P& p) {
                     // The final true turns on the lines under the eyes; the pale brows and
                     // stubble go with them.
                     Head(p, {kSkin2, Color::Hex(0xB8B4AE), Color::Hex(0x6A3E30), Color::Hex(0x1E1610),
                              Color::Hex(0x8A847C), true});
                 }});

    // Hats.
    e.push_back({"clothing_M_hat_01", Print::Fabric, [=](P& p) {
                     HairCap(p, navy, 1.69f, 0.026f, -8);
                     p.Plain(black);
                     // The band stands from 0.185 to 0.215 above the head bone, and the crown
                     // above it starts at 0.214, so they meet without a gap. The crown's radius is
                     // 12 mm larger than the band's, which makes the overhang of a peaked cap.
                     Disc(p, {0, 0.185f, -0.006f}, {0.112f, 0.126f}, 0.03f, {-8, 0, 0});
                     p.Cloth(navy);
                     Disc(p, {0, 0.214f, -0.012f}, {0.124f, 0.138f}, 0.02f, {-10, 0, 0});
                     p.Plain(black);
                     Peak(p, 1.7f, 0.06f, 0.085f, 22);
                     Piece{p, std::string(bake::bones::kHead), HeadPoint(1.74f, 0, 0.044f), {-10, 0, 0}}.Box(
                         {0.026f, 0.03f, 0.008f}, silver, 0.003f);
                 }});
    const auto cap = [=](Color color, Color peak) {
        return [=](P& p) {
            HairCap(p, color, 1.68f, 0.026f, -6);
            p.Cloth(peak);
            Peak(p, 1.69f, 0.075f, 0.086f, 8);
            // At 1.805 the point is past the last head ring, so it's extrapolated and lands near
            // the middle of the crown. The ball is mostly sunk in the cap, whose top is at about
            // 1.811.
            Piece{p, std::string(bake::bones::kHead), HeadPoint(1.805f, 0, -0.01f)}.Ball(0.008f, color);
        };
    };
    e.push_back({"clothing_M_hat_02", Print::Fabric, cap(red, red * Color{0.9f, 0.9f, 0.9f})});
    e.push_back({"clothing_M_hat_03", Print::Fabric, cap(black, black)});
    e.push_back({"clothing_M_hat_04", Print::Straw, [=](P& p) {
                     HairCap(p, Color::Hex(0xE8D9A0), 1.69f, 0.028f, -4);
                     p.Plain(Color::Hex(0x6A3A2A));
                     Disc(p, {0, 0.13f, -0.01f}, {0.114f, 0.128f}, 0.022f, {-4, 0, 0});
                     p.Cloth(Color::Hex(0xE8D9A0));
                     // The brim is a full disc through the head, wide enough to show all round.
                     // It's drawn with 24 sides because corners are easier to see on so large a
                     // circle.
                     Disc(p, {0, 0.125f, -0.01f}, {0.22f, 0.23f}, 0.008f, {-4, 0, 0}, 24);
                 }});
    e.push_back({"clothing_M_hat_05", Print::Knit, [=](P& p) {
                     // A balaclava: everything but a slot for the eyes.
                     const Color wool = Color::Hex(0x18181A);
                     p.Cloth(wool);
                     HeadDome(p.b, 1.68f, 0.008f);
                     HeadSheet(p.b, 1.54f, 1.652f, -180, 180, 0.007f, 0.008f, 24, 5);
                     HeadSheet(p.b, 1.676f, 1.69f, -180, 180, 0.008f, 0.008f, 24, 1);
                     // The slot is made by leaving a gap and not by cutting. Between 1.652 and
                     // 1.676 the wool runs from 48 round the back to 312 degrees, so 96 degrees
                     // stay open in front; the eyes are at 1.664. The sheets above and below go
                     // all the way round and meet this one.
                     HeadSheet(p.b, 1.652f, 1.676f, 48, 312, 0.008f, 0.008f, 16, 1);
                     p.Plain(wool);
                     // The throat piece goes with the neck bone, as the wool on the head goes with
                     // the head. It spans 1.45 to 1.55, so it passes the lower edge of the mask at
                     // 1.54.
                     Piece{p, std::string(bake::bones::kNeck), {0, 1.5f, -0.008f}}.Cylinder(0.062f, 0.1f, wool);
                 }});
    e.push_back({"clothing_M_hat_06", Print::Plain, [=](P& p) {
                     HairCap(p, yellow * Color{1, 0.85f, 0.2f}, 1.69f, 0.032f, -6);
                     p.Plain(yellow * Color{1, 0.85f, 0.2f});
                     Disc(p, {0, 0.125f, 0.0f}, {0.13f, 0.144f}, 0.01f, {-6, 0, 0});
                     Piece{p, std::string(bake::bones::kHead), {0, 1.81f, -0.01f}}.Box(
                         {0.018f, 0.016f, 0.2f}, yellow * Color{1, 0.8f, 0.2f}, 0.006f);
                 }});
    e.push_back({"clothing_M_hat_07", Print::Knit, [=](P& p) {
                     HairCap(p, Color::Hex(0x8A8C90), 1.675f, 0.028f, -4);
                     p.Cloth(Color::Hex(0x7A7C80));
                     // The turned-up edge: a ring 4 mm outside the cap's own surface, from 1.67 to
                     // 1.7.
                     HeadSheet(p.b, 1.67f, 1.7f, -180, 180, 0.032f, 0.032f, 24, 1);
                     Lump(p, {0, 0.222f, -0.02f}, {0.03f, 0.02f, 0.03f});
                 }});
    e.push_back({"clothing_M_hat_09", Print::Fabric, [=](P& p) {
                     const Color felt = Color::Hex(0x5A3C24);
                     p.Cloth(felt);
                     // This hat has no dome: the crown is a closed cylinder 11 cm high. The
                     // ribbon's radius is 2 mm larger, so it shows, and the brim uses the same
                     // tilt so that all three stay parallel.
                     Disc(p, {0, 0.12f, -0.008f}, {0.098f, 0.11f}, 0.11f, {-4, 0, 0});
                     p.Plain(black);
                     Disc(p, {0, 0.13f, -0.008f}, {0.1f, 0.112f}, 0.03f, {-4, 0, 0});
                     p.Cloth(felt);
                     Disc(p, {0, 0.122f, -0.008f}, {0.16f, 0.17f}, 0.008f, {-4, 0, 0});
                     // The pinch at the front of the crown.
                     Piece{p, std::string(bake::bones::kHead), {0, 1.8f, 0.02f}, {0, 0, 0}}.Box(
                         {0.06f, 0.02f, 0.05f}, felt * Color{0.8f, 0.8f, 0.8f}, 0.01f);
                 }});

    // Upper body, inner layer.
    const auto tee = [=](Color color) {
        // The colour is the one thing that differs between the T-shirts. The empty braces take
        // TopCut's defaults: bottom at 0.9, short sleeves and the inner layer.
        return [=](P& p) {
            p.Cloth(color);
            Top(p, {});
            Collar(p, kInner, 0.02f);
        };
    };
    e.push_back({"clothing_M_upper_inside_01", Print::Fabric, tee(white)});
    e.push_back({"clothing_M_upper_inside_02", Print::Fabric, [=](P& p) {
                     p.Cloth(white);
                     // Fields that aren't named keep TopCut's defaults, here the top, layer and
                     // hem. The sleeve ends at 0.52, 2 cm short of the wrist, and the hand's wrist
                     // piece reaches up inside it.
                     Top(p, {.bottom = 0.92f, .sleeve = 0.52f, .cuff = 0.006f});
                     Collar(p, kInner + 0.004f, 0.05f, 0.004f);
                     FrontLine(p, 0.97f, 1.4f, kInner, Color::Hex(0xD8D6D0), true);
                 }});
    e.push_back({"clothing_M_upper_inside_03", Print::Fabric, [=](P& p) {
                     p.Cloth(policeBlue);
                     Top(p, {.bottom = 0.92f, .sleeve = 0.16f});
                     Collar(p, kInner + 0.004f, 0.045f);
                     FrontLine(p, 0.97f, 1.4f, kInner, navy, true);
                     // Shoulder patches, epaulettes and breast pockets.
                     for (char side : kSides) {
                         const float x = side == 'R' ? 1.0f : -1.0f;
                         const Vec3 shoulder = TheFigure().At(Side("UpperArm", side));
                         // The patch is on the upper arm and must swing with it, while the
                         // epaulette below belongs to the upper spine and stays level when the arm
                         // is raised.
                         Piece{p, Side("UpperArm", side), shoulder + Vec3(x * 0.058f, -0.07f, 0), {0, 0, x * 12}}.Box(
                             {0.008f, 0.055f, 0.045f}, navy, 0.003f);
                         Piece{p, std::string(bake::bones::kSpine2), {x * 0.12f, 1.44f, -0.004f}, {0, 0, x * 12}}.Box(
                             {0.09f, 0.01f, 0.04f}, navy, 0.003f);
                         Pouch(p, 1.3f, x * 30, {0.06f, 0.07f, 0.008f}, kInner, policeBlue * Color{0.9f, 0.9f, 0.9f});
                     }
                     // The badge is set 1 cm further out than the pocket's base. The pocket is 8
                     // mm deep, so the badge clears its face.
                     Pouch(p, 1.32f, -30, {0.03f, 0.035f, 0.01f}, kInner + 0.01f, silver);
                 }});
    e.push_back({"clothing_M_upper_inside_04", Print::Fabric, tee(Color::Hex(0x26262A))});
    e.push_back({"clothing_M_upper_inside_05", Print::Fabric, tee(olive)});
    e.push_back({"clothing_M_upper_inside_07", Print::Fabric, [=](P& p) {
                     p.Cloth(white);
                     Trunk(p.b, 0.9f, 1.36f, kInner);
                     // Narrow straps over the shoulders.
                     for (float x : {-1.0f, 1.0f}) {
                         // The cloth ends at 1.36 and each strap spans 1.35 to 1.45, so they
                         // overlap by a centimetre. One box 21 cm deep serves for the front and
                         // the back of the shoulder.
                         Piece{p, std::string(bake::bones::kSpine2), {x * 0.09f, 1.4f, 0.0f}}.Box({0.04f, 0.1f, 0.21f},
                                                                                                  white, 0.012f);
                     }
                 }});
    e.push_back({"clothing_M_upper_inside_08",
                 Print::Stripes,
                 [=](P& p) {
                     p.Cloth(Color{});
                     Top(p, {.bottom = 0.92f});
                     p.Plain(white);
                     Collar(p, kInner + 0.004f, 0.035f, 0.004f);
                     // With 9 cm between buttons, the opening from 1.42 down to 1.34 gets a single
                     // one.
                     FrontLine(p, 1.34f, 1.42f, kInner, white, true);
                 },
                 {},
                 red});
    e.push_back(
        {"clothing_M_upper_inside_09", Print::Knit, [=](P& p) {
             const Color grey = Color::Hex(0x8E9096);
             p.Cloth(grey);
             Top(p, {.bottom = 0.88f, .layer = kInner + 0.006f, .sleeve = 0.52f, .hem = 0.006f, .cuff = 0.006f});
             Hood(p, kInner);
             // The front pocket starts at the shirt's own layer of 0.015; a larger layer would
             // leave it hanging in front of the cloth.
             Pouch(p, 1.02f, 0, {0.2f, 0.1f, 0.012f}, kInner + 0.006f, grey * Color{0.92f, 0.92f, 0.92f});
             p.Plain(white);
             for (float x : {-1.0f, 1.0f}) {
                 Piece{p, std::string(bake::bones::kSpine2), {x * 0.035f, 1.3f, 0.13f}}.Cylinder(0.004f, 0.14f, white);
             }
         }});
    e.push_back({"clothing_M_upper_inside_10",
                 Print::Fabric,
                 [=](P& p) {
                     p.Cloth(orange);
                     Top(p, {.bottom = 0.9f, .layer = kInner + 0.004f, .sleeve = 0.2f});
                     Collar(p, kInner + 0.004f, 0.02f);
                     // From 150 to 210 degrees is the middle of the back. The number lies 2 mm
                     // outside the shirt's layer of 0.013, so that it doesn't flicker against the
                     // cloth.
                     TrunkPatch(p.b, 1.18f, 1.34f, 150, 210, kInner + 0.006f, LabelCell(0));
                 },
                 {{"4127", black, white}}});

    // Upper body, outer layer.
    const auto jacket = [=](Color color, float sleeve = 0.515f) {
        // The base that the jackets and coats start from. It's called as jacket(colour)(p), which
        // draws the shell at once; the caller then adds details at kOuter or a little more. It
        // ends at 0.86, just above the lower end of the trunk's table.
        return [=](P& p) {
            p.Cloth(color);
            Top(p, {.bottom = 0.86f, .layer = kOuter, .sleeve = sleeve, .hem = 0.006f, .cuff = 0.006f});
            Collar(p, kOuter, 0.03f, 0.01f);
        };
    };
    e.push_back({"clothing_M_upper_outside_01", Print::Fabric, [=](P& p) {
                     jacket(charcoal)(p);
                     Lapels(p, kOuter, charcoal, white);
                     // Two buttons, at 1.12 and 1.03. The lapels end at 1.2, so the closed front
                     // begins just under them.
                     FrontLine(p, 1.0f, 1.12f, kOuter, black, true);
                     Pouch(p, 0.95f, 38, {0.08f, 0.01f, 0.01f}, kOuter, charcoal * Color{0.8f, 0.8f, 0.8f});
                     Pouch(p, 0.95f, -38, {0.08f, 0.01f, 0.01f}, kOuter, charcoal * Color{0.8f, 0.8f, 0.8f});
                 }});
    e.push_back({"clothing_M_upper_outside_02",
                 Print::Fabric,
                 [=](P& p) {
                     jacket(navy)(p);
                     FrontLine(p, 0.88f, 1.44f, kOuter, silver, false);
                     TrunkPatch(p.b, 1.24f, 1.36f, 140, 220, kOuter + 0.003f, LabelCell(0));
                     Band(p, 0.88f, 0.05f, kOuter + 0.004f, navy * Color{0.7f, 0.7f, 0.7f});
                     for (char side : kSides) {
                         const float x = side == 'R' ? 1.0f : -1.0f;
                         // At the same place and tilt as the police shirt's epaulettes, but 2 mm
                         // thicker and 4 mm deeper, so when both are worn these cover the blue
                         // ones.
                         Piece{p, std::string(bake::bones::kSpine2), {x * 0.12f, 1.44f, -0.004f}, {0, 0, x * 12}}.Box(
                             {0.09f, 0.012f, 0.044f}, silver, 0.003f);
                     }
                 },
                 {{"POLICE", Color::Hex(0xF4F1E6), navy}}});
    e.push_back({"clothing_M_upper_outside_03", Print::Leather, [=](P& p) {
                     jacket(brown)(p);
                     FrontLine(p, 0.88f, 1.44f, kOuter, Color::Hex(0x2A1A10), false);
                     // A second collar outside the jacket's own: 6 mm further out and 5 cm high
                     // where the first is 3 cm.
                     Collar(p, kOuter + 0.006f, 0.05f, 0.02f);
                     Band(p, 0.88f, 0.05f, kOuter + 0.004f, brown * Color{0.8f, 0.8f, 0.8f});
                 }});
    e.push_back({"clothing_M_upper_outside_04", Print::Fabric, [=](P& p) {
                     p.Cloth(Color::Hex(0x27282C));
                     // A trunk piece without sleeves, so the arms of whatever is worn beneath
                     // still show. The pouches take the same layer and so rest on the vest and not
                     // on the shirt.
                     Trunk(p.b, 0.93f, 1.45f, kOver);
                     for (float a : {-34.0f, -12.0f, 12.0f, 34.0f}) {
                         Pouch(p, 1.08f, a, {0.06f, 0.08f, 0.03f}, kOver, Color::Hex(0x1C1D20));
                     }
                     Pouch(p, 1.3f, 24, {0.05f, 0.06f, 0.025f}, kOver, Color::Hex(0x1C1D20));
                     for (float x : {-1.0f, 1.0f}) {
                         // One box on each side passes over the shoulder from front to back. At 26
                         // cm deep it reaches both faces of the vest and closes its open top.
                         Piece{p, std::string(bake::bones::kSpine2), {x * 0.1f, 1.44f, 0.0f}}.Box(
                             {0.08f, 0.03f, 0.26f}, Color::Hex(0x27282C), 0.01f);
                     }
                 }});
    e.push_back({"clothing_M_upper_outside_05", Print::Camo, [=](P& p) {
                     jacket(Color{})(p);
                     for (float x : {-1.0f, 1.0f}) {
                         Pouch(p, 1.3f, x * 30, {0.07f, 0.08f, 0.014f}, kOuter, Color::Hex(0x565C3E));
                         Pouch(p, 1.0f, x * 34, {0.08f, 0.09f, 0.016f}, kOuter, Color::Hex(0x565C3E));
                     }
                     FrontLine(p, 0.9f, 1.42f, kOuter, Color::Hex(0x3A3C2A), true);
                 }});
    e.push_back({"clothing_M_upper_outside_06",
                 Print::Denim,
                 [=](P& p) {
                     p.Cloth(Color{});
                     // Spelled out instead of using `jacket`, because this one is cut short at
                     // 0.93 where the others reach 0.86.
                     Top(p, {.bottom = 0.93f, .layer = kOuter, .sleeve = 0.515f, .hem = 0.004f, .cuff = 0.006f});
                     Collar(p, kOuter, 0.03f, 0.01f);
                     Lapels(p, kOuter, denim * Color{1.2f, 1.2f, 1.2f}, white);
                     Band(p, 0.95f, 0.05f, kOuter + 0.003f, denim);
                     for (float x : {-1.0f, 1.0f}) Pouch(p, 1.3f, x * 32, {0.07f, 0.06f, 0.01f}, kOuter, denim);
                 },
                 {},
                 denim});
    e.push_back({"clothing_M_upper_outside_07", Print::Fabric, [=](P& p) {
                     jacket(red)(p);
                     FrontLine(p, 0.88f, 1.46f, kOuter, Color::Hex(0x2A2A2A), false);
                     p.Plain(white);
                     // A stripe is a short length of the arm drawn again 3 mm outside the sleeve.
                     // The sleeve's 0.8 has to be repeated here, or the stripe would stand far off
                     // it.
                     for (char side : kSides) Arm(p.b, side, 0.1f, 0.16f, kOuter * 0.8f + 0.003f);
                     Collar(p, kOuter + 0.006f, 0.06f, 0.01f);
                 }});
    e.push_back({"clothing_M_upper_outside_08", Print::Fabric, [=](P& p) {
                     jacket(Color::Hex(0x1E1F22))(p);
                     FrontLine(p, 0.9f, 1.44f, kOuter, Color::Hex(0x606268), false);
                     Band(p, 0.885f, 0.06f, kOuter + 0.006f, Color::Hex(0x141416));
                     p.Plain(Color::Hex(0x141416));
                     for (char side : kSides) Arm(p.b, side, 0.47f, 0.52f, kOuter * 0.8f + 0.006f);
                     Collar(p, kOuter + 0.004f, 0.035f);
                     Pouch(p, 1.3f, -52, {0.05f, 0.02f, 0.012f}, kOuter, Color::Hex(0xC07020));
                 }});
    e.push_back({"clothing_M_upper_outside_09", Print::Fabric, [=](P& p) {
                     const Color lime = Color::Hex(0xD6F02A);
                     p.Cloth(lime);
                     // At 0.03, it lies 8 mm over a jacket and 6 mm under a load vest. The bands
                     // below are 4 mm further out again.
                     Trunk(p.b, 0.93f, 1.45f, kOver - 0.006f);
                     for (float x : {-1.0f, 1.0f}) {
                         Piece{p, std::string(bake::bones::kSpine2), {x * 0.1f, 1.44f, 0.0f}}.Box(
                             {0.07f, 0.024f, 0.25f}, lime, 0.008f);
                     }
                     Band(p, 1.02f, 0.035f, kOver - 0.002f, silver);
                     Band(p, 1.25f, 0.035f, kOver - 0.002f, silver);
                 }});
    e.push_back({"clothing_M_upper_outside_10", Print::Fabric, [=](P& p) {
                     jacket(white)(p);
                     // Begins where the jacket ends, at 0.86, and a centimetre further out, so the
                     // seam is covered. The first of its four rows goes down to 0.77 and stays
                     // with the pelvis; the rest follow the thighs.
                     Skirt(p, 0.86f, 0.5f, kOuter + 0.01f, 0.25f);
                     Lapels(p, kOuter, white, Color::Hex(0xC8D8E8));
                     FrontLine(p, 0.9f, 1.2f, kOuter, Color::Hex(0xC8C8C8), true);
                     Pouch(p, 1.3f, -30, {0.06f, 0.07f, 0.008f}, kOuter, Color::Hex(0xE4E2DC));
                     // A pen in the breast pocket: it spans 1.315 to 1.365, while the pocket's top
                     // is at 1.335, so 3 cm stick out.
                     Piece{p, std::string(bake::bones::kSpine2), {-0.06f, 1.34f, 0.14f}}.Box({0.006f, 0.05f, 0.006f},
                                                                                             Color::Hex(0x2050A0));
                 }});
    e.push_back({"clothing_M_upper_outside_11", Print::Fabric, [=](P& p) {
                     const Color beige = Color::Hex(0xC8AE82);
                     jacket(beige)(p);
                     Skirt(p, 0.86f, 0.52f, kOuter + 0.012f, 0.3f);
                     Lapels(p, kOuter, beige, white);
                     // The belt is 6 mm outside the coat and sits above the skirt's start at 0.86,
                     // so it's drawn on the shell alone.
                     Band(p, 0.99f, 0.05f, kOuter + 0.006f, beige * Color{0.82f, 0.8f, 0.78f});
                     FrontLine(p, 1.04f, 1.22f, kOuter, Color::Hex(0x4A3A28), true);
                     for (char side : kSides) {
                         Piece{p, Side("UpperArm", side),
                               TheFigure().At(Side("UpperArm", side)) + Vec3(side == 'R' ? 0.06f : -0.06f, 0, 0)}
                             .Box({0.01f, 0.02f, 0.08f}, beige * Color{0.85f, 0.85f, 0.85f});
                     }
                 }});

    // Lower body, inner layer: worn alone or under shorts, an apron or a rig.
    e.push_back({"clothing_M_lower_inside_01", Print::Knit, [=](P& p) {
                     p.Cloth(Color::Hex(0x1E1E22));
                     // The thinnest garment in the list, 4 mm on the legs and 6 mm on the seat, so
                     // that shorts and trousers fit over it. No hem, as a flared ankle would show
                     // through them.
                     Pants(p, {.layer = 0.004f, .length = 0.8f, .hem = 0});
                 }});
    e.push_back({"clothing_M_lower_inside_02", Print::Fabric, [=](P& p) {
                     const Color blue = Color::Hex(0x2850A8);
                     p.Cloth(blue);
                     Pants(p, {.hem = 0});
                     // White stripes down the outside of each leg.
                     for (char side : kSides) {
                         // The strips are 13 cm long and 13 cm apart, so they meet end to end: the
                         // first covers 0.015 to 0.145 and the next starts there. Short pieces let
                         // the stripe bend at the knee, because each goes to the thigh or the calf
                         // by its own place.
                         for (float along = 0.02f; along < 0.8f; along += 0.13f) {
                             LegPocket(p, side, along + 0.06f, side == 'R' ? 90 : -90, {0.012f, 0.13f, 0.004f}, kInner,
                                       white);
                         }
                     }
                 }});
    e.push_back({"clothing_M_lower_inside_03", Print::Knit, [=](P& p) {
                     p.Cloth(Color::Hex(0x7E8086));
                     Pants(p, {.layer = kInner + 0.004f, .hem = 0});
                     p.Plain(Color::Hex(0x5E6066));
                     for (char side : kSides) Leg(p.b, side, 0.76f, 0.81f, kInner + 0.002f);
                 }});
    e.push_back({"clothing_M_lower_inside_04", Print::Fabric, [=](P& p) {
                     p.Cloth(Color::Hex(0x222326));
                     Pants(p, {.layer = kInner + 0.004f});
                     for (char side : kSides) {
                         // Knee pads. At 0.43 LegPocket puts them on the calf, so they stay on the
                         // shin's side of the joint when the knee bends.
                         LegPocket(p, side, 0.43f, 0, {0.075f, 0.09f, 0.02f}, kInner + 0.004f, Color::Hex(0x131315));
                         LegPocket(p, side, 0.2f, side == 'R' ? 80 : -80, {0.06f, 0.09f, 0.02f}, kInner,
                                   Color::Hex(0x2A2B2E));
                     }
                 }});
    e.push_back({"clothing_M_lower_inside_05", Print::Camo, [=](P& p) {
                     p.Cloth(Color{});
                     Pants(p, {.layer = kInner + 0.004f});
                     for (char side : kSides) {
                         LegPocket(p, side, 0.22f, side == 'R' ? 80 : -80, {0.07f, 0.1f, 0.02f}, kInner + 0.004f,
                                   Color::Hex(0x5A5E40));
                     }
                 }});

    // Lower body, outer layer.
    const auto trousers = [=](Color color) {
        // The belt's surface is at kInner + 0.01. The buckle's middle is 4 mm further out and the
        // buckle is 8 mm deep, so its back rests on the belt. Changing the belt's layer means
        // moving the buckle by the same amount.
        return [=](P& p) {
            p.Cloth(color);
            Pants(p, {.layer = kInner + 0.006f});
            Band(p, 0.985f, 0.035f, kInner + 0.01f, Color::Hex(0x1A1614));
            Piece{p, std::string(bake::bones::kPelvis),
                  TrunkSection(0.985f, kInner + 0.014f).center +
                      Vec3(0, 0, TrunkSection(0.985f, kInner + 0.014f).radii.y)}
                .Box({0.034f, 0.028f, 0.008f}, Color::Hex(0xA89868), 0.003f);
        };
    };
    e.push_back({"clothing_M_lower_outside_01", Print::Fabric, trousers(Color::Hex(0x1C2436))});
    e.push_back({"clothing_M_lower_outside_02", Print::Fabric, trousers(Color::Hex(0x1E1E22))});
    e.push_back({"clothing_M_lower_outside_03", Print::Denim, trousers(Color{}), {}, Color::Hex(0x2E4A7A)});
    e.push_back({"clothing_M_lower_outside_04", Print::Fabric, [=](P& p) {
                     const Color khaki = Color::Hex(0xB8A478);
                     p.Cloth(khaki);
                     // Ends at 0.34, above the knee at 0.43. The wide hem and the thick layer keep
                     // the legs clear of tights or long underwear worn beneath.
                     Pants(p, {.layer = kInner + 0.012f, .length = 0.34f, .hem = 0.012f});
                     for (char side : kSides) {
                         LegPocket(p, side, 0.2f, side == 'R' ? 82 : -82, {0.07f, 0.09f, 0.022f}, kInner + 0.012f,
                                   khaki * Color{0.9f, 0.9f, 0.88f});
                     }
                     Band(p, 0.985f, 0.035f, kInner + 0.016f, Color::Hex(0x3A2A1C));
                 }});
    e.push_back({"clothing_M_lower_outside_05", Print::Fabric, trousers(Color::Hex(0x5C4330))});
    e.push_back({"clothing_M_lower_outside_06", Print::Fabric, [=](P& p) {
                     const Color grey = Color::Hex(0x6C6E70);
                     // Draws the plain trousers first, belt and all, then adds side pockets at the
                     // same layer, so they sit right on the cloth.
                     trousers(grey)(p);
                     for (char side : kSides) {
                         LegPocket(p, side, 0.25f, side == 'R' ? 82 : -82, {0.075f, 0.1f, 0.022f}, kInner + 0.006f,
                                   grey * Color{0.9f, 0.9f, 0.9f});
                     }
                 }});
    e.push_back({"clothing_M_lower_outside_07", Print::Denim, trousers(Color{}), {}, Color::Hex(0x26262C)});
    e.push_back({"clothing_M_lower_outside_08", Print::Fabric, [=](P& p) {
                     // A long shop apron, tied at the waist and hanging to the knees.
                     const Color apron = Color::Hex(0x2E5A46);
                     p.Cloth(apron);
                     // Reuses the coat's skirt, starting at the waist. Its rows are 15.75 cm high,
                     // so the first ends at about 0.89, near the hips; the cloth under that swings
                     // with the thighs. The layer of 0.042 clears a jacket.
                     Skirt(p, 1.05f, 0.42f, kOuter + 0.02f, 0.12f);
                     Band(p, 1.02f, 0.03f, kOuter + 0.014f, Color::Hex(0xE8E2D0));
                     Pouch(p, 0.88f, 0, {0.2f, 0.08f, 0.01f}, kOuter + 0.04f, apron * Color{0.85f, 0.85f, 0.85f});
                 }});
    e.push_back({"clothing_M_lower_outside_09", Print::Denim, trousers(Color{}), {}, Color::Hex(0x6E8CB8)});
    e.push_back({"clothing_M_lower_outside_10", Print::Fabric, [=](P& p) {
                     // A drop-leg holster on the right thigh, on a belt and two straps.
                     const Color nylon = Color::Hex(0x1A1B1D);
                     Band(p, 0.975f, 0.045f, kInner + 0.02f, nylon);
                     for (float along : {0.12f, 0.3f}) {
                         p.Plain(nylon);
                         // Each strap is a 3.5 cm length of the leg drawn again over the trousers.
                         // The holster is centred at 0.2 and 20 cm long, so it spans 0.1 to 0.3
                         // and touches both straps.
                         Leg(p.b, 'R', along, along + 0.035f, kInner + 0.012f);
                     }
                     LegPocket(p, 'R', 0.2f, 80, {0.05f, 0.2f, 0.05f}, kInner + 0.014f, nylon);
                     // The grip sits higher and 4.6 cm further out than the holster's base, so it
                     // shows above the holster's upper end.
                     LegPocket(p, 'R', 0.08f, 86, {0.032f, 0.06f, 0.06f}, kInner + 0.06f, Color::Hex(0x2C2C30));
                     LegPocket(p, 'L', 0.1f, -80, {0.05f, 0.08f, 0.03f}, kInner + 0.012f, nylon);
                 }});
    e.push_back({"clothing_M_lower_outside_11", Print::Fabric, trousers(orange)});

    // Shoes.
    const auto shoes = [=](ShoeStyle style) {
        // Fields that a style leaves out keep ShoeStyle's defaults. With no trim given its alpha
        // is 0, and the toe cap and laces aren't drawn.
        return [=](P& p) {
            for (char side : kSides) Shoe(p.b, side, style);
        };
    };
    e.push_back({"clothing_M_shoes_01", Print::Leather, shoes({.upper = Color::Hex(0x1A1A1C), .shaft = 0.06f})});
    e.push_back({"clothing_M_shoes_02", Print::Leather,
                 shoes({.upper = Color::Hex(0x6A4A2E),
                        .sole = Color::Hex(0x2A2420),
                        .shaft = 0.05f,
                        .width = 1.06f,
                        .trim = Color::Hex(0x8A6A44)})});
    e.push_back({"clothing_M_shoes_03", Print::Plain,
                 shoes({.upper = Color::Hex(0xF2F2F0), .sole = Color::Hex(0xDADAD6), .trim = white})});
    e.push_back({"clothing_M_shoes_04", Print::Plain,
                 shoes({.upper = Color::Hex(0x8A8E94), .sole = white, .trim = Color::Hex(0x5A6070)})});
    e.push_back({"clothing_M_shoes_05", Print::Leather, shoes({.upper = Color::Hex(0x141416), .width = 0.94f})});
    e.push_back(
        {"clothing_M_shoes_06", Print::Plain, shoes({.upper = Color::Hex(0xC82A2A), .sole = white, .trim = white})});
    e.push_back({"clothing_M_shoes_07", Print::Leather,
                 shoes({.upper = tan, .sole = Color::Hex(0x3A2C20), .shaft = 0.055f, .width = 1.06f})});
    e.push_back({"clothing_M_shoes_08", Print::Leather,
                 shoes({.upper = Color::Hex(0x5A3A22), .sole = Color::Hex(0x2A2018), .sandal = true})});

    // Beards.
    const Color blackHair = Color::Hex(0x1C1814), greyHair = Color::Hex(0x9C9892);
    const Color brownHair = Color::Hex(0x5A3A22), redHair = Color::Hex(0xA4502A);
    e.push_back({"npc_beard_01", Print::Plain,
                 [=](P& p) { BeardSheet(p, Color::Hex(0x6A5A50), 1.552f, 1.64f, -95, 95, 0.0025f, 0.0015f); }});
    const auto fullBeard = [=](Color color) {
        return [=](P& p) {
            // The lower edge at 1.535 is just below the first head ring at 1.548, so the shape is
            // extrapolated under the chin. It goes from 18 mm there to 3 mm on the cheek, where it
            // fades into the face.
            BeardSheet(p, color, 1.535f, 1.645f, -100, 100, 0.018f, 0.003f);
            Moustache(p, color, 0.03f, 12);
        };
    };
    e.push_back({"npc_beard_02", Print::Plain, fullBeard(blackHair)});
    e.push_back({"npc_beard_03", Print::Plain, [=](P& p) { Moustache(p, brownHair, 0.032f, 8); }});
    e.push_back({"npc_beard_04", Print::Plain, [=](P& p) {
                     BeardSheet(p, blackHair, 1.538f, 1.588f, -30, 30, 0.014f, 0.004f);
                     Moustache(p, blackHair, 0.028f, 18);
                 }});
    e.push_back({"npc_beard_05", Print::Plain, fullBeard(greyHair)});
    e.push_back({"npc_beard_06", Print::Plain, [=](P& p) {
                     BeardSheet(p, brownHair, 1.575f, 1.66f, 50, 88, 0.01f, 0.004f);
                     BeardSheet(p, brownHair, 1.575f, 1.66f, -88, -50, 0.01f, 0.004f);
                 }});
    e.push_back({"npc_beard_07", Print::Plain, fullBeard(redHair)});
    e.push_back({"npc_beard_08", Print::Plain, [=](P& p) {
                     BeardSheet(p, blackHair, 1.545f, 1.575f, -92, 92, 0.008f, 0.006f);
                     // The side strips start at 1.575, where the jaw strip ends, and lie within
                     // its outer angles, so the three pieces join into one line from ear to ear.
                     BeardSheet(p, blackHair, 1.575f, 1.66f, 80, 92, 0.007f, 0.004f);
                     BeardSheet(p, blackHair, 1.575f, 1.66f, -92, -80, 0.007f, 0.004f);
                 }});
    e.push_back({"npc_beard_09", Print::Plain, [=](P& p) {
                     BeardSheet(p, Color::Hex(0x2A2018), 1.54f, 1.63f, -92, 92, 0.008f, 0.003f);
                     Moustache(p, Color::Hex(0x2A2018), 0.028f, 10);
                 }});
    e.push_back({"npc_beard_10", Print::Plain, [=](P& p) {
                     BeardSheet(p, brownHair, 1.54f, 1.645f, -100, 100, 0.022f, 0.003f);
                     Moustache(p, brownHair, 0.03f, 14);
                     // Hanging down onto the chest.
                     Lump(p, {0, -0.05f, 0.07f}, {0.06f, 0.09f, 0.04f}, {-20, 0, 0});
                 }});
    e.push_back(
        {"npc_beard_11", Print::Plain, [=](P& p) {
             // A negative droop turns the ends up; the small boxes below continue them at a
             // steeper 50 degrees.
             Moustache(p, brownHair, 0.04f, -16);
             for (float x : {-1.0f, 1.0f}) {
                 Piece{p, std::string(bake::bones::kHead), HeadPoint(1.614f, x * 30, 0.006f), {0, 0, x * 50}}.Box(
                     {0.022f, 0.008f, 0.01f}, brownHair, 0.003f);
             }
         }});

    // Hair.
    e.push_back({"hair_M_01", Print::Plain, [=](P& p) { HairCap(p, blackHair, 1.665f, 0.006f, -24); }});
    e.push_back({"hair_M_02", Print::Plain, [=](P& p) {
                     HairCap(p, brownHair, 1.66f, 0.012f, -22);
                     Lump(p, {0.03f, 0.205f, 0.03f}, {0.075f, 0.03f, 0.07f}, {0, 0, -10});
                     HairBack(p, brownHair, 1.63f, 0.01f);
                 }});
    e.push_back({"hair_M_03", Print::Plain, [=](P& p) {
                     const Color blond = Color::Hex(0xD8B860);
                     HairCap(p, blond, 1.665f, 0.01f, -22);
                     for (int i = 0; i < 9; ++i) {
                         // A grid of three by three spikes: a is -0.035, 0 or 0.035 across and z
                         // is -0.04, 0 or 0.04 along the head. The front and back rows sit 1.6 cm
                         // lower to follow the crown. The factor of 300 turns the offsets into
                         // tilts of up to 12 degrees, so the outer spikes lean away from the
                         // middle.
                         const float a = float(i % 3 - 1) * 0.035f, z = float(i / 3 - 1) * 0.04f;
                         Piece{p,
                               std::string(bake::bones::kHead),
                               {a, 1.79f - std::abs(z) * 0.4f, z - 0.005f},
                               {z * 300, 0, a * -300}}
                             .Cylinder(0.01f, 0.04f, blond);
                     }
                 }});
    e.push_back({"hair_M_04", Print::Plain, [=](P& p) {
                     HairCap(p, blackHair, 1.665f, 0.01f, -20);
                     HairBack(p, blackHair, 1.6f, 0.009f);
                     // The tail is 16 cm long and centred at 1.62, so its upper end is at about
                     // 1.70, where the coloured ball below serves as the tie.
                     Piece{p, std::string(bake::bones::kHead), {0, 1.62f, -0.13f}, {-15, 0, 0}}.Cylinder(0.022f, 0.16f,
                                                                                                         blackHair);
                     Piece{p, std::string(bake::bones::kHead), {0, 1.7f, -0.11f}}.Ball(0.024f, Color::Hex(0x8A2020));
                 }});
    e.push_back({"hair_M_05", Print::Plain, [=](P& p) {
                     // Receding: the crown is bare, a grey fringe round the back and sides.
                     p.Cloth(greyHair);
                     HeadSheet(p.b, 1.62f, 1.73f, 70, 290, 0.008f, 0.004f, 12, 3);
                 }});
    e.push_back({"hair_M_06", Print::Plain, [=](P& p) {
                     HairCap(p, Color::Hex(0x121214), 1.67f, 0.01f, -16);
                     HairBack(p, Color::Hex(0x121214), 1.64f, 0.008f);
                 }});
    e.push_back({"hair_M_07", Print::Plain, [=](P& p) {
                     HairCap(p, redHair, 1.66f, 0.016f, -20);
                     for (int i = 0; i < 14; ++i) {
                         const float a = float(i) * 360 / 14;
                         // Fourteen curls, 25.7 degrees apart, at 1.72 and 1.75 by turns.
                         // HeadPoint gives a place in model space and Lump adds the head bone's
                         // position itself, so that position is taken off first.
                         Lump(p,
                              HeadPoint(1.72f + 0.03f * float(i % 2), a, 0.014f) - TheFigure().At(bake::bones::kHead),
                              Vec3(0.026f));
                     }
                 }});
    e.push_back({"hair_M_08", Print::Plain, [=](P& p) {
                     HairCap(p, brownHair, 1.665f, 0.008f, -22);
                     Lump(p, {0, 0.215f, 0.05f}, {0.06f, 0.035f, 0.05f}, {-25, 0, 0});
                 }});

    // Accessories.
    e.push_back({"clothing_M_accessory_01", Print::Leather, [=](P& p) {
                     const Color belt = Color::Hex(0x141416);
                     Band(p, 0.965f, 0.05f, kOuter + 0.01f, belt);
                     Pouch(p, 0.96f, 84, {0.05f, 0.12f, 0.05f}, kOuter + 0.01f, Color::Hex(0x222224));
                     // The grip starts 5 cm further out than the holster, which is exactly the
                     // holster's depth, so it rests on the outer face.
                     Pouch(p, 0.99f, 100, {0.03f, 0.06f, 0.05f}, kOuter + 0.06f, Color::Hex(0x2A2A2E));
                     Pouch(p, 0.96f, -70, {0.04f, 0.08f, 0.03f}, kOuter + 0.01f, belt);
                     Pouch(p, 0.96f, -110, {0.05f, 0.06f, 0.04f}, kOuter + 0.01f, belt);
                     Pouch(p, 0.96f, 150, {0.04f, 0.05f, 0.03f}, kOuter + 0.01f, belt);
                     // A radio on the chest.
                     Pouch(p, 1.32f, -26, {0.035f, 0.06f, 0.02f}, kOver, Color::Hex(0x18181A));
                     Piece{p, std::string(bake::bones::kSpine2), {-0.065f, 1.38f, 0.17f}}.Cylinder(0.004f, 0.05f,
                                                                                                   black);
                 }});
    e.push_back({"clothing_M_accessory_02", Print::Fabric, [=](P& p) {
                     const Color pack = Color::Hex(0x2E4C6E);
                     Pouch(p, 1.22f, 180, {0.28f, 0.36f, 0.13f}, kOuter, pack);
                     // Angle 180 is the middle of the back. The pack is 13 cm deep, and its pocket
                     // is set 13 cm further out to sit on the pack's outer face.
                     Pouch(p, 1.12f, 180, {0.22f, 0.14f, 0.05f}, kOuter + 0.13f, pack * Color{0.8f, 0.8f, 0.8f});
                     for (float x : {-1.0f, 1.0f}) {
                         Piece{p, std::string(bake::bones::kSpine2), {x * 0.1f, 1.36f, 0.02f}, {-10, 0, 0}}.Box(
                             {0.04f, 0.3f, 0.25f}, Color::Hex(0x1A2A3A), 0.01f);
                     }
                 }});
    e.push_back({"clothing_M_accessory_03", Print::Plain,
                 [=](P& p) { Glasses(p, Color::Hex(0x101012), Color::Hex(0x1A1E26), true); }});
    e.push_back({"clothing_M_accessory_04", Print::Plain,
                 [=](P& p) { Glasses(p, Color::Hex(0x5A4030), Color::Hex(0xBCD0DC), false); }});
    e.push_back({"clothing_M_accessory_05", Print::Knit, [=](P& p) {
                     p.Cloth(red);
                     Trunk(p.b, 1.4f, 1.47f, kOuter + 0.02f);
                     Piece{p, std::string(bake::bones::kNeck), {0, 1.49f, -0.008f}}.Cylinder(0.075f, 0.05f, red);
                     // The loose end hangs from 1.4 to 1.2, so its top is tucked under the lower
                     // edge of the wrap.
                     Pouch(p, 1.3f, 14, {0.06f, 0.2f, 0.014f}, kOuter + 0.01f, red * Color{0.9f, 0.9f, 0.9f});
                 }});
    e.push_back({"clothing_M_accessory_06", Print::Leather, [=](P& p) {
                     Sash(p, kOuter + 0.004f, 0.04f, Color::Hex(0x4A3020));
                     Pouch(p, 0.94f, 96, {0.22f, 0.18f, 0.07f}, kOuter + 0.01f, Color::Hex(0x6A4A30));
                 }});
    e.push_back({"clothing_M_accessory_07", Print::Plain, [=](P& p) {
                     p.Plain(Color::Hex(0x202022));
                     HeadSheet(p.b, 1.77f, 1.79f, -100, 100, 0.012f, 0.006f, 10, 1);
                     for (float x : {-1.0f, 1.0f}) {
                         // Turned a quarter about z so that the cylinder's axis runs across the
                         // head and its flat face lies against the ear, at the ear's own height of
                         // 1.655.
                         Piece{p, std::string(bake::bones::kHead), {x * 0.1f, 1.655f, -0.006f}, {0, 0, 90}}.Cylinder(
                             0.038f, 0.028f, x > 0 ? red : Color::Hex(0x202022));
                     }
                 }});
    e.push_back({"clothing_M_accessory_08", Print::Plain, [=](P& p) {
                     for (int i = 0; i < 16; ++i) {
                         const float a = -80 + float(i) * 10;
                         const float rad = a * engine::kDegToRad;
                         // A chain of 16 beads from -80 to 70 degrees. The cosine makes it hang:
                         // 1.36 in front and about 1.43 at the first bead.
                         const float y = 1.44f - 0.08f * std::cos(rad);
                         const Section t = TrunkSection(y, kOuter + 0.006f);
                         Piece{p, std::string(bake::bones::kSpine2),
                               t.center + Vec3(std::sin(rad) * t.radii.x * 0.6f, 0, std::cos(rad) * t.radii.y)}
                             .Ball(0.008f, gold);
                     }
                 }});

    // Items, worn like clothes over the rest.
    e.push_back({"clothing_M_item_01",
                 Print::Fabric,
                 [=](P& p) {
                     const Color vest = Color::Hex(0x1A1B1E);
                     p.Cloth(vest);
                     Trunk(p.b, 0.95f, 1.44f, kOver + 0.004f);
                     for (float x : {-1.0f, 1.0f}) {
                         Piece{p, std::string(bake::bones::kSpine2), {x * 0.1f, 1.44f, 0.0f}}.Box({0.08f, 0.03f, 0.27f},
                                                                                                  vest, 0.01f);
                     }
                     // Front and back each have a cell of their own in the label sheet, in the
                     // order of the list below. Both patches are 4 mm outside the vest.
                     TrunkPatch(p.b, 1.22f, 1.31f, -36, 36, kOver + 0.008f, LabelCell(0));
                     TrunkPatch(p.b, 1.2f, 1.33f, 145, 215, kOver + 0.008f, LabelCell(1));
                 },
                 {{"POLICE", white, vestInk}, {"POLICE", white, vestInk}}});
    e.push_back(
        {"clothing_M_item_02", Print::Fabric, [=](P& p) {
             p.Cloth(Color::Hex(0x4A4A3A));
             Trunk(p.b, 0.98f, 1.38f, kOver - 0.008f);
             // Sticks of explosive round the belly, wired together, and a box with a red light.
             for (int i = 0; i < 10; ++i) {
                 // Ten sticks 26.7 degrees apart run from -120 to 120, which leaves the middle of
                 // the back free.
                 const float a = -120 + float(i) * 26.7f;
                 const float rad = a * engine::kDegToRad;
                 const Section s = TrunkSection(1.08f, kOver + 0.004f);
                 Piece{p, std::string(bake::bones::kSpine),
                       s.center + Vec3(std::sin(rad) * s.radii.x, 0, std::cos(rad) * s.radii.y)}
                     .Cylinder(0.018f, 0.16f, Color::Hex(0xB83A26));
             }
             // The sticks stand from 1.0 to 1.16, so both bands, at 1.04 and 1.12, cross all of
             // them.
             Band(p, 1.04f, 0.016f, kOver + 0.02f, Color::Hex(0x202020));
             Band(p, 1.12f, 0.016f, kOver + 0.02f, Color::Hex(0x202020));
             Pouch(p, 1.26f, 0, {0.09f, 0.06f, 0.03f}, kOver, Color::Hex(0x2A2A2A));
             // Pushed out by the box's depth of 3 cm, so that the light sits on its face.
             Pouch(p, 1.27f, 0, {0.014f, 0.014f, 0.01f}, kOver + 0.03f, Color::Hex(0xFF2020));
             for (float x : {-1.0f, 1.0f}) {
                 Piece{p, std::string(bake::bones::kSpine1), {x * 0.05f, 1.19f, 0.16f}, {0, 0, x * 30}}.Cylinder(
                     0.003f, 0.14f, x > 0 ? red : Color::Hex(0x2060D0));
             }
         }});
    e.push_back({"clothing_M_item_03", Print::Plain, [=](P& p) { Bandolier(p, Color::Hex(0x2E3020), gold); }});
    e.push_back({"clothing_M_item_03_1", Print::Plain,
                 [=](P& p) { Bandolier(p, Color::Hex(0x6A4426), Color::Hex(0xB8963C)); }});
    e.push_back({"clothing_M_item_04", Print::Fabric, [=](P& p) {
                     // A cloth blindfold round the eyes, and rope round both wrists.
                     const Color cloth = Color::Hex(0xE8E0CC);
                     p.Cloth(cloth);
                     // Spans 1.645 to 1.69, with the eyes at 1.664 inside it. The 14 mm keep the
                     // cloth clear of the eyeballs, which bulge out of the face.
                     HeadSheet(p.b, 1.645f, 1.69f, -180, 180, 0.014f, 0.014f, 24, 1);
                     Piece{p, std::string(bake::bones::kHead), HeadPoint(1.665f, 180, 0.02f)}.Box({0.03f, 0.03f, 0.02f},
                                                                                                  cloth, 0.008f);
                     const Color rope = Color::Hex(0xA88A5A);
                     for (char side : kSides) {
                         p.Plain(rope);
                         Arm(p.b, side, 0.47f, 0.525f, 0.008f);
                     }
                 }});
    return e;
}

}  // namespace

std::vector<Part> MakeOutfitParts() {
    std::vector<Part> parts;
    // The list is a temporary that lives until the loop ends, so the references to its entries
    // hold. Parts come out in the order of the entries.
    for (const Entry& entry : Entries()) {
        parts.push_back(MakeSkinnedPart(entry.name, entry.print, entry.build, entry.labels, entry.tint));
    }
    return parts;
}

}  // namespace people
