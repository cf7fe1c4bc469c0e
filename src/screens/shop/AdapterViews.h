#pragma once

#include <vector>

#include "engine/scene/GameObject.h"

/// The rows an adapter starts with, as a member of the adapter itself, so that its `Reflect` can name the
/// field that a template fills with its ready rows.
template <class Adapter>
constexpr auto AdapterViews() {
    return static_cast<std::vector<engine::Ref<engine::GameObject>> Adapter::*>(&Adapter::views);
}
