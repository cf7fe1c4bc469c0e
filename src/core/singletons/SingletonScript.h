#pragma once

#include <string>

#include "core/types/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A scene script of which one live instance exists: the handler, the time service, the start-up script. It is
/// found on, or added to, the active object named "_" and the type's name ("_Handler"). A second copy that a
/// scene brings along removes itself at the end of the frame, or its whole object with `IsDestroyGameObject`;
/// its subclass's own set-up still runs, so subclasses that must act only as the instance test `IsInstance()`.
template <class T>
class SingletonScript : public engine::Script {
public:
    /// Set on the scene object: the instance's object survives scene loads.
    bool IsDontDestroy = false;
    /// Set on the scene object: a rejected copy takes its whole object with it.
    bool IsDestroyGameObject = false;

    /// The live instance, found or made.
    static T& Instance() {
        if (T* live = sInstance.TryGet()) return *live;
        const std::string name = "_" + SimpleTypeName<T>();
        engine::GameObject* object = engine::SceneRuntime::Get().Find(name);
        if (!object) object = engine::GameObject::Create(name).Get();
        T* component = object->GetComponent<T>();
        if (!component) component = object->AddComponent<T>();  // Its creation registers it.
        sInstance = engine::Ref<T>(component);
        return *component;
    }
    /// The live instance if there is one, without making it.
    static T* TryInstance() { return sInstance.TryGet(); }

    void OnCreate() override {
        T* self = static_cast<T*>(this);
        if (T* live = sInstance.TryGet(); live && live != self) {
            engine::SceneRuntime::Get().Destroy(IsDestroyGameObject ? static_cast<engine::Object*>(GetGameObject())
                                                                    : static_cast<engine::Object*>(this));
            return;
        }
        sInstance = engine::Ref<T>(self);
        if (IsDontDestroy) GetGameObject()->KeepAcrossScenes();
    }

    /// Whether this component is the registered instance, rather than a copy on its way out.
    bool IsInstance() const { return sInstance.TryGet() == static_cast<const T*>(this); }

protected:
    /// Describes the two flags, for the `Reflect` of a subclass.
    template <class Derived>
    static void ReflectSingleton(engine::TypeBuilder<Derived>& type) {
        type.template Field<bool>("IsDontDestroy", &Derived::IsDontDestroy);
        type.template Field<bool>("IsDestroyGameObject", &Derived::IsDestroyGameObject);
    }

private:
    static inline engine::Ref<T> sInstance;
};
