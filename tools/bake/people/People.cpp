// Bakes the people: the person model with its skeleton, shadow and clips ("people/man"), every part that
// a look is put together from and every prop a person holds ("Character/"), and the Easter eggs ("props/"). Given a
// third argument, a folder, it also draws pictures of them there to look at. It fails when a table names a part it does
// not build.

#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "bake/kit/Main.h"
#include "bake/kit/model/GlbWriter.h"
#include "bake/kit/preview/PreviewRenderer.h"
#include "bake/people/Clips.h"
#include "bake/people/Parts.h"
#include "engine/base/Text.h"

namespace {

using bake::Color;
using bake::Vec3;
using people::Part;

/// The person model: a root, the skeleton, a soft shadow on the ground, and the clips.
bake::Model MakeManModel() {
    bake::Model model;
    // The order in which nodes are added here (root, shadow, body, skeleton) is a contract: Dress
    // repeats it so that the clips made for this model also move the dressed one. A node added
    // before the skeleton must be added there too.
    const int root = model.AddNode("man");
    // Raised a centimetre above the root's own level, so that the disc does not flicker against a
    // floor at the same height.
    const int shadow = model.AddNode("shadow", root, Vec3(0, 0.01f, 0));
    bake::MeshBuilder builder("shadow");
    // Index 0 is the shadow material added further down, the first one in this model.
    builder.Material(0);
    {
        // A disc that fades to nothing at its rim, drawn by the texture.
        const Vec3 pts[] = {{-0.45f, 0, -0.45f}, {-0.45f, 0, 0.45f}, {0.45f, 0, 0.45f}, {0.45f, 0, -0.45f}};
        const bake::Vec2 uvs[] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        builder.Polygon(pts, uvs);
    }
    model.AddMaterial({.name = "shadow",
                       .baseColor = Color{},
                       .texture = "shadow.png",
                       .transparent = true,
                       .extras = {{"shader", "Transparent"}}});
    model.AddMesh(builder.Build(), shadow);
    const people::Figure& figure = people::TheFigure();
    // The skeleton without a mesh of its own: the parts are skinned to it.
    const int skinHolder = model.AddNode("body", root);
    const bake::Skeleton::Rig rig = figure.skeleton.AddTo(model, root, skinHolder);
    // The node's index and the list of skins have to go together; clearing only the list would
    // leave the node pointing at a skin that is gone. The joints stay in the model, and the rig is
    // still used for the clips.
    model.nodes[skinHolder].skin = -1;
    model.skins.clear();
    model.clips = people::MakePeopleClips(figure.skeleton, rig);
    // A person stands at ease until told otherwise.
    model.nodes[root].extras = {{"components", {{"Animation", {{"clip", "#npc_M_idle_01"}}}}}};
    return model;
}

bake::Image ShadowTexture() {
    bake::Image image(64, 64);
    // The fade ends at radius 31 in a square that reaches 32 from its centre, so the edges are
    // fully clear and the quad's outline cannot be seen. On the 0.9 wide quad the disc is about
    // 0.87 across.
    image.RadialGradient({32, 32}, 31, Color::Hex(0x000000, 0.55f), Color::Hex(0x000000, 0));
    return image;
}

/// The cells of a table's rows, split at commas (the columns read here hold no quotes).
std::vector<std::vector<std::string>> ReadRows(const std::filesystem::path& csv) {
    std::ifstream in(csv);
    if (!in) throw std::runtime_error("cannot read " + csv.string());
    std::vector<std::vector<std::string>> rows;
    std::string line;
    // The first line holds the column titles and is dropped.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream stream(line);
        // Empty cells between commas are kept, so columns hold their numbers, but one after a
        // final comma is lost: "a,,b" gives three cells and "a,b," only two. Callers therefore
        // check a row's size before they read a late column.
        std::string cell;
        while (std::getline(stream, cell, ',')) cells.push_back(cell);
        // A blank line yields no cells and is left out, so each returned row has at least a first
        // cell, which callers read with front().
        if (!cells.empty()) rows.push_back(cells);
    }
    return rows;
}

