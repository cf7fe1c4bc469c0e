/*
 * Turns atlas sprites and plain textures into textured quads for the interface. Each Fill appends
 * at most one UiGeometry to the caller's list, and nothing when there is no picture to draw.
 * Sprite looks its entry up by name on every call, so a changed atlas or name shows at the next
 * Fill.
 */
#include "engine/widgets/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Atlas.h"

namespace engine {

void Sprite::Reflect(TypeBuilder<Sprite>& type) {
    type.Base<Widget>()
        .Field("atlas", &Sprite::atlas)
        .Field("spriteName", &Sprite::spriteName)
        .Field("type", &Sprite::type)
        .Field("fillDirection", &Sprite::fillDirection)
        .Field("fillAmount", &Sprite::fillAmount)
        .Field("invert", &Sprite::invert)
        .Field("fillCenter", &Sprite::fillCenter)
        .Field("borderScale", &Sprite::borderScale);
}

const AtlasSprite* Sprite::GetAtlasSprite() const {
    return atlas ? atlas->Find(spriteName) : nullptr;
}

void Sprite::MakePixelPerfect() {
    // A 64 by 32 sprite at a borderScale of 0.5 becomes 32 by 16; with no entry the size stays as
    // it was.
    if (const AtlasSprite* sprite = GetAtlasSprite()) {
        width = float(sprite->width) * borderScale;
        height = float(sprite->height) * borderScale;
    }
}

void Sprite::Fill(std::vector<UiGeometry>& out, const UiFillContext&) {
    const AtlasSprite* sprite = GetAtlasSprite();
    // Leaving before emplace_back keeps an empty geometry out of the list. Past this point atlas
    // is set, since the entry came from it.
    if (!sprite) return;
    UiGeometry& g = out.emplace_back();
    g.texture = atlas->Page();
    const Rect rect = LocalRect();
    switch (type) {
        case SpriteType::Simple: g.AddQuad(rect, sprite->uv, color); break;
        case SpriteType::Sliced: {
            // Only the border on the widget is scaled, not its share of the texture: 20 atlas
            // pixels at 0.5 cover 10 units.
            const SliceBorder b = sprite->border;
            AddSliced(g, rect, sprite->uv,
                      {b.left * borderScale, b.bottom * borderScale, b.right * borderScale, b.top * borderScale},
                      sprite->UvBorder(atlas->PageSize()), color, fillCenter);
            break;
        }
        case SpriteType::Filled: AddFilled(g, rect, sprite->uv, fillDirection, fillAmount, invert, color); break;
    }
}

void TextureWidget::Reflect(TypeBuilder<TextureWidget>& type) {
    type.Base<Widget>().Field("uvRect", &TextureWidget::uvRect);
}

void TextureWidget::Fill(std::vector<UiGeometry>& out, const UiFillContext&) {
    if (!texture) return;
    UiGeometry& g = out.emplace_back();
    g.texture = texture;
    g.AddQuad(LocalRect(), uvRect, color);
}

}  // namespace engine
