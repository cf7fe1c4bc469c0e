#pragma once

namespace engine {

/// Registers the widget toolkit's components and enumerations, and the loader of atlases.
void RegisterWidgetTypes();

}  // namespace engine
