#pragma once

namespace engine {

/// The navigation components, for templates, and the loader of ".nav" meshes. Needs a running scene runtime.
void RegisterNavigationTypes();

}  // namespace engine
