#include "core/singletons/Singleton.h"

#include <vector>

namespace {

std::vector<void (*)()>& Destroyers() {
    static std::vector<void (*)()> destroyers;
    return destroyers;
}

}  // namespace

void SingletonRegistry::Made(void (*destroy)()) {
    Destroyers().push_back(destroy);
}

void SingletonRegistry::DestroyAll() {
    // One destructor may make another singleton, or go back to one: each is taken off before it runs.
    while (!Destroyers().empty()) {
        void (*destroy)() = Destroyers().back();
        Destroyers().pop_back();
        destroy();
    }
}
