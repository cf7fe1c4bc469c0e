/*
 * Ties a GL name to the generation it was set in, so later contexts reject it.
 */
#include "engine/render/GpuName.h"

#include "engine/render/Gl.h"

namespace engine {

bool GpuName::IsCurrent() const {
    return id != 0 && generation == gl::Generation() && gl::HasContext();
}

void GpuName::Set(unsigned name) {
    id = name;
    generation = gl::Generation();
}

}  // namespace engine
