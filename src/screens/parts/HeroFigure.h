#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace engine

/// The hero of the main screen's character scene. When he appears he is dressed once: the parts under
/// `dress`, each skinned to a copy of his skeleton, are bound to his own bones by name, and the copies go.
/// He then holds whatever gun is put in his hand the way it is held: a pistol out in both hands, anything
/// longer at the shoulder.
class HeroFigure : public engine::Script {
public:
    engine::Ref<engine::Transform> dress;
    /// The prop point of his right hand; the gun shown is its first child.
    engine::Ref<engine::Transform> hand;
    std::string rifleClip = "hero_rifle_aim";
    std::string pistolClip = "hero_pistol_aim";
    /// How long he takes to change his grip when the gun changes.
    float fadeSeconds = 0.25f;

    static void Reflect(engine::TypeBuilder<HeroFigure>& type);

    /// The clip for what he holds now.
    const std::string& GripClip() const;

    void OnCreate() override;
    void OnFrame() override;
};
