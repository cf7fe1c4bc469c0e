/*
 * Turns a binary glTF block into engine meshes, materials and draw items without building a scene.
 * ReadGlb splits the file into its JSON and its binary data, and Glb::Read decodes accessors from
 * the two. Load builds the materials first, because primitives refer to them by index, then walks
 * the nodes, mirroring x to get back to game space, and finally fetches the baked light named in
 * the root's extras. Submit only reads the finished preview and can be called for frame after
 * frame.
 */
#include "BlockPreview.h"

#include <cstring>
#include <map>
#include <stdexcept>

#include "engine/base/Files.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

/// The bytes of an accessor as floats or indices.
struct Glb {
    Json json;
    std::string bin;

    // Returns count * components values in file order, so a caller steps through them by
    // `components`, which must match the accessor's type. Values are taken as lying back to back
    // in the view. Integers are converted as they stand, without scaling: a byte of 255 read as
    // float gives 255.
    template <class T>
    std::vector<T> Read(int accessorIndex, int components) const {
        const Json& accessor = json["accessors"][std::size_t(accessorIndex)];
        const Json& view = json["bufferViews"][accessor["bufferView"].get<std::size_t>()];
        // Both offsets are optional in the model and count as 0 when absent.
        const std::size_t offset =
            view.value("byteOffset", std::size_t(0)) + accessor.value("byteOffset", std::size_t(0));
        const std::size_t count = accessor["count"].get<std::size_t>() * std::size_t(components);
        const int type = accessor["componentType"].get<int>();
        std::vector<T> values(count);
        for (std::size_t i = 0; i < count; ++i) {
            const char* at = bin.data() + offset;
            switch (type) {
                case 5126: {
                    float f;
                    // Copied byte by byte, because the data may start at an address not aligned
                    // for the type.
                    std::memcpy(&f, at + i * 4, 4);
                    values[i] = T(f);
                    break;
                }
                case 5125: {
                    std::uint32_t u;
                    std::memcpy(&u, at + i * 4, 4);
                    values[i] = T(u);
                    break;
                }
                case 5123: {
                    std::uint16_t u;
                    std::memcpy(&u, at + i * 2, 2);
                    values[i] = T(u);
                    break;
                }
                // Through an unsigned byte first: where char is signed, 200 would otherwise turn
                // into -56.
                case 5121: values[i] = T(std::uint8_t(at[i])); break;
                default: throw std::runtime_error("unexpected component type");
            }
        }
        return values;
    }
};

Glb ReadGlb(const std::filesystem::path& file) {
    const auto bytes = ReadFile(file);
    // 20 bytes are the 12 of the file header and the 8 that open the first chunk.
    if (!bytes || bytes->size() < 20) throw std::runtime_error("cannot read " + file.string());
    Glb glb;
    std::size_t at = 12;
    // Each chunk is a length, a type and then the data. The condition guarantees that the 8 bytes
    // of length and type can be read; chunks of other types are stepped over.
    while (at + 8 <= bytes->size()) {
        std::uint32_t length, type;
        std::memcpy(&length, bytes->data() + at, 4);
        std::memcpy(&type, bytes->data() + at + 4, 4);
        const std::string chunk = bytes->substr(at + 8, length);
        if (type == 0x4E4F534A) glb.json = Json::parse(chunk);
        if (type == 0x004E4942) glb.bin = chunk;
        at += 8 + length;
    }
    return glb;
}

}  // namespace

