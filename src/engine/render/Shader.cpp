#include "engine/render/Shader.h"

#include <fmt/format.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/VertexLayout.h"

namespace engine {
namespace {

// The shader's own file is depth 0 and an include at depth 8 is refused, so a file that includes
// itself ends in an error instead of endless recursion.
constexpr int kMaxIncludeDepth = 8;
constexpr std::string_view kIncludeFolder = "Include/";
constexpr int kMostBones = 128;
// Uniform vectors kept free for the engine's matrices, light and fog beside the bone palette.
constexpr int kReservedVertexVectors = 64;

std::vector<std::string> Words(std::string_view line) {
    std::istringstream stream{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// Accepts a name, a name with an offset, or a plain number: "Transparent+10" splits at the sign
// into the base and stoi("+10"), giving kTransparentQueue + 10.
int QueueByName(const std::string& text) {
    static const std::pair<const char*, int> kQueues[] = {{"Background", kBackgroundQueue},
                                                          {"Geometry", kGeometryQueue},
                                                          {"AlphaTest", kAlphaTestQueue},
                                                          {"Transparent", kTransparentQueue},
                                                          {"Overlay", kOverlayQueue}};
    const size_t sign = text.find_first_of("+-");
    const std::string base = text.substr(0, sign);
    const int offset = sign == std::string::npos ? 0 : std::stoi(text.substr(sign));
    for (const auto& [queueName, value] : kQueues) {
        if (base == queueName) return value + offset;
    }
    return std::stoi(text);
}

// Matches exactly, including case, and throws on anything else so that a typo stops the load
// instead of leaving a default in place.
template <typename Enum, size_t N>
Enum Choose(const std::string& word, const std::pair<const char*, Enum> (&choices)[N]) {
    for (const auto& [text, value] : choices) {
        if (word == text) return value;
    }
    throw std::invalid_argument("unknown value " + word);
}

void ApplyPragma(const std::vector<std::string>& words, int& queue, RenderState& state,
                 std::vector<ShaderProperty>& properties) {
    const std::string& key = words.at(1);
    if (key == "queue") {
        queue = QueueByName(words.at(2));
    } else if (key == "blend") {
        state.blend = Choose<BlendMode>(words.at(2), {{"off", BlendMode::Off},
                                                      {"alpha", BlendMode::Alpha},
                                                      {"additive", BlendMode::Additive},
                                                      {"premultiplied", BlendMode::Premultiplied}});
    } else if (key == "zwrite") {
        state.depthWrite = Choose<bool>(words.at(2), {{"on", true}, {"off", false}});
    } else if (key == "ztest") {
        state.depthTest =
            Choose<DepthTest>(words.at(2), {{"lequal", DepthTest::LessEqual}, {"always", DepthTest::Always}});
    } else if (key == "cull") {
        state.cull = Choose<CullMode>(words.at(2),
                                      {{"back", CullMode::Back}, {"front", CullMode::Front}, {"off", CullMode::Off}});
    } else if (key == "offset") {
        state.offsetFactor = std::stof(words.at(2));
        state.offsetUnits = std::stof(words.at(3));
    } else if (key == "property") {
        ShaderProperty property;
        property.name = words.at(2);
        property.type = Choose<ShaderProperty::Type>(words.at(3), {{"color", ShaderProperty::Type::Color},
                                                                   {"vector", ShaderProperty::Type::Vector},
                                                                   {"float", ShaderProperty::Type::Float},
                                                                   {"texture", ShaderProperty::Type::Texture}});
        if (property.type == ShaderProperty::Type::Texture) {
            property.defaultTexture = words.size() > 4 ? words[4] : "white";
        } else {
            for (size_t i = 4; i < words.size() && i < 8; ++i) property.defaultValue[int(i - 4)] = std::stof(words[i]);
        }
        properties.push_back(property);
    } else {
        throw std::invalid_argument("unknown pragma " + key);
    }
}

// Returns an empty string on success, else the driver's log. The shader handle is set even on
// failure, so the caller must delete it either way.
std::string CompileStage(GLenum stage, const std::string& text, GLuint& shader) {
    shader = glCreateShader(stage);
    const char* sources[] = {text.c_str()};
    glShaderSource(shader, 1, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return {};
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The driver may report a length of 0; one zero byte then remains, which reads as an empty log
    // and gives the fallback message.
    std::string log(size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log.empty() ? "compilation failed" : log;
}

/// Rewrites the driver's "string:line" references to file names.
std::string NameFiles(const std::string& log, const std::vector<std::filesystem::path>& files) {
    // Groups are the leading space, the source index, the line and an optional column in brackets,
    // which is dropped. With Lit.glsl as file 0, "0:12(5): error" becomes "Lit.glsl:12: error".
    static const std::regex kReference(R"((^|\n|\s)(\d+):(\d+)(\(\d+\))?)");
    std::string result;
    std::smatch match;
    auto begin = log.cbegin();
    while (std::regex_search(begin, log.cend(), match, kReference)) {
        const size_t index = std::stoul(match[2]);
        result.append(begin, match[0].first);
        result += match[1].str();
        result += (index < files.size() ? files[index].filename().string() : match[2].str()) + ":" + match[3].str();
        begin = match[0].second;
    }
    result.append(begin, log.cend());
    while (!result.empty() && (result.back() == '\n' || result.back() == ' ')) result.pop_back();
    std::replace(result.begin(), result.end(), '\n', ' ');
    return result;
}

}  // namespace

// For samplers the value is the texture unit, not the location. The -1 for a uniform the program
// lacks can go straight to glUniform calls, which ignore it.
int Shader::Program::Location(const std::string& uniformName) const {
    const auto found = engineUniforms.find(uniformName);
    return found == engineUniforms.end() ? -1 : found->second;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    return ShaderLibrary::Instance().Find(name);
}

// Throws when a file cannot be read or a line is malformed. The file must enter sourceFiles before
// Expand runs, because its position, 0, is the source index written into the #line directives.
Shader::Shader(std::string name, const std::filesystem::path& file) : name(std::move(name)), file(file) {
    sourceFiles.push_back(file);
    source = Expand(file, 0, sourceFiles, 0);
    // A plain text search, so the word counts wherever it appears, even in a comment.
    untexturedForm = source.find("UNTEXTURED") != std::string::npos;
}

Shader::~Shader() {
    for (Program& program : programs) {
        if (program.id.IsCurrent()) glDeleteProgram(program.id.id);
    }
}

// The pointer leads into the properties vector and Compile stores it with each uniform, so the
// vector must not grow or shrink once a program is built.
const ShaderProperty* Shader::FindProperty(std::string_view propertyName) const {
    for (const ShaderProperty& property : properties) {
        if (property.name == propertyName) return &property;
    }
    return nullptr;
}

std::string Shader::Expand(const std::filesystem::path& path, int fileIndex, std::vector<std::filesystem::path>& files,
                           int depth) {
    const std::optional<std::string> text = ReadFile(path);
    if (!text) throw std::runtime_error("cannot read the shader file " + path.string());
    std::istringstream lines(*text);
    std::string out = fmt::format("#line 1 {}\n", fileIndex);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        const std::vector<std::string> words = Words(line);
        if (!words.empty() && words[0] == "#pragma") {
            try {
                ApplyPragma(words, queue, state, properties);
            } catch (const std::exception& error) {
                throw std::runtime_error(fmt::format("{}:{}: bad pragma: {}", path.string(), lineNumber, error.what()));
            }
            out += '\n';
        } else if (!words.empty() && words[0] == "#include") {
            if (depth >= kMaxIncludeDepth || words.size() < 2 || words[1].size() < 3) {
                throw std::runtime_error(fmt::format("{}:{}: bad include", path.string(), lineNumber));
            }
            // Strips one delimiter from each end, so quotes and angle brackets work alike, and
            // resolves the path from the including file's folder.
            const std::filesystem::path included = path.parent_path() / words[1].substr(1, words[1].size() - 2);
            files.push_back(included);
            out += Expand(included, int(files.size() - 1), files, depth + 1);
            out += fmt::format("#line {} {}\n", lineNumber + 1, fileIndex);
        } else {
            out += line;
            out += '\n';
        }
    }
    return out;
}

// Each bone takes three uniform vectors: 256 vectors leave 192 after the reserve, hence 64 bones,
// while 1024 would allow 320 and is capped at 128. Without a context 256 vectors are assumed.
int Shader::MaxBones() {
    const int vectors = gl::HasContext() ? gl::Caps().maxVertexUniformVectors : 256;
    return std::clamp((vectors - kReservedVertexVectors) / 3, 16, kMostBones);
}

// Returns an empty string on success or when the variant is already built, else an error text with
// the stored program untouched. A successful build leaves the new program in use on the context.
std::string Shader::Compile(Variant variant) {
    Program& program = programs[variant];
    if (program.id.IsCurrent()) return {};
    if (!gl::HasContext()) return "no drawing context";
    // The version directive must come first in GLSL ES, so shader files cannot carry their own.
    // The expanded source opens with #line, so these added lines do not shift reported positions.
    const std::string defines =
        fmt::format("#version 300 es\n#define MAX_BONES {}\n{}{}#define REVERSED_DEPTH {}\n", MaxBones(),
                    (variant & kSkinned) != 0 ? "#define SKINNED 1\n" : "",
                    (variant & kUntextured) != 0 ? "#define UNTEXTURED 1\n" : "", gl::Caps().reversedDepth ? 1 : 0);
    GLuint vertex = 0, fragment = 0;
    std::string error =
        CompileStage(GL_VERTEX_SHADER, defines + "#define VERTEX 1\nprecision highp float;\n" + source, vertex);
    if (error.empty()) {
        // Fragment shaders have no default float precision and a lower one for int; raising both
        // to highp lets uniforms used in both stages match, which linking requires.
        error = CompileStage(GL_FRAGMENT_SHADER,
                             defines + "#define FRAGMENT 1\nprecision highp float;\nprecision highp int;\n" + source,
                             fragment);
    }
    GLuint id = 0;
    if (error.empty()) {
        id = glCreateProgram();
        glAttachShader(id, vertex);
        glAttachShader(id, fragment);
        glLinkProgram(id);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            GLint length = 0;
            glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
            std::string log(size_t(std::max(length, 1)), '\0');
            glGetProgramInfoLog(id, length, nullptr, log.data());
            log.resize(std::strlen(log.c_str()));
            error = "link: " + (log.empty() ? std::string("failed") : log);
            glDeleteProgram(id);
            id = 0;
        }
    }
    // Attached shaders are only marked for deletion and go away with the program, so this suits
    // success and failure alike.
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    if (!error.empty()) return fmt::format("shader {} ({}): {}", name, file.string(), NameFiles(error, sourceFiles));

    // Clears what an earlier build left behind; otherwise materialUniforms would be appended to
    // stale entries.
    program = {};
    program.id.Set(id);
    // glUniform1i writes to the program in use, so this must precede the sampler assignments
    // below.
    glUseProgram(id);
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    for (GLint index = 0; index < count; ++index) {
        char buffer[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, GLuint(index), sizeof(buffer), nullptr, &size, &type, buffer);
        std::string uniformName = buffer;
        // Arrays are reported with an index, so "bones[0]" is stored as "bones".
        if (const size_t bracket = uniformName.find('['); bracket != std::string::npos) uniformName.resize(bracket);
        const int location = glGetUniformLocation(id, uniformName.c_str());
        Program::Uniform uniform{location, type, -1, FindProperty(uniformName)};
        if (type == GL_SAMPLER_2D) {
            // Units are dealt out in the order the driver lists the samplers and set once here, so
            // drawing has only to bind textures to them.
            uniform.textureUnit = nextUnit++;
            glUniform1i(location, uniform.textureUnit);
        }
        // A leading underscore marks a uniform as the material's; Location does not find those.
        if (uniformName.starts_with('_')) {
            program.materialUniforms.emplace_back(uniformName, uniform);
        } else {
            program.engineUniforms[uniformName] = uniform.textureUnit >= 0 ? uniform.textureUnit : location;
        }
    }
    return {};
}

// A failed variant is logged once and gives null from then on. A missing context also gives null
// but is not recorded as failure, so a later call can still succeed.
Shader::Program* Shader::GetProgram(Variant variant) {
    if (failed[variant] || !gl::HasContext()) return nullptr;
    if (programs[variant].id.IsCurrent()) return &programs[variant];
    if (const std::string error = Compile(variant); !error.empty()) {
        failed[variant] = true;
        LogError(error);
        return nullptr;
    }
    return &programs[variant];
}

ShaderLibrary& ShaderLibrary::Instance() {
    static ShaderLibrary library;
    return library;
}

// Also forgets names that were not found. Shaders still held elsewhere stay alive, but Find will
// load a separate object for the same name.
void ShaderLibrary::SetFolder(std::filesystem::path newFolder) {
    folder = std::move(newFolder);
    shaders.clear();
}

std::shared_ptr<Shader> ShaderLibrary::Find(std::string_view name) {
    const std::string key(name);
    if (const auto found = shaders.find(key); found != shaders.end()) return found->second;
    std::shared_ptr<Shader> shader;
    const std::filesystem::path path = folder / (key + ".glsl");
    if (name.empty() || !std::filesystem::is_regular_file(path)) {
        LogWarning("No shader named \"" + key + "\" in " + folder.string());
    } else {
        try {
            shader = std::make_shared<Shader>(key, path);
        } catch (const std::exception& error) {
            LogError(std::string("Cannot load shader: ") + error.what());
        }
    }
    // Null is stored too, so a missing or broken shader is logged once rather than on every
    // lookup.
    shaders[key] = shader;
    return shader;
}

// Names come back in the form Find takes: "Sky/Night.glsl" under the folder gives "Sky/Night". A
// folder that cannot be opened gives an empty list.
std::vector<std::string> ShaderLibrary::Names() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".glsl") continue;
        std::string relative = std::filesystem::relative(entry.path(), folder).replace_extension().generic_string();
        // The include folder holds pieces of shaders, not shaders.
        if (!relative.starts_with(kIncludeFolder)) names.push_back(relative);
    }
    // Directory iteration has no set order, so sorting keeps the list stable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
