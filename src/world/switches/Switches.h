#pragma once

#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
class Rigidbody;
}  // namespace engine

/// Keeps its object only on High-tier devices.
class GameObjectActive : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<GameObjectActive>& type);
    void OnCreate() override;
};

/// Shows two groups of objects in turn, `time` seconds each, while it is enabled.
class GameObjectSwitcher : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> group1;
    std::vector<engine::Ref<engine::GameObject>> group2;
    float time = 0;
    bool state = false;

    static void Reflect(engine::TypeBuilder<GameObjectSwitcher>& type);
    void OnActivated() override;
    void OnDeactivated() override;
    engine::Routine SwitchC();
};

/// Turns an object steadily about its own axes.
class GameObjectRotater : public engine::Script {
public:
    engine::Ref<engine::Transform> targetTrans;
    /// Degrees a second about x, y and z.
    engine::Vec3 velocity{};
    bool realTime = true;

    static void Reflect(engine::TypeBuilder<GameObjectRotater>& type);
    void OnStart() override;
    void OnFrame() override;
};

/// Switches another component on and off at random, every three to five seconds.
class RandomEnable : public engine::Script {
public:
    engine::Ref<engine::Component> toggledComponent;

    static void Reflect(engine::TypeBuilder<RandomEnable>& type);
    void OnStart() override;
    engine::Routine RandomC();
};

/// Gives a physics object one push when it starts.
class RandomForce : public engine::Script {
public:
    engine::Vec3 force{10, 10, 10};
    engine::Ref<engine::Transform> targetTrans;

    static void Reflect(engine::TypeBuilder<RandomForce>& type);
    void OnStart() override;
};
