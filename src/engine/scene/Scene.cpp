/*
 * Lists a tree among the roots before activating it, so hooks that run then find it.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace engine {

void Scene::AddRoot(std::shared_ptr<GameObject> root) {
    GameObject& object = *root;
    object.parent = nullptr;
    roots.push_back(std::move(root));
    object.SetScene(this);
    if (running) object.RefreshActivation(true);
}

}  // namespace engine
