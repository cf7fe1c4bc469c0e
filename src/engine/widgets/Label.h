#pragma once

#include "engine/widgets/EnumNames.h"

#include <memory>
#include <string>

#include "engine/widgets/TextLayout.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Font;

enum class TextAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<const char*, TextAnchor> values[] = {
        std::pair{"TopLeft", TextAnchor::TopLeft},        std::pair{"Top", TextAnchor::Top},
        std::pair{"TopRight", TextAnchor::TopRight},      std::pair{"Left", TextAnchor::Left},
        std::pair{"Center", TextAnchor::Center},          std::pair{"Right", TextAnchor::Right},
        std::pair{"BottomLeft", TextAnchor::BottomLeft},  std::pair{"Bottom", TextAnchor::Bottom},
        std::pair{"BottomRight", TextAnchor::BottomRight}};
};

/// What a label does with text that does not fit its rectangle.
enum class TextOverflow {
    /// Makes the font smaller until it fits.
    ShrinkContent,
    /// Leaves out the lines that do not fit.
    ClampContent,
    /// Sizes the widget to the text, on one line unless it breaks its own.
    ResizeFreely,
    /// Wraps at the widget's width and sizes its height to the text.
    ResizeHeight,
};
template <>
struct EnumNames<TextOverflow> {
    static constexpr std::pair<const char*, TextOverflow> values[] = {
        std::pair{"ShrinkContent", TextOverflow::ShrinkContent}, std::pair{"ClampContent", TextOverflow::ClampContent},
        std::pair{"ResizeFreely", TextOverflow::ResizeFreely}, std::pair{"ResizeHeight", TextOverflow::ResizeHeight}};
};

enum class TextEffect { None, Shadow, Outline };
template <>
struct EnumNames<TextEffect> {
    static constexpr std::pair<const char*, TextEffect> values[] = {std::pair{"None", TextEffect::None},
                                                                    std::pair{"Shadow", TextEffect::Shadow},
                                                                    std::pair{"Outline", TextEffect::Outline}};
};

/// Text in a rectangle: wrapped at its width, aligned by `alignment`, with "[rrggbb]...[-]" colour marks
/// and inline icon words, an optional shadow or outline, rasterised for the real screen.
class Label : public Widget {
public:
    static void Reflect(TypeBuilder<Label>& type);

    std::string text;
    /// A font's name (see `Font::Find`).
    std::string font = "Roboto";
    float fontSize = 20;
    TextAnchor alignment = TextAnchor::Center;
    TextOverflow overflow = TextOverflow::ShrinkContent;
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::Hex(0x000000);
    /// Offset of the shadow (x right, y down), or the outline's thickness, in interface units.
    Vec2 effectDistance{1, 1};
    float spacingX = 0;
    float spacingY = 0;
    int maxLines = 0;
    bool colourCodes = true;
    /// Shrinking stops at this share of `fontSize`.
    float minimumShrink = 0.3f;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    /// Lays the text out for the screen's scale (1 without one) and gives its size, in interface units.
    Vec2 PrintedSize(float pixelsPerUnit = 0);
    /// The font size used after shrinking, in interface units.
    float PrintedFontSize(float pixelsPerUnit = 0);
    const TextBlock& Block(float pixelsPerUnit = 0);

    void Fill(std::vector<UiGeometry>& out, const UiFillContext& context) override;

private:
    void Update(float pixelsPerUnit);
    float CurrentScale(float pixelsPerUnit) const;

    struct Key {
        std::string text, font;
        float fontSize = 0, width = 0, height = 0, spacingX = 0, spacingY = 0, scale = 0;
        TextAnchor alignment{};
        TextOverflow overflow{};
        int maxLines = 0, generation = -1;
        bool colourCodes = false;
        bool operator==(const Key&) const = default;
    };
    Key key;
    std::shared_ptr<Font> loadedFont;
    TextBlock block;
    int pixelSize = 0;
};

}  // namespace engine
