#pragma once

namespace engine {

class GestureRecognizer;

/// Joins the input to the running scene runtime's frame: at the input phase the queued events are taken
/// in, then every active gesture recogniser steps. The host installs it at start; recognisers install it
/// when they are created. It lets go of a runtime with the runtime.
class InputSystem {
public:
    /// Installs it on the running runtime, once. Main thread only.
    static void EnsureInstalled();
    static void Track(GestureRecognizer* recognizer);
    static void Untrack(GestureRecognizer* recognizer);

private:
    static void Step();
};

}  // namespace engine
