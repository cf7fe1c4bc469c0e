/*
 * Connects rows made at run time to the screen that owns them and reaches their widgets by path.
 * The lookups for labels and sprites share one template that logs a miss and returns null, and
 * SetText builds on it, so a template without a given label costs a log line and not a crash.
 */
#include "screens/shop/ShopWidgets.h"

#include <fmt/format.h>

#include "core/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "ui/click/WidgetClick.h"
#include "ui/states/WidgetState.h"

namespace {

template <class T>
T* At(engine::GameObject& root, const std::string& path) {
    engine::GameObject* child = root.FindChild(path);
    T* found = child ? child->GetComponent<T>() : nullptr;
    if (!found) Logger::E(root.GetName() + ": nothing of the kind wanted at \"" + path + "\"");
    return found;
}

}  // namespace

// The state must already be owned by a shared_ptr, since shared_from_this has nothing to share
// otherwise.
void ShopWidgets::RouteClicks(AbsWidgetState& state, engine::GameObject& root) {
    auto self = std::static_pointer_cast<AbsWidgetState>(state.shared_from_this());
    for (WidgetClick* click : root.GetComponentsInChildren<WidgetClick>(true)) {
        // Clearing comes before adding, so a row routed a second time does not answer one tap
        // twice.
        click->ClearListener();
        click->onOriginClick.Add({self, &AbsWidgetState::OnClick});
        click->onDrag.Add({self, &AbsWidgetState::OnDrag});
        click->onPress.Add({self, &AbsWidgetState::OnPress});
        click->onHover.Add({self, &AbsWidgetState::OnHover});
    }
}

engine::Label* ShopWidgets::LabelAt(engine::GameObject& root, const std::string& path) {
    return At<engine::Label>(root, path);
}

engine::Sprite* ShopWidgets::SpriteAt(engine::GameObject& root, const std::string& path) {
    return At<engine::Sprite>(root, path);
}

void ShopWidgets::SetText(engine::GameObject& root, const std::string& path, const std::string& text) {
    if (engine::Label* label = LabelAt(root, path)) label->text = text;
}

// Pads as well as rounds: 1.5 gives "1.50".
std::string ShopWidgets::TwoDecimals(float value) {
    return fmt::format("{:.2f}", value);
}
