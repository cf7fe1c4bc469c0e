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
#include "engine/scene/TypeBuilder.h"

void CityAtDusk::Reflect(engine::TypeBuilder<CityAtDusk>& type) {
    type.Base<engine::Script>().Field("pictures", &CityAtDusk::pictures).Field("tint", &CityAtDusk::tint);
}

namespace {

/// Whether the material's light was baked into a lightmap rather than lit as it is drawn.
bool Baked(const engine::Material& material) {
    const auto& shader = material.GetShader();
    return shader && shader->Name().starts_with("Lightmapped");
}

}  // namespace

void CityAtDusk::OnCreate() {
    // One copy for each material the blocks share, so that a city of many renderers holds a few copies.
    std::map<const engine::Material*, std::shared_ptr<engine::Material>> copies;
    const auto dusk = [&](const std::shared_ptr<engine::Material>& day) -> std::shared_ptr<engine::Material> {
        if (!day) return day;
        auto& copy = copies[day.get()];
        if (copy) return copy;
        const auto picture = day->GetTexture("_MainTex");
        if (picture && std::ranges::find(pictures, picture->name) != pictures.end()) {
            if (auto twin = engine::Resources::Load<engine::Texture>(picture->name + "_dusk")) {
                copy = day->Clone();
                copy->SetTexture("_MainTex", std::move(twin));
                return copy;
            }
        }
        if (!Baked(*day)) return copy = day;
        copy = day->Clone();
        const engine::Color color = day->GetColor("_Color");
        copy->SetColor("_Color", {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a});
        return copy;
    };
    for (engine::MeshRenderer* renderer : GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        for (auto& material : renderer->materials) material = dusk(material);
    }
}
