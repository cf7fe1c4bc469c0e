// Bakes the pooled effects as small models under Effect/: soft billboard-like quads crossed so that they read
// from any side, drawn unlit and blended, each with a short clip that swells and fades it as the pool switches
// it on. Their look is brief and readable: a flash, a tracer, a dust puff and a hole, a blood puff, a fireball
// with smoke, rocket smoke, sparks and a rising ring.

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "bake/kit/Main.h"
#include "bake/kit/model/GlbWriter.h"
#include "bake/kit/model/MeshBuilder.h"
#include "bake/kit/model/Model.h"
#include "bake/kit/model/Shapes.h"
#include "bake/kit/paint/Image.h"

#include <nlohmann/json.hpp>

namespace {

using namespace bake;

constexpr float kPi = 3.14159265f;

/// A soft round puff, white with alpha falling to the edge.
Image Puff() {
    Image image(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float d = glm::length(Vec2(float(x) - 31.5f, float(y) - 31.5f)) / 32;
            const float a = std::clamp(1 - d, 0.0f, 1.0f);
            image.Set(x, y, Color{1, 1, 1, a * a * (3 - 2 * a)});
        }
    }
    return image;
}

/// A four-pointed star with a hot centre, for flashes and sparks.
Image Star() {
    Image image(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Vec2 p((float(x) - 31.5f) / 32, (float(y) - 31.5f) / 32);
            const float core = std::clamp(1 - glm::length(p) * 2.2f, 0.0f, 1.0f);
            const float rays =
                std::clamp(1 - std::abs(p.x) * 14, 0.0f, 1.0f) * std::clamp(1 - std::abs(p.y), 0.0f, 1.0f) +
                std::clamp(1 - std::abs(p.y) * 14, 0.0f, 1.0f) * std::clamp(1 - std::abs(p.x), 0.0f, 1.0f);
            image.Set(x, y, Color{1, 1, 1, std::clamp(core + rays, 0.0f, 1.0f)});
        }
    }
    return image;
}

struct EffectModel {
    Model model;
    int root = 0;

    explicit EffectModel(const std::string& name) {
        root = model.AddNode(name);
        Material puff;
        puff.name = "puff";
        puff.texture = "fx_puff.png";
        puff.transparent = true;
        puff.doubleSided = true;
        puff.extras = {{"shader", "Particles"}};
        model.AddMaterial(puff);
        Material star = puff;
        star.name = "star";
        star.texture = "fx_star.png";
        model.AddMaterial(star);
    }

    /// A part of the effect: quads crossed about its local z axis (and one facing along it), in a colour.
    int Part(const std::string& name, int material, Color color, Vec3 position, Vec3 size, int planes = 3,
             bool facing = true) {
        MeshBuilder builder(name);
        builder.Material(material).Paint(color);
        const Vec2 uvs[] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        for (int i = 0; i < planes; ++i) {
            const float a = kPi * float(i) / float(planes);
            const Vec3 across(std::cos(a) * size.x / 2, std::sin(a) * size.y / 2, 0);
            const Vec3 along(0, 0, size.z / 2);
            const Vec3 quad[] = {-across - along, -across + along, across + along, across - along};
            builder.Polygon(quad, uvs);
        }
        if (facing) {
            const Vec3 quad[] = {{-size.x / 2, -size.y / 2, 0},
                                 {-size.x / 2, size.y / 2, 0},
                                 {size.x / 2, size.y / 2, 0},
                                 {size.x / 2, -size.y / 2, 0}};
            builder.Polygon(quad, uvs);
        }
        const int node = model.AddNode(name, root, position);
        model.AddMesh(builder.Build(), node);
        return node;
    }

