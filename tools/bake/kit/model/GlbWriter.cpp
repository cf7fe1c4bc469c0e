/*
 * Serialises a Model into a single binary glTF: a JSON chunk that describes it and a binary chunk
 * with its numbers. WriteGlb checks the model, then lets one writer per kind of object return its
 * JSON while appending vertices, matrices and key data to a shared Binary. Objects refer to each
 * other by array index, so the order in the model is the order in the output. The accessors and
 * buffer views go into the JSON only after the last writer has run, because the writers keep
 * adding to them.
 */
#include "bake/kit/model/GlbWriter.h"

#include <fmt/format.h>

#include <cstring>
#include <map>
#include <stdexcept>

#include "engine/base/Files.h"

namespace bake {
namespace {

using engine::Json;

// The codes glTF takes over from OpenGL for component types, buffer targets, texture filters and
// wrapping.
enum : int {
    kFloat = 5126,
    kUnsignedShort = 5123,
    kUnsignedInt = 5125,
    kArrayBuffer = 34962,
    kElementArrayBuffer = 34963,
    kLinear = 9729,
    kLinearMipmapLinear = 9987,
    kRepeat = 10497,
};

/// The shortest decimal that reads back as the same float, so that the JSON stays small and stable.
double Number(float value) {
    // Widening 0.1f directly would print as 0.10000000149011612; by way of the text it becomes the
    // double 0.1 and prints as 0.1.
    return std::stod(fmt::format("{}", value));
}

Json Numbers(std::initializer_list<float> values) {
    Json array = Json::array();
    for (float value : values) array.push_back(Number(value));
    return array;
}

/// The binary chunk, with one buffer view per accessor.
class Binary {
public:
    Json bufferViews = Json::array();
    Json accessors = Json::array();
    std::string bytes;

    // Appends raw bytes and returns the index of the view on them. Each view starts on a multiple
    // of 4, as glTF's float and vertex data need: after 6 bytes of short indices the next view
    // begins at 8. A target of 0 means neither vertices nor indices, and the field is left out.
    int View(const void* data, std::size_t size, int target) {
        while (bytes.size() % 4) bytes.push_back('\0');
        Json view{{"buffer", 0}, {"byteOffset", bytes.size()}, {"byteLength", size}};
        if (target) view["target"] = target;
        bytes.append(static_cast<const char*>(data), size);
        bufferViews.push_back(std::move(view));
        return int(bufferViews.size()) - 1;
    }

    // Count is in elements, not in bytes or single numbers: 12 floats read as VEC3 count 4.
    int Accessor(int view, int componentType, std::size_t count, const char* type) {
        accessors.push_back({{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}});
        return int(accessors.size()) - 1;
    }

