#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace engine {

class Shader;
class TextureBase;

/// A shader and the values of its properties, by name ("_Color", "_MainTex", "_RimColor", ...).
/// Renderers share one material unless they ask for a copy of their own (`Clone`), as a change to a
/// shared material shows on everything that uses it. Plain data: it needs no renderer.
class Material {
public:
    Material() = default;
    explicit Material(std::shared_ptr<Shader> shader);
    /// Finds the shader by name; a name that finds none leaves the material without one (logged).
    explicit Material(std::string_view shaderName);

    /// A copy of its own: the same shader and values, which then change apart from this one.
    std::shared_ptr<Material> Clone() const;

    const std::shared_ptr<Shader>& GetShader() const { return shader; }
    void SetShader(std::shared_ptr<Shader> replacement) { shader = std::move(replacement); }
    /// Finds the shader by name; returns false, keeping the current one, when there is none.
    bool SetShader(std::string_view shaderName);

    void SetColor(const std::string& property, const Color& color);
    Color GetColor(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property) const;
    void SetVector(const std::string& property, Vec4 value);
    Vec4 GetVector(const std::string& property) const;
    bool HasValue(const std::string& property) const { return values.contains(property); }
    /// The value set, or the shader's default when unset; none when neither knows it.
    const Vec4* FindValue(const std::string& property) const;

    void SetTexture(const std::string& property, std::shared_ptr<TextureBase> texture);
    std::shared_ptr<TextureBase> GetTexture(const std::string& property) const;
    /// Scale and offset of a texture's coordinates, kept as the vector property `<name>_ST`.
    void SetTextureScale(const std::string& property, Vec2 scale);
    void SetTextureOffset(const std::string& property, Vec2 offset);
    Vec2 GetTextureScale(const std::string& property) const;
    Vec2 GetTextureOffset(const std::string& property) const;

    /// The queue set on the material, else the shader's.
    int RenderQueue() const;
    void SetRenderQueue(int queue) { renderQueue = queue; }

    const std::map<std::string, Vec4, std::less<>>& Values() const { return values; }
    const std::map<std::string, std::shared_ptr<TextureBase>, std::less<>>& Textures() const { return textures; }

    std::string name;

private:
    std::shared_ptr<Shader> shader;
    std::map<std::string, Vec4, std::less<>> values;
    std::map<std::string, std::shared_ptr<TextureBase>, std::less<>> textures;
    int renderQueue = -1;
};

}  // namespace engine
