#include "bake/hero/Hero.h"

#include <algorithm>
#include <cmath>

#include "bake/kit/human/HumanSkeleton.h"
#include "bake/kit/model/MeshBuilder.h"
#include "bake/people/Clips.h"
#include "bake/people/Figure.h"

namespace hero {
namespace {

using bake::Color;
using bake::Vec3;

/// The people's clips that the hero plays, under his own names.
struct ClipChoice {
    const char* people;
    const char* hero;
};
constexpr ClipChoice kClips[] = {{"npc_M_assaultaim_stand_01", kRifleClip}, {"npc_M_pistolaim_stand_01", kPistolClip}};

}  // namespace

bake::Model MakeHeroModel() {
    bake::Model model;
    const int root = model.AddNode("hero_01");
    const int shadow = model.AddNode("shadow", root, Vec3(0, 0.01f, 0));
    bake::MeshBuilder disc("shadow");
    disc.Material(0);
    {
        const Vec3 points[] = {{-0.55f, 0, -0.55f}, {-0.55f, 0, 0.55f}, {0.55f, 0, 0.55f}, {0.55f, 0, -0.55f}};
        const bake::Vec2 uvs[] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        disc.Polygon(points, uvs);
    }
    model.AddMaterial({.name = "shadow",
                       .baseColor = Color{},
                       .texture = "hero_shadow.png",
                       .transparent = true,
                       .extras = {{"shader", "Transparent"}}});
    model.AddMesh(disc.Build(), shadow);

    const people::Figure& figure = people::TheFigure();
    const int skinHolder = model.AddNode("body", root);
    const bake::Skeleton::Rig rig = figure.skeleton.AddTo(model, root, skinHolder);
    model.nodes[std::size_t(skinHolder)].skin = -1;
    model.skins.clear();

    // A person's prop point holds a gun barrel down the arm with its top forward; the player's guns point
    // along +z with their top up. A quarter turn about x takes the one frame to the other, at rest and in every
    // key of the clips, which turn the point with the hand.
    const bake::Quat quarterTurn = glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0));
    const int point = model.Find("Dummy002 R");
    if (point >= 0) {
        bake::Node& node = model.nodes[std::size_t(point)];
        node.rotation = node.rotation * quarterTurn;
    }

    for (bake::Clip& clip : people::MakePeopleClips(figure.skeleton, rig)) {
        const auto chosen = std::ranges::find_if(kClips, [&](const ClipChoice& c) { return clip.name == c.people; });
        if (chosen == std::end(kClips)) continue;
        clip.name = chosen->hero;
        clip.loop = true;
        for (bake::Track& track : clip.tracks) {
            if (track.node != point || track.channel != bake::Channel::Rotation) continue;
            for (bake::Vec4& key : track.values) {
                const bake::Quat turned = bake::Quat(key.w, key.x, key.y, key.z) * quarterTurn;
                key = bake::Vec4(turned.x, turned.y, turned.z, turned.w);
            }
        }
        model.clips.push_back(std::move(clip));
    }
    model.nodes[std::size_t(root)].extras = {
        {"components", {{"Animation", {{"clip", std::string("#") + kRifleClip}}}}}};
    return model;
}

}  // namespace hero
