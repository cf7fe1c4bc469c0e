#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace engine {

void Scene::AddRoot(std::shared_ptr<GameObject> root) {
    root->parent = nullptr;
    roots.push_back(root);
    root->SetScene(this);
    if (running) root->RefreshActivation(true);
}

}  // namespace engine
