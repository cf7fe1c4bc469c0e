/*
 * Turns a label's text into placed pieces and then into textured quads. The size queries and the
 * drawing step all go through one update, which lays the text out again only when an input has
 * changed, so they agree on the same cached block. Depending on the overflow mode, that update
 * shrinks the font, drops lines or writes a new size back into the widget. Drawing then aligns the
 * block in the widget's rectangle and emits the glyphs as one geometry, followed by one geometry
 * for each icon found.
 */
#include "engine/widgets/Label.h"

#include <algorithm>

#include <cmath>

#include "engine/render/AlphaTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/widgets/Atlas.h"
#include "engine/widgets/Font.h"
#include "engine/widgets/UiRoot.h"

namespace engine {

void Label::Reflect(TypeBuilder<Label>& type) {
    type.Base<Widget>()
        .Field("text", &Label::text)
        .Field("font", &Label::font)
        .Field("fontSize", &Label::fontSize)
        .Field("alignment", &Label::alignment)
        .Field("overflow", &Label::overflow)
        .Field("effect", &Label::effect)
        .Field("effectColor", &Label::effectColor)
        .Field("effectDistance", &Label::effectDistance)
        .Field("spacingX", &Label::spacingX)
        .Field("spacingY", &Label::spacingY)
        .Field("maxLines", &Label::maxLines)
        .Field("colourCodes", &Label::colourCodes)
        .Field("minimumShrink", &Label::minimumShrink);
}

// An explicit positive scale wins, then the scale of the root above the label, then 1. Callers
// that pass 0 therefore depend on where the label sits in the tree.
float Label::CurrentScale(float pixelsPerUnit) const {
    if (pixelsPerUnit > 0) return pixelsPerUnit;
    if (const UiRoot* root = FindRoot(*GetGameObject())) return root->Scale();
    return 1;
}

void Label::Update(float pixelsPerUnit) {
    const float scale = CurrentScale(pixelsPerUnit);
    if (!loadedFont || loadedFont->Name() != font) loadedFont = Font::Find(font);
    if (!loadedFont) {
        block = {};
        return;
    }
    // Holds the inputs that the layout depends on, so a new setting that affects layout must be
    // added here or changing it will show stale text. The font's generation is included so that a
    // change in it forces a new layout. Colour and effect are absent because they are applied when
    // the quads are built.
    const Key wanted{text,       font,  fontSize,  width,    height,   spacingX,
                     spacingY,   scale, alignment, overflow, maxLines, loadedFont->Generation(),
                     colourCodes};
    if (wanted == key) return;

    const std::vector<TextPiece> pieces = ParseMarkup(text, colourCodes, true);
    TextSettings settings;
    settings.font = loadedFont.get();
    // Text is laid out in whole screen pixels and scaled back to interface units: size 20 at scale
    // 1.5 becomes 30 pixels, each 1/1.5 of a unit. The lower limit of 1 keeps tiny sizes valid.
    settings.pixelSize = std::max(1, int(std::lround(fontSize * scale)));
    settings.unitsPerPixel = 1 / scale;
    settings.maxWidth = overflow == TextOverflow::ResizeFreely ? 0 : width;
    settings.spacingX = spacingX;
    settings.spacingY = spacingY;
    // `TextAnchor` lists three columns for each row, so the remainder gives the column and the
    // quotient the row: `Right` is 5, hence column 2 and row 1. Reordering the enumeration would
    // break this.
    const int column = int(alignment) % 3;
    settings.alignment = column == 0 ? TextAlignment::Left : column == 1 ? TextAlignment::Center : TextAlignment::Right;
    settings.maxLines = maxLines;
    block = LayoutText(pieces, settings);

    // A block may exceed the rectangle by half a unit and still count as fitting, so a rounding
    // difference does not cost a font size or a line.
    constexpr float kSlack = 0.5f;
    switch (overflow) {
        case TextOverflow::ShrinkContent: {
            const int smallest = std::max(1, int(std::lround(fontSize * minimumShrink * scale)));
            // Goes down one pixel at a time and repeats the whole layout, since line breaks change
            // with the size. At size 20, scale 1.5 and `minimumShrink` 0.3 it runs from 30 to 9
            // pixels at the lowest, and text that is still too large there stays so.
            while ((block.size.y > height + kSlack || block.size.x > width + kSlack) && settings.pixelSize > smallest) {
                --settings.pixelSize;
                block = LayoutText(pieces, settings);
            }
            break;
        }
        case TextOverflow::ClampContent:
            if (block.size.y > height + kSlack && block.lineHeight > 0) {
                // With height 50, no spacing and lines of 24, floor(50.5 / 24) keeps 2 lines. At
                // least one line stays, even in a rectangle too low for it.
                const int fit = std::max(1, int(std::floor((height + spacingY + kSlack) / block.lineHeight)));
                settings.maxLines = maxLines > 0 ? std::min(maxLines, fit) : fit;
                block = LayoutText(pieces, settings);
            }
            break;
        case TextOverflow::ResizeFreely:
            width = block.size.x;
            height = block.size.y;
            break;
        case TextOverflow::ResizeHeight: height = block.size.y; break;
    }
    pixelSize = settings.pixelSize;
    key = wanted;
    // The resizing modes have just changed the widget's size, so the key takes the new values.
    // With the old ones the next call would not match and would lay out the same text again.
    key.width = width;
    key.height = height;
}

Vec2 Label::PrintedSize(float pixelsPerUnit) {
    Update(pixelsPerUnit);
    return block.size;
}

float Label::PrintedFontSize(float pixelsPerUnit) {
    Update(pixelsPerUnit);
    return float(pixelSize) / CurrentScale(pixelsPerUnit);
}

const TextBlock& Label::Block(float pixelsPerUnit) {
    Update(pixelsPerUnit);
    return block;
}

namespace {

// The atlas and sprite of a path "atlas.sprite", as the game's content names icons.
const AtlasSprite* FindIcon(const std::string& path, std::shared_ptr<Atlas>& atlas) {
    // Splits at the first dot, so "ui.coin" means sprite "coin" in atlas "ui". The atlas goes back
    // through the reference so that the caller holds it while using the sprite and its page.
    const auto dot = path.find('.');
    if (dot == std::string::npos) return nullptr;
    atlas = Resources::Load<Atlas>(path.substr(0, dot));
    return atlas ? atlas->Find(std::string_view(path).substr(dot + 1)) : nullptr;
}

}  // namespace

void Label::Fill(std::vector<UiGeometry>& out, const UiFillContext& context) {
    Update(context.pixelsPerUnit);
    if (block.pieces.empty() || !loadedFont) return;
    const float scale = CurrentScale(context.pixelsPerUnit);
    const Rect rect = LocalRect();
    const int column = int(alignment) % 3, row = int(alignment) / 3;
    // Except in `ResizeFreely`, the block counts as at least as wide as the widget, because the
    // layout was given that width and the column to align within. Using the bare text width here
    // would shift the lines a second time.
    const float blockWidth = overflow == TextOverflow::ResizeFreely ? block.size.x : std::max(width, block.size.x);
    float x = column == 0   ? rect.x
              : column == 1 ? rect.x + (rect.width - blockWidth) * 0.5f
                            : rect.x + rect.width - blockWidth;
    // `y` is the top edge of the block. In a rectangle from -20 to 20, a block 24 high that is
    // centred starts at 12 and ends at -12.
    float y = row == 0   ? rect.y + rect.height
              : row == 1 ? rect.y + (rect.height + block.size.y) * 0.5f
                         : rect.y + block.size.y;
    // Whole screen pixels keep glyph edges sharp.
    x = std::round(x * scale) / scale;
    y = std::round(y * scale) / scale;

    UiGeometry& text = out.emplace_back();
    text.texture = loadedFont->Page();
    const auto glyphs = std::count_if(block.pieces.begin(), block.pieces.end(),
                                      [](const PlacedPiece& piece) { return piece.line >= 0 && piece.icon.empty(); });
    // Copies of each glyph: the shadow adds one to the text itself, the outline eight. The number
    // only sizes the reservation, but should follow the `addGlyphs` calls below.
    const int passes = effect == TextEffect::Shadow ? 2 : effect == TextEffect::Outline ? 9 : 1;
    text.vertices.reserve(std::size_t(glyphs) * std::size_t(passes) * 4);
    auto addGlyphs = [&](Vec2 offset, const std::optional<Color>& only) {
        for (const PlacedPiece& piece : block.pieces) {
            if (piece.line < 0 || !piece.icon.empty()) continue;
            // The shade colour replaces everything, then comes the colour from the markup, then
            // the label's own. Marked text takes the label's alpha, so it fades along with the
            // rest.
            const Color tint = only ? *only : piece.tint ? piece.tint->WithAlpha(color.a) : color;
            text.AddQuad(
                {piece.rect.x + x + offset.x, piece.rect.y + y + offset.y, piece.rect.width, piece.rect.height},
                piece.uv, tint);
        }
    };
    // The alphas multiply, so a half transparent effect on a half transparent label is drawn at
    // 0.25.
    const Color shade = effectColor.WithAlpha(effectColor.a * color.a);
    if (effect == TextEffect::Shadow) {
        // `effectDistance.y` counts downward while interface space has y up, hence the sign.
        addGlyphs({effectDistance.x, -effectDistance.y}, shade);
    } else if (effect == TextEffect::Outline) {
        const Vec2 d = effectDistance;
        const Vec2 around[8] = {{d.x, 0},   {-d.x, 0},   {0, d.y},    {0, -d.y},
                                {d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
        for (const Vec2& offset : around) addGlyphs(offset, shade);
    }
    // Added after the shade copies so that the text lies over them in the vertex order.
    addGlyphs({0, 0}, std::nullopt);

    for (const PlacedPiece& piece : block.pieces) {
        if (piece.icon.empty()) continue;
        std::shared_ptr<Atlas> atlas;
        const AtlasSprite* sprite = FindIcon(piece.icon, atlas);
        if (!sprite) continue;
        // Growing `out` may move its elements, so the `text` reference from above must not be used
        // from here on.
        UiGeometry& icon = out.emplace_back();
        icon.texture = atlas->Page();
        // Icons take only the label's alpha, not its colour, and get no shadow or outline.
        icon.AddQuad({piece.rect.x + x, piece.rect.y + y, piece.rect.width, piece.rect.height}, sprite->uv,
                     Color{}.WithAlpha(color.a));
    }
}

}  // namespace engine
