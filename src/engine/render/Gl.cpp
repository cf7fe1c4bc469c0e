/*
 * Keeps one process-wide record of the GL context, which the rest of the folder asks whether
 * stored names are still good.
 */
#include "engine/render/Gl.h"

namespace engine::gl {
namespace {

struct ContextState {
    bool alive = false;
    uint32_t generation = 1;
    Capabilities capabilities;
    ClipControlFunction clipControl = nullptr;
};

ContextState& State() {
    static ContextState state;
    return state;
}

}  // namespace

void BeginContext(const Capabilities& capabilities) {
    State().alive = true;
    // Rises at both begin and end: names made in generation 2 are already stale at 3, before
    // another context starts at 4.
    State().generation += 1;
    State().capabilities = capabilities;
}

void EndContext() {
    State().alive = false;
    State().generation += 1;
    State().clipControl = nullptr;
}

bool HasContext() {
    return State().alive;
}

uint32_t Generation() {
    return State().generation;
}

const Capabilities& Caps() {
    return State().capabilities;
}

ClipControlFunction ClipControl() {
    return State().clipControl;
}

void SetClipControl(ClipControlFunction function) {
    State().clipControl = function;
}

}  // namespace engine::gl
