#pragma once

#include <string>

#include "screens/bases/Screens.h"
#include "ui/states/UIState.h"

/// Small rules that the weapon screens share.
namespace WeaponScreens {

/// Whether the screen is the one shown; events that change what a screen shows redraw it only then, since
/// every entry draws it afresh anyway.
inline bool IsShown(const IUIState& state) {
    return Screens::CurrentKey() == state.Key();
}

/// The message at `index` when it holds a `T`.
template <class T>
bool Read(const UIMessages& messages, std::size_t index, T& out) {
    if (index >= messages.size() || !messages[index].Is<T>()) return false;
    out = messages[index].As<T>();
    return true;
}

}  // namespace WeaponScreens