/// Every part a look names and every prop a mission hands a person must have been built.
void CheckNames(const std::filesystem::path& content, const std::vector<Part>& parts) {
    std::set<std::string> built;
    for (const Part& part : parts) built.insert(part.name);
    // Missing names are collected first and thrown together, so one run reports them all. The set
    // lists a name once even when many rows use it.
    std::set<std::string> missing;
    for (const auto& row : ReadRows(content / "tables/CharacterInfo.csv")) {
        // Columns hat to item; the last, prop, is never read.
        for (std::size_t i = 1; i < row.size() && i <= 12; ++i) {
            // An empty cell means that the look has nothing in that place. Column 0 is skipped
            // because it holds the look's own name.
            if (!row[i].empty() && !built.contains(row[i])) missing.insert(row[i]);
        }
    }
    for (const auto& row : ReadRows(content / "tables/SpawnInfo.csv")) {
        // Rows that end before column 5 count as having no prop.
        const std::string prop = row.size() > 5 ? row[5] : "";
        if (prop.empty()) continue;
        // The table may leave out the prefix: "pistol_01" is looked up as "clothing_pistol_01",
        // while a name that already contains "clothing_" is taken as it is.
        const std::string name = prop.find("clothing_") == std::string::npos ? "clothing_" + prop : prop;
        if (!built.contains(name)) missing.insert(name);
    }
    if (!missing.empty()) {
        std::string list;
        for (const std::string& name : missing) list += " " + name;
        throw std::runtime_error("the tables name parts that are not built:" + list);
    }
}

void SavePart(const Part& part, const std::filesystem::path& folder) {
    bake::SaveGlb(part.model, folder / (part.name + ".glb"));
    // A part with an empty picture gets only its model file.
    if (part.texture.Width() > 0) part.texture.SavePng(folder / (part.name + ".png"));
}

// ---- Pictures -----------------------------------------------------------------------------------------

/// One model with the skeleton and every part of a look skinned to it, for pictures.
bake::Model Dress(const std::vector<std::string>& look, const std::map<std::string, const Part*>& parts,
                  const std::vector<bake::Clip>& clips, const Part* prop = nullptr) {
    bake::Model model;
    // The same nodes in the same order as the person model, so that its clips apply.
    const int root = model.AddNode(look.front());
    // Has no mesh and draws nothing; it only keeps the later nodes at the same indices as in the
    // person model.
    model.AddNode("shadow", root);
    const int first = model.AddNode("body", root);
    const bake::Skeleton::Rig rig = people::TheFigure().skeleton.AddTo(model, root, first);
    model.clips = clips;
    for (std::size_t i = 1; i < look.size(); ++i) {
        const auto found = parts.find(look[i]);
        // Empty cells and names without a part are passed over, so a look with gaps can still be
        // drawn.
        if (found == parts.end()) continue;
        const Part& part = *found->second;
        // The first part found goes on the body node itself. Later ones get nodes of their own,
        // which come after the skeleton and so do not shift the indices that the clips use.
        const int node = model.nodes[first].mesh < 0 ? first : model.AddNode(part.name, root);
        // All parts were skinned to the same figure, so one skin serves them all.
        model.nodes[node].skin = rig.skin;
        // A copy, because the part is shared by many pictures and the material index is changed
        // next.
        bake::Mesh mesh = part.model.meshes.front();
        // Each part's only material becomes index 0 in its own model and has to be renumbered
        // here. With three materials already present the new one will be number 3, so the count is
        // read before the material is added.
        for (bake::Primitive& primitive : mesh.primitives) primitive.material = int(model.materials.size());
        model.materials.push_back(part.model.materials.front());
        model.AddMesh(std::move(mesh), node);
    }
    if (prop) {
        const bool head = prop->name.find("head") != std::string::npos;
        // A prop is not skinned but hangs from a bone and follows it: from the head if its name
        // contains "head", otherwise from the right hand's holder.
        const int holder = model.Find(head ? bake::bones::kHead : "Dummy002 R");
        // The prop's mesh is expected on its second node, whose position and rotation are carried
        // over so that it sits in the hand or on the head as it was built.
        const bake::Node& source = prop->model.nodes.at(1);
        const int node = model.AddNode(prop->name, holder, source.position, source.rotation);
        model.materials.push_back(prop->model.materials.front());
        bake::Mesh mesh = prop->model.meshes.at(source.mesh);
        // Here the material has already been added, so its index is the count less one, unlike in
        // the loop above.
        for (bake::Primitive& primitive : mesh.primitives) primitive.material = int(model.materials.size()) - 1;
        model.AddMesh(std::move(mesh), node);
    }
    return model;
}

