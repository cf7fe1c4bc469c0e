#pragma once

#include "engine/widgets/EnumNames.h"

#include "engine/base/Delegate.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/UiInput.h"

namespace engine {

class Panel;

enum class ScrollMovement { Horizontal, Vertical, Unrestricted };
template <>
struct EnumNames<ScrollMovement> {
    static constexpr std::pair<const char*, ScrollMovement> values[] = {
        std::pair{"Horizontal", ScrollMovement::Horizontal}, std::pair{"Vertical", ScrollMovement::Vertical},
        std::pair{"Unrestricted", ScrollMovement::Unrestricted}};
};
enum class ScrollDragEffect { None, Momentum, MomentumAndSpring };
template <>
struct EnumNames<ScrollDragEffect> {
    static constexpr std::pair<const char*, ScrollDragEffect> values[] = {
        std::pair{"None", ScrollDragEffect::None}, std::pair{"Momentum", ScrollDragEffect::Momentum},
        std::pair{"MomentumAndSpring", ScrollDragEffect::MomentumAndSpring}};
};

/// The sums of scrolling, apart from any object so they can be checked alone: a velocity that dies away,
/// and a spring that pulls a position to a target. Both step in real seconds.
struct ScrollPhysics {
    /// How far the velocity carries in `seconds`, and the velocity left afterwards.
    static Vec2 Dampen(Vec2& velocity, float strength, float seconds);
    /// The position a spring of `strength` reaches from `from` toward `to` in `seconds`.
    static Vec2 Spring(Vec2 from, Vec2 to, float strength, float seconds);
};

/// Scrolls the content of a clipping panel on the same object: dragging moves it (at half speed past the
/// ends), letting go keeps it gliding, the wheel scrolls it, and a spring brings it back inside the panel.
/// `SpringTo` glides it to a place, such as a row to show. It hears the pointer on everything inside it
/// and steps in real time.
class ScrollView : public Script, public PointerHandler {
public:
    static void Reflect(TypeBuilder<ScrollView>& type);

    /// What moves; the first child when unset.
    Ref<Transform> content;
    ScrollMovement movement = ScrollMovement::Vertical;
    ScrollDragEffect dragEffect = ScrollDragEffect::MomentumAndSpring;
    /// How much of a drag's speed carries on after release.
    float momentumAmount = 35;
    /// Interface units a wheel notch scrolls.
    float scrollWheelFactor = 40;
    bool restrictWithinPanel = true;
    float springStrength = 13;

    Event<> onSpringFinished;

    /// Glides the content to a local position.
    void SpringTo(Vec2 target, float strength = 8);
    bool IsSpringing() const { return springing; }
    bool IsPressed() const { return pressed; }
    Vec2 Velocity() const { return velocity; }
    /// The content's offset that would bring it inside the panel; zero when it is inside.
    Vec2 ConstrainOffset() const;
    /// Moves the content, limited to the movement's axes.
    void MoveContent(Vec2 delta);

    void OnFrame() override;
    void OnPointerPress(bool down) override;
    void OnPointerDrag(Vec2 drag) override;
    void OnPointerScroll(float notches) override;
    bool HearsDescendants() const override { return true; }

private:
    Transform* Content() const;
    Vec2 Axes() const;
    Rect ContentBounds() const;
    Rect ViewRect() const;

    Vec2 velocity{};
    Vec2 springTarget{};
    float springTargetStrength = 8;
    bool springing = false;
    bool pressed = false;
};

}  // namespace engine