    /// Floats, `width` to an element, with their bounds when `bounded`.
    int Floats(const std::vector<float>& values, int width, int target, bool bounded = false) {
        // Indexed by the number of floats to an element, so only widths 1 to 4 and 16 have a name.
        static const char* const kTypes[] = {"", "SCALAR", "VEC2", "VEC3", "VEC4", "", "", "",    "",
                                             "", "",       "",     "",     "",     "", "", "MAT4"};
        const std::size_t count = values.size() / std::size_t(width);
        const int accessor =
            Accessor(View(values.data(), values.size() * sizeof(float), target), kFloat, count, kTypes[width]);
        // glTF demands bounds for positions and for animation times. They are taken per component,
        // and an empty list has no first element to start from.
        if (bounded && count > 0) {
            Json min = Json::array(), max = Json::array();
            for (int c = 0; c < width; ++c) {
                float lo = values[c], hi = values[c];
                for (std::size_t i = 0; i < count; ++i) {
                    lo = std::min(lo, values[i * width + c]);
                    hi = std::max(hi, values[i * width + c]);
                }
                min.push_back(Number(lo));
                max.push_back(Number(hi));
            }
            // The accessor made above is still the last one, since nothing has been added in
            // between.
            accessors.back()["min"] = std::move(min);
            accessors.back()["max"] = std::move(max);
        }
        return accessor;
    }
};

void Fail(const std::string& what) {
    throw std::runtime_error("Cannot write the model: " + what);
}

// Runs before any writing, so that the writers can index nodes, meshes and materials without
// testing again.
void CheckShape(const Model& model) {
    // The scene lists node 0 alone, so the other nodes have to hang below it to be shown.
    if (model.nodes.empty() || model.nodes[0].parent != -1) Fail("node 0 must be the root");
    for (std::size_t i = 1; i < model.nodes.size(); ++i) {
        const Node& node = model.nodes[i];
        if (node.parent < 0 || node.parent >= int(model.nodes.size())) Fail("node " + node.name + " has no parent");
        // A negative mesh or skin means that the node has none, so only the upper end is tested.
        if (node.mesh >= int(model.meshes.size())) Fail("node " + node.name + " names a missing mesh");
        if (node.skin >= int(model.skins.size())) Fail("node " + node.name + " names a missing skin");
    }
    for (const Mesh& mesh : model.meshes) {
        if (mesh.TriangleCount() == 0) Fail("mesh " + mesh.name + " has no triangles");
        for (const Primitive& primitive : mesh.primitives) {
            if (primitive.material < 0 || primitive.material >= int(model.materials.size())) {
                Fail("mesh " + mesh.name + " names a missing material");
            }
            for (std::uint32_t index : primitive.indices) {
                if (index >= mesh.vertices.size()) Fail("mesh " + mesh.name + " has an index out of range");
            }
        }
    }
    for (const Skin& skin : model.skins) {
        for (int joint : skin.joints) {
            if (joint < 0 || joint >= int(model.nodes.size())) Fail("skin " + skin.name + " names a missing joint");
        }
    }
}

Json WriteMesh(const Mesh& mesh, Binary& binary) {
    std::vector<float> positions, normals, uv0, uv1, colors, weights;
    std::vector<std::uint16_t> joints;
    for (const Vertex& v : mesh.vertices) {
        const Vec3 p = MirrorX(v.position), n = MirrorX(v.normal);
        positions.insert(positions.end(), {p.x, p.y, p.z});
        normals.insert(normals.end(), {n.x, n.y, n.z});
        uv0.insert(uv0.end(), {v.uv0.x, v.uv0.y});
        uv1.insert(uv1.end(), {v.uv1.x, v.uv1.y});
        colors.insert(colors.end(), {v.color.r, v.color.g, v.color.b, v.color.a});
        const float total = v.weights.x + v.weights.y + v.weights.z + v.weights.w;
        // glTF expects the weights of a vertex to add up to 1. Weights 2, 1, 1, 0 become 0.5,
        // 0.25, 0.25, 0; if the total is not positive, the first joint takes everything.
        const Vec4 w = total > 0 ? v.weights / total : Vec4(1, 0, 0, 0);
        weights.insert(weights.end(), {w.x, w.y, w.z, w.w});
        joints.insert(joints.end(), v.joints.begin(), v.joints.end());
    }
    // Every primitive of the mesh points to these same accessors, so the vertices are stored once
    // however many materials there are.
    Json attributes;
    attributes["POSITION"] = binary.Floats(positions, 3, kArrayBuffer, true);
    attributes["NORMAL"] = binary.Floats(normals, 3, kArrayBuffer);
    attributes["TEXCOORD_0"] = binary.Floats(uv0, 2, kArrayBuffer);
    if (mesh.lightmapped) attributes["TEXCOORD_1"] = binary.Floats(uv1, 2, kArrayBuffer);
    if (mesh.HasVertexColors()) attributes["COLOR_0"] = binary.Floats(colors, 4, kArrayBuffer);
    if (mesh.skinned) {
        attributes["JOINTS_0"] = binary.Accessor(binary.View(joints.data(), joints.size() * 2, kArrayBuffer),
                                                 kUnsignedShort, mesh.vertices.size(), "VEC4");
        attributes["WEIGHTS_0"] = binary.Floats(weights, 4, kArrayBuffer);
    }
    Json primitives = Json::array();
    // Short indices serve up to 65535 vertices, whose highest index is 65534. The value 65535
    // itself stays unused, since glTF reserves it.
    const bool wide = mesh.vertices.size() > 0xFFFF;
    for (const Primitive& primitive : mesh.primitives) {
        // An accessor must not be empty. CheckShape has made sure that the mesh has at least one
        // triangle, so some primitive is left.
        if (primitive.indices.empty()) continue;
        std::vector<std::uint32_t> indices;
        for (std::size_t i = 0; i + 2 < primitive.indices.size(); i += 3) {
            // Corners 0, 1, 2 go out as 0, 2, 1, which undoes the flip in winding caused by
            // mirroring x.
            indices.insert(indices.end(), {primitive.indices[i], primitive.indices[i + 2], primitive.indices[i + 1]});
        }
        int accessor;
        if (wide) {
            accessor = binary.Accessor(binary.View(indices.data(), indices.size() * 4, kElementArrayBuffer),
                                       kUnsignedInt, indices.size(), "SCALAR");
        } else {
            const std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
            accessor = binary.Accessor(binary.View(narrow.data(), narrow.size() * 2, kElementArrayBuffer),
                                       kUnsignedShort, narrow.size(), "SCALAR");
        }
        primitives.push_back(
            {{"attributes", attributes}, {"indices", accessor}, {"material", primitive.material}, {"mode", 4}});
    }
    return {{"name", mesh.name}, {"primitives", std::move(primitives)}};
}

// Position, rotation and scale are written only where they differ from glTF's defaults, which a
// reader fills in for itself.
Json WriteNode(const Model& model, int index) {
    const Node& node = model.nodes[index];
    Json json{{"name", node.name}};
    Json children = Json::array();
    // The model stores parents but glTF wants children, so each node scans the whole list for
    // those that name it.
    for (int i = 0; i < int(model.nodes.size()); ++i) {
        if (model.nodes[i].parent == index) children.push_back(i);
    }
    if (!children.empty()) json["children"] = std::move(children);
    if (node.position != Vec3(0)) {
        const Vec3 p = MirrorX(node.position);
        json["translation"] = Numbers({p.x, p.y, p.z});
    }
    if (node.rotation != engine::kNoRotation) {
        // glTF requires unit quaternions, so the length is put right before mirroring, which does
        // not change it.
        const Quat q = MirrorX(glm::normalize(node.rotation));
        json["rotation"] = Numbers({q.x, q.y, q.z, q.w});
    }
    // Mirroring negates an axis before and after the scale, so the factors stay as they are.
    if (node.scale != Vec3(1)) json["scale"] = Numbers({node.scale.x, node.scale.y, node.scale.z});
    if (node.mesh >= 0) json["mesh"] = node.mesh;
    if (node.skin >= 0) json["skin"] = node.skin;
    if (!node.extras.is_null()) json["extras"] = node.extras;
    return json;
}

Json WriteSkin(const Model& model, int index, const std::vector<Mat4>& world, Binary& binary) {
    const Skin& skin = model.skins[index];
    // The first node that uses the skin gives the mesh its place; with no such node the identity
    // stands in.
    Mat4 meshWorld(1);
    for (int i = 0; i < int(model.nodes.size()); ++i) {
        if (model.nodes[i].skin == index) {
            meshWorld = world[i];
            break;
        }
    }
    std::vector<float> matrices;
    Json joints = Json::array();
    for (int joint : skin.joints) {
        // Takes a vertex from mesh space to the joint's space in the nodes' own pose, which
        // thereby serves as the bind pose. Mirroring the whole product equals mirroring each
        // factor, because two mirrors in a row cancel.
        const Mat4 inverseBind = MirrorX(glm::inverse(world[joint]) * meshWorld);
        // Column by column, as glTF stores matrices. For an unrotated, unscaled joint at (0, 1, 0)
        // and a mesh at the origin, values 12 to 14 are 0, -1, 0.
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) matrices.push_back(inverseBind[c][r]);
        }
        joints.push_back(joint);
    }
    Json json{{"name", skin.name}, {"joints", std::move(joints)}};
    json["inverseBindMatrices"] = binary.Floats(matrices, 16, 0);
    if (skin.skeleton >= 0) json["skeleton"] = skin.skeleton;
    return json;
}

