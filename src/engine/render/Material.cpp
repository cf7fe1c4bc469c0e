/*
 * Stores a material's settings by property name and answers with fallbacks where none are set.
 * Colours, floats and vectors share one map of Vec4, and the typed getters read it through
 * FindValue, which falls back to the shader's defaults. Textures live in a map of their own, while
 * their scale and offset are ordinary values under a name ending in _ST.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Scale 1 and offset 0. It has static storage, so FindValue can hand out its address.
const Vec4 kIdentityScaleOffset{1, 1, 0, 0};

}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : shader(std::move(shader)) {}

Material::Material(std::string_view shaderName) : shader(Shader::Find(shaderName)) {}

std::shared_ptr<Material> Material::Clone() const {
    // Values and the queue are copied, but the shader and textures are shared pointers, so both
    // materials still refer to the same objects.
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

bool Material::SetShader(std::string_view shaderName) {
    std::shared_ptr<Shader> found = Shader::Find(shaderName);
    if (!found) return false;
    shader = std::move(found);
    return true;
}

void Material::SetColor(const std::string& property, const Color& color) {
    values[property] = color.Rgba();
}

Color Material::GetColor(const std::string& property) const {
    const Vec4* value = FindValue(property);
    return value ? Color{value->r, value->g, value->b, value->a} : Color{};
}

void Material::SetFloat(const std::string& property, float value) {
    // A float lives in x; reading it as a vector gives zeros in the rest.
    values[property] = Vec4(value, 0, 0, 0);
}

float Material::GetFloat(const std::string& property) const {
    const Vec4* value = FindValue(property);
    return value ? value->x : 0;
}

void Material::SetVector(const std::string& property, Vec4 value) {
    values[property] = value;
}

Vec4 Material::GetVector(const std::string& property) const {
    const Vec4* value = FindValue(property);
    return value ? *value : Vec4(0);
}

// Looks in the material, then the shader, then the identity for _ST names. The pointer refers to
// storage owned by one of these, so read it at once rather than keep it across changes.
const Vec4* Material::FindValue(const std::string& property) const {
    if (const auto found = values.find(property); found != values.end()) return &found->second;
    if (shader) {
        if (const ShaderProperty* declared = shader->FindProperty(property)) return &declared->defaultValue;
    }
    if (property.ends_with("_ST")) return &kIdentityScaleOffset;
    return nullptr;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<TextureBase> texture) {
    textures[property] = std::move(texture);
}

std::shared_ptr<TextureBase> Material::GetTexture(const std::string& property) const {
    const auto found = textures.find(property);
    return found == textures.end() ? nullptr : found->second;
}

void Material::SetTextureScale(const std::string& property, Vec2 scale) {
    // Reading through the fallbacks keeps the offset half. With nothing set or declared, a scale
    // of (2, 2) stores (2, 2, 0, 0), not a lost default.
    const Vec4 current = GetVector(property + "_ST");
    values[property + "_ST"] = Vec4(scale, current.z, current.w);
}

void Material::SetTextureOffset(const std::string& property, Vec2 offset) {
    const Vec4 current = GetVector(property + "_ST");
    values[property + "_ST"] = Vec4(current.x, current.y, offset);
}

Vec2 Material::GetTextureScale(const std::string& property) const {
    const Vec4 value = GetVector(property + "_ST");
    return {value.x, value.y};
}

Vec2 Material::GetTextureOffset(const std::string& property) const {
    const Vec4 value = GetVector(property + "_ST");
    return {value.z, value.w};
}

int Material::RenderQueue() const {
    // Negative means unset, so 0 is a valid queue of the material's own.
    if (renderQueue >= 0) return renderQueue;
    return shader ? shader->RenderQueue() : kGeometryQueue;
}

}  // namespace engine
