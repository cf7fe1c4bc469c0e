/*
 * Turns binary glTF files into engine assets and registers the loaders that hand them out, whole
 * or by part. Bytes go through `ParseModel`, then through `Importer`, which builds materials,
 * meshes, skins and clips and at last a JSON template of the node tree. The order matters: meshes
 * refer to materials by index, skins write into meshes, and the template names parts made before
 * it. Parts are addressed as `model#part`, and their loaders go back to the whole model through
 * `ModelOf`. Material keys from glTF extras and from `.mat` files meet in `ApplyMaterialKeys`.
 */
#include "engine/render/scene/ModelAsset.h"

#include <fmt/format.h>
#include <tiny_gltf.h>

#include <glm/gtx/matrix_decompose.hpp>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/animation/AnimationClip.h"
#include "engine/base/Files.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& message) {
    throw std::runtime_error(message);
}

// glTF is right-handed and the game left-handed: x is mirrored on the way in, as the baker mirrored it on
// the way out. A mirror also flips the winding, so the last two corners of each triangle swap back.
Vec3 MirrorX(Vec3 v) {
    return {-v.x, v.y, v.z};
}
// Mirroring x keeps a turn about the x axis and reverses turns about y and z. A quarter turn about
// y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
Vec4 MirrorRotation(Vec4 q) {
    return {q.x, -q.y, -q.z, q.w};
}
// Mirrors a whole transform: the result is S * m * S with S = diag(-1, 1, 1, 1). Elements in the
// first row or the first column change sign once, while `m[0][0]` would change twice and so is
// left alone. The translation's x sits at `m[3][0]` and is negated with them.
Mat4 MirrorX(const Mat4& m) {
    Mat4 result = m;
    for (int i = 1; i < 4; ++i) {
        result[0][i] = -m[0][i];
        result[i][0] = -m[i][0];
    }
    return result;
}

/// The elements of an accessor as floats, `width` to an element. Integer components are scaled to 0..1
/// when the accessor is normalized (colours, weights), else taken as they are (joints, indices).
std::vector<float> ReadAccessor(const tinygltf::Model& model, int index, int& width) {
    if (index < 0 || index >= int(model.accessors.size())) Fail(fmt::format("accessor {} is missing", index));
    const tinygltf::Accessor& accessor = model.accessors[size_t(index)];
    if (accessor.sparse.isSparse) Fail(fmt::format("accessor {} is sparse, which models may not use", index));
    // `width` is set before the zero-filled return below, because callers check it for accessors
    // without a view too.
    width = tinygltf::GetNumComponentsInType(uint32_t(accessor.type));
    const int componentSize = tinygltf::GetComponentSizeInBytes(uint32_t(accessor.componentType));
    // tinygltf answers -1 for a type it does not know. The test comes before either number is cast
    // to an unsigned size, where -1 would turn into a huge one.
    if (width <= 0 || componentSize <= 0) Fail(fmt::format("accessor {} has an unknown type", index));
    if (accessor.bufferView < 0) {
        // All zero, as glTF says; a damaged count must not ask for all memory.
        if (accessor.count > (size_t(1) << 24)) Fail(fmt::format("accessor {} is too large", index));
        return std::vector<float>(accessor.count * size_t(width));
    }
    if (accessor.bufferView >= int(model.bufferViews.size())) Fail(fmt::format("accessor {} has no view", index));
    const tinygltf::BufferView& view = model.bufferViews[size_t(accessor.bufferView)];
    if (view.buffer < 0 || view.buffer >= int(model.buffers.size()))
        Fail(fmt::format("view of {} has no buffer", index));
    const std::vector<unsigned char>& data = model.buffers[size_t(view.buffer)].data;
    const size_t elementSize = size_t(componentSize) * size_t(width);
    // A stride of 0 means tightly packed, so the step is the element's own size. Interleaved
    // attributes give a larger step.
    const size_t stride = view.byteStride ? view.byteStride : elementSize;
    const size_t start = view.byteOffset + accessor.byteOffset;
    // An element takes at least one byte, so a count above the buffer's size cannot fit. Testing
    // this first turns a damaged count away before it is multiplied and before memory is asked
    // for.
    if (accessor.count > data.size()) Fail(fmt::format("accessor {} runs past the end of its buffer", index));
    if (accessor.count > 0) {
        // The last element needs its own bytes but no padding after them. Three 12-byte elements
        // at a stride of 16 end at start + 2 * 16 + 12 = start + 44, not start + 48. A count of 0
        // would wrap in the subtraction, hence the test around this.
        const size_t end = start + (accessor.count - 1) * stride + elementSize;
        // Both limits are needed: the view's length is a number from the file and may itself reach
        // past the data that was loaded.
        if (end > view.byteOffset + view.byteLength || end > data.size()) {
            Fail(fmt::format("accessor {} runs past the end of its buffer", index));
        }
    }
    std::vector<float> values(accessor.count * size_t(width));
    const bool normalized = accessor.normalized;
    for (size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* element = data.data() + start + i * stride;
        for (int c = 0; c < width; ++c) {
            const unsigned char* p = element + size_t(c) * size_t(componentSize);
            float value = 0;
            switch (accessor.componentType) {
                // Values wider than a byte are copied out with `memcpy`, since offsets and strides
                // from the file need not leave them aligned.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&value, p, 4); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: value = normalized ? *p / 255.0f : *p; break;
                case TINYGLTF_COMPONENT_TYPE_BYTE: {
                    const auto v = static_cast<int8_t>(*p);
                    // Signed values have one more step below zero than above: -128 / 127 is about
                    // -1.008, and the clamp brings it back to -1.
                    value = normalized ? std::max(v / 127.0f, -1.0f) : v;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t v;
                    std::memcpy(&v, p, 2);
                    value = normalized ? v / 65535.0f : v;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    int16_t v;
                    std::memcpy(&v, p, 2);
                    value = normalized ? std::max(v / 32767.0f, -1.0f) : v;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t v;
                    std::memcpy(&v, p, 4);
                    value = float(v);
                    break;
                }
                // tinygltf also knows the sizes of signed 32-bit integers and doubles, so those
                // pass the size check above and are refused here.
                default: Fail(fmt::format("accessor {} has an unknown component type", index));
            }
            values[i * size_t(width) + size_t(c)] = value;
        }
    }
    return values;
}

