#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Script.h"

namespace engine {
class Camera;
class MeshRenderer;
class RenderTexture;
template <class T>
class TypeBuilder;
}  // namespace engine

// Small scripts that scenes carry and set up; the game's code does not refer to them.

/// Places its object behind `target` when it starts, `distance` back and looking down by `viewAngle`.
class CameraFollow : public engine::Script {
public:
    engine::Ref<engine::GameObject> target;
    float zoomSpeed = 0.5f;
    float movingSpeed = 1;
    float rotateSpeed = 1;
    float distance = 1;
    float viewAngle = 20;

    void OnStart() override;
    static void Reflect(engine::TypeBuilder<CameraFollow>& type);
};

/// Shows one of its camera objects at a time, by name; ignored cameras are left as they are.
class CameraSwitcher : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> cameras;
    std::vector<engine::Ref<engine::Camera>> ignoreCameras;

    void Switch(const std::string& cameraName);
    void Active(engine::Camera& camera, bool active);
    /// Every listed camera object of that name, ignored ones included.
    void Active(const std::string& cameraName, bool active);

    static void Reflect(engine::TypeBuilder<CameraSwitcher>& type);

private:
    bool Ignored(const engine::GameObject& object) const;
};

/// Draws a camera into a texture of about the screen's size, shown by `renderer`; big screens get a smaller
/// texture to keep the cost down.
class RenderCamera : public engine::Script {
public:
    engine::Ref<engine::Camera> renderCamera;
    std::shared_ptr<engine::RenderTexture> renderTexture;
    engine::Ref<engine::MeshRenderer> renderer;

    /// 0.8 above 1919 pixels on either side, 0.9 above 799, else 1.
    static float ResolutionFactor(int screenWidth, int screenHeight);
    /// Renders into a new texture of the screen's size times `percentage`.
    void SetResolution(float percentage);

    void OnCreate() override;
    void OnDestroyed() override;
    static void Reflect(engine::TypeBuilder<RenderCamera>& type);
};

/// Scales its object to fill the view of a camera at its distance from it. `viewCamera` is the script that
/// names the view camera in its own field "viewCamera".
class RendererResizer : public engine::Script {
public:
    engine::Ref<engine::Component> viewCamera;
    engine::Vec2 scale{1, 1};

    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<RendererResizer>& type);
};

/// Switches something on for the High device tier only, when created.
class AbsComponentActivator : public engine::Script {
public:
    virtual void Enabled(bool enabled) = 0;
    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<AbsComponentActivator>& type);
};

/// Draws its renderer (its own object's when none is set) on the High tier only.
class RendererActivator : public AbsComponentActivator {
public:
    engine::Ref<engine::MeshRenderer> renderer;

    void Enabled(bool enabled) override;
    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<RendererActivator>& type);
};

/// Enables `script` on the High tier; elsewhere leaves it as the scene set it.
class ScriptActivator : public engine::Script {
public:
    engine::Ref<engine::Script> script;

    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<ScriptActivator>& type);
};

/// Decides the device tier at creation when it has a component; it changes nothing itself.
class ComponentActivator : public engine::Script {
public:
    engine::Ref<engine::Component> comp;

    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<ComponentActivator>& type);
};

/// Sets its object, with all its children, active or inactive when created.
class AutoActive : public engine::Script {
public:
    bool active = false;

    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<AutoActive>& type);
};

/// Moves its object to the scene's root when created.
class AutoSeparate : public engine::Script {
public:
    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<AutoSeparate>& type);
};

/// A marker that scenes attach animations beside.
class AnimationPlayer : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<AnimationPlayer>& type);
};

/// A list of member bindings between components, kept for the scenes that carry it.
class ComponentBinder : public engine::Script {
public:
    struct ComponentBindInfo {
        std::string fromGoPath;
        std::string fromCompTypeName;
        std::string toGoPath;
        std::string toCompTypeName;
        std::string toFieldName;

        std::string ToString() const;
        bool operator==(const ComponentBindInfo&) const = default;
        static void Reflect(engine::TypeBuilder<ComponentBindInfo>& type);
    };

    bool reset = false;
    std::vector<ComponentBindInfo> componentBindInfos;

    static void Reflect(engine::TypeBuilder<ComponentBinder>& type);
};

/// A component set on the scene object, handed out as one of the interfaces it implements.
class InterfaceWrapper : public engine::Script {
public:
    engine::Ref<engine::Component> interfaceComponent;

    /// `interfaceComponent` as a `T`; none when it is empty or no `T`.
    template <class T>
    T* AsInterface() const {
        return AsInterface<T>(interfaceComponent.TryGet());
    }
    template <class T>
    static T* AsInterface(engine::Component* component) {
        return dynamic_cast<T*>(component);
    }

    static void Reflect(engine::TypeBuilder<InterfaceWrapper>& type);
};

/// A list of texts set on the scene object.
class StringList : public engine::Script {
public:
    std::vector<std::string> values;

    static void Reflect(engine::TypeBuilder<StringList>& type);
};

/// Values and references recorded for the members of a scene's objects.
class SceneData {
public:
    static constexpr const char* TYPE_GAMEOBJECT = "GameObject";
    static constexpr const char* TYPE_STRING = "String";
    static constexpr const char* TYPE_INT32 = "Int32";
    static constexpr const char* TYPE_SINGLE = "Single";
    static constexpr const char* TYPE_BOOLEAN = "Boolean";
    static constexpr const char* TYPE_VECTOR2 = "Vector2";
    static constexpr const char* TYPE_VECTOR3 = "Vector3";
    static constexpr const char* TYPE_ENUM = "Enum";

    struct AbsData {
        std::string gameObjectFullPath;
        std::string componentType;
        std::string fieldName;
        bool operator==(const AbsData&) const = default;
        static void Reflect(engine::TypeBuilder<AbsData>& type);
    };
    struct ValueData : AbsData {
        /// One of the `TYPE_` names.
        std::string valueType;
        std::string valueStr;
        bool operator==(const ValueData&) const = default;
        static void Reflect(engine::TypeBuilder<ValueData>& type);
    };
    struct ReferenceData : AbsData {
        std::string refGameObjectFullPath;
        std::string refComponentType;
        bool operator==(const ReferenceData&) const = default;
        static void Reflect(engine::TypeBuilder<ReferenceData>& type);
    };

    std::vector<ValueData> valueDatas;
    std::vector<ReferenceData> refDatas;

    static void Reflect(engine::TypeBuilder<SceneData>& type);
};
