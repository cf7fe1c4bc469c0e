// Bakes the player's weapons: the first-person hands with their clips ("player/hands"), every gun body
// ("weapon_model/<model id>"), the roduza rifles' upgrade parts ("weapon/<name>"), the paint decals
// ("decal/") and the masks that say where a paint shows ("mask/"). Given a third argument, a folder, it
// also draws pictures of them there. It fails when a table names a gun, part or decal it does not build.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "bake/kit/Main.h"
#include "bake/kit/model/GlbWriter.h"
#include "bake/kit/paint/Patterns.h"
#include "bake/kit/preview/PreviewRenderer.h"
#include "bake/weapons/Guns.h"
#include "bake/weapons/Hands.h"

namespace {

using bake::Color;
using bake::Vec2;
using bake::Vec3;
using weapons::Gun;

// Writes the model as the gun's name plus ".glb" and puts its textures beside it under their own
// keys. Guns saved to one folder therefore share a namespace: two that use the same texture file
// name write to the same file, so their images have to match.
void SaveGun(const Gun& gun, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    bake::SaveGlb(gun.model, folder / (gun.name + ".glb"));
    for (const auto& [file, image] : gun.textures) image.SavePng(folder / file);
}

/// The five paints: woodland, tiger stripes, digital, flames and a black-and-gold pattern.
std::vector<bake::Image> MakeDecals() {
    // The order of the blocks below is the numbering: main saves index 0 as "decal_01", and
    // CheckNames counts up in the same way. Moving a block gives its pattern another number in the
    // paint table, so new patterns belong at the end.
    std::vector<bake::Image> decals;
    {
        bake::Image image(256, 256, Color::Hex(0x5E6A3E));
        bake::Mottle(image, Color::Hex(0x3A4426), 40, 1.6f, 21, 3);
        bake::Mottle(image, Color::Hex(0x8A7A50), 30, 1.4f, 22, 3);
        bake::Mottle(image, Color::Hex(0x1E2016), 24, 1.2f, 23, 3);
        decals.push_back(image);
    }
    {
        bake::Image image(256, 256, Color::Hex(0xE08A24));
        for (int i = 0; i < 14; ++i) {
            // The stripes start at x = 6, 25, 44 and so on to 253, which spans the width.
            const float x = float(i) * 19 + 6;
            // The sine of the index leans each stripe's lower end by up to 30 pixels either way,
            // and the widths cycle through 5, 8 and 11, so the stripes look irregular yet come out
            // the same in each bake.
            image.Line({x, 0}, {x + 30 * std::sin(float(i)), 256}, 5 + float(i % 3) * 3, Color::Hex(0x1A1410));
        }
        decals.push_back(image);
    }
    {
        bake::Image image(256, 256, Color::Hex(0x8A9098));
        // A fixed start makes the pattern the same in each bake.
        std::uint32_t seed = 7;
        for (int y = 0; y < 256; y += 8) {
            for (int x = 0; x < 256; x += 8) {
                // The unsigned product wraps at 32 bits, which is well defined and is what keeps
                // the sequence going.
                seed = seed * 1664525u + 1013904223u;
                // Picks from the top four bits, because the low bits of such a generator repeat
                // after a few steps. The first cell: 7 * 1664525 + 1013904223 = 1025555898,
                // shifted right by 28 gives 3, so it takes the last colour.
                const int pick = int(seed >> 28) % 4;
                const Color colors[] = {Color::Hex(0x8A9098), Color::Hex(0x5A6068), Color::Hex(0x3A3E44),
                                        Color::Hex(0xB8BEC4)};
                image.FillRect(float(x), float(y), 8, 8, colors[pick]);
            }
        }
        decals.push_back(image);
    }
    {
        bake::Image image(256, 256, Color::Hex(0x18181A));
        for (int i = 0; i < 9; ++i) {
            const float x = float(i) * 30;
            // Each flame is three discs, drawn from the largest to the smallest; in another order
            // the big red one would cover the others. The centres climb as the discs shrink, and i
            // % 3 lifts neighbouring flames by 0, 30 or 60 pixels.
            image.Circle(x + 10, 200 - float(i % 3) * 30, 34, Color::Hex(0xC82A14));
            image.Circle(x + 14, 185 - float(i % 3) * 30, 22, Color::Hex(0xF07A18));
            image.Circle(x + 16, 175 - float(i % 3) * 30, 12, Color::Hex(0xF8D040));
        }
        decals.push_back(image);
    }
    {
        bake::Image image(256, 256, Color::Hex(0x141416));
        // Each line moves 256 pixels sideways on its way down, so some must start left of the
        // image to reach its lower left part: i = -8 starts at x = -192 and crosses the left
        // border at y = 192.
        for (int i = -8; i < 16; ++i) {
            image.Line({float(i) * 24, 0}, {float(i) * 24 + 256, 256}, 6, Color::Hex(0xD8AE48));
        }
        decals.push_back(image);
    }
    return decals;
}

/// Every gun that the weapon table names, every part that the upgrade table names and every decal of the
/// paint table must have been built.
void CheckNames(const std::filesystem::path& content, const std::vector<Gun>& guns, const std::vector<Gun>& parts,
                std::size_t decals) {
    // Guns, parts and decals go into one set of names, so a name counts as built whichever list it
    // came from.
    std::set<std::string> built;
    for (const auto* list : {&guns, &parts}) {
        for (const Gun& gun : *list) built.insert(gun.name);
    }
    for (std::size_t i = 1; i <= decals; ++i) built.insert("decal_0" + std::to_string(i));
    // Gathers the missing names instead of stopping at the first, so one run reports them all,
    // sorted and without repeats.
    std::set<std::string> missing;
    const auto need = [&](const std::string& name) {
        if (!built.contains(name)) missing.insert(name);
    };
    {
        std::ifstream in(content / "tables/WeaponInfo.csv");
        if (!in) throw std::runtime_error("cannot read the weapon table");
        std::string line;
        // Drops the header row, whose column title would otherwise be looked up as a model.
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::vector<std::string> cells;
            std::stringstream stream(line);
            std::string cell;
            while (std::getline(stream, cell, ',')) cells.push_back(cell);
            // The model's name is the 14th column. Shorter rows are passed over. The row is split
            // at each comma, quoted or not, so the columns before this one must not contain commas
            // of their own.
            if (cells.size() > 13) need(cells[13]);
        }
    }
    const auto scan = [&](const std::filesystem::path& file, const std::regex& pattern) {
        std::ifstream in(file);
        if (!in) throw std::runtime_error("cannot read " + file.filename().string());
        // The regex iterators below point into this string, so it has to stay alive and unchanged
        // during the loop. The extra parentheses keep the line from being parsed as a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
            need(it->str());
        }
    };
    // The file is searched as plain text, not parsed, so a match counts wherever it stands, even
    // inside a longer name: "roduza_scope_02_icon" asks for "roduza_scope_02". A part of a new
    // kind is checked only once its word is added to the pattern.
    scan(content / "tables/WeaponUpgrade.json", std::regex("roduza_(scope|muzzle|clip)_[0-9A-Z]+"));
    // The pattern takes a single digit, in step with the "decal_0" prefix used for the built
    // names; both need changing for a tenth decal.
    scan(content / "tables/PaintInfo.json", std::regex("decal_0[0-9]"));
    if (!missing.empty()) {
        std::string list;
        for (const std::string& name : missing) list += " " + name;
        throw std::runtime_error("the tables name models that are not built:" + list);
    }
}

