#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
class Material;
class MeshRenderer;
}  // namespace engine
class TweenVector2;

/// Gives its object's renderer the materials of the device's tier when it is created: `pathHigh` on High,
/// `pathMid` (or `pathHigh` when that is empty) on Mid, `pathLow` on Low; each a list of material paths
/// separated by ',', slot by slot. An empty list leaves the renderer as it is.
class MaterialLoader : public engine::Script {
public:
    /// Each material is a copy of its own rather than the shared one.
    bool instantiateOne = false;
    std::string pathHigh, pathMid, pathLow;

    static void Reflect(engine::TypeBuilder<MaterialLoader>& type);
    void OnCreate() override;
};

/// What the blinking and chasing switchers share: two materials, set in place or loaded by the tier's paths.
class AbsMaterialPair : public engine::Script {
public:
    std::string materialPath1, materialPath1Low, materialPath2, materialPath2Low;
    std::shared_ptr<engine::Material> material1, material2;
    /// Which material group 1 (or the chaser's pass) shows next: true for `material1`.
    bool state = false;

    /// Loads both from the paths of the device's tier unless both are set already.
    void Init();

protected:
    template <class T>
    static void ReflectPair(engine::TypeBuilder<T>& type);
};

/// Two groups of renderers that swap two materials every `time` seconds while it is enabled: signs and
/// lights that blink.
class MaterialSwitcher : public AbsMaterialPair {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> group1, group2;
    float time = 3;

    static void Reflect(engine::TypeBuilder<MaterialSwitcher>& type);
    void OnActivated() override;
    void OnDeactivated() override;
    engine::Routine SwitchC();
};

/// A chaser along a row of renderers: each pass paints the row, one renderer every `time` seconds, with one
/// material, and the next pass with the other.
class MaterialSequence : public AbsMaterialPair {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> group;
    float time = 0.1f;

    static void Reflect(engine::TypeBuilder<MaterialSequence>& type);
    void StartSequence();
    void StopSequence();
    engine::Routine StartSequenceC();
};

/// Scrolls texture offsets of a material from a two-number tween: water, screens, conveyor belts.
class MaterialOffset : public engine::Script {
public:
    /// The object's own renderer's material, as a copy of its own, when unset.
    std::shared_ptr<engine::Material> material;
    std::vector<std::string> propertyNames;
    engine::Vec2 offset{};
    /// The tween on the same object when unset.
    engine::Ref<TweenVector2> tweenVector2;

    static void Reflect(engine::TypeBuilder<MaterialOffset>& type);
    void OnStart() override;
    void OnFrame() override;
};