Json WriteClip(const Clip& clip, Binary& binary) {
    // Indexed by the value of Channel, so the order here must follow that enum.
    static const char* const kPaths[] = {"translation", "rotation", "scale"};
    Json samplers = Json::array(), channels = Json::array();
    // Tracks with identical times share one input accessor. The tracks of a clip from ClipBuilder
    // all have the same times, so they need only one.
    std::map<std::vector<float>, int> inputs;
    for (const Track& track : clip.tracks) {
        if (track.times.empty() || track.times.size() != track.values.size()) {
            Fail("clip " + clip.name + " has a track whose keys and values differ in number");
        }
        auto input = inputs.find(track.times);
        if (input == inputs.end()) input = inputs.emplace(track.times, binary.Floats(track.times, 1, 0, true)).first;
        std::vector<float> values;
        for (const Vec4& v : track.values) {
            switch (track.channel) {
                // The same mirroring as MirrorX, applied to the packed Vec4: a translation negates
                // x and drops w, a rotation negates y and z, a scale stays.
                case Channel::Translation: values.insert(values.end(), {-v.x, v.y, v.z}); break;
                case Channel::Rotation: values.insert(values.end(), {v.x, -v.y, -v.z, v.w}); break;
                case Channel::Scale: values.insert(values.end(), {v.x, v.y, v.z}); break;
            }
        }
        const int width = track.channel == Channel::Rotation ? 4 : 3;
        samplers.push_back(
            {{"input", input->second}, {"output", binary.Floats(values, width, 0)}, {"interpolation", "LINEAR"}});
        // Each track has its own sampler, pushed just before, hence the last index.
        channels.push_back({{"sampler", samplers.size() - 1},
                            {"target", {{"node", track.node}, {"path", kPaths[int(track.channel)]}}}});
    }
    Json json{{"name", clip.name}, {"channels", std::move(channels)}, {"samplers", std::move(samplers)}};
    // A glTF animation has no field for looping, so the flag travels in the extras.
    if (clip.loop) json["extras"] = {{"wrap", "Loop"}};
    return json;
}