// ---- Scope and crosshairs -----------------------------------------------------------------------------

/// The roduza scope as the player looks through it: black beyond the lens, a soft dark rim inside it, and a
/// fine reticle with a broken centre, thicker posts outside and range marks below. The lens is clear.
bake::Image ScopeOverlay(int size) {
    bake::Image image(size, size, Color::Hex(0x000000, 0));
    // The lens radius stays just under half the image, which leaves a narrow black border. At size
    // 1024 the centre is 512 and the radius about 502.
    const float c = float(size) * 0.5f, r = float(size) * 0.49f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance from the centre in lens radii, 1 being the rim. The half pixel measures
            // from the pixel's middle and keeps the picture symmetrical.
            const float d = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c) / r;
            // Clear in the middle, darkening towards the rim, black outside it.
            const float dark = d >= 1 ? 1 : std::clamp((d - 0.78f) / 0.22f, 0.0f, 1.0f);
            // Climbs from 0 to 1 between d = 0.995 and d = 1, a thin ramp that smooths the rim.
            const float edge = std::clamp((d - 0.995f) * 200, 0.0f, 1.0f);
            // The soft shade alone stops at 0.92, so the larger of the two values is needed to
            // make the outside fully opaque. Halfway through the rim, at d = 0.89, dark is 0.5 and
            // the alpha about 0.2; below d = 0.78 it is 0.
            image.Set(x, y, Color{0, 0, 0, std::max(std::pow(dark, 2.2f) * 0.92f, edge)});
        }
    }
    const Color ink = Color::Hex(0x0A0A0A, 0.95f);
    // Line widths grow with the image but the fine one never drops below a pixel, so small
    // overlays keep their reticle. At 1024 they are about 1.1 and 5.1 pixels.
    const float fine = std::max(1.0f, float(size) / 900), thick = fine * 4.5f;
    // The fine cross, broken at the centre, and heavy posts from the rim inwards.
    const float gap = r * 0.03f, inner = r * 0.55f;
    for (const Vec2 dir : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
        image.Line({c + dir.x * gap, c + dir.y * gap}, {c + dir.x * inner, c + dir.y * inner}, fine, ink);
        image.Line({c + dir.x * inner, c + dir.y * inner}, {c + dir.x * r, c + dir.y * r}, thick, ink);
    }
    image.Circle(c, c, fine * 1.6f, ink);
    // Range marks: short ticks along the lower line, longer every fifth, and mil dots across.
    for (int i = 1; i <= 10; ++i) {
        // The tenth tick lies at 0.03 + 10 * 0.05 = 0.53 radii, just short of the heavy post that
        // begins at 0.55. More ticks or a wider step would run into the post.
        const float y = c + gap + float(i) * r * 0.05f;
        const float half = (i % 5 == 0 ? 0.045f : 0.02f) * r;
        image.Line({c - half, y}, {c + half, y}, fine, ink);
    }
    for (int i = 1; i <= 8; ++i) {
        for (float side : {-1.0f, 1.0f}) {
            // The eighth dot sits at 0.03 + 8 * 0.06 = 0.51 radii, again short of the post. Even
            // dots are larger, to help counting.
            image.Circle(c + side * (gap + float(i) * r * 0.06f), c, fine * (i % 2 == 0 ? 2.2f : 1.4f), ink);
        }
    }
    return image;
}

