#pragma once

#include "engine/widgets/EnumNames.h"

#include <string>

#include "engine/base/Delegate.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/UiInput.h"

namespace engine {

class Widget;
class Sprite;

/// A widget that reacts to the pointer: it tints its target (its own widget unless set) for hover, press
/// and disabled, and shrinks a little while pressed. Disabling it switches off its collider, so it takes
/// no clicks. The looks change in real time, so they work in a paused game.
class Button : public Script, public PointerHandler {
public:
    static void Reflect(TypeBuilder<Button>& type);

    Ref<Widget> tweenTarget;
    Color hover = Color::Hex(0xFFF1D6);
    Color pressed = Color::Hex(0xD9C9A8);
    Color disabledColor = Color::Hex(0x8C8C8C);
    float duration = 0.12f;
    float pressedScale = 0.96f;

    Event<GameObject*> onClick;

    bool IsButtonEnabled() const;
    void SetButtonEnabled(bool on);

    void OnCreate() override;
    void OnFrame() override;
    void OnPointerPress(bool down) override;
    void OnPointerHover(bool over) override;
    void OnPointerClick() override;

protected:
    enum class Look { Normal, Hover, Pressed, Disabled };
    virtual void ShowLook(Look next);
    Look look = Look::Normal;

private:
    Widget* Target() const;
    Color normal;
    Color shownFrom, shownTo;
    float blend = 1;
    Vec3 baseScale{1, 1, 1};
    bool over = false;
};

/// A button that swaps its sprite for each look instead of tinting it.
class ImageButton : public Button {
public:
    static void Reflect(TypeBuilder<ImageButton>& type);

    Ref<Sprite> target;
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;

    /// Shows the sprite of the current look, after its names were changed.
    void Refresh() { ShowLook(look); }
    void OnStart() override { Refresh(); }

protected:
    void ShowLook(Look next) override;
};

enum class BarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
template <>
struct EnumNames<BarDirection> {
    static constexpr std::pair<const char*, BarDirection> values[] = {
        std::pair{"LeftToRight", BarDirection::LeftToRight}, std::pair{"RightToLeft", BarDirection::RightToLeft},
        std::pair{"BottomToTop", BarDirection::BottomToTop}, std::pair{"TopToBottom", BarDirection::TopToBottom}};
};

/// Shows a value from 0 to 1: a filled sprite's fill, or the foreground widget's length along the bar, and
/// an optional thumb placed at the value along the bar's background.
class ProgressBar : public Script {
public:
    static void Reflect(TypeBuilder<ProgressBar>& type);

    Ref<Widget> background;
    Ref<Widget> foreground;
    Ref<Transform> thumb;
    BarDirection direction = BarDirection::LeftToRight;
    /// Steps the value snaps to; 0 or 1 for none.
    int numberOfSteps = 0;

    Event<float> onChange;

    float GetValue() const { return value; }
    void SetValue(float v);

    void OnCreate() override;
    void OnFrame() override { Apply(); }

protected:
    void Apply();
    bool Horizontal() const { return direction == BarDirection::LeftToRight || direction == BarDirection::RightToLeft; }
    bool Inverted() const { return direction == BarDirection::RightToLeft || direction == BarDirection::TopToBottom; }
    float value = 1;
    float fullLength = -1;

private:
    friend class TypeBuilder<ProgressBar>;
};

/// A bar the player sets by pressing and dragging on it; a wheel bound to it moves it by the drag.
class Slider : public ProgressBar, public PointerHandler {
public:
    static void Reflect(TypeBuilder<Slider>& type);

    void OnPointerPress(bool down) override;
    void OnPointerDrag(Vec2 drag) override;

private:
    Widget* Track() const;
};

}  // namespace engine
