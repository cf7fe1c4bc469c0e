#pragma once

#include <cstdint>

namespace engine {

/// A GL object name together with the context generation that made it, so that a resource which
/// outlives its window, or meets a new one, never hands a stale name to the driver.
struct GpuName {
    unsigned id = 0;
    uint32_t generation = 0;

    /// True when the name belongs to the live context.
    bool IsCurrent() const;
    /// Forgets the name; the caller deletes it first when `IsCurrent()`.
    void Reset() { id = 0, generation = 0; }
    void Set(unsigned name);
};

}  // namespace engine