/// Crosshairs drawn light with a dark edge, so they read on sky and on walls: the roduza rifle's ring with a
/// dot, and the assault rifle's four ticks round a gap, which spread as it fires.
bake::Image Crosshair(bool ring, int size) {
    bake::Image image(size, size);
    image.Fill(Color::Hex(0xFFFFFF, 0));
    const float c = float(size) * 0.5f, w = float(size) / 40;
    const Color edge = Color::Hex(0x000000, 0.6f), light = Color::Hex(0xF4F0E6);
    // The whole shape is drawn twice, first dark and 2.4 times as wide, then light on top, which
    // leaves a dark border of 0.7 w on each side, about 2.2 pixels at size 128. The other order
    // would hide the light pass.
    for (const auto& [color, width] : {std::pair{edge, w * 2.4f}, std::pair{light, w}}) {
        if (ring) {
            image.Circle(c, c, float(size) * 0.28f, color, width);
            // The dot's radius follows the pass's width, so it gets a dark border as well.
            image.Circle(c, c, width * 0.9f, color);
            for (const Vec2 dir : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
                // These ticks begin at 0.33 of the size, clear of the ring at 0.28.
                image.Line({c + dir.x * float(size) * 0.33f, c + dir.y * float(size) * 0.33f},
                           {c + dir.x * float(size) * 0.46f, c + dir.y * float(size) * 0.46f}, width, color);
            }
        } else {
            for (const Vec2 dir : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
                image.Line({c + dir.x * float(size) * 0.14f, c + dir.y * float(size) * 0.14f},
                           {c + dir.x * float(size) * 0.42f, c + dir.y * float(size) * 0.42f}, width, color);
            }
            image.Circle(c, c, width * 0.8f, color);
        }
    }
    return image;
}

// ---- Pictures -----------------------------------------------------------------------------------------

/// Copies a model's meshed nodes in under a node of another model.
void Attach(bake::Model& into, int parent, const bake::Model& from, Vec3 at = {}) {
    // Maps node indices in the source to their new indices in the target. Parents must come before
    // their children in the source, or the lookup below throws. The two models must be distinct,
    // since the target grows while the source is being read.
    std::map<int, int> placed;
    for (int i = 0; i < int(from.nodes.size()); ++i) {
        const bake::Node& node = from.nodes[i];
        const int under = node.parent < 0 ? parent : placed.at(node.parent);
        // The first node takes the given position in place of its own, which seats the part on its
        // mount; it keeps its rotation. Nodes without a mesh are copied too, because others may
        // hang from them.
        const int n = into.AddNode(node.name, under, i == 0 ? at : node.position, node.rotation);
        placed[i] = n;
        if (node.mesh >= 0) {
            // A copy, since its material indices are rewritten to point into the target's list.
            // Each primitive brings its own copy of its material, so shared ones are duplicated.
            // Clips are not carried over.
            bake::Mesh mesh = from.meshes[node.mesh];
            for (bake::Primitive& primitive : mesh.primitives) {
                into.materials.push_back(from.materials.at(primitive.material));
                primitive.material = int(into.materials.size()) - 1;
            }
            into.AddMesh(std::move(mesh), n);
        }
    }
}