// Reads through `ReadAccessor` even where the values are read again below, because that call makes
// the range checks the raw reads rely on. The accessor is looked up with `at`, so a bad index
// throws before its type is examined.
std::vector<uint32_t> ReadIndices(const tinygltf::Model& model, int index) {
    const tinygltf::Accessor& accessor = model.accessors.at(size_t(index));
    // Refused up front, as the cast at the end would cut a float index such as 1.5 down to 1.
    if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) Fail("indices must be integers");
    int width = 0;
    const std::vector<float> values = ReadAccessor(model, index, width);
    if (width != 1) Fail("indices must be scalars");
    std::vector<uint32_t> indices;
    indices.reserve(values.size());
    // A float holds whole numbers exactly up to 16777216 (2^24), and 16777217 would come back as
    // 16777216. Indices of 8 or 16 bits stay far below that, and an accessor without a view is all
    // zero, so neither needs a second reading.
    if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT && accessor.bufferView >= 0) {
        // Read again exactly: floats lose large indices.
        const tinygltf::BufferView& view = model.bufferViews[size_t(accessor.bufferView)];
        const auto& data = model.buffers[size_t(view.buffer)].data;
        const size_t stride = view.byteStride ? view.byteStride : 4;
        for (size_t i = 0; i < accessor.count; ++i) {
            uint32_t v;
            std::memcpy(&v, data.data() + view.byteOffset + accessor.byteOffset + i * stride, 4);
            indices.push_back(v);
        }
        return indices;
    }
    for (const float value : values) indices.push_back(uint32_t(value));
    return indices;
}

/// Elements of an accessor as vectors of `N` floats; missing components are 0, or 1 for a fourth.
template <int N>
std::vector<glm::vec<N, float>> Read(const tinygltf::Model& model, int index, const char* what) {
    // The file's width and `N` may differ. A colour (0.2, 0.4, 0.6) read with `N` = 4 becomes
    // (0.2, 0.4, 0.6, 1), and a four-component value read with `N` = 3 loses its last.
    int width = 0;
    const std::vector<float> values = ReadAccessor(model, index, width);
    if (width > 4 || width < 1) Fail(fmt::format("{} must be vectors", what));
    std::vector<glm::vec<N, float>> result(values.size() / size_t(width), glm::vec<N, float>(0));
    for (size_t i = 0; i < result.size(); ++i) {
        for (int c = 0; c < N; ++c) {
            result[i][c] = c < width ? values[i * size_t(width) + size_t(c)] : (c == 3 ? 1.0f : 0.0f);
        }
    }
    return result;
}

// Parts are looked up by name, so duplicates get a number: three parts called "Leg" become "Leg",
// "Leg_2" and "Leg_3". A number that is itself taken is passed over. `taken` belongs to one kind
// of part, so a mesh and a material may share a name.
std::string Unique(std::string name, const std::string& fallback, std::set<std::string>& taken) {
    if (name.empty()) name = fallback;
    std::string candidate = name;
    for (int n = 2; taken.contains(candidate); ++n) candidate = fmt::format("{}_{}", name, n);
    taken.insert(candidate);
    return candidate;
}

/// Turns strings that start with '#' (this model's own assets) into full asset paths.
void ResolveOwnAssets(Json& json, const std::string& path) {
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        // With the path "models/rock", "#Bark" becomes "models/rock#Bark". The joined string is
        // complete before it replaces the one that `text` refers to.
        if (text.starts_with('#')) json = path + text;
    } else if (json.is_structured()) {
        // Lists and objects are walked to their full depth and changed in place; an object's keys
        // stay as they are.
        for (auto& item : json) ResolveOwnAssets(item, path);
    }
}

// Builds one `ModelAsset` from one parsed file. It is meant for a single `Run`: the tables fill up
// as the stages go by and nothing resets them.
class Importer {
public:
    Importer(const tinygltf::Model& gltf, std::string path) : gltf(gltf), path(std::move(path)) {}

    std::shared_ptr<ModelAsset> Run() {
        asset = std::make_shared<ModelAsset>();
        asset->path = path;
        if (gltf.scenes.empty()) Fail("the model has no scene");
        // A file may leave out its default scene, which tinygltf gives as -1; the first scene is
        // used then.
        const tinygltf::Scene& scene = gltf.scenes[size_t(std::max(gltf.defaultScene, 0))];
        // The template is a single object and node paths start below it, so a second root would
        // have no place in either.
        if (scene.nodes.size() != 1) Fail("a model's scene must have exactly one root node");
        // Parents come first because both the clips and the bone lists need `NodePath`. The
        // template comes last, since it writes down the names of finished meshes and materials.
        FindParents();
        ReadMaterials();
        ReadMeshes();
        ReadSkins();
        ReadClips();
        asset->templateNode = NodeTemplate(scene.nodes[0]);
        // Copied after the meshes are read, because `DefaultMaterial` may have added a name by
        // then. `FindMaterial` pairs this list with `materials` by index.
        asset->materialNames = materialNames;
        if (!asset->clips.empty()) {
            // The root holds every clip; extras on the root may still add to it or change it.
            Json clips = Json::array();
            for (const auto& clip : asset->clips) clips.push_back(path + "#" + clip->GetName());
            Json& components = asset->templateNode["components"];
            Json animation{{"clips", std::move(clips)}};
            // The update is shallow: a field the root's extras give replaces the imported one
            // whole. Extras with their own "clips" therefore swap out the full list, while extras
            // with other fields keep it.
            if (components.contains("Animation")) animation.update(components["Animation"]);
            components["Animation"] = std::move(animation);
        }
        return asset;
    }

private:
    void FindParents() {
        // -1 marks a node without a parent, which `NodePath` uses to notice that it has climbed
        // past the top.
        parents.assign(gltf.nodes.size(), -1);
        for (size_t i = 0; i < gltf.nodes.size(); ++i) {
            for (const int child : gltf.nodes[i].children) {
                // A node listed as a child twice is refused, so a node has at most one parent and
                // the climb in `NodePath` has one way to go.
                if (child < 0 || child >= int(gltf.nodes.size()) || parents[size_t(child)] != -1) {
                    Fail(fmt::format("node {} has a bad child", i));
                }
                parents[size_t(child)] = int(i);
            }
        }
        root = gltf.scenes[size_t(std::max(gltf.defaultScene, 0))].nodes[0];
        if (root < 0 || root >= int(gltf.nodes.size())) Fail("the root node is missing");
    }

    /// The path of names from the root to a node: "" for the root, "Hips/Spine" below it.
    std::string NodePath(int node) const {
        std::string result;
        // Climbs from the node and puts names in front. For "Spine" below "Hips" below the root,
        // the result grows from "Spine" to "/Spine" to "Hips/Spine". The root's own name is left
        // out.
        for (int n = node; n != root; n = parents[size_t(n)]) {
            if (n < 0) Fail(fmt::format("node \"{}\" is not below the root", gltf.nodes[size_t(node)].name));
            if (!result.empty()) result.insert(0, 1, '/');
            result.insert(0, gltf.nodes[size_t(n)].name);
        }
        return result;
    }

