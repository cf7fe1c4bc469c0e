#pragma once

namespace engine {

/// The animation component, and the curve as a field type, for templates and copies. Needs a running scene
/// runtime.
void RegisterAnimationTypes();

}  // namespace engine