Json WriteMaterial(const Material& material, std::map<std::string, int>& textures) {
    const Color c = material.baseColor;
    Json pbr{{"baseColorFactor", Numbers({c.r, c.g, c.b, c.a})}, {"metallicFactor", 0}, {"roughnessFactor", 1}};
    if (!material.texture.empty()) {
        // A new file takes the next free index and a known one keeps its own, so files a, b, a
        // yield textures 0, 1, 0.
        const auto [at, added] = textures.try_emplace(material.texture, int(textures.size()));
        pbr["baseColorTexture"] = {{"index", at->second}};
    }
    Json json{{"name", material.name}, {"pbrMetallicRoughness", std::move(pbr)}};
    if (material.doubleSided) json["doubleSided"] = true;
    if (material.transparent) json["alphaMode"] = "BLEND";
    if (!material.extras.is_null()) json["extras"] = material.extras;
    return json;
}

// Copies the value in the machine's byte order. GLB fields are little-endian, so this presumes a
// little-endian machine.
void Append32(std::string& out, std::uint32_t value) {
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    out.append(bytes, 4);
}

}  // namespace

// The product S * m * S, where S negates x. It flips the sign of the first row and column but not
// of their shared corner, which is negated twice: a translation of x = 2 becomes -2, while the
// scale along x keeps its sign.
Mat4 MirrorX(const Mat4& m) {
    Mat4 result = m;
    for (int i = 1; i < 4; ++i) {
        result[0][i] = -m[0][i];
        result[i][0] = -m[i][0];
    }
    return result;
}