    // Gives null for a missing texture, a missing image or a picture that will not decode. The
    // caller then leaves the material's texture unset rather than failing the import.
    std::shared_ptr<TextureBase> ReadTexture(int textureIndex) {
        if (textureIndex < 0 || textureIndex >= int(gltf.textures.size())) return nullptr;
        const int source = gltf.textures[size_t(textureIndex)].source;
        if (source < 0 || source >= int(gltf.images.size())) return nullptr;
        // Keyed by image and not by texture, so two glTF textures over one picture share one
        // `Texture`. A null result is remembered as well, so a picture that failed is not tried
        // again for the next material.
        if (const auto it = images.find(source); it != images.end()) return it->second;
        const tinygltf::Image& image = gltf.images[size_t(source)];
        std::shared_ptr<Texture> texture;
        if (!image.image.empty()) {
            // Pictures inside the file were left undecoded by the loader.
            if (auto decoded = Image::Decode(image.image, path + ".glb")) texture = std::make_shared<Texture>(*decoded);
        } else if (!image.uri.empty()) {
            const std::filesystem::path folder = std::filesystem::path(path).parent_path();
            // Asset paths carry no extension and are relative to the model's folder: "bark.png"
            // beside "models/rock" becomes "models/bark".
            const std::string file = (folder / std::filesystem::path(image.uri).replace_extension()).generic_string();
            texture = Resources::Load<Texture>(file);
        }
        images[source] = texture;
        return texture;
    }

    void ReadMaterials() {
        std::set<std::string> taken;
        for (size_t i = 0; i < gltf.materials.size(); ++i) {
            const tinygltf::Material& source = gltf.materials[i];
            const std::string name = Unique(source.name, fmt::format("material{}", i), taken);
            // Both branches below add one entry to `asset->materials`, which keeps this list, that
            // one and the glTF material indices in step. A branch that skipped its entry would
            // shift the materials after it.
            materialNames.push_back(name);
            Json extras = source.extras.Type() == tinygltf::NULL_TYPE ? Json() : ToJson(source.extras);
            if (!extras.is_null() && !extras.is_object())
                Fail(fmt::format("material \"{}\": extras must be an object", name));
            // "use" puts an existing material in this slot. It is the shared object itself and not
            // a copy, so the glTF factors, the texture and the other extras are not applied to it.
            // Its own name stays too, and the glTF name lives in `materialNames` alone.
            if (extras.is_object() && extras.contains("use")) {
                if (!extras["use"].is_string()) Fail(fmt::format("material \"{}\": \"use\" must be a path", name));
                const std::string use = extras["use"].get<std::string>();
                auto shared = std::static_pointer_cast<Material>(Resources::LoadOrThrow(typeid(Material), use));
                asset->materials.push_back(std::move(shared));
                continue;
            }
            // "MASK" and "OPAQUE" both take the "Diffuse" shader; just "BLEND" draws as
            // transparent.
            const bool blended = source.alphaMode == "BLEND";
            auto material = std::make_shared<Material>();
            material->name = name;
            const std::string shader = blended ? "Transparent" : "Diffuse";
            material->SetShader(Shader::Find(shader));
            const auto& factor = source.pbrMetallicRoughness.baseColorFactor;
            // tinygltf gives the factor as a list of doubles; one without exactly four entries is
            // ignored and the shader's own colour stands.
            if (factor.size() == 4) {
                material->SetColor("_Color",
                                   Color{float(factor[0]), float(factor[1]), float(factor[2]), float(factor[3])});
            }
            if (auto texture = ReadTexture(source.pbrMetallicRoughness.baseColorTexture.index)) {
                material->SetTexture("_MainTex", std::move(texture));
            }
            // Applied last, so a key in the extras overrides the shader, colour or texture set
            // above.
            if (extras.is_object()) {
                ResolveOwnAssets(extras, path);
                try {
                    ApplyMaterialKeys(*material, extras);
                } catch (const std::exception& error) {
                    Fail(fmt::format("material \"{}\": {}", name, error.what()));
                }
            }
            asset->materials.push_back(std::move(material));
        }
    }

    /// Materials for primitives that name none: one plain material, made when first needed.
    int DefaultMaterial() {
        // Added at the end, after the file's own materials, so the indices already in use stay
        // right. The result is kept, and later primitives without a material get the same one.
        if (defaultMaterial < 0) {
            // The existing names are taken into account: a file with its own "Default" material
            // makes this one "Default_2".
            std::set<std::string> taken(materialNames.begin(), materialNames.end());
            auto material = std::make_shared<Material>(Shader::Find("Diffuse"));
            material->name = Unique("Default", "Default", taken);
            materialNames.push_back(material->name);
            asset->materials.push_back(std::move(material));
            defaultMaterial = int(asset->materials.size()) - 1;
        }
        return defaultMaterial;
    }

    void ReadMeshes() {
        std::set<std::string> taken;
        // One mesh is added for each glTF mesh, in order, so a node's mesh index works directly on
        // `asset->meshes` and `meshMaterials`.
        for (size_t i = 0; i < gltf.meshes.size(); ++i) {
            const tinygltf::Mesh& source = gltf.meshes[i];
            const std::string name = Unique(source.name, fmt::format("mesh{}", i), taken);
            try {
                asset->meshes.push_back(ReadMesh(source, name));
            } catch (const std::exception& error) {
                Fail(fmt::format("mesh \"{}\": {}", name, error.what()));
            }
        }
    }

