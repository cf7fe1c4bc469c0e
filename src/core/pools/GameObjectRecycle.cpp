/*
 * Registers the pool's template and its copy limit by name; the item list is left out.
 */
#include "core/pools/GameObjectRecycle.h"

#include "engine/scene/TypeBuilder.h"

void GameObjectRecycle::Reflect(engine::TypeBuilder<GameObjectRecycle>& type) {
    type.Base<engine::Script>()
        .Field<engine::Ref<engine::GameObject>>("originObj", &GameObjectRecycle::originObj)
        .Field<int>("max", &GameObjectRecycle::max);
}
