/*
 * Makes the navigation components known by name to the scene's type registry and teaches the
 * resource system to turn ".nav" files into shared NavMesh objects.
 */
#include "engine/navigation/RegisterNavigationTypes.h"

#include <span>
#include <stdexcept>

#include "engine/base/Files.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/PathFollower.h"
#include "engine/scene/Resources.h"

namespace engine {

void RegisterNavigationTypes() {
    RegisterType<NavAgent>("NavAgent");
    RegisterType<TweenPath>("TweenPath");
    RegisterType<PathFollower>("PathFollower");
    // The static initialiser runs once, so a second call registers the types again but does not
    // add the loader twice.
    static const bool loaderAdded = [] {
        Resources::AddLoader<NavMesh>({".nav"}, [](const std::filesystem::path& file, const std::string&) {
            const auto bytes = ReadFile(file);
            if (!bytes) throw std::runtime_error("it cannot be read");
            const std::span data(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
            return std::make_shared<NavMesh>(data);
        });
        return true;
    }();
    (void)loaderAdded;
}

}  // namespace engine
