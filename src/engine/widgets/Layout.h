#pragma once

#include "engine/widgets/EnumNames.h"

#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/UiRoot.h"

namespace engine {

class Widget;

/// Places its object relative to the screen, or to a container widget: at `relativeOffset` across the
/// container (0, 0 its bottom left corner, 1, 1 its top right) plus `pixelOffset` interface units. It keeps
/// placing it every frame, unless `runOnlyOnce`, which switches it off after the first time.
class Anchor : public Script, public UiLayout {
public:
    static void Reflect(TypeBuilder<Anchor>& type);

    Ref<Widget> container;
    Vec2 relativeOffset{0.5f, 0.5f};
    Vec2 pixelOffset{};
    bool runOnlyOnce = false;

    void ApplyLayout(UiRoot& root) override;
};

enum class StretchStyle { None, Horizontal, Vertical, Both, BasedOnHeight };
template <>
struct EnumNames<StretchStyle> {
    static constexpr std::pair<const char*, StretchStyle> values[] = {
        std::pair{"None", StretchStyle::None}, std::pair{"Horizontal", StretchStyle::Horizontal},
        std::pair{"Vertical", StretchStyle::Vertical}, std::pair{"Both", StretchStyle::Both},
        std::pair{"BasedOnHeight", StretchStyle::BasedOnHeight}};
};

/// Sizes the widget on its object to `relativeSize` of the screen, or of a container widget (plus
/// `pixelOffset` units), on the axes `style` names; `BasedOnHeight` makes the width follow the height too.
class Stretch : public Script, public UiLayout {
public:
    static void Reflect(TypeBuilder<Stretch>& type);

    Ref<Widget> container;
    StretchStyle style = StretchStyle::Both;
    Vec2 relativeSize{1, 1};
    Vec2 pixelOffset{};
    bool runOnlyOnce = false;

    void ApplyLayout(UiRoot& root) override;
};

/// The rectangle, in the root's space, that anchors and stretches measure against.
Rect ContainerRect(const Ref<Widget>& container, const UiRoot& root);

}  // namespace engine
