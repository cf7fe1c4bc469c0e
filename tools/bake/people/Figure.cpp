/*
 * Turns a few tables of measured rings into the surfaces that bodies and clothes are made of. A
 * request for a stretch of trunk, limb or head picks its sample places, interpolates the ring
 * table at each, pushes the radii out by the layer's thickness, and lofts the rings or lays quads
 * between them. Joints and bone numbers come from one shared figure. A trunk or limb ring is first
 * tied to a single bone by its height or its distance along the limb; BlendFigure then softens
 * those hard seams, so it has to come after the parts are laid.
 */
#include "bake/people/Figure.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "bake/kit/model/SkinWeights.h"

namespace people {
namespace {

using bake::bones::Side;

constexpr int kTrunkSides = 14;
constexpr int kLimbSides = 10;
constexpr float kSmooth = 65;

// One level outline of the trunk: height, forward shift of the centre, half-width, half-depth and
// how far the ellipse is squared off. Entries must rise strictly in y, because Around walks them
// in order and divides by the gap between neighbours.
struct TrunkRing {
    float y, z, rx, rz, squareness;
};
// Measured on the 1.78 m figure, from the crotch to the root of the neck.
constexpr TrunkRing kTrunk[] = {
    {0.85f, 0.0f, 0.15f, 0.1f, 0.45f},      {0.9f, 0.0f, 0.168f, 0.108f, 0.45f},
    {0.975f, 0.0f, 0.166f, 0.106f, 0.45f},  {1.05f, 0.004f, 0.152f, 0.1f, 0.45f},
    {1.16f, 0.008f, 0.162f, 0.106f, 0.45f}, {1.27f, 0.012f, 0.182f, 0.114f, 0.45f},
    {1.37f, 0.006f, 0.19f, 0.108f, 0.45f},  {1.43f, -0.004f, 0.165f, 0.09f, 0.4f},
    {1.47f, -0.008f, 0.072f, 0.064f, 0.1f},
};

struct LimbRing {
    float along;
    Vec2 radii;
};
constexpr LimbRing kArm[] = {
    {-0.06f, {0.028f, 0.03f}}, {-0.035f, {0.052f, 0.055f}}, {0.02f, {0.058f, 0.059f}},  {0.15f, {0.051f, 0.054f}},
    {0.28f, {0.043f, 0.046f}}, {0.35f, {0.046f, 0.049f}},   {0.505f, {0.036f, 0.038f}}, {0.53f, {0.037f, 0.039f}},
};
constexpr LimbRing kLeg[] = {
    {-0.05f, {0.085f, 0.09f}}, {0.1f, {0.084f, 0.09f}},  {0.26f, {0.072f, 0.078f}}, {0.4f, {0.061f, 0.066f}},
    {0.53f, {0.06f, 0.068f}},  {0.68f, {0.05f, 0.056f}}, {0.815f, {0.056f, 0.06f}},
};

struct HeadRing {
    float y, z, rx, rz;
};
constexpr HeadRing kHead[] = {
    {1.548f, 0.052f, 0.03f, 0.026f}, {1.566f, 0.036f, 0.064f, 0.07f},   {1.605f, 0.012f, 0.08f, 0.094f},
    {1.655f, 0.002f, 0.087f, 0.1f},  {1.705f, -0.004f, 0.086f, 0.099f}, {1.752f, -0.008f, 0.07f, 0.082f},
    {1.778f, -0.01f, 0.034f, 0.04f},
};

// Finds the two neighbouring rings that hold `at`, and how far between them it lies. The index
// stops at the last pair, so a place outside the table is extrapolated from the nearest pair. A
// trunk height of 1.2 falls between 1.16 and 1.27, with t = 0.04 / 0.11 = 0.36.
template <class Ring, std::size_t N, class Key>
std::pair<Ring, Ring> Around(const Ring (&table)[N], float at, Key key, float& t) {
    std::size_t i = 0;
    while (i + 2 < N && key(table[i + 1]) < at) ++i;
    const Ring &a = table[i], &b = table[i + 1];
    // Limits how far past the table a ring can be extrapolated: a head height of 1.805 would give
    // 0.053 / 0.026 = 2.04 and is held at 2.
    t = std::clamp((at - key(a)) / (key(b) - key(a)), -1.0f, 2.0f);
    return {a, b};
}

/// Sample places between two ends: the ends and every table entry between them.
template <class Ring, std::size_t N, class Key>
std::vector<float> Stations(const Ring (&table)[N], float from, float to, Key key) {
    std::vector<float> at{from};
    for (const Ring& ring : table) {
        // Entries within a centimetre of an end are left out, as they would make a sliver of a
        // ring. A belt from 0.855 to 0.905 drops the entry at 0.9 and is lofted from its two ends
        // alone.
        if (key(ring) > from + 0.01f && key(ring) < to - 0.01f) at.push_back(key(ring));
    }
    at.push_back(to);
    return at;
}

// Gives the whole ring at this height to one bone. A height equal to a limit goes to the bone
// above, so 1.0 is already spine.
int TrunkBone(float y) {
    const Figure& f = TheFigure();
    if (y < 1.0f) return f.Bone(bake::bones::kPelvis);
    if (y < 1.12f) return f.Bone(bake::bones::kSpine);
    if (y < 1.24f) return f.Bone(bake::bones::kSpine1);
    if (y < 1.45f) return f.Bone(bake::bones::kSpine2);
    return f.Bone(bake::bones::kNeck);
}

struct LimbFrame {
    Vec3 top, joint, end;
    float upper;
    int upperBone, lowerBone;
};

LimbFrame ArmFrame(char side) {
    const Figure& f = TheFigure();
    // The 0.28 must agree with the skeleton's distance from shoulder to elbow: LimbSection
    // measures the forearm from the elbow joint itself, so another length would leave a step
    // there. LegFrame measures its thigh instead.
    return {f.At(Side("UpperArm", side)),   f.At(Side("Forearm", side)),  f.At(Side("Hand", side)), 0.28f,
            f.Bone(Side("UpperArm", side)), f.Bone(Side("Forearm", side))};
}

LimbFrame LegFrame(char side) {
    const Figure& f = TheFigure();
    const Vec3 hip = f.At(Side("Thigh", side)), knee = f.At(Side("Calf", side));
    return {hip,
            knee,
            f.At(Side("Foot", side)),
            glm::length(knee - hip),
            f.Bone(Side("Thigh", side)),
            f.Bone(Side("Calf", side))};
}

Section LimbSection(const LimbFrame& frame, float along, Vec2 radii) {
    const Vec3 d1 = engine::Normalized(frame.joint - frame.top), d2 = engine::Normalized(frame.end - frame.joint);
    Vec3 center, dir;
    if (along <= frame.upper) {
        center = frame.top + d1 * along;
        // In the last 2 cm before the joint the ring is turned halfway between the two bones,
        // which mitres the bend instead of pinching it.
        dir = along > frame.upper - 0.02f ? engine::Normalized(d1 + d2) : d1;
    } else {
        center = frame.joint + d2 * (along - frame.upper);
        dir = d2;
    }
    // The changeover comes 5 mm before the joint, so a ring right on it, such as the arm's at
    // 0.28, belongs to the lower bone whatever the rounding.
    return {center, radii, 0, engine::FromToRotation(engine::kUp, dir),
            along < frame.upper - 0.005f ? frame.upperBone : frame.lowerBone};
}

template <std::size_t N>
void Limb(MeshBuilder& b, const LimbFrame& frame, const LimbRing (&table)[N], float from, float to, float inflate,
          float flare) {
    std::vector<Section> sections;
    for (float at : Stations(table, from, to, [](const LimbRing& r) { return r.along; })) {
        float t = 0;
        const auto [lo, hi] = Around(table, at, [](const LimbRing& r) { return r.along; }, t);
        const Vec2 radii = glm::mix(lo.radii, hi.radii, t) + Vec2(inflate);
        sections.push_back(LimbSection(frame, at, radii));
    }
    // Stations run away from the body here, so the last section is the cuff or trouser hem. Trunk
    // runs upwards and widens its first section.
    if (flare > 0) sections.back().radii += Vec2(flare);
    const auto saved = b.Save();
    b.Smooth(kSmooth);
    bake::Loft(b, sections, kLimbSides);
}

Vec3 HeadBase() {
    return TheFigure().At(bake::bones::kHead);
}

/// A quad whose front faces away from `center`, whichever way its corners were listed.
void OutwardQuad(MeshBuilder& b, std::array<Vec3, 4> pts, std::array<Vec2, 4> uvs, Vec3 center, bool textured) {
    const Vec3 middle = (pts[0] + pts[1] + pts[2] + pts[3]) * 0.25f;
    if (glm::dot(bake::FaceNormal(pts[0], pts[1], pts[2]), middle - center) < 0) {
        // Swapping corners 1 and 3 reverses the winding and leaves corner 0 in place. The texture
        // corners swap with them, or the print would be twisted.
        std::swap(pts[1], pts[3]);
        std::swap(uvs[1], uvs[3]);
    }
    if (textured) {
        b.Polygon(pts, uvs);
    } else {
        b.Polygon(pts);
    }
}

}  // namespace

const Figure& TheFigure() {
    static const Figure figure;
    return figure;
}

// At y 1.2 with a layer of 0.009, t is 0.36 and the half-width is 0.162 + 0.36 * 0.02 + 0.009 =
// 0.178.
Section TrunkSection(float y, float inflate) {
    float t = 0;
    const auto [a, b] = Around(kTrunk, y, [](const TrunkRing& r) { return r.y; }, t);
    const float squareness = std::lerp(a.squareness, b.squareness, t);
    return {Vec3(0, y, std::lerp(a.z, b.z, t)),
            Vec2(std::lerp(a.rx, b.rx, t), std::lerp(a.rz, b.rz, t)) + Vec2(inflate), squareness, engine::kNoRotation,
            TrunkBone(y)};
}

void Trunk(MeshBuilder& b, float fromY, float toY, float inflate, float hem, bool capBottom, bool capTop) {
    std::vector<Section> sections;
    for (float y : Stations(kTrunk, fromY, toY, [](const TrunkRing& r) { return r.y; })) {
        sections.push_back(TrunkSection(y, inflate));
    }
    sections.front().radii += Vec2(hem);
    const auto saved = b.Save();
    b.Smooth(kSmooth);
    bake::Loft(b, sections, kTrunkSides, capBottom, capTop);
}

void Arm(MeshBuilder& b, char side, float from, float to, float inflate, float cuff) {
    Limb(b, ArmFrame(side), kArm, from, to, inflate, cuff);
}

void Leg(MeshBuilder& b, char side, float from, float to, float inflate, float hem) {
    Limb(b, LegFrame(side), kLeg, from, to, inflate, hem);
}

// Works in the ring's own frame, then rotates the result onto the limb. Angle 90 is +x for both
// legs, so the outside of the left leg is at -90. A negative `inflate` gives a point under the
// skin, which LegPocket uses to find the way out.
Vec3 LegPoint(char side, float along, float angle, float inflate) {
    float t = 0;
    const auto [lo, hi] = Around(kLeg, along, [](const LimbRing& r) { return r.along; }, t);
    const Section s = LimbSection(LegFrame(side), along, glm::mix(lo.radii, hi.radii, t) + Vec2(inflate));
    const float a = angle * engine::kDegToRad;
    return s.center + s.rotation * Vec3(std::sin(a) * s.radii.x, 0, std::cos(a) * s.radii.y);
}

Vec3 HeadPoint(float y, float angle, float inflate) {
    float t = 0;
    const auto [lo, hi] = Around(kHead, y, [](const HeadRing& r) { return r.y; }, t);
    const float a = angle * engine::kDegToRad;
    const float rx = std::lerp(lo.rx, hi.rx, t) + inflate, rz = std::lerp(lo.rz, hi.rz, t) + inflate;
    const Vec3 base = HeadBase();
    // Subtracting 1.56 turns a height on the standing figure into an offset from the head bone.
    // The front of the face at 1.664 comes out 0.104 above the bone and about 0.101 ahead of it.
    return base + Vec3(std::sin(a) * rx, y - 1.56f, std::lerp(lo.z, hi.z, t) + std::cos(a) * rz);
}

void HeadSheet(MeshBuilder& b, float fromY, float toY, float fromAngle, float toAngle, float inflate, float inflateTop,
               int columns, int rows) {
    if (inflateTop < 0) inflateTop = inflate;
    const auto saved = b.Save();
    b.Bone(TheFigure().Bone(bake::bones::kHead));
    const auto shape = b.Shape();
    const auto at = [&](int c, int r) {
        const float u = float(c) / float(columns), v = float(r) / float(rows);
        return HeadPoint(std::lerp(fromY, toY, v), std::lerp(fromAngle, toAngle, u), std::lerp(inflate, inflateTop, v));
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const float y = std::lerp(fromY, toY, (float(r) + 0.5f) / float(rows));
            OutwardQuad(b, {at(c, r), at(c, r + 1), at(c + 1, r + 1), at(c + 1, r)}, {},
                        HeadBase() + Vec3(0, y - 1.56f, 0), false);
        }
    }
}