    // Joins a glTF mesh's primitives into one `Mesh`: their vertices go one after another into
    // common lists, and each primitive becomes a submesh with indices moved to match. The
    // attribute lists must stay equally long, so an attribute that a primitive lacks is filled
    // with a stand-by value.
    std::shared_ptr<Mesh> ReadMesh(const tinygltf::Mesh& source, const std::string& name) {
        std::vector<Vec3> positions, normals;
        std::vector<Vec2> uv0, uv1;
        std::vector<Color32> colors;
        std::vector<glm::u8vec4> joints;
        std::vector<Vec4> weights;
        std::vector<std::vector<uint32_t>> submeshes;
        std::vector<int> materials;
        // Primitives that share their attributes share their vertices.
        std::map<std::map<std::string, int>, uint32_t> shared;
        // `anyNormals` begins true and one primitive without normals clears it, while the others
        // begin false and one primitive with the attribute sets them. They decide at the end which
        // lists reach the mesh.
        bool anyNormals = true, anyUv0 = false, anyUv1 = false, anyColors = false, anySkin = false;
        for (const tinygltf::Primitive& primitive : source.primitives) {
            // tinygltf leaves the mode at -1 when it was not set, and glTF's default is triangles.
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
                Fail("only triangles can be drawn");
            }
            const auto attribute = [&](const char* key) {
                const auto it = primitive.attributes.find(key);
                return it == primitive.attributes.end() ? -1 : it->second;
            };
            if (attribute("POSITION") < 0) Fail("a primitive has no positions");
            // The key is the full set of attribute names with their accessors. Two primitives that
            // differ in one attribute get separate vertices, even over the same positions.
            const std::map<std::string, int> key(primitive.attributes.begin(), primitive.attributes.end());
            uint32_t base;
            if (const auto found = shared.find(key); found != shared.end()) {
                base = found->second;
            } else {
                // Where this primitive's vertices start in the common lists. It must be taken
                // before the positions are added below.
                base = uint32_t(positions.size());
                shared[key] = base;
                const auto p = Read<3>(gltf, attribute("POSITION"), "positions");
                const size_t count = p.size();
                for (const Vec3 v : p) positions.push_back(MirrorX(v));
                // An attribute longer or shorter than the positions would shift the values of the
                // primitives after it, so the count is checked before the list grows.
                const auto fill = [count](auto& list, const auto& values) {
                    if (values.size() != count) Fail("an attribute's count differs from the positions'");
                    list.insert(list.end(), values.begin(), values.end());
                };
                if (attribute("NORMAL") >= 0) {
                    auto n = Read<3>(gltf, attribute("NORMAL"), "normals");
                    for (Vec3& v : n) v = MirrorX(v);
                    fill(normals, n);
                } else {
                    anyNormals = false;
                    // These normals just keep the list as long as the positions; with `anyNormals`
                    // false the mesh computes its own instead.
                    normals.resize(positions.size(), Vec3(0, 1, 0));
                }
                const auto readUv = [&](const char* which, std::vector<Vec2>& list, bool& any) {
                    std::vector<Vec2> values(count, Vec2(0));
                    if (attribute(which) >= 0) {
                        values = Read<2>(gltf, attribute(which), "texture coordinates");
                        // glTF's coordinates start at the top of the picture, the game's at the bottom.
                        for (Vec2& uv : values) uv.y = 1 - uv.y;
                        // Set by one primitive that has the coordinates; the others then carry (0,
                        // 0), which skips the flip above.
                        any = true;
                    }
                    fill(list, values);
                };
                readUv("TEXCOORD_0", uv0, anyUv0);
                readUv("TEXCOORD_1", uv1, anyUv1);
                // White is the neutral colour where vertex colours multiply, so primitives without
                // colours can stand beside ones that have them.
                std::vector<Color32> vertexColors(count, Color32(255, 255, 255, 255));
                if (attribute("COLOR_0") >= 0) {
                    const auto c = Read<4>(gltf, attribute("COLOR_0"), "colours");
                    // A colour list shorter than the positions leaves the remaining vertices
                    // white, and a longer one is cut.
                    for (size_t v = 0; v < c.size() && v < count; ++v) {
                        vertexColors[v] = ToColor32(Color{c[v].x, c[v].y, c[v].z, c[v].w});
                    }
                    anyColors = true;
                }
                fill(colors, vertexColors);
                std::vector<glm::u8vec4> vertexJoints(count, glm::u8vec4(0));
                // Vertices without a skin follow joint 0 with full weight, so they still have a
                // valid matrix when another primitive of the mesh is skinned.
                std::vector<Vec4> vertexWeights(count, Vec4(1, 0, 0, 0));
                // Joints and weights mean something only together; with one of them missing the
                // primitive counts as unskinned.
                if (attribute("JOINTS_0") >= 0 && attribute("WEIGHTS_0") >= 0) {
                    const auto j = Read<4>(gltf, attribute("JOINTS_0"), "joints");
                    const auto w = Read<4>(gltf, attribute("WEIGHTS_0"), "weights");
                    if (j.size() != count || w.size() != count) Fail("joints or weights differ in count");
                    for (size_t v = 0; v < count; ++v) {
                        for (int c = 0; c < 4; ++c) {
                            // A joint is stored in one byte. The check comes before the cast,
                            // which would turn joint 256 into 0 and bend the vertex by the wrong
                            // bone.
                            if (j[v][c] < 0 || j[v][c] > 255) Fail("a vertex names a joint past 255");
                            vertexJoints[v][c] = uint8_t(j[v][c]);
                        }
                        // Weights are scaled to add up to 1: (2, 1, 1, 0) has a total of 4 and
                        // becomes (0.5, 0.25, 0.25, 0). A total of 0 cannot be divided by, so such
                        // a vertex goes wholly to its first joint.
                        const float total = w[v].x + w[v].y + w[v].z + w[v].w;
                        vertexWeights[v] = total > 0 ? w[v] / total : Vec4(1, 0, 0, 0);
                    }
                    anySkin = true;
                }
                fill(joints, vertexJoints);
                fill(weights, vertexWeights);
            }
            const uint32_t count = uint32_t(positions.size()) - base;
            std::vector<uint32_t> local;
            if (primitive.indices >= 0) {
                local = ReadIndices(gltf, primitive.indices);
            } else {
                // Without indices the vertices are taken in order, three to a triangle.
                for (uint32_t v = 0; v < count; ++v) local.push_back(v);
            }
            // Checked so that the loop below, which stops when fewer than three indices remain,
            // drops none of them.
            if (local.size() % 3 != 0) Fail("a primitive's indices are not whole triangles");
            std::vector<uint32_t> indices;
            indices.reserve(local.size());
            for (size_t t = 0; t + 2 < local.size(); t += 3) {
                // The mirrored positions need the opposite winding. The triangle 0, 1, 2 of a
                // primitive whose vertices start at 100 becomes 100, 102, 101.
                for (const size_t corner : {t, t + 2, t + 1}) {
                    if (local[corner] >= count) Fail("an index points past the vertices");
                    indices.push_back(base + local[corner]);
                }
            }
            submeshes.push_back(std::move(indices));
            // Pushed once per submesh, so submesh `i` and material `i` belong together. An index
            // outside the material list falls back to the plain material too.
            materials.push_back(primitive.material >= 0 && primitive.material < int(asset->materials.size())
                                    ? primitive.material
                                    : DefaultMaterial());
        }
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name;
        // Attributes that no primitive had are left unset, so the mesh is not given lists of pure
        // filler.
        mesh->SetPositions(std::move(positions));
        if (anyUv0) mesh->SetUv0(std::move(uv0));
        if (anyUv1) mesh->SetUv1(std::move(uv1));
        if (anyColors) mesh->SetColors(std::move(colors));
        if (anySkin) mesh->SetSkin(std::move(joints), std::move(weights));
        // The count is set first, so the submeshes exist when `SetIndices` fills them.
        mesh->SetSubmeshCount(int(submeshes.size()));
        for (size_t s = 0; s < submeshes.size(); ++s) mesh->SetIndices(int(s), std::move(submeshes[s]));
        // Done after positions and indices are in place, since computing normals takes both. One
        // primitive without normals makes the whole mesh compute them, including for primitives
        // that had their own.
        if (anyNormals) {
            mesh->SetNormals(std::move(normals));
        } else {
            mesh->RecalculateNormals();
        }
        meshMaterials.push_back(std::move(materials));
        return mesh;
    }

    // glTF ties a skin to a node, while here the bind poses live in the mesh. The nodes are
    // searched for ones that name both, and the skin's matrices are written into the mesh.
    void ReadSkins() {
        for (size_t node = 0; node < gltf.nodes.size(); ++node) {
            const int skinIndex = gltf.nodes[node].skin;
            const int meshIndex = gltf.nodes[node].mesh;
            if (skinIndex < 0 || meshIndex < 0) continue;
            if (skinIndex >= int(gltf.skins.size()) || meshIndex >= int(gltf.meshes.size())) {
                Fail(fmt::format("node \"{}\" names a missing skin or mesh", gltf.nodes[node].name));
            }
            const tinygltf::Skin& skin = gltf.skins[size_t(skinIndex)];
            Mesh& mesh = *asset->meshes[size_t(meshIndex)];
            // The first node that pairs this mesh with a skin sets its bind poses; later nodes
            // with the same mesh leave them alone.
            if (!mesh.BindPoses().empty()) continue;
            // Identity is what glTF prescribes for a skin that gives no inverse bind matrices.
            std::vector<Mat4> bindPoses(skin.joints.size(), Mat4(1));
            if (skin.inverseBindMatrices >= 0) {
                int width = 0;
                const std::vector<float> values = ReadAccessor(gltf, skin.inverseBindMatrices, width);
                // More matrices than joints are accepted and the extra ones are ignored. Fewer
                // would make the copy below read past the end.
                if (width != 16 || values.size() / 16 < skin.joints.size()) {
                    Fail(fmt::format("skin \"{}\" has too few bind matrices", skin.name));
                }
                for (size_t j = 0; j < skin.joints.size(); ++j) {
                    Mat4 matrix;
                    // glTF and glm both store matrices column by column, so the sixteen floats are
                    // copied straight across before they are mirrored.
                    std::memcpy(&matrix[0][0], values.data() + j * 16, sizeof(Mat4));
                    bindPoses[j] = MirrorX(matrix);
                }
            }
            if (mesh.IsSkinned()) {
                for (const glm::u8vec4 joint : mesh.Joints()) {
                    // Compares the largest of the four joints, whatever its weight. With 20 joints
                    // the highest index allowed is 19; a greater one would look up a matrix that
                    // does not exist.
                    if (std::max({joint.x, joint.y, joint.z, joint.w}) >= skin.joints.size()) {
                        Fail(fmt::format("mesh \"{}\" names a joint that its skin lacks", mesh.name));
                    }
                }
            }
            mesh.SetBindPoses(std::move(bindPoses));
        }
    }

    void ReadClips() {
        std::set<std::string> taken;
        for (size_t i = 0; i < gltf.animations.size(); ++i) {
            const tinygltf::Animation& source = gltf.animations[i];
            auto clip = std::make_shared<AnimationClip>(Unique(source.name, fmt::format("clip{}", i), taken));
            // Without "wrap" the clip keeps the mode it was made with. A value that is not a
            // string takes the same error as an unknown name.
            if (source.extras.IsObject() && source.extras.Has("wrap")) {
                const tinygltf::Value& wrap = source.extras.Get("wrap");
                const auto mode = wrap.IsString() ? ParseWrapMode(wrap.Get<std::string>()) : std::nullopt;
                if (!mode)
                    Fail(fmt::format("clip \"{}\": \"wrap\" is Once, Loop, PingPong or ClampForever", clip->GetName()));
                clip->SetWrapMode(*mode);
            }
            for (const tinygltf::AnimationChannel& channel : source.channels) {
                try {
                    ReadChannel(source, channel, *clip);
                } catch (const std::exception& error) {
                    // `ReadChannel` does not know which clip it fills, so the clip's name is added
                    // to the error here.
                    Fail(fmt::format("clip \"{}\": {}", clip->GetName(), error.what()));
                }
            }
            asset->clips.push_back(std::move(clip));
        }
    }

    /// One channel of a glTF animation as a track of the clip, mirrored into game space.
    void ReadChannel(const tinygltf::Animation& source, const tinygltf::AnimationChannel& channel,
                     AnimationClip& clip) {
        if (channel.sampler < 0 || channel.sampler >= int(source.samplers.size())) Fail("a channel has no sampler");
        // glTF lets a channel leave out its target node, given here as -1. Such a channel is
        // passed over and the rest of the clip still loads.
        if (channel.target_node < 0 || channel.target_node >= int(gltf.nodes.size())) return;
        const bool isRotation = channel.target_path == "rotation";
        if (!isRotation && channel.target_path != "translation" && channel.target_path != "scale") {
            return;  // Morph weights: the game has no morph targets.
        }
        const tinygltf::AnimationSampler& sampler = source.samplers[size_t(channel.sampler)];
        int width = 0;
        const std::vector<float> times = ReadAccessor(gltf, sampler.input, width);
        if (width != 1) Fail("key times are not scalars");
        for (size_t k = 1; k < times.size(); ++k) {
            // Written as "not greater" so that equal times fail, and so does a NaN, for which each
            // comparison is false.
            if (!(times[k] > times[k - 1])) Fail("key times do not rise");
        }
        std::vector<Vec4> values = Read<4>(gltf, sampler.output, "key values");
        const bool cubic = sampler.interpolation == "CUBICSPLINE";
        // A cubic key brings three values and the other kinds one: 5 cubic keys need 15 values, 5
        // linear ones need 5.
        if (values.size() != times.size() * (cubic ? 3 : 1)) Fail("keys and values differ in number");
        // Tangents go through this along with the values, since slopes change sign in the same
        // places. Scale stays as it is, because stretching along an axis looks the same from both
        // sides of the mirror.
        const auto mirror = [&](Vec4 v) {
            if (isRotation) return MirrorRotation(v);
            return channel.target_path == "translation" ? Vec4(-v.x, v.y, v.z, 0) : Vec4(v.x, v.y, v.z, 0);
        };
        for (Vec4& value : values) value = mirror(value);
        const Interpolation interpolation = cubic                             ? Interpolation::Cubic
                                            : sampler.interpolation == "STEP" ? Interpolation::Step
                                                                              : Interpolation::Linear;
        // Throws when the target is not below the root, so a clip that moves a node outside the
        // template fails the import.
        const std::string path = NodePath(channel.target_node);
        // Cubic keys come as in-tangent, value, out-tangent; tangents are slopes a second, as the tracks keep them.
        const auto key = [&](size_t k, int part) { return values[cubic ? k * 3 + size_t(part) : k]; };
        // For cubic keys `key(2, 1)` is `values[7]`, the value of the third key. For the other
        // kinds the part is ignored and `key(2, 0)` is `values[2]`.
        if (isRotation) {
            // glTF keeps w last, while glm's constructor takes it first.
            const auto quat = [](Vec4 v) { return Quat(v.w, v.x, v.y, v.z); };
            KeyTrack<Quat> track{.interpolation = interpolation};
            for (size_t k = 0; k < times.size(); ++k) {
                if (cubic) {
                    // `Add` takes the value before its tangents, unlike the file's order, hence
                    // parts 1, 0, 2.
                    track.Add(times[k], quat(key(k, 1)), quat(key(k, 0)), quat(key(k, 2)));
                } else {
                    // Linear and step keys are brought back to unit length, which keys stored as
                    // small integers miss slightly. Cubic values are kept as they are, since
                    // scaling one alone would part it from its tangents.
                    track.Add(times[k], glm::normalize(quat(key(k, 0))));
                }
            }
            clip.SetRotationCurve(path, std::move(track));
            return;
        }
        KeyTrack<Vec3> track{.interpolation = interpolation};
        for (size_t k = 0; k < times.size(); ++k) {
            if (cubic) {
                track.Add(times[k], Vec3(key(k, 1)), Vec3(key(k, 0)), Vec3(key(k, 2)));
            } else {
                track.Add(times[k], Vec3(key(k, 0)));
            }
        }
        if (channel.target_path == "translation") {
            clip.SetPositionCurve(path, std::move(track));
        } else {
            clip.SetScaleCurve(path, std::move(track));
        }
    }

    // Carries glTF extras over to the engine's JSON, going down into lists and objects. Kinds
    // without a match here, such as binary data, become null.
    static Json ToJson(const tinygltf::Value& value) {
        switch (value.Type()) {
            case tinygltf::BOOL_TYPE: return value.Get<bool>();
            case tinygltf::INT_TYPE: return value.Get<int>();
            case tinygltf::REAL_TYPE: return value.Get<double>();
            case tinygltf::STRING_TYPE: return value.Get<std::string>();
            case tinygltf::ARRAY_TYPE: {
                Json array = Json::array();
                for (size_t i = 0; i < value.ArrayLen(); ++i) array.push_back(ToJson(value.Get(int(i))));
                return array;
            }
            case tinygltf::OBJECT_TYPE: {
                Json object = Json::object();
                for (const std::string& key : value.Keys()) object[key] = ToJson(value.Get(key));
                return object;
            }
            default: return nullptr;
        }
    }

    // Writes a node and everything below it as template JSON. What the file gives is written first
    // and the node's extras are laid over it, so extras can add or change components.
    Json NodeTemplate(int index) {
        const tinygltf::Node& node = gltf.nodes[size_t(index)];
        Json json{{"name", node.name.empty() ? fmt::format("node{}", index) : node.name}};
        Vec3 position(0), scale(1);
        Vec4 rotation(0, 0, 0, 1);
        if (node.matrix.size() == 16) {
            Mat4 matrix;
            // glTF lists a matrix by columns, so element 12 goes to `matrix[3][0]`, the x of the
            // translation.
            for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = float(node.matrix[size_t(i)]);
            Quat q;
            Vec3 skew;
            Vec4 perspective;
            // A template holds position, rotation and scale, so skew and perspective are worked
            // out here but not used.
            glm::decompose(matrix, scale, q, position, skew, perspective);
            rotation = {q.x, q.y, q.z, q.w};
        } else {
            if (node.translation.size() == 3)
                position = {node.translation[0], node.translation[1], node.translation[2]};
            if (node.rotation.size() == 4) {
                rotation = {node.rotation[0], node.rotation[1], node.rotation[2], node.rotation[3]};
            }
            if (node.scale.size() == 3) scale = {node.scale[0], node.scale[1], node.scale[2]};
        }
        // Mirrored after both branches, so a node given as a matrix and one given in parts are
        // treated alike. Scale needs no change.
        position = MirrorX(position);
        rotation = MirrorRotation(rotation);
        // Values equal to the defaults are left out, so a node at rest writes no transform keys.
        if (position != Vec3(0)) json["position"] = {position.x, position.y, position.z};
        if (rotation != Vec4(0, 0, 0, 1)) json["rotation"] = {rotation.x, rotation.y, rotation.z, rotation.w};
        if (scale != Vec3(1)) json["scale"] = {scale.x, scale.y, scale.z};

        Json components = Json::object();
        if (node.mesh >= 0) {
            if (node.mesh >= int(asset->meshes.size()))
                Fail(fmt::format("node \"{}\" names a missing mesh", node.name));
            Json renderer{{"mesh", path + "#" + asset->meshes[size_t(node.mesh)]->name}};
            Json materials = Json::array();
            // One path per submesh, in submesh order. Materials shared by several submeshes are
            // listed again each time.
            for (const int material : meshMaterials[size_t(node.mesh)]) {
                materials.push_back(path + "#" + materialNames[size_t(material)]);
            }
            renderer["materials"] = std::move(materials);
            if (node.skin >= 0) {
                Json bones = Json::array();
                // The order must be the skin's own: vertex joint 3 means the fourth entry here and
                // the fourth bind pose of the mesh.
                for (const int joint : gltf.skins.at(size_t(node.skin)).joints) {
                    // The leading slash is put before a path from the root, as in "/Hips/Spine";
                    // the root itself becomes "/".
                    bones.push_back("/" + NodePath(joint));
                }
                renderer["bones"] = std::move(bones);
                components["SkinnedMeshRenderer"] = std::move(renderer);
            } else {
                components["MeshRenderer"] = std::move(renderer);
            }
        }
        Json children = Json::array();
        // Child indices were range-checked in `FindParents`, so they can be used directly.
        for (const int child : node.children) children.push_back(NodeTemplate(child));

        if (!node.extras_json_string.empty() || node.extras.Type() != tinygltf::NULL_TYPE) {
            // A component written as {} (one with no fields to set) survives only in the extras' own text.
            Json extras = node.extras_json_string.empty() ? ToJson(node.extras) : Json::parse(node.extras_json_string);
            if (!extras.is_object()) Fail(fmt::format("node \"{}\": extras must be an object", node.name));
            ResolveOwnAssets(extras, path);
            for (auto& [key, value] : extras.items()) {
                if (key == "components") {
                    if (!value.is_object()) Fail(fmt::format("node \"{}\": components must be an object", node.name));
                    for (auto& [type, fields] : value.items()) {
                        // A component set to null is treated like {}: it is added, with no fields
                        // set.
                        if (fields.is_null()) fields = Json::object();
                        // Fields are merged into a component the import already made. A
                        // "MeshRenderer" entry with one field changes that field and keeps the
                        // mesh and materials. A type not yet present is taken over as it stands.
                        if (components.contains(type) && fields.is_object()) {
                            components[type].update(fields);
                        } else {
                            components[type] = fields;
                        }
                    }
                } else if (key == "children") {
                    if (!value.is_array()) Fail(fmt::format("node \"{}\": children must be a list", node.name));
                    // Children from extras follow the file's own child nodes.
                    for (auto& child : value) children.push_back(child);
                } else if (key == "layer" || key == "active" || key == "include") {
                    json[key] = value;
                } else {
                    // Other keys are an error, so a misspelt one shows up at import instead of
                    // being dropped.
                    Fail(fmt::format("node \"{}\": \"{}\" is no template key a model may set", node.name, key));
                }
            }
        }
        if (!components.empty()) json["components"] = std::move(components);
        if (!children.empty()) json["children"] = std::move(children);
        return json;
    }

    // A reference, so the parsed model must outlive the importer.
    const tinygltf::Model& gltf;
    std::string path;
    std::shared_ptr<ModelAsset> asset;
    // Parent of each node by node index, with -1 for none.
    std::vector<int> parents;
    int root = 0;
    std::vector<std::string> materialNames;
    // By mesh, then by submesh: indices into `materialNames` and `asset->materials`.
    std::vector<std::vector<int>> meshMaterials;
    std::map<int, std::shared_ptr<Texture>> images;
    int defaultMaterial = -1;
};

