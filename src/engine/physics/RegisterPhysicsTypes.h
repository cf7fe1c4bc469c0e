#pragma once

namespace engine {

/// The collider and rigid body components, for templates. Needs a running scene runtime.
void RegisterPhysicsTypes();

}  // namespace engine