// Each ring is tilted about its own centre. A negative tilt lifts the front and drops the back, so
// hair clears the forehead and still reaches down behind.
void HeadDome(MeshBuilder& b, float fromY, float inflate, float tiltDegrees) {
    std::vector<Section> sections;
    const Vec3 base = HeadBase();
    const float top = 1.79f + inflate * 0.8f;
    for (float y : {fromY, std::lerp(fromY, 1.705f, 0.5f), 1.705f, 1.735f, 1.76f, 1.778f}) {
        // A brim of 1.66 gives rings at 1.66, 1.6825, 1.705 and up. With a brim above 1.705 the
        // fixed heights below it are skipped, as they would fold the loft back on itself.
        if (y < fromY) continue;
        float t = 0;
        const auto [lo, hi] = Around(kHead, y, [](const HeadRing& r) { return r.y; }, t);
        sections.push_back({base + Vec3(0, y - 1.56f, std::lerp(lo.z, hi.z, t)),
                            Vec2(std::lerp(lo.rx, hi.rx, t), std::lerp(lo.rz, hi.rz, t)) + Vec2(inflate), 0.05f,
                            engine::Euler({tiltDegrees, 0, 0})});
    }
    sections.push_back({base + Vec3(0, top - 1.56f, -0.01f), Vec2(0.02f, 0.024f) + Vec2(inflate * 0.3f)});
    const auto saved = b.Save();
    b.Bone(TheFigure().Bone(bake::bones::kHead)).Smooth(kSmooth);
    bake::Loft(b, sections, 16);
}