BlockPreview BlockPreview::Load(const std::filesystem::path& folder, const std::string& name,
                                const std::vector<std::string>& switchedOff) {
    const std::filesystem::path modelFolder = folder / "SceneMap";
    const Glb glb = ReadGlb(modelFolder / (name + ".glb"));
    BlockPreview preview;
    std::map<std::string, std::shared_ptr<Texture>> textures;
    // Loads each file once and hands the same texture to whoever asks again, so materials with the
    // same picture share it. A file that does not load ends the whole Load with an exception.
    const auto texture = [&](const std::filesystem::path& file) {
        auto& slot = textures[file.string()];
        if (!slot) slot = Texture::Load(file);
        if (!slot) throw std::runtime_error("cannot load " + file.string());
        return slot;
    };
    std::vector<std::shared_ptr<Material>> materials;
    // Kept in the model's order, since primitives pick their material by index; one without a
    // texture is added too, or later indices would shift. Each material must name its shader in
    // its extras.
    for (const Json& m : glb.json["materials"]) {
        auto material = std::make_shared<Material>(m["extras"]["shader"].get<std::string>());
        material->name = m.value("name", std::string());
        const Json& pbr = m["pbrMetallicRoughness"];
        if (pbr.contains("baseColorTexture")) {
            const int source =
                glb.json["textures"][pbr["baseColorTexture"]["index"].get<std::size_t>()]["source"].get<int>();
            const std::string uri = glb.json["images"][std::size_t(source)]["uri"].get<std::string>();
            material->SetTexture("_MainTex", texture(modelFolder / uri));
        }
        materials.push_back(material);
    }
    const Json& nodes = glb.json["nodes"];
    // The model lists children, not parents, and a child may come before its parent, so the links
    // are turned round in a pass of their own. Nodes without a parent keep an empty name.
    std::vector<std::string> parentOf(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (const Json& child : nodes[i].value("children", Json::array()))
            parentOf[child.get<std::size_t>()] = nodes[i]["name"].get<std::string>();
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Json& node = nodes[i];
        Node entry;
        entry.name = node["name"].get<std::string>();
        entry.parent = parentOf[i];
        if (node.contains("translation")) {
            entry.position = {-node["translation"][0].get<float>(), node["translation"][1].get<float>(),
                              node["translation"][2].get<float>()};
        }
        if (node.contains("rotation")) {
            // Mirrored in x like the positions: the y and z parts of the turn change sign.
            const Json& q = node["rotation"];
            // The model stores x, y, z, w, while Quat takes w first. A quarter turn about y, (0,
            // 0.707, 0, 0.707), becomes Quat(0.707, 0, -0.707, 0), the same turn the other way.
            entry.rotation = Quat(q[3].get<float>(), q[0].get<float>(), -q[1].get<float>(), -q[2].get<float>());
        }
        entry.extras = node.value("extras", Json::object());
        // Added before the check below, so `nodes` also lists nodes that have no mesh or are
        // switched off.
        preview.nodes.push_back(entry);
        // What waits switched off (the lamps' lights, for dusk) is not drawn unless asked for.
        const bool shown = entry.extras.value("active", true) ||
                           std::find(switchedOff.begin(), switchedOff.end(), entry.name) != switchedOff.end();
        if (!node.contains("mesh") || !shown) continue;
        const Json& mesh = glb.json["meshes"][node["mesh"].get<std::size_t>()];
        Part part;
        part.node = entry.name;
        part.mesh = std::make_shared<Mesh>();
        // Vertex data is read from the first primitive only, so all primitives of a mesh must
        // share the same attributes and differ just in indices and material.
        const Json& first = mesh["primitives"][0]["attributes"];
        std::vector<float> p = glb.Read<float>(first["POSITION"].get<int>(), 3);
        std::vector<Vec3> positions, normals;
        for (std::size_t v = 0; v < p.size(); v += 3) positions.emplace_back(-p[v], p[v + 1], p[v + 2]);
        const std::vector<float> n = glb.Read<float>(first["NORMAL"].get<int>(), 3);
        for (std::size_t v = 0; v < n.size(); v += 3) normals.emplace_back(-n[v], n[v + 1], n[v + 2]);
        const auto readUv = [&](const char* key) {
            std::vector<Vec2> uvs;
            if (!first.contains(key)) return uvs;
            const std::vector<float> t = glb.Read<float>(first[key].get<int>(), 2);
            // The model counts texture rows from the top, the engine from the bottom.
            for (std::size_t v = 0; v < t.size(); v += 2) uvs.emplace_back(t[v], 1 - t[v + 1]);
            return uvs;
        };
        part.mesh->SetPositions(positions);
        part.mesh->SetNormals(normals);
        part.mesh->SetUv0(readUv("TEXCOORD_0"));
        const std::vector<Vec2> uv1 = readUv("TEXCOORD_1");
        // A second set of texture coordinates is what marks a part as having baked light.
        part.lightmapped = !uv1.empty();
        if (part.lightmapped) part.mesh->SetUv1(uv1);
        if (first.contains("COLOR_0")) {
            // Four values per vertex, so the model must store alpha with its colours.
            const std::vector<float> c = glb.Read<float>(first["COLOR_0"].get<int>(), 4);
            std::vector<Color> colors;
            for (std::size_t v = 0; v < c.size(); v += 4) colors.push_back({c[v], c[v + 1], c[v + 2], c[v + 3]});
            part.mesh->SetColors(colors);
        }
        part.mesh->SetSubmeshCount(int(mesh["primitives"].size()));
        for (std::size_t s = 0; s < mesh["primitives"].size(); ++s) {
            const Json& primitive = mesh["primitives"][s];
            std::vector<std::uint32_t> indices = glb.Read<std::uint32_t>(primitive["indices"].get<int>(), 1);
            // Mirrored back into game space, the corners swap back too.
            for (std::size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
            part.mesh->SetIndices(int(s), std::move(indices));
            // Added once per submesh, so materials[s] belongs to submesh s; Submit relies on this.
            part.materials.push_back(materials[primitive["material"].get<std::size_t>()]);
        }
        preview.parts.push_back(std::move(part));
    }
    // The first node is taken as the root, so the model must have at least one.
    preview.rootExtras = nodes[0].value("extras", Json::object());
    const Json& components = preview.rootExtras.value("components", Json::object());
    if (components.contains("LightmapItem")) {
        // Only the first lightmap is used. Its path has no extension and starts from `folder`, not
        // from the model's folder. Without this entry `lightmap` stays null.
        const std::string asset = components["LightmapItem"]["lightmaps"][0]["lightmapFar"].get<std::string>();
        preview.lightmap = texture(folder / (asset + ".png"));
    }
    return preview;
}

// The items hold plain pointers to the preview's meshes and materials, so the preview must outlive
// the use of the frame. The preview's own lightmap is not handed over here: the caller has to put
// it into the environment at `lightmapIndex`.
void BlockPreview::Submit(RenderFrame& frame, int lightmapIndex) const {
    for (const Part& part : parts) {
        for (int s = 0; s < part.mesh->SubmeshCount(); ++s) {
            if (part.mesh->Indices(s).empty()) continue;
            DrawItem item;
            item.mesh = part.mesh.get();
            item.submesh = s;
            item.material = part.materials[std::size_t(s)].get();
            // -1 stands for no baked light, for parts without the second coordinates.
            item.lightmapIndex = part.lightmapped ? lightmapIndex : -1;
            frame.items.push_back(item);
        }
    }
}
