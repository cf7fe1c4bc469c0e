#pragma once

#include <memory>
#include <string>

#include "ui/states/WidgetHolder.h"

/// The window of a screen that shows the gun camera's picture of the weapon ("weapontexturepanel"): drags on
/// it turn the view, and a tap grows it to the whole screen and back where the screen allows that.
class WeaponTextureHolder : public WidgetCompHolder {
public:
    static constexpr const char* kTemplate = "weapontexturepanel";
    static constexpr const char* kTexture = "weapontexture";
    static constexpr int kDepth = 90;
    static constexpr int kFullScreenDepth = 9000;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kShrinkSeconds = 0.3f;

    static std::shared_ptr<WeaponTextureHolder> Make(engine::Vec2 offset, engine::Vec2 size, bool canToggle = true);

    bool fullScreen = false;
    bool canToggle = true;

    void Init() override;
    void OnClick(engine::GameObject* clicked) override;
    void OnDrag(engine::GameObject* dragged, engine::Vec2 delta) override;
    using WidgetCompHolder::Reset;
    /// Back to the part's own place at once, without the tweens.
    void Reset();
    /// Grows to the whole screen, or shrinks back.
    void Toggle();

private:
    void SetDepth(int depth);
    /// Shows the gun camera's texture; it is made when the camera starts, which may come after this part.
    void ShowTexture();
};