void TrunkPatch(MeshBuilder& b, float fromY, float toY, float fromAngle, float toAngle, float inflate, glm::vec4 uv,
                Color tint) {
    constexpr int kColumns = 6;
    const auto point = [&](float y, float angle) {
        const Section s = TrunkSection(y, inflate);
        const float a = angle * engine::kDegToRad;
        // Squareness 0 gives 1, a plain ellipse; the 0.45 of most of the trunk gives 2 / 4.7 =
        // 0.43, which pushes points out towards the corners. The power is taken of the absolute
        // value and the sign put back, because a fractional power of a negative number is not a
        // number.
        const float exponent = 2 / (2 + 6 * s.squareness);
        const float c = std::cos(a), sn = std::sin(a);
        return s.center + Vec3(std::copysign(std::pow(std::abs(sn), exponent), sn) * s.radii.x, 0,
                               std::copysign(std::pow(std::abs(c), exponent), c) * s.radii.y);
    };
    const auto saved = b.Save();
    // The label's own colours show as printed.
    b.Paint(tint).Bone(TrunkBone((fromY + toY) * 0.5f));
    const auto shape = b.Shape();
    // Columns are spread evenly across the body, not round it: the trunk's squared outline crowds the angles
    // at the sides, which would squash a label's outer letters and stretch its middle ones.
    const Section mid0 = TrunkSection((fromY + toY) * 0.5f, inflate);
    const float exponent = 2 / (2 + 6 * mid0.squareness);
    const bool back = std::cos((fromAngle + toAngle) * 0.5f * engine::kDegToRad) < 0;
    const auto across = [&](float angle) {
        const float sn = std::sin(angle * engine::kDegToRad);
        return std::copysign(std::pow(std::abs(sn), exponent), sn);
    };
    // Undoes `across`. For a label on the back from 150 to 210 degrees, x runs from 0.74 to -0.74;
    // the first column ends at x = 0.50, which is 168.9 degrees and not an even 160. As asin
    // covers half a turn, a patch has to lie wholly on the front or wholly on the back.
    const auto angleAt = [&](float x) {
        const float s = std::copysign(std::pow(std::abs(x), 1 / exponent), x);
        const float a = std::asin(std::clamp(s, -1.0f, 1.0f)) * engine::kRadToDeg;
        return back ? 180 - a : a;
    };
    const float x0 = across(fromAngle), x1 = across(toAngle);
    for (int c = 0; c < kColumns; ++c) {
        const float a0 = angleAt(std::lerp(x0, x1, float(c) / kColumns));
        const float a1 = angleAt(std::lerp(x0, x1, float(c + 1) / kColumns));
        const float u0 = uv.x + uv.z * float(c) / kColumns, u1 = uv.x + uv.z * float(c + 1) / kColumns;
        // Seen from outside, front or back, the angle grows towards the viewer's left.
        const float ua = uv.x + uv.z - (u0 - uv.x), ub = uv.x + uv.z - (u1 - uv.x);
        const Section mid = TrunkSection((fromY + toY) * 0.5f, 0);
        OutwardQuad(b, {point(fromY, a0), point(toY, a0), point(toY, a1), point(fromY, a1)},
                    {Vec2{ua, uv.y + uv.w}, {ua, uv.y}, {ub, uv.y}, {ub, uv.y + uv.w}}, mid.center, true);
    }
}

