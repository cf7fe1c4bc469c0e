#pragma once

namespace engine {

/// Registers the widget toolkit's components and enumerations, and the loaders of atlases and textures.
void RegisterWidgetTypes();

}  // namespace engine
