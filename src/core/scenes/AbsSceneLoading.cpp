/*
 * Describes the loading script's scene name field to the engine's type builder.
 */
#include "core/scenes/AbsSceneLoading.h"

#include "engine/scene/TypeBuilder.h"

void AbsSceneLoading::Reflect(engine::TypeBuilder<AbsSceneLoading>& type) {
    type.Base<engine::Script>().Field("defaultLoading", &AbsSceneLoading::defaultLoading);
}