void Hand(MeshBuilder& b, char side, Color skin) {
    const Figure& f = TheFigure();
    const float x = side == 'R' ? 1.0f : -1.0f;
    const Vec3 elbow = f.At(Side("Forearm", side)), wrist = f.At(Side("Hand", side));
    const Vec3 d2 = engine::Normalized(wrist - elbow);
    const auto saved = b.Save();
    b.Paint(skin).Bone(f.Bone(Side("Hand", side)));
    {
        const auto at = b.Push(wrist - d2 * 0.03f, engine::FromToRotation(engine::kUp, d2));
        b.Smooth(kSmooth);
        bake::Cylinder(b, 0.026f, 0.05f, 8);
    }
    // Palm, fingers curled a little towards the thigh, and a thumb in front.
    const auto palmFrame = b.Push(wrist, engine::LookRotation(engine::kForward, -d2));
    b.Flat();
    {
        const auto palm = b.Push(Vec3(0, -0.05f, 0.004f));
        bake::Box(b, Vec3(0.03f, 0.085f, 0.078f), 0.011f);
    }
    {
        const auto fingers = b.Push(Vec3(-x * 0.006f, -0.122f, 0.004f), engine::Euler({0, 0, x * -14}));
        bake::Box(b, Vec3(0.024f, 0.07f, 0.074f), 0.01f);
    }
    {
        const auto thumb = b.Push(Vec3(-x * 0.012f, -0.062f, 0.046f), engine::Euler({-28, x * 20, 0}));
        bake::Box(b, Vec3(0.02f, 0.055f, 0.022f), 0.008f);
    }
}