    /// A particle emitter under the root, along `forward` from `position`: the pool switches it on with the
    /// copy and it plays once (or, when `settings` says so, loops while the copy is out). `settings` are the
    /// emitter's fields; its material is this model's own "puff" or "star".
    int Emitter(const std::string& name, const char* material, Vec3 position, Vec3 forward, engine::Json settings) {
        settings["material"] = std::string("#") + material;
        if (!settings.contains("looping")) settings["looping"] = false;
        const int node = model.AddNode(name, root, position);
        model.nodes[std::size_t(node)].rotation = engine::FromToRotation(engine::kForward, glm::normalize(forward));
        model.nodes[std::size_t(node)].extras = {{"components", {{"ParticleSystem", settings}}}};
        return node;
    }

    /// A clip that scales a part through the given (time, scale) keys.
    void Scale(Clip& clip, int node, std::initializer_list<std::pair<float, float>> keys) {
        Track track;
        track.node = node;
        track.channel = Channel::Scale;
        for (const auto& [time, scale] : keys) {
            if (!track.times.empty() && time <= track.times.back()) continue;  // Key times must rise.
            track.times.push_back(time);
            track.values.emplace_back(scale, scale, scale, 0);
        }
        clip.tracks.push_back(track);
    }
    void Move(Clip& clip, int node, std::initializer_list<std::pair<float, Vec3>> keys) {
        Track track;
        track.node = node;
        track.channel = Channel::Translation;
        for (const auto& [time, at] : keys) {
            if (!track.times.empty() && time <= track.times.back()) continue;
            track.times.push_back(time);
            track.values.emplace_back(at, 0);
        }
        clip.tracks.push_back(track);
    }
};

void Save(EffectModel& effect, Clip clip, const std::filesystem::path& file) {
    if (!clip.tracks.empty()) effect.model.clips.push_back(std::move(clip));
    SaveGlb(effect.model, file);
}

}  // namespace