void DrawPictures(const std::filesystem::path& content, const std::filesystem::path& folder,
                  const std::vector<Part>& parts, const bake::Model& man) {
    std::filesystem::create_directories(folder);
    std::map<std::string, const Part*> byName;
    std::map<std::string, bake::Image> textures;
    for (const Part& part : parts) {
        // The map points into `parts`, so that vector must not grow or be destroyed while pictures
        // are drawn.
        byName[part.name] = &part;
        // Keyed by file name, because that is how the materials name their textures.
        textures[part.name + ".png"] = part.texture;
    }
    const auto clip = [&](std::string_view name) -> const bake::Clip* {
        for (const bake::Clip& c : man.clips) {
            if (c.name == name) return &c;
        }
        return nullptr;
    };
    const auto looks = ReadRows(content / "tables/CharacterInfo.csv");
    // Dresses a fresh model for each picture, so no pose or prop carries over from the one before.
    // A null pose is handed on when no clip is wanted.
    const auto picture = [&](const std::vector<std::string>& look, const bake::PreviewCamera& camera,
                             const bake::Clip* pose, float time, int w, int h, const Part* prop = nullptr) {
        bake::PreviewRenderer renderer(w, h, camera);
        renderer.SetTextures(textures);
        renderer.Background(Color::Hex(0x9FB4CC), Color::Hex(0xE4D6C0));
        renderer.Draw(Dress(look, byName, man.clips, prop), bake::Mat4(1), pose, time);
        return renderer.Finish();
    };
    // Line-ups of every look, front and back.
    for (int back = 0; back < 2; ++back) {
        std::vector<bake::Image> pictures;
        for (const auto& look : looks) {
            bake::PreviewCamera camera{
                .position = {0, 1.0f, back ? -5.2f : 5.2f}, .target = {0, 0.92f, 0}, .fovDegrees = 22};
            pictures.push_back(picture(look, camera, nullptr, 0, 96, 200));
        }
        bake::ContactSheet(pictures, 20).SavePng(folder / (back ? "lineup_back.png" : "lineup_front.png"));
    }
    // The role looks large, three-quarter on, as through the scope.
    {
        std::vector<bake::Image> pictures;
        for (const auto& look : looks) {
            // Looks with "_R" in their name are left out of this sheet; they still appear in the
            // line-ups.
            if (look.front().find("_R") != std::string::npos) continue;
            bake::PreviewCamera camera{.position = {2.2f, 1.3f, 4.2f}, .target = {0, 0.95f, 0}, .fovDegrees = 24};
            pictures.push_back(picture(look, camera, nullptr, 0, 150, 250));
        }
        bake::ContactSheet(pictures, 13).SavePng(folder / "roles.png");
    }
    // Labels, front and back.
    {
        std::vector<bake::Image> pictures;
        for (const auto& look : looks) {
            if (look.front() != "CharacterInfo_201" && look.front() != "CharacterInfo_214" &&
                look.front() != "CharacterInfo_221")
                continue;
            // The same camera from both sides, so each look gives a front and a back picture next
            // to each other.
            for (float z : {2.2f, -2.2f}) {
                bake::PreviewCamera camera{.position = {0.3f, 1.3f, z}, .target = {0, 1.2f, 0}, .fovDegrees = 18};
                pictures.push_back(picture(look, camera, nullptr, 0, 200, 200));
            }
        }
        bake::ContactSheet(pictures, 4).SavePng(folder / "labels.png");
    }
    // Faces at full zoom.
    {
        std::vector<bake::Image> pictures;
        // Every fourth look is enough to judge the faces: rows 0, 4, 8 and so on.
        for (std::size_t i = 0; i < looks.size(); i += 4) {
            bake::PreviewCamera camera{.position = {0.25f, 1.7f, 1.1f}, .target = {0, 1.64f, 0}, .fovDegrees = 16};
            pictures.push_back(picture(looks[i], camera, nullptr, 0, 160, 160));
        }
        bake::ContactSheet(pictures, 10).SavePng(folder / "faces.png");
    }
    // Every hat, hair and beard, three-quarter on.
    {
        std::vector<bake::Image> pictures;
        for (const Part& part : parts) {
            if (part.name.find("hat") == std::string::npos && part.name.find("hair") == std::string::npos &&
                part.name.find("beard") == std::string::npos && part.name.find("accessory_0") == std::string::npos) {
                continue;
            }
            // Dress takes the first entry only as the root's name and starts with the second, so
            // the part is named twice: once as a title and once to be worn, over a plain head and
            // an undershirt.
            const std::vector<std::string> look{part.name, "npc_M_head_01", "clothing_M_upper_inside_01", part.name};
            bake::PreviewCamera camera{.position = {0.7f, 1.8f, 1.0f}, .target = {0, 1.62f, 0}, .fovDegrees = 22};
            pictures.push_back(picture(look, camera, nullptr, 0, 140, 140));
        }
        bake::ContactSheet(pictures, 10).SavePng(folder / "heads.png");
    }
    // Strips of clips on one look.
    const std::vector<std::string>& model = looks.front();
    std::vector<bake::Image> strips;
    const auto propFor = [&](const std::string& name) -> const Part* {
        // Matches parts of the clip's name, and the first hit wins, so the order of the tests
        // matters. "npc_M_RPGidle_crouch_01" falls through the first two and gets the launcher.
        // Words are spelled as in the clip names, "somking" included.
        const auto has = [&](std::string_view word) { return name.find(word) != std::string::npos; };
        const char* prop = has("assault") || has("wall") || has("bunker") || has("strafe") ? "clothing_assault_01"
                           : has("pistol") || has("Killer")                                ? "clothing_pistol_01"
                           : has("RPG")                                                    ? "clothing_rpg_01"
                           : has("knife")                                                  ? "clothing_knife_01"
                           : has("somking")                                                ? "clothing_cigarette_01"
                           : has("call")                                                   ? "clothing_phone_01"
                                                                                           : "";
        const auto found = byName.find(prop);
        // A clip that matches no word, or whose prop was not built, is drawn with empty hands.
        return found == byName.end() ? nullptr : found->second;
    };
    for (const bake::Clip& c : man.clips) {
        std::vector<bake::Image> frames;
        for (int k = 0; k < 6; ++k) {
            bake::PreviewCamera camera{.position = {3.6f, 1.2f, 3.2f}, .target = {0, 0.8f, 0}, .fovDegrees = 30};
            // Dividing by 5 spreads six frames over the whole clip with both ends: a clip of one
            // second is shown at 0, 0.2, 0.4, 0.6, 0.8 and 1.
            frames.push_back(picture(model, camera, &c, c.Length() * float(k) / 5.0f, 100, 130, propFor(c.name)));
        }
        strips.push_back(bake::ContactSheet(frames, 6));
    }
    {
        std::vector<bake::Image> pictures;
        for (const char* name : {"npc_M_assaultaim_stand_01", "npc_M_assaultaim_crouch_01", "npc_M_pistolaim_stand_01",
                                 "npc_M_RPGidle_crouch_01", "npc_M_run_shock_01", "npc_M_idle_somking_01",
                                 "npc_M_call_idle_01", "npc_M_kidnapped_idle_01", "npc_M_bodyguard_idle_01",
                                 "npc_M_dead_back", "npc_M_dead_front", "npc_M_drive straight_01"}) {
            const bake::Clip* c = clip(name);
            if (!c) continue;
            // Deaths are shown at their last moment, when the body is down; other poses at their
            // first.
            const float time = std::string_view(name).find("dead") != std::string_view::npos ? c->Length() : 0;
            bake::PreviewCamera camera{.position = {2.4f, 1.4f, 3.0f}, .target = {0, 0.8f, 0}, .fovDegrees = 36};
            pictures.push_back(picture(model, camera, c, time, 200, 240, propFor(name)));
        }
        bake::ContactSheet(pictures, 6).SavePng(folder / "poses.png");
    }
    // Walk and run from the side, large.
    {
        std::vector<bake::Image> frames;
        for (const char* name : {"npc_M_walk_01", "npc_M_run_01", "npc_M_idle_somking_01"}) {
            const bake::Clip* c = clip(name);
            const bool smoking = std::string_view(name).find("somking") != std::string_view::npos;
            for (int k = 0; k < 8; ++k) {
                // Smoking is a matter of hand and face, so the camera moves in and aims higher
                // than for the gaits.
                bake::PreviewCamera camera{.position = {smoking ? 2.6f : 4.5f, 1.2f, smoking ? 2.0f : 0.4f},
                                           .target = {0, smoking ? 1.3f : 0.9f, 0},
                                           .fovDegrees = smoking ? 20.0f : 28.0f};
                // Dividing by 8 leaves out the clip's end, which in a looping gait would only
                // repeat the first frame: one second is shown at 0, 0.125 and so on up to 0.875.
                frames.push_back(picture(smoking ? looks.back() : model, camera, c, c->Length() * float(k) / 8, 130,
                                         240, propFor(name)));
            }
        }
        bake::ContactSheet(frames, 8).SavePng(folder / "gait.png");
    }
    // Twelve strips go on a page, and the last page takes what is left: 30 strips give clips_0 and
    // clips_1 with 12 each and clips_2 with 6.
    for (std::size_t i = 0; i < strips.size(); i += 12) {
        const std::vector<bake::Image> page(strips.begin() + long(i),
                                            strips.begin() + long(std::min(i + 12, strips.size())));
        bake::ContactSheet(page, 2).SavePng(folder / ("clips_" + std::to_string(i / 12) + ".png"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bake::RunBaker(argc, argv, "people", true, [](const bake::BakerFolders& folders) {
        const std::filesystem::path content = folders.content, out = folders.out;
        std::filesystem::create_directories(out / "people");
        std::filesystem::create_directories(out / "Character");
        const bake::Model man = MakeManModel();
        bake::SaveGlb(man, out / "people/man.glb");
        ShadowTexture().SavePng(out / "people/shadow.png");
        std::vector<Part> parts = people::MakeOutfitParts();
        // Props join the outfit parts because both are checked against the tables and saved to the
        // same folder.
        for (Part& prop : people::MakeProps()) parts.push_back(std::move(prop));
        // Comes before any part is written, so a name without a part stops the bake early. By then
        // only the person model and its shadow are on disk.
        CheckNames(content, parts);
        std::filesystem::create_directories(out / "props");
        // Eggs are kept out of `parts`: they belong in another folder and are neither checked
        // against the tables nor drawn.
        for (const Part& egg : people::MakeEasterEggs()) SavePart(egg, out / "props");
        for (const Part& part : parts) SavePart(part, out / "Character");
        // Runs last and only when a picture folder was given, so the game files are already
        // written should drawing fail.
        if (folders.pictures) DrawPictures(content, *folders.pictures, parts, man);
    });
}