void BareFoot(MeshBuilder& b, char side, Color skin) {
    const Figure& f = TheFigure();
    const Vec3 ankle = f.At(Side("Foot", side));
    const auto saved = b.Save();
    b.Paint(skin).Bone(f.Bone(Side("Foot", side))).Smooth(40);
    const Vec2 profile[] = {{-0.06f, 0.018f}, {-0.062f, 0.06f}, {-0.035f, 0.095f}, {0.02f, 0.09f},
                            {0.09f, 0.05f},   {0.15f, 0.032f},  {0.162f, 0.018f}};
    // Placed on the ground under the ankle, so the profile's y values are heights above the floor.
    // The quarter turn sends its x, from heel to toe, along +z.
    const auto at = b.Push(Vec3(ankle.x, 0, ankle.z), engine::Euler({0, -90, 0}));
    bake::Extrude(b, profile, 0.085f, 0.012f);
}

void Shoe(MeshBuilder& b, char side, const ShoeStyle& style) {
    const Figure& f = TheFigure();
    const Vec3 ankle = f.At(Side("Foot", side));
    const Vec3 heel{ankle.x, 0, ankle.z};
    const float w = style.width;
    const auto saved = b.Save();
    b.Bone(f.Bone(Side("Foot", side))).Flat();
    if (style.sandal) {
        BareFoot(b, side, Color::Hex(0xC89272));
        b.Paint(style.upper);
        BoxBetween(b, heel + Vec3(-0.047f, 0.012f, -0.072f), heel + Vec3(0.047f, 0.03f, 0.17f), 0.006f);
        BoxBetween(b, heel + Vec3(-0.046f, 0.03f, 0.06f), heel + Vec3(0.046f, 0.068f, 0.09f), 0.008f);
        BoxBetween(b, heel + Vec3(-0.046f, 0.03f, -0.04f), heel + Vec3(0.046f, 0.08f, -0.02f), 0.008f);
        b.Paint(style.sole);
        BoxBetween(b, heel + Vec3(-0.05f, 0, -0.078f), heel + Vec3(0.05f, 0.014f, 0.178f), 0.004f);
        return;
    }
    b.Paint(style.upper);
    const float rise = style.shaft;
    // The shaft lifts the heel and ankle points while the toe stays put: 0.06 takes the top of the
    // back from 0.104 to 0.164 and the front of the opening to 0.158.
    const Vec2 profile[] = {
        {-0.074f, 0.012f}, {-0.078f, 0.05f + rise}, {-0.056f, 0.104f + rise}, {0.02f, 0.104f + rise * 0.9f},
        {0.07f, 0.07f},    {0.138f, 0.05f},         {0.172f, 0.034f},         {0.176f, 0.012f}};
    {
        const auto shoe = b.Push(heel, engine::Euler({0, -90, 0}));
        bake::Extrude(b, profile, 0.1f * w, 0.014f);
    }
    if (style.trim.a > 0) {
        b.Paint(style.trim);
        // A toe cap and a lace panel.
        BoxBetween(b, heel + Vec3(-0.044f * w, 0.012f, 0.12f), heel + Vec3(0.044f * w, 0.046f, 0.182f), 0.01f);
        {
            const auto laces = b.Push(heel + Vec3(0, 0.082f + rise * 0.5f, 0.05f), engine::Euler({-36, 0, 0}));
            bake::Box(b, Vec3(0.04f, 0.006f, 0.07f), 0.002f);
        }
    }
    b.Paint(style.sole);
    // The sole's top at 0.018 is above the upper's lowest edge at 0.012, so the two overlap
    // without a gap.
    BoxBetween(b, heel + Vec3(-0.053f * w, 0, -0.082f), heel + Vec3(0.053f * w, 0.018f, 0.182f), 0.004f);
}

void BlendFigure(bake::Mesh& mesh) {
    bake::JointBlend blend;
    // The fallback for joints that the list below doesn't name, such as elbows and knees.
    blend.joint = {0.05f, 0.12f};
    // The trunk bends over a wider band and all the way round; a thigh must not reach into the other leg.
    const bake::JointBlend::Joint trunk{0.07f, 0.45f}, hip{0.07f, 0.11f};
    blend.joints = {{bake::bones::kSpine, trunk},        {bake::bones::kSpine1, trunk},
                    {bake::bones::kSpine2, trunk},       {bake::bones::kNeck, trunk},
                    {Side("Thigh", 'L'), hip},           {Side("Thigh", 'R'), hip},
                    {Side("Clavicle", 'L'), {0.05f, 0}}, {Side("Clavicle", 'R'), {0.05f, 0}}};
    bake::BlendJoints(mesh, TheFigure().skeleton, blend);
}

}  // namespace people