/// A rifle with parts on its mounts, as a player sees it.
bake::Model Assemble(const Gun& gun, const std::map<std::string, const Gun*>& parts, const std::string& level) {
    // Works on a copy, so the gun that gets saved stays bare.
    bake::Model model = gun.model;
    for (const char* mount : {"scope", "muzzle", "magazine"}) {
        // A mount the gun lacks, or a part that was not built for this level, is skipped without
        // an error.
        const int at = model.Find(mount);
        const std::string name =
            std::string("roduza_") + (std::string_view(mount) == "magazine" ? "clip" : mount) + "_" + level;
        // For level "03" the names are "roduza_scope_03", "roduza_muzzle_03" and, for the magazine
        // mount, "roduza_clip_03".
        const auto found = parts.find(name);
        if (at >= 0 && found != parts.end()) Attach(model, at, found->second->model);
    }
    return model;
}

void DrawPictures(const std::filesystem::path& folder, const std::vector<Gun>& guns, const std::vector<Gun>& parts,
                  const weapons::Hands& hands) {
    std::filesystem::create_directories(folder);
    std::map<std::string, bake::Image> textures;
    // Holds pointers into the caller's vectors, which must not be resized while the pictures are
    // drawn. Parts are entered after guns, so a part would replace a gun of the same name.
    std::map<std::string, const Gun*> byName;
    for (const auto* list : {&guns, &parts}) {
        for (const Gun& gun : *list) {
            byName[gun.name] = &gun;
            for (const auto& [file, image] : gun.textures) textures[file] = image;
        }
    }
    textures["hands.png"] = hands.texture;
    {
        std::vector<bake::Image> pictures;
        for (const Gun& gun : guns) {
            const bool pistol = gun.name.starts_with("pistol");
            bake::PreviewCamera camera{.position = {pistol ? 0.9f : 2.4f, 0.25f, 0.3f},
                                       .target = {0, 0.0f, pistol ? 0.03f : 0.1f},
                                       .fovDegrees = 22};
            bake::PreviewRenderer renderer(300, 150, camera);
            renderer.SetTextures(textures);
            renderer.Background(Color::Hex(0x4A5058), Color::Hex(0x24282C), false);
            renderer.Draw(gun.name.starts_with("roduza") ? Assemble(gun, byName, "03") : gun.model);
            pictures.push_back(renderer.Finish());
        }
        bake::ContactSheet(pictures, 5).SavePng(folder / "guns.png");
    }
    {
        std::vector<bake::Image> pictures;
        const char* gunFor[] = {"roduza_rifle_01_all", "assault_body_01", "pistol_body_02"};
        for (const bake::Clip& clip : hands.model.clips) {
            // The clip's name decides which gun is held; a clip that mentions neither "assault"
            // nor "pistol" gets the roduza rifle.
            const char* name = clip.name.find("assault") != std::string::npos  ? gunFor[1]
                               : clip.name.find("pistol") != std::string::npos ? gunFor[2]
                                                                               : gunFor[0];
            // A fresh copy for each clip, otherwise the guns of earlier clips would pile up on the
            // bone.
            bake::Model model = hands.model;
            const Gun& gun = *byName.at(name);
            // Comparing pointers is enough here, because name is one of the entries of gunFor.
            Attach(model, model.Find("gun"), name == gunFor[0] ? Assemble(gun, byName, "01") : gun.model);
            // Fractions of the clip's length: its first frame and its middle, so a clip of 2
            // seconds is shown at 0 and 1.
            for (float t : {0.0f, 0.5f}) {
                // The camera stands at the origin because the hands are modelled around the eye.
                bake::PreviewCamera camera{.position = {0, 0, 0}, .target = {0, -0.05f, 1}, .fovDegrees = 55};
                // Lit from behind the player, as a late sun over the shoulder.
                const bake::PreviewLight light{.sun = engine::Normalized(Vec3(0.4f, 0.7f, -0.6f))};
                bake::PreviewRenderer renderer(320, 200, camera, light);
                renderer.SetTextures(textures);
                renderer.Background(Color::Hex(0x9FB4CC), Color::Hex(0xC8BCA8), false);
                renderer.Draw(model, bake::Mat4(1), &clip, clip.Length() * t);
                pictures.push_back(renderer.Finish());
            }
        }
        // The hip view at the game's size.
        {
            bake::Model model = hands.model;
            Attach(model, model.Find("gun"), Assemble(*byName.at(gunFor[0]), byName, "01"));
            bake::PreviewCamera camera{.position = {0, 0, 0}, .target = {0, 0, 1}, .fovDegrees = 50};
            const bake::PreviewLight light{.sun = engine::Normalized(Vec3(0.4f, 0.7f, -0.6f))};
            bake::PreviewRenderer renderer(800, 480, camera, light);
            renderer.SetTextures(textures);
            renderer.Background(Color::Hex(0x9FB4CC), Color::Hex(0xC8BCA8), false);
            // Chosen by position, so this picture depends on the order in which MakeHands adds its
            // clips; with fewer than 13 of them the call throws.
            renderer.Draw(model, bake::Mat4(1), &hands.model.clips.at(12), 0);
            renderer.Finish().SavePng(folder / "hip.png");
        }
        {
            bake::Model model = hands.model;
            Attach(model, model.Find("gun"), byName.at(gunFor[1])->model);
            bake::PreviewCamera camera{.position = {0, 0, 0}, .target = {0, -0.1f, 1}, .fovDegrees = 60};
            const bake::PreviewLight light{.sun = engine::Normalized(Vec3(0.4f, 0.7f, -0.6f))};
            bake::PreviewRenderer renderer(800, 480, camera, light);
            renderer.SetTextures(textures);
            renderer.Background(Color::Hex(0x9FB4CC), Color::Hex(0xC8BCA8), false);
            // Also chosen by position. The 0.9 is a time within the clip, not a fraction of its
            // length.
            renderer.Draw(model, bake::Mat4(1), &hands.model.clips.at(4), 0.9f);
            renderer.Finish().SavePng(folder / "reload.png");
        }
        // Twelve pictures to a page, which is six clips at two frames each. The last page takes
        // what is left: 30 pictures give pages of 12, 12 and 6.
        for (std::size_t i = 0; i < pictures.size(); i += 12) {
            const std::vector<bake::Image> page(pictures.begin() + long(i),
                                                pictures.begin() + long(std::min(i + 12, pictures.size())));
            bake::ContactSheet(page, 4).SavePng(folder / ("hands_" + std::to_string(i / 12) + ".png"));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bake::RunBaker(argc, argv, "weapons", true, [](const bake::BakerFolders& folders) {
        const std::filesystem::path out = folders.out;
        const weapons::Hands hands = weapons::MakeHands();
        std::filesystem::create_directories(out / "player");
        bake::SaveGlb(hands.model, out / "player/hands.glb");
        hands.texture.SavePng(out / "player/hands.png");
        bake::SaveGlb(weapons::MakePhone(), out / "player/phone.glb");
        bake::SaveGlb(weapons::MakeBullet(), out / "player/bullet.glb");
        const std::vector<Gun> guns = weapons::MakeGuns();
        for (const Gun& gun : guns) SaveGun(gun, out / "weapon_model");
        const std::vector<Gun> parts = weapons::MakeGunParts();
        for (const Gun& part : parts) SaveGun(part, out / "weapon");
        std::filesystem::create_directories(out / "decal");
        const std::vector<bake::Image> decals = MakeDecals();
        // File names count from 1 while the vector counts from 0.
        for (std::size_t i = 0; i < decals.size(); ++i) {
            decals[i].SavePng(out / "decal" / ("decal_0" + std::to_string(i + 1) + ".png"));
        }
        // A paint covers the whole gun but for a thin margin.
        std::filesystem::create_directories(out / "mask");
        bake::Image mask(64, 64, Color::Hex(0x000000));
        // Leaves a border of 2 pixels on each side of the 64. The same mask is saved for each
        // roduza gun; other guns get none.
        mask.FillRect(2, 2, 60, 60, Color{});
        for (const Gun& gun : guns) {
            if (gun.name.starts_with("roduza")) mask.SavePng(out / "mask" / (gun.name + "_mask.png"));
        }
        // Needs the finished lists, so it runs after the models and decals are written. If it
        // throws, those files are already on disk, but the overlays and pictures below are not
        // made.
        CheckNames(folders.content, guns, parts, decals.size());
        std::filesystem::create_directories(out / "ui");
        ScopeOverlay(1024).SavePng(out / "ui/scope_roduza.png");
        Crosshair(true, 128).SavePng(out / "ui/crosshair_roduza.png");
        Crosshair(false, 128).SavePng(out / "ui/crosshair_assault.png");
        if (folders.pictures) DrawPictures(*folders.pictures, guns, parts, hands);
    });
}
