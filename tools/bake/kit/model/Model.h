#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "bake/kit/model/Mesh.h"
#include "engine/base/Json.h"

namespace bake {

/// What a primitive is drawn with. Base colour and texture become `_Color` and `_MainTex`.
struct Material {
    std::string name;
    Color baseColor{};
    /// A picture written beside the model, by its file name ("skin.png"); empty for none.
    std::string texture;
    bool doubleSided = false;
    /// Drawn blended by its alpha.
    bool transparent = false;
    /// `.mat` keys such as {"shader": "Lightmapped"} or {"use": "materials/city"}; null for none.
    engine::Json extras;
};

/// One object of the model. Node 0 is the root, the only node without a parent.
struct Node {
    std::string name;
    int parent = -1;
    Vec3 position{};
    Quat rotation = engine::kNoRotation;
    Vec3 scale{1};
    int mesh = -1;
    int skin = -1;
    /// Template keys (`layer`, `active`, `components`, `include`, `children`); null for none.
    engine::Json extras;
};

/// The joints that a skinned mesh follows. Their bind pose is their place in the model as built.
struct Skin {
    std::string name;
    std::vector<int> joints;
    int skeleton = -1;
    /// When set, one per joint, they replace the bind pose worked out from the joints' places in the preview;
    /// the writer always works them out.
    std::vector<Mat4> inverseBindMatrices;
};

enum class Channel { Translation, Rotation, Scale };

/// The keys of one property of one node, interpolated linearly (rotations along the shorter arc).
struct Track {
    int node = -1;
    Channel channel = Channel::Rotation;
    std::vector<float> times;
    /// x, y, z for a translation or scale; a quaternion as x, y, z, w.
    std::vector<Vec4> values;
};

struct Clip {
    std::string name;
    bool loop = false;
    std::vector<Track> tracks;

    float Length() const;
};

/// Everything that goes into one .glb, in game space.
class Model {
public:
    std::vector<Node> nodes;
    std::vector<Mesh> meshes;
    std::vector<Material> materials;
    std::vector<Skin> skins;
    std::vector<Clip> clips;

    int AddNode(std::string name, int parent = -1, Vec3 position = {}, Quat rotation = engine::kNoRotation);
    /// Gives the node the mesh; returns the mesh's index.
    int AddMesh(Mesh mesh, int node);
    int AddMaterial(Material material);
    /// The first node of that name, or -1.
    int Find(std::string_view name) const;

    Mat4 LocalMatrix(int node) const;
    /// Each node's matrix in model space, posed by `clip` at `time` when one is given.
    std::vector<Mat4> WorldMatrices(const Clip* clip = nullptr, float time = 0) const;
};

/// Each joint's skinning matrix, which takes the mesh node's model-space bind pose to the posed one.
std::vector<Mat4> SkinMatrices(const Model& model, int skin, const std::vector<Mat4>& posedWorld);

/// A track's value at a time, held at the ends.
Vec4 SampleTrack(const Track& track, float time);

}  // namespace bake