int main(int argc, char** argv) {
    return bake::RunBaker(argc, argv, "effects", false, [](const bake::BakerFolders& folders) {
        const std::filesystem::path out = std::filesystem::path(folders.out) / "Effect";
        std::filesystem::create_directories(out);
        Puff().SavePng(out / "fx_puff.png");
        Star().SavePng(out / "fx_star.png");
        const int puff = 0, star = 1;

        {  // A bullet hole facing out of the surface, and a puff of dust that blows out and settles.
            EffectModel e("hole");
            e.Part("hole", puff, Color{0.08f, 0.07f, 0.06f, 0.95f}, {0, 0, 0.01f}, {0.14f, 0.14f, 0}, 0, true);
            const int dust = e.Part("dust", puff, Color::Hex(0xC8B89C, 0.7f), {0, 0, 0.15f}, {0.5f, 0.5f, 0.5f});
            Clip clip{"hole", false, {}};
            e.Scale(clip, dust, {{0, 0.2f}, {0.25f, 1.2f}, {0.7f, 1.6f}, {0.9f, 0}});
            e.Move(clip, dust, {{0, {0, 0, 0.05f}}, {0.7f, {0, -0.1f, 0.4f}}});
            // Chips and grit knocked out of the surface, falling back.
            e.Emitter("chips", "puff", {0, 0, 0.02f}, {0, 0, 1},
                      {{"burst", 14},
                       {"rateOverTime", 0},
                       {"duration", 0.6f},
                       {"startLifetime", 0.55f},
                       {"startSpeed", 2.2f},
                       {"speedSpread", 1},
                       {"coneAngle", 40},
                       {"startSize", 0.05f},
                       {"endSize", 0.03f},
                       {"gravity", {0, -6, 0}},
                       {"startColor", {0.55f, 0.5f, 0.44f, 1}},
                       {"endColor", {0.45f, 0.42f, 0.38f, 0}}});
            Save(e, clip, out / "hole.glb");
        }
        {  // A small spray of blood.
            EffectModel e("FX_Bloodshot_01");
            const int a = e.Part("spray", puff, Color::Hex(0x8E1414, 0.9f), {0, 0, 0}, {0.35f, 0.35f, 0.35f});
            const int b = e.Part("mist", puff, Color::Hex(0xB02020, 0.5f), {0, 0.05f, 0.1f}, {0.6f, 0.6f, 0.6f});
            Clip clip{"FX_Bloodshot_01", false, {}};
            e.Scale(clip, a, {{0, 0.3f}, {0.12f, 1}, {0.5f, 1.1f}, {0.7f, 0}});
            e.Scale(clip, b, {{0, 0.2f}, {0.3f, 1.2f}, {0.8f, 1.4f}, {0.95f, 0}});
            // Droplets thrown out of the wound, dropping to the ground.
            e.Emitter("drops", "puff", {0, 0, 0}, {0, 0.3f, 1},
                      {{"burst", 18},
                       {"rateOverTime", 0},
                       {"duration", 0.8f},
                       {"startLifetime", 0.6f},
                       {"startSpeed", 1.8f},
                       {"speedSpread", 0.8f},
                       {"coneAngle", 35},
                       {"startSize", 0.06f},
                       {"endSize", 0.03f},
                       {"gravity", {0, -7, 0}},
                       {"startColor", {0.6f, 0.04f, 0.04f, 1}},
                       {"endColor", {0.35f, 0.02f, 0.02f, 0.6f}}});
            Save(e, clip, out / "FX_Bloodshot_01.glb");
        }
        {  // A fireball that swells and dies into rising smoke, with a flash at its heart: all of it particles,
            // which face the camera, so that it reads the same from every rooftop.
            EffectModel e("FX_Explosion_01");
            Clip clip{"FX_Explosion_01", false, {}};
            // A scorch left on the ground, darkening as the fire spreads.
            const int scorch =
                e.Part("scorch", puff, Color::Hex(0x1A1612, 0.8f), {0, 0.03f, 0}, {3.2f, 3.2f, 0}, 0, true);
            e.model.nodes[std::size_t(scorch)].rotation = engine::FromToRotation(engine::kForward, engine::kUp);
            e.Scale(clip, scorch, {{0, 0.2f}, {0.3f, 1}, {1, 1}});
            e.Emitter("core", "puff", {0, 1, 0}, {0, 1, 0},
                      {{"burst", 10},
                       {"rateOverTime", 0},
                       {"duration", 0.6f},
                       {"startLifetime", 0.4f},
                       {"startSpeed", 1.2f},
                       {"coneAngle", 180},
                       {"radius", 0.3f},
                       {"startSize", 1.6f},
                       {"endSize", 2.4f},
                       {"drag", 2},
                       {"startColor", {1, 0.93f, 0.6f, 1}},
                       {"endColor", {1, 0.55f, 0.15f, 0}}});
            // Flames bursting every way, a column of dark smoke that lingers, and hot debris.
            e.Emitter("flames", "puff", {0, 0.8f, 0}, {0, 1, 0},
                      {{"burst", 26},
                       {"rateOverTime", 0},
                       {"duration", 1},
                       {"startLifetime", 0.55f},
                       {"startSpeed", 4},
                       {"speedSpread", 2},
                       {"coneAngle", 180},
                       {"radius", 0.5f},
                       {"startSize", 1.4f},
                       {"endSize", 2.6f},
                       {"drag", 3},
                       {"spin", 90},
                       {"startColor", {1, 0.72f, 0.28f, 1}},
                       {"endColor", {0.8f, 0.2f, 0.05f, 0}}});
            // The smoke rises out of the fire once it has burst, lighter at first and spreading as it goes.
            e.Emitter("smoke_column", "puff", {0, 1.8f, 0}, {0, 1, 0},
                      {{"burst", 6},
                       {"rateOverTime", 14},
                       {"duration", 0.8f},
                       {"startDelay", 0.35f},
                       {"startLifetime", 2.2f},
                       {"startSpeed", 1.8f},
                       {"speedSpread", 0.6f},
                       {"coneAngle", 25},
                       {"radius", 0.9f},
                       {"startSize", 1.4f},
                       {"endSize", 4.5f},
                       {"drag", 0.8f},
                       {"spin", 30},
                       {"startColor", {0.42f, 0.39f, 0.36f, 0.5f}},
                       {"endColor", {0.6f, 0.58f, 0.55f, 0}}});
            // The blinding flash at its heart, as billboards so that it reads from any side.
            e.Emitter("flash", "star", {0, 1, 0}, {0, 1, 0},
                      {{"burst", 2},
                       {"rateOverTime", 0},
                       {"duration", 0.3f},
                       {"startLifetime", 0.15f},
                       {"startSpeed", 0},
                       {"startSize", 4.5f},
                       {"endSize", 6},
                       {"spin", 120},
                       {"startColor", {1, 0.97f, 0.85f, 1}},
                       {"endColor", {1, 0.8f, 0.4f, 0}}});
            e.Emitter("debris", "star", {0, 0.8f, 0}, {0, 1, 0},
                      {{"burst", 30},
                       {"rateOverTime", 0},
                       {"duration", 1.2f},
                       {"startLifetime", 1.1f},
                       {"startSpeed", 9},
                       {"speedSpread", 4},
                       {"coneAngle", 70},
                       {"startSize", 0.18f},
                       {"endSize", 0.08f},
                       {"gravity", {0, -9.8f, 0}},
                       {"startColor", {1, 0.85f, 0.45f, 1}},
                       {"endColor", {1, 0.4f, 0.1f, 0}}});
            Save(e, clip, out / "FX_Explosion_01.glb");
        }
        {  // Muzzle flashes: a star along the barrel, longer for the rifle, rounder for the pistol.
            EffectModel rifle("gunfire_01");
            rifle.Part("flash", star, Color::Hex(0xFFE9A8), {0, 0, 0.18f}, {0.22f, 0.22f, 0.4f});
            rifle.Part("glow", puff, Color::Hex(0xFFB050, 0.7f), {0, 0, 0.05f}, {0.18f, 0.18f, 0.12f});
            // Sparks out of the muzzle and a wisp of smoke that drifts off.
            rifle.Emitter("sparks", "star", {0, 0, 0.1f}, {0, 0, 1},
                          {{"burst", 8},
                           {"rateOverTime", 0},
                           {"duration", 0.3f},
                           {"startLifetime", 0.12f},
                           {"startSpeed", 9},
                           {"speedSpread", 3},
                           {"coneAngle", 12},
                           {"startSize", 0.04f},
                           {"endSize", 0.02f},
                           {"startColor", {1, 0.9f, 0.6f, 1}},
                           {"endColor", {1, 0.6f, 0.2f, 0}}});
            rifle.Emitter("smoke", "puff", {0, 0, 0.15f}, {0, 0, 1},
                          {{"burst", 4},
                           {"rateOverTime", 0},
                           {"duration", 0.6f},
                           {"startLifetime", 0.5f},
                           {"startSpeed", 0.8f},
                           {"coneAngle", 25},
                           {"startSize", 0.08f},
                           {"endSize", 0.3f},
                           {"drag", 2},
                           {"startColor", {0.75f, 0.73f, 0.7f, 0.45f}},
                           {"endColor", {0.8f, 0.8f, 0.8f, 0}}});
            Save(rifle, Clip{}, out / "gunfire_01.glb");
            EffectModel pistol("gunfire_02");
            pistol.Part("flash", star, Color::Hex(0xFFE3A0), {0, 0, 0.08f}, {0.16f, 0.16f, 0.18f});
            pistol.Part("glow", puff, Color::Hex(0xFFB050, 0.6f), {0, 0, 0.03f}, {0.12f, 0.12f, 0.08f});
            pistol.Emitter("sparks", "star", {0, 0, 0.06f}, {0, 0, 1},
                           {{"burst", 5},
                            {"rateOverTime", 0},
                            {"duration", 0.3f},
                            {"startLifetime", 0.1f},
                            {"startSpeed", 6},
                            {"speedSpread", 2},
                            {"coneAngle", 20},
                            {"startSize", 0.03f},
                            {"endSize", 0.015f},
                            {"startColor", {1, 0.9f, 0.6f, 1}},
                            {"endColor", {1, 0.6f, 0.2f, 0}}});
            Save(pistol, Clip{}, out / "gunfire_02.glb");
        }
        {  // A tracer: a thin hot streak along its flight.
            EffectModel e("bullettail_01");
            e.Part("streak", puff, Color::Hex(0xFFE6A0, 0.85f), {0, 0, -1.5f}, {0.05f, 0.05f, 3}, 2, false);
            // A faint trail of air left behind where it flew.
            e.Emitter("trail", "puff", {0, 0, 0}, {0, 0, -1},
                      {{"looping", true},
                       {"rateOverTime", 60},
                       {"duration", 1},
                       {"startLifetime", 0.3f},
                       {"startSpeed", 0.1f},
                       {"coneAngle", 10},
                       {"startSize", 0.04f},
                       {"endSize", 0.12f},
                       {"startColor", {0.9f, 0.88f, 0.8f, 0.3f}},
                       {"endColor", {0.9f, 0.9f, 0.9f, 0}}});
            Save(e, Clip{}, out / "bullettail_01.glb");
        }
        {  // Rocket smoke: puffs trailing behind, the oldest widest.
            EffectModel e("FX_Smoke_RPG");
            for (int i = 0; i < 5; ++i) {
                const float s = 0.4f + 0.35f * float(i);
                e.Part("puff" + std::to_string(i), puff, Color::Hex(0xB8B2AA, 0.7f - 0.1f * float(i)),
                       {0, 0, -0.6f * float(i + 1)}, {s, s, s});
            }
            e.Part("flame", star, Color::Hex(0xFFC070), {0, 0, -0.2f}, {0.3f, 0.3f, 0.5f});
            // The rocket leaves a thick trail that hangs and spreads in the air.
            e.Emitter("trail", "puff", {0, 0, -0.3f}, {0, 0, -1},
                      {{"looping", true},
                       {"rateOverTime", 40},
                       {"duration", 1},
                       {"startLifetime", 1.6f},
                       {"startSpeed", 0.6f},
                       {"speedSpread", 0.3f},
                       {"coneAngle", 20},
                       {"startSize", 0.35f},
                       {"endSize", 1.6f},
                       {"drag", 1},
                       {"spin", 40},
                       {"gravity", {0, 0.3f, 0}},
                       {"startColor", {0.82f, 0.8f, 0.76f, 0.7f}},
                       {"endColor", {0.7f, 0.7f, 0.7f, 0}}});
            Save(e, Clip{}, out / "FX_Smoke_RPG.glb");
        }
        {  // A bright hit flash on a mission's item.
            EffectModel e("flash_101");
            const int f = e.Part("flash", star, Color::Hex(0xFFF6DA), {0, 0, 0.05f}, {0.6f, 0.6f, 0.6f});
            Clip clip{"flash_101", false, {}};
            e.Scale(clip, f, {{0, 0.4f}, {0.06f, 1.2f}, {0.25f, 0}});
            e.Emitter("sparks", "star", {0, 0, 0.05f}, {0, 0, 1},
                      {{"burst", 12},
                       {"rateOverTime", 0},
                       {"duration", 0.5f},
                       {"startLifetime", 0.3f},
                       {"startSpeed", 4},
                       {"speedSpread", 2},
                       {"coneAngle", 60},
                       {"startSize", 0.05f},
                       {"endSize", 0.02f},
                       {"gravity", {0, -5, 0}},
                       {"startColor", {1, 0.95f, 0.75f, 1}},
                       {"endColor", {1, 0.7f, 0.3f, 0}}});
            Save(e, clip, out / "flash_101.glb");
        }
        {  // Sparks thrown out from a point.
            EffectModel e("Fire_sparks_A");
            Clip clip{"Fire_sparks_A", true, {}};
            for (int i = 0; i < 8; ++i) {
                const float a = float(i) * 2.4f;
                const Vec3 out3(std::cos(a) * 0.6f, 0.4f + 0.3f * float(i % 3), std::sin(a) * 0.6f);
                const int s = e.Part("spark" + std::to_string(i), star, Color::Hex(0xFFC060), {0, 0, 0},
                                     {0.12f, 0.12f, 0.12f}, 2);
                const float t0 = 0.1f * float(i % 4);
                e.Move(clip, s, {{0, {0, 0, 0}}, {t0, {0, 0, 0}}, {t0 + 0.5f, out3}, {1.0f, out3 + Vec3(0, -0.3f, 0)}});
                e.Scale(clip, s, {{0, 0}, {t0, 1}, {t0 + 0.5f, 0.6f}, {1.0f, 0}});
            }
            e.Emitter("shower", "star", {0, 0, 0}, {0, 1, 0},
                      {{"looping", true},
                       {"rateOverTime", 30},
                       {"burst", 10},
                       {"duration", 1},
                       {"startLifetime", 0.7f},
                       {"startSpeed", 3.5f},
                       {"speedSpread", 1.5f},
                       {"coneAngle", 45},
                       {"startSize", 0.06f},
                       {"endSize", 0.02f},
                       {"gravity", {0, -8, 0}},
                       {"startColor", {1, 0.85f, 0.4f, 1}},
                       {"endColor", {1, 0.35f, 0.05f, 0}}});
            Save(e, clip, out / "Fire_sparks_A.glb");
        }
        {  // An upgrade: a golden ring rising round the item, with sparkles.
            EffectModel e("FX_upgrade_01");
            MeshBuilder ring("ring");
            ring.Material(puff).Paint(Color::Hex(0xFFD35A, 0.8f));
            const int sides = 24;
            for (int i = 0; i < sides; ++i) {
                const float a0 = 2 * kPi * float(i) / sides, a1 = 2 * kPi * float(i + 1) / sides;
                const Vec3 p0(std::cos(a0), 0, std::sin(a0)), p1(std::cos(a1), 0, std::sin(a1));
                const Vec3 quad[] = {p0 * 0.6f, p0 * 0.6f + Vec3(0, 0.25f, 0), p1 * 0.6f + Vec3(0, 0.25f, 0),
                                     p1 * 0.6f};
                const Vec2 uvs[] = {{0.5f, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}};
                ring.Polygon(quad, uvs);
            }
            const int ringNode = e.model.AddNode("ring", e.root);
            e.model.AddMesh(ring.Build(), ringNode);
            Clip clip{"FX_upgrade_01", true, {}};
            e.Move(clip, ringNode, {{0, {0, 0, 0}}, {1.2f, {0, 1.6f, 0}}});
            e.Scale(clip, ringNode, {{0, 1}, {1.0f, 1.2f}, {1.2f, 0}});
            for (int i = 0; i < 6; ++i) {
                const float a = float(i) * 1.05f;
                const int s = e.Part("sparkle" + std::to_string(i), star, Color::Hex(0xFFF0B0),
                                     {std::cos(a) * 0.5f, 0, std::sin(a) * 0.5f}, {0.15f, 0.15f, 0.15f}, 2);
                const float t0 = 0.2f * float(i);
                e.Scale(clip, s, {{0, 0}, {t0, 0}, {t0 + 0.2f, 1}, {t0 + 0.5f, 0}, {1.2f, 0}});
            }
            e.Emitter("glitter", "star", {0, 0.1f, 0}, {0, 1, 0},
                      {{"looping", true},
                       {"rateOverTime", 24},
                       {"duration", 1.2f},
                       {"startLifetime", 1},
                       {"startSpeed", 1.2f},
                       {"speedSpread", 0.4f},
                       {"coneAngle", 15},
                       {"radius", 0.5f},
                       {"startSize", 0.09f},
                       {"endSize", 0.02f},
                       {"startColor", {1, 0.92f, 0.55f, 1}},
                       {"endColor", {1, 0.8f, 0.3f, 0}}});
            Save(e, clip, out / "FX_upgrade_01.glb");
        }
    });
}
