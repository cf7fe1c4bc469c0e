/*
 * Hands out ids and tokens from atomic counters that start at 1, and backs the liveness checks of
 * references.
 */
#include "engine/scene/Object.h"

#include <atomic>

namespace engine {

std::uint64_t Object::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

bool detail::IsObjectAlive(const Object* object) {
    return object && !object->IsDestroyed();
}

std::weak_ptr<const void> detail::ObjectLife(const Object* object) {
    // Empty unless a shared_ptr owns the object; a Ref made from that reads as dead.
    return object ? std::weak_ptr<const void>(object->weak_from_this()) : std::weak_ptr<const void>();
}

std::uint64_t detail::NewDelegateToken() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace engine
