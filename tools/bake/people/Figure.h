#pragma once

#include <string>
#include <vector>

#include "bake/kit/human/HumanSkeleton.h"
#include "bake/kit/model/MeshBuilder.h"
#include "bake/kit/model/Shapes.h"

// The measures of the one body that every person is dressed on, and the surfaces that clothes are cut
// from. A garment is the body's own surface between two places, pushed out by its thickness, so that
// layers nest (skin, then an inner layer, then an outer one) and bend with the same joints.
namespace people {

using bake::Color;
using bake::MeshBuilder;
using bake::Quat;
using bake::Section;
using bake::Vec2;
using bake::Vec3;

/// Every part is built at this height and girth, on the skeleton of `MakeHumanSkeleton`.
struct Figure {
    bake::Skeleton skeleton = bake::MakeHumanSkeleton();

    int Bone(std::string_view name) const { return skeleton.Find(name); }
    Vec3 At(std::string_view bone) const { return skeleton.Head(skeleton.Find(bone)); }
};

const Figure& TheFigure();

/// The trunk from `fromY` up to `toY` (hips 0.85, waist 0.97, chest 1.3, shoulders 1.43, neck 1.47),
/// `inflate` out from the skin. `hem` widens the lowest ring, as a jacket's does.
void Trunk(MeshBuilder& b, float fromY, float toY, float inflate, float hem = 0, bool capBottom = true,
           bool capTop = true);
/// The trunk's outline at a height: its centre, half-width and half-depth and squareness.
Section TrunkSection(float y, float inflate);

/// One arm, `side` 'L' or 'R', from `from` to `to` metres along it from the shoulder (elbow 0.28, wrist 0.54).
void Arm(MeshBuilder& b, char side, float from, float to, float inflate, float cuff = 0);
/// One leg from `from` to `to` metres down from the hip joint (knee 0.43, ankle 0.845).
void Leg(MeshBuilder& b, char side, float from, float to, float inflate, float hem = 0);
/// A point on the leg's surface: `along` from the hip, at `angle` degrees round from the front.
Vec3 LegPoint(char side, float along, float angle, float inflate);

/// A point on the head's surface at a height (chin 1.55, mouth 1.6, eyes 1.664, brow 1.69, crown 1.78),
/// `angle` degrees round from the front towards the right.
Vec3 HeadPoint(float y, float angle, float inflate);
/// A patch of the head's surface between two heights and two angles, facing out.
void HeadSheet(MeshBuilder& b, float fromY, float toY, float fromAngle, float toAngle, float inflate,
               float inflateTop = -1, int columns = 10, int rows = 4);
/// A closed shell over the head above `fromY`, as a cap's crown or a hood.
void HeadDome(MeshBuilder& b, float fromY, float inflate, float tiltDegrees = 0);

/// A patch of the trunk's surface, for a printed label: its texture coordinates span `uv` (x, y, w, h).
void TrunkPatch(MeshBuilder& b, float fromY, float toY, float fromAngle, float toAngle, float inflate, glm::vec4 uv,
                Color tint = {});

/// A bare hand with its wrist, on the hand bone.
void Hand(MeshBuilder& b, char side, Color skin);
/// A bare foot, for sandals.
void BareFoot(MeshBuilder& b, char side, Color skin);

/// The shoe's side profile, pushed out to its width, on a sole; `shaft` raises it into a boot.
struct ShoeStyle {
    Color upper;
    Color sole = Color::Hex(0x1C1917);
    float shaft = 0;
    float width = 1;
    /// Lighter toe cap and laces, as trainers have.
    Color trim{0, 0, 0, 0};
    bool sandal = false;
};
void Shoe(MeshBuilder& b, char side, const ShoeStyle& style);

/// Softens the seams at the joints the same way for every part, so that layers bend alike.
void BlendFigure(bake::Mesh& mesh);

}  // namespace people