std::string WriteGlb(const Model& model) {
    CheckShape(model);
    Binary binary;
    Json gltf;
    gltf["asset"] = {{"version", "2.0"}, {"generator", "Roduza City Watch baker"}};
    gltf["scene"] = 0;
    gltf["scenes"] = Json::array({{{"nodes", {0}}}});

    Json nodes = Json::array();
    for (int i = 0; i < int(model.nodes.size()); ++i) nodes.push_back(WriteNode(model, i));
    gltf["nodes"] = std::move(nodes);

    // Sections without content are left out altogether, since glTF does not allow empty arrays
    // there.
    if (!model.meshes.empty()) {
        Json meshes = Json::array();
        for (const Mesh& mesh : model.meshes) meshes.push_back(WriteMesh(mesh, binary));
        gltf["meshes"] = std::move(meshes);
    }
    if (!model.materials.empty()) {
        std::map<std::string, int> textures;
        Json materials = Json::array();
        for (const Material& material : model.materials) materials.push_back(WriteMaterial(material, textures));
        gltf["materials"] = std::move(materials);
        if (!textures.empty()) {
            Json images = Json::array(), list = Json::array();
            std::vector<std::string> byIndex(textures.size());
            // The map is sorted by file name, but the materials already hold indices, so the files
            // are put back in index order.
            for (const auto& [file, index] : textures) byIndex[index] = file;
            for (const std::string& file : byIndex) {
                // The size is read before the image is added, so texture i shows image i.
                list.push_back({{"sampler", 0}, {"source", images.size()}});
                images.push_back({{"uri", file}});
            }
            gltf["images"] = std::move(images);
            gltf["textures"] = std::move(list);
            gltf["samplers"] = Json::array(
                {{{"magFilter", kLinear}, {"minFilter", kLinearMipmapLinear}, {"wrapS", kRepeat}, {"wrapT", kRepeat}}});
        }
    }
    if (!model.skins.empty()) {
        const std::vector<Mat4> world = model.WorldMatrices();
        Json skins = Json::array();
        for (int i = 0; i < int(model.skins.size()); ++i) skins.push_back(WriteSkin(model, i, world, binary));
        gltf["skins"] = std::move(skins);
    }
    if (!model.clips.empty()) {
        Json animations = Json::array();
        for (const Clip& clip : model.clips) animations.push_back(WriteClip(clip, binary));
        gltf["animations"] = std::move(animations);
    }
    gltf["accessors"] = std::move(binary.accessors);
    gltf["bufferViews"] = std::move(binary.bufferViews);
    while (binary.bytes.size() % 4) binary.bytes.push_back('\0');
    // The buffer has no uri, which in a GLB makes it stand for the binary chunk.
    gltf["buffers"] = Json::array({{{"byteLength", binary.bytes.size()}}});

    std::string text = gltf.dump();
    while (text.size() % 4) text.push_back(' ');
    std::string out;
    Append32(out, 0x46546C67);  // "glTF"
    Append32(out, 2);
    // The whole file: a 12-byte header, then 8 bytes before each chunk. With 100 bytes of text and
    // 40 of data that is 12 + 8 + 100 + 8 + 40 = 168. Both sizes must include the padding, so it
    // comes first.
    Append32(out, std::uint32_t(12 + 8 + text.size() + 8 + binary.bytes.size()));
    Append32(out, std::uint32_t(text.size()));
    Append32(out, 0x4E4F534A);  // "JSON"
    out += text;
    Append32(out, std::uint32_t(binary.bytes.size()));
    Append32(out, 0x004E4942);  // "BIN"
    out += binary.bytes;
    return out;
}

void SaveGlb(const Model& model, const std::filesystem::path& file) {
    // The bytes are complete before the file is touched, so a model that fails the check leaves an
    // existing file alone.
    engine::WriteFile(file, WriteGlb(model));
}

}  // namespace bake
