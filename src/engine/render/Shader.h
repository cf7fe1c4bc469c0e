#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/GpuName.h"

namespace engine {

enum class BlendMode { Off, Alpha, Additive, Premultiplied };
enum class DepthTest { LessEqual, Always };
enum class CullMode { Back, Front, Off };

/// Render queues: below `kTransparentQueue` draws front to back, from it on back to front.
inline constexpr int kBackgroundQueue = 1000;
inline constexpr int kGeometryQueue = 2000;
inline constexpr int kAlphaTestQueue = 2450;
inline constexpr int kTransparentQueue = 3000;
inline constexpr int kOverlayQueue = 4000;

/// How a shader's draws meet the target, read from its `#pragma` lines.
struct RenderState {
    BlendMode blend = BlendMode::Off;
    bool depthWrite = true;
    DepthTest depthTest = DepthTest::LessEqual;
    CullMode cull = CullMode::Back;
    /// Polygon offset toward the camera, for decals that lie on other surfaces.
    float offsetFactor = 0;
    float offsetUnits = 0;
};

/// A material property the shader reads, with the value it takes when the material does not set it.
struct ShaderProperty {
    enum class Type { Color, Vector, Float, Texture };
    std::string name;
    Type type = Type::Vector;
    Vec4 defaultValue{0};
    /// For textures: "white", "black", "grey" or "bump".
    std::string defaultTexture = "white";
};

/// One GLSL ES 3.00 file under the shader folder, found by its name ("Fenra/Scan" is
/// `Fenra/Scan.glsl`). Both stages live in the one file, between `#ifdef VERTEX` and `#ifdef
/// FRAGMENT`; `#include "File.glsl"` pulls in a file beside it, and `#pragma` lines declare the render
/// state, queue and properties. Parsed when found, compiled when first drawn, so a game without a
/// renderer can hold and swap shaders freely.
class Shader {
public:
    /// The shader of that name from the library, or none (logged) when no file has it.
    static std::shared_ptr<Shader> Find(std::string_view name);

    /// Reads and parses a file. Throws `std::runtime_error` naming the file on a bad pragma or include.
    Shader(std::string name, const std::filesystem::path& file);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return name; }
    const std::filesystem::path& File() const { return file; }
    int RenderQueue() const { return queue; }
    const RenderState& State() const { return state; }
    const std::vector<ShaderProperty>& Properties() const { return properties; }
    const ShaderProperty* FindProperty(std::string_view propertyName) const;
    /// Whether the source has an untextured form, worth drawing for a material without `_MainTex`.
    bool HasUntexturedForm() const { return untexturedForm; }

    /// A linked program variant, for the renderer.
    struct Program {
        struct Uniform {
            int location = -1;
            unsigned type = 0;
            int textureUnit = -1;
            const ShaderProperty* property = nullptr;
        };
        GpuName id;
        /// Uniforms whose names start with '_': the material's.
        std::vector<std::pair<std::string, Uniform>> materialUniforms;
        /// The engine's own, by name.
        std::unordered_map<std::string, int> engineUniforms;
        uint64_t frameStamp = 0;

        int Location(const std::string& uniformName) const;
    };
    /// Forms of a shader, as flags: skinned (`SKINNED` defined) for draws with bones, untextured (`UNTEXTURED`)
    /// for materials without a main picture, where a shader that knows the word leaves out sampling the white it
    /// would read.
    enum Variant { kPlain = 0, kSkinned = 1, kUntextured = 2, kSkinnedUntextured = 3, kVariantCount = 4 };
    /// Compiles on first use. None when it fails; the reason is logged once, naming the file.
    Program* GetProgram(Variant variant);
    /// Compiles and links now; returns the error, which names the file and line, or empty.
    std::string Compile(Variant variant);

    /// Bones a skinned draw may have; fixed by the device's uniform space.
    static int MaxBones();

private:
    void Parse(const std::filesystem::path& path, int depth, std::vector<std::filesystem::path>& files);
    std::string Expand(const std::filesystem::path& path, int fileIndex, std::vector<std::filesystem::path>& files,
                       int depth);

    std::string name;
    std::filesystem::path file;
    int queue = kGeometryQueue;
    RenderState state;
    std::vector<ShaderProperty> properties;
    std::string source;
    std::vector<std::filesystem::path> sourceFiles;
    bool untexturedForm = false;
    Program programs[kVariantCount];
    bool failed[kVariantCount] = {};
};

/// Finds shaders by name under one folder (the asset folder's `shaders/`), each parsed once.
class ShaderLibrary {
public:
    static ShaderLibrary& Instance();

    void SetFolder(std::filesystem::path folder);
    const std::filesystem::path& Folder() const { return folder; }
    /// None, logged once per name, when there is no such file or it does not parse.
    std::shared_ptr<Shader> Find(std::string_view name);
    /// Every shader file under the folder, by name.
    std::vector<std::string> Names() const;
    /// Forgets what was found, so that the next `Find` reads the files again.
    void Clear() { shaders.clear(); }

private:
    std::filesystem::path folder;
    std::unordered_map<std::string, std::shared_ptr<Shader>> shaders;
};

}  // namespace engine
