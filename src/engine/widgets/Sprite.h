#pragma once

#include "engine/widgets/EnumNames.h"

#include <memory>
#include <string>

#include "engine/widgets/Widget.h"

namespace engine {

class Atlas;
struct AtlasSprite;
class TextureBase;

enum class SpriteType { Simple, Sliced, Filled };
template <>
struct EnumNames<SpriteType> {
    static constexpr std::pair<const char*, SpriteType> values[] = {std::pair{"Simple", SpriteType::Simple},
                                                                    std::pair{"Sliced", SpriteType::Sliced},
                                                                    std::pair{"Filled", SpriteType::Filled}};
};

/// A picture from an atlas: plain, nine-sliced (its border stays as drawn while the middle stretches) or
/// filled (a bar or a ring showing `fillAmount` of it).
class Sprite : public Widget {
public:
    static void Reflect(TypeBuilder<Sprite>& type);

    std::shared_ptr<Atlas> atlas;
    std::string spriteName;
    SpriteType type = SpriteType::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount = 1;
    bool invert = false;
    bool fillCenter = true;
    /// Interface units for one atlas pixel of the border: the atlases are drawn larger than shown.
    float borderScale = 0.5f;

    /// The atlas's entry, or none when the atlas has no such sprite.
    const AtlasSprite* GetAtlasSprite() const;
    /// Sizes the widget to the sprite's pixels times `borderScale`.
    void MakePixelPerfect();

    void Fill(std::vector<UiGeometry>& out, const UiFillContext& context) override;
};

/// A whole texture, or a part of it: a picture made at run time, such as a camera's render texture.
class TextureWidget : public Widget {
public:
    static void Reflect(TypeBuilder<TextureWidget>& type);

    std::shared_ptr<TextureBase> texture;
    /// u0, v0, u1, v1.
    Vec4 uvRect{0, 0, 1, 1};

    void Fill(std::vector<UiGeometry>& out, const UiFillContext& context) override;
};

}  // namespace engine