/// Keeps pictures inside the file as bytes, decoded later by the engine's own image code.
bool KeepImageBytes(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                    int size, void*) {
    // The bytes are copied, still encoded; `ReadTexture` decodes them when a material asks for the
    // picture. The size of -1 says that it is not known yet.
    image->image.assign(bytes, bytes + size);
    image->width = image->height = -1;
    return true;
}

// Together with the next three functions this stands in for a file system where nothing exists. A
// picture named by URI keeps just its name, which `ReadTexture` turns into an asset path.
bool NoFile(const std::string&, void*) {
    return false;
}
std::string SamePath(const std::string& file, void*) {
    return file;
}
bool ReadNoFile(std::vector<unsigned char>*, std::string*, const std::string&, void*) {
    return false;
}
bool WriteNoFile(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// Takes what follows the first '#': "models/rock#Bark" gives "Bark". A path without '#', or with
// nothing after it, throws.
std::string PartName(const std::string& path) {
    const auto hash = path.find('#');
    if (hash == std::string::npos || hash + 1 == path.size()) Fail("name a part of a model as \"model#part\"");
    return path.substr(hash + 1);
}

// Loads the model that a part's path belongs to. A path without '#' is used whole, since `substr`
// then runs to the end.
std::shared_ptr<ModelAsset> ModelOf(const std::string& path) {
    return std::static_pointer_cast<ModelAsset>(
        Resources::LoadOrThrow(typeid(ModelAsset), std::string_view(path).substr(0, path.find('#'))));
}

Color ReadMaterialColor(const Json& json) {
    // The shape is tested before `ReadColor`, so the message tells the author of the file which
    // forms are accepted.
    if (!(json.is_string() || (json.is_array() && (json.size() == 3 || json.size() == 4)))) {
        Fail("a colour is \"#RRGGBB\" or a list of three or four numbers");
    }
    return ReadColor(json);
}

}  // namespace

