/*
 * Enters the render components in the type registry under fixed names; a call that finds Camera
 * already registered returns at once.
 */
#include "engine/render/scene/RegisterRenderTypes.h"

#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {

void RegisterRenderTypes() {
    // Camera stands for the whole set, since it is registered first and with the others.
    if (TypeRegistry::Get().Of<Camera>()) return;
    RegisterType<Camera>("Camera");
    RegisterType<MeshRenderer>("MeshRenderer");
    RegisterType<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    RegisterType<Light>("Light");
    RegisterType<RenderSettings>("RenderSettings");
    RegisterType<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
