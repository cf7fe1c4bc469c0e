/*
 * Finds objects below a widget holder by path to switch them or their widgets, and flattens text
 * to one line for a label.
 */
#include "screens/result/ResultHelpers.h"

#include <algorithm>

#include "core/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/UiInput.h"
#include "engine/widgets/Widget.h"
#include "ui/states/WidgetHolder.h"

namespace {

// A null holder gives null without a log line, while a holder that lacks its object or the path is
// logged. Callers only have to test the result.
engine::GameObject* Find(const std::shared_ptr<WidgetCompHolder>& holder, const std::string& path) {
    engine::GameObject* found = holder && holder->go ? holder->go->FindChild(path) : nullptr;
    if (!found && holder) Logger::E(holder->prefabName + ": no object at \"" + path + "\"");
    return found;
}

}  // namespace

void SetObjectActive(const std::shared_ptr<WidgetCompHolder>& holder, const std::string& path, bool active) {
    if (engine::GameObject* object = Find(holder, path)) object->SetActiveRecursively(active);
}

void SetWidgetsEnabled(const std::shared_ptr<WidgetCompHolder>& holder, const std::string& path, bool enabled) {
    engine::GameObject* object = Find(holder, path);
    if (!object) return;
    for (engine::Widget* widget : object->GetComponents<engine::Widget>()) widget->SetEnabled(enabled);
    if (auto* collider = object->GetComponent<engine::WidgetCollider>()) collider->SetEnabled(enabled);
}

std::string OneLine(const std::string& text) {
    // For words A and B with a break before, between and after them, the ends are cut and "A B" is
    // left; text made of breaks alone gives an empty string.
    const std::size_t first = text.find_first_not_of('\n');
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of('\n');
    std::string line = text.substr(first, last - first + 1);
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}