std::shared_ptr<Mesh> ModelAsset::FindMesh(std::string_view name) const {
    for (const auto& mesh : meshes) {
        // Import made the names unique, so the first match is the one meant.
        if (mesh->name == name) return mesh;
    }
    return nullptr;
}

std::shared_ptr<Material> ModelAsset::FindMaterial(std::string_view name) const {
    // Compares the model's own list of names and not `Material::name`, because a material taken
    // over through "use" keeps the name it has elsewhere.
    for (size_t i = 0; i < materials.size() && i < materialNames.size(); ++i) {
        if (materialNames[i] == name) return materials[i];
    }
    return nullptr;
}

std::shared_ptr<AnimationClip> ModelAsset::FindClip(std::string_view name) const {
    for (const auto& clip : clips) {
        if (clip->GetName() == name) return clip;
    }
    return nullptr;
}

namespace {

/// A model file's contents as the glTF reader gives them: the part of an import that any thread can do.
struct ParsedModel {
    tinygltf::Model gltf;
};

std::shared_ptr<ParsedModel> ParseModel(std::span<const uint8_t> bytes) {
    tinygltf::TinyGLTF loader;
    // The glTF reader drops an empty object from extras, so a node's extras are read from their own text.
    loader.SetStoreOriginalJSONForExtrasAndExtensions(true);
    // Must be set before the load, or the reader would decode pictures by itself.
    loader.SetImageLoader(KeepImageBytes, nullptr);
    // Pictures beside the model load through the asset folder instead, so the parser reads no files.
    loader.SetFsCallbacks({NoFile, SamePath, ReadNoFile, WriteNoFile, nullptr});
    auto parsed = std::make_shared<ParsedModel>();
    std::string error, warning;
    if (!loader.LoadBinaryFromMemory(&parsed->gltf, &error, &warning, bytes.data(), unsigned(bytes.size()), "")) {
        while (!error.empty() && error.back() == '\n') error.pop_back();
        // `error` has lost its trailing line breaks by now, so the reason reads as one sentence in
        // the messages that wrap it.
        Fail("not a readable binary glTF file" + (error.empty() ? std::string() : ": " + error));
    }
    return parsed;
}

std::shared_ptr<ParsedModel> ReadModelFile(const std::filesystem::path& file) {
    const auto bytes = ReadFile(file);
    if (!bytes) Fail("the file cannot be read");
    // The file's bytes are needed just for this call; the parsed model holds its own copy of what
    // it read.
    return ParseModel(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
}

}  // namespace

std::shared_ptr<ModelAsset> ImportModel(std::span<const uint8_t> bytes, const std::string& path) {
    // The parsed model is a temporary that lives to the end of the full expression, long enough
    // for the reference inside `Importer`. Splitting this line means keeping the pointer in a
    // variable.
    return Importer(ParseModel(bytes)->gltf, path).Run();
}

void ApplyMaterialKeys(Material& material, const Json& keys) {
    if (!keys.is_object()) Fail("a material is a JSON object");
    // Runs `apply` on each property under `key`. An absent key changes nothing, and an error is
    // passed on with the key and property in front, as in `floats "_Gloss": expected a number`.
    const auto eachProperty = [&](const char* key, const auto& apply) {
        const auto it = keys.find(key);
        if (it == keys.end()) return;
        if (!it->is_object()) Fail(fmt::format("\"{}\" must be an object of properties", key));
        for (const auto& [property, value] : it->items()) {
            try {
                apply(property, value);
            } catch (const std::exception& error) {
                Fail(fmt::format("{} \"{}\": {}", key, property, error.what()));
            }
        }
    };
    // Key names are checked before anything is applied, so a misspelt key leaves the material as
    // it was. A bad value further down throws after earlier keys have taken effect.
    for (const auto& [key, value] : keys.items()) {
        // "use" is accepted but not acted on here: it picks the starting material, which callers
        // do beforehand.
        static const std::set<std::string> kKeys = {"shader", "use",     "queue",   "colors",
                                                    "floats", "vectors", "textures"};
        if (!kKeys.contains(key)) Fail(fmt::format("\"{}\" is no material key", key));
    }
    if (const auto it = keys.find("shader"); it != keys.end()) {
        if (!it->is_string()) Fail("\"shader\" must be a shader's name");
        auto shader = Shader::Find(it->get<std::string>());
        // An unknown name is an error here, so the material does not carry on with an empty
        // shader.
        if (!shader) Fail(fmt::format("there is no shader \"{}\"", it->get<std::string>()));
        material.SetShader(std::move(shader));
    }
    if (const auto it = keys.find("queue"); it != keys.end()) {
        if (!it->is_number_integer()) Fail("\"queue\" must be a whole number");
        material.SetRenderQueue(ReadNumber<int>(*it));
    }
    eachProperty("colors", [&](const std::string& property, const Json& value) {
        material.SetColor(property, ReadMaterialColor(value));
    });
    eachProperty("floats", [&](const std::string& property, const Json& value) {
        if (!value.is_number()) Fail("expected a number");
        material.SetFloat(property, ReadNumber<float>(value));
    });
    eachProperty("vectors", [&](const std::string& property, const Json& value) {
        if (!value.is_array() || value.size() != 4) Fail("expected four numbers");
        material.SetVector(property, ReadVec4(value));
    });
    eachProperty("textures", [&](const std::string& property, const Json& value) {
        // Null clears a texture, which lets a material made from another one drop a picture it
        // took over.
        if (value.is_null()) {
            material.SetTexture(property, nullptr);
            return;
        }
        if (!value.is_string()) Fail("expected a texture's path");
        // A missing picture is logged and the material still draws, with the shader's default.
        material.SetTexture(property, Resources::Load<Texture>(value.get<std::string>()));
    });
}

void AddRenderAssetLoaders() {
    ShaderLibrary::Instance().SetFolder(Resources::Root() / "shaders");
    // Each scene load: the pictures the scenes before read ahead and never drew let go of their pixels.
    static const bool letsGo = (Resources::AddNewRoundHandler(&Texture::LetGoOfUndrawnReadAhead), true);
    (void)letsGo;
    Resources::AddLoader<Texture>({".png"}, [](const std::filesystem::path& file, const std::string& path) {
        auto texture = Texture::Load(file);
        if (!texture) Fail("the picture cannot be read");
        // The asset path and not the file's name, so textures of the same name in different
        // folders can be told apart.
        texture->name = path;
        return texture;
    });
    // Reading and parsing a model's file touches nothing else, so it can be done ahead; making its meshes,
    // materials and template, which load pictures and shaders, is left to the loader.
    Resources::AddReader(typeid(ModelAsset), ".glb", [](const std::filesystem::path& file) -> std::shared_ptr<void> {
        // Returned as `shared_ptr<void>`; the loader below casts it back, so both must agree on
        // `ParsedModel`.
        return ReadModelFile(file);
    });
    Resources::AddLoader<ModelAsset>({".glb"}, [](const std::filesystem::path& file, const std::string& path) {
        // Null means nothing was read ahead, and the file is then read on the spot.
        auto parsed = std::static_pointer_cast<ParsedModel>(Resources::TakeReadAhead(file));
        if (!parsed) parsed = ReadModelFile(file);
        return Importer(parsed->gltf, path).Run();
    });
    // Several types load from ".glb": the type asked for picks the loader. This one gives the
    // object tree, and those after it give single parts.
    Resources::AddLoader<GameObject>({".glb"}, [](const std::filesystem::path&, const std::string& path) {
        const auto model = ModelOf(path);
        if (path.find('#') != std::string::npos) Fail("a model loads as a whole; its parts are meshes and materials");
        return ReadTemplate(model->templateNode, path + ".glb");
    });
    // The mesh returned is the model's own, shared with its other users. The file argument is
    // unused because `ModelOf` finds the model by path.
    Resources::AddLoader<Mesh>({".glb"}, [](const std::filesystem::path&, const std::string& path) {
        auto mesh = ModelOf(path)->FindMesh(PartName(path));
        if (!mesh) Fail("the model has no mesh of that name");
        return mesh;
    });
    Resources::AddLoader<AnimationClip>({".glb"}, [](const std::filesystem::path&, const std::string& path) {
        auto clip = ModelOf(path)->FindClip(PartName(path));
        if (!clip) Fail("the model has no clip of that name");
        return clip;
    });
    Resources::AddLoader<Material>({".mat"}, [](const std::filesystem::path& file, const std::string& path) {
        const auto text = ReadFile(file);
        if (!text) Fail("the file cannot be read");
        const Json keys = ParseJson(*text, file.string());
        std::shared_ptr<Material> material;
        if (const auto use = keys.find("use"); use != keys.end()) {
            // Starts as a copy of another material, then changes what it lists.
            if (!use->is_string()) Fail("\"use\" must be a material's path");
            // The clone keeps changes made by this file away from the material named in "use",
            // which others may be drawing with.
            auto base =
                std::static_pointer_cast<Material>(Resources::LoadOrThrow(typeid(Material), use->get<std::string>()));
            material = base->Clone();
        } else {
            material = std::make_shared<Material>(Shader::Find("Diffuse"));
        }
        // Set after the clone, which would otherwise go by the name of the material it came from.
        material->name = path;
        ApplyMaterialKeys(*material, keys);
        return material;
    });
    // For a slot filled through "use" this gives the shared material itself, so changing it shows
    // wherever that material is used.
    Resources::AddLoader<Material>({".glb"}, [](const std::filesystem::path&, const std::string& path) {
        auto material = ModelOf(path)->FindMaterial(PartName(path));
        if (!material) Fail("the model has no material of that name");
        return material;
    });
}

}  // namespace engine
