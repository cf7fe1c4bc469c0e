#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"

/// The game's packaged resources by path without extension ("items/WantedCamera_Light"): loading, loading a
/// template's component, and copies. The path goes to the engine unchanged.
class ResManager {
public:
    static constexpr const char* PREFIX_LOCAL = "l://";
    static constexpr const char* PREFIX_REMOTE = "r://";

    /// The resource as a `T`, or none when there is none of that type.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return engine::Resources::Load<T>(path);
    }

    /// The component `T` of the template at the path; none when there is no template or it has no `T`.
    template <class T>
    static T* LoadComponent(std::string_view path) {
        const auto origin = Load<engine::GameObject>(path);
        return origin ? origin->GetComponent<T>() : nullptr;
    }

    /// A copy of the template at the path in the live scene; a missing template is an error.
    static engine::GameObject* Instantiate(std::string_view path) {
        const auto origin = Load<engine::GameObject>(path);
        if (!origin) throw std::runtime_error("no template at " + std::string(path) + " to copy");
        return engine::SceneRuntime::Get().Instantiate(*origin);
    }
    /// A copy of the resource: a template's copy goes into the live scene, another asset is copied as a value.
    template <class T>
    static auto Instantiate(std::string_view path) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return Instantiate(path);
        } else {
            const auto asset = Load<T>(path);
            if (!asset) throw std::runtime_error("no resource at " + std::string(path) + " to copy");
            return std::make_shared<T>(*asset);
        }
    }

    /// A copy of the template where the template stands, under its parent, and the copy's `T`.
    template <class T>
    static T* InstantiateComponent(std::string_view path) {
        const auto origin = Load<engine::GameObject>(path);
        if (!origin) throw std::runtime_error("no template at " + std::string(path) + " to copy");
        return InstantiateComponent<T>(*origin);
    }
    template <class T>
    static T* InstantiateComponent(const engine::GameObject& origin) {
        engine::GameObject* copy = engine::SceneRuntime::Get().Instantiate(origin);
        engine::Transform* from = origin.GetTransform();
        engine::Transform* to = copy->GetTransform();
        if (engine::GameObject* parent = origin.GetParent()) to->SetParent(parent->GetTransform());
        to->SetPosition(from->GetPosition());
        to->SetRotation(from->GetRotation());
        return copy->GetComponent<T>();
    }

    /// Assets are shared: one is released when its last holder lets it go and the cache is cleared.
    static void UnloadUnusedAssets() { engine::Resources::ClearCache(); }
};
