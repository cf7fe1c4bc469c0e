#pragma once

namespace engine {

/// The gesture recognisers, for templates and copies. Needs a running scene runtime.
void RegisterInputTypes();

}  // namespace engine
