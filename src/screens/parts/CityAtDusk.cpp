#include "screens/parts/CityAtDusk.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"

void CityAtDusk::Reflect(engine::TypeBuilder<CityAtDusk>& type) {
    type.Base<engine::Script>()
        .Field("pictures", &CityAtDusk::pictures)
        .Field("lights", &CityAtDusk::lights)
        .Field("tint", &CityAtDusk::tint)
        .Field("sun", &CityAtDusk::sun)
        .Field("sunlitFrom", &CityAtDusk::sunlitFrom)
        .Field("sunlitTo", &CityAtDusk::sunlitTo)
        .Field("skyShare", &CityAtDusk::skyShare)
        .Field("shine", &CityAtDusk::shine);
}

namespace {

/// Whether the material's light was baked into a lightmap rather than lit as it is drawn.
bool Baked(const engine::Material& material) {
    const auto& shader = material.GetShader();
    return shader && shader->Name().starts_with("Lightmapped");
}

}  // namespace

void CityAtDusk::OnCreate() {
    for (engine::Transform* below : GetGameObject()->GetComponentsInChildren<engine::Transform>(true)) {
        if (std::ranges::find(lights, below->GetGameObject()->GetName()) != lights.end())
            below->GetGameObject()->SetActive(true);
    }
    // The heights between which the low sun comes back, in the world.
    const float ground = GetTransform()->GetPosition().y;
    // One copy for each material the blocks share, so that a city of many renderers holds a few copies.
    std::map<const engine::Material*, std::shared_ptr<engine::Material>> copies;
    const auto dusk = [&](const std::shared_ptr<engine::Material>& day) -> std::shared_ptr<engine::Material> {
        if (!day) return day;
        auto& copy = copies[day.get()];
        if (copy) return copy;
        const auto picture = day->GetTexture("_MainTex");
        std::shared_ptr<engine::Texture> twin;
        if (picture && std::ranges::find(pictures, picture->name) != pictures.end()) {
            // The day's picture is not drawn here: what loading read of it goes, and the dusk one is read instead.
            if (const auto day = std::dynamic_pointer_cast<engine::Texture>(picture)) day->StopReadingAhead();
            twin = engine::Resources::Load<engine::Texture>(picture->name + "_dusk");
        }
        if (!twin && !Baked(*day)) return copy = day;
        copy = day->Clone();
        if (twin) copy->SetTexture("_MainTex", std::move(twin));
        if (Baked(*day) && copy->SetShader(kDuskShader)) {
            copy->SetColor("_DuskShade", tint);
            copy->SetColor("_DuskSun", sun);
            copy->SetVector("_DuskSunlit", {ground + sunlitFrom, ground + sunlitTo, skyShare, shine});
        }
        return copy;
    };
    for (engine::MeshRenderer* renderer : GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        for (auto& material : renderer->materials) material = dusk(material);
    }
}
