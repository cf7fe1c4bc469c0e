#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A loaded scene: the objects at its root, in order. The runtime holds the active scene and the scene of
/// objects kept across loads.
class Scene {
public:
    explicit Scene(std::string name) : name(std::move(name)) {}
    const std::string& GetName() const { return name; }
    const std::vector<std::shared_ptr<GameObject>>& Roots() const { return roots; }
    /// Puts a detached object tree at the root. Its components hear their hooks when the runtime activates
    /// the scene, or at once if the scene is already running.
    void AddRoot(std::shared_ptr<GameObject> root);

private:
    friend class GameObject;
    friend class SceneRuntime;
    std::string name;
    std::vector<std::shared_ptr<GameObject>> roots;
    bool running = false;
};

}  // namespace engine
