#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "core/Logger.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"

/// The game's packaged resources by path without extension ("items/WantedCamera_Light"): loading, loading a
/// template's component, and copies. The path goes to the engine unchanged. The asynchronous forms take an
/// address: "l://" + path or a plain path for a packaged resource; "r://" + bundle + "." + asset names an asset
/// of a downloaded bundle, which only `ResourcesProvider` can load.
class ResManager {
public:
    static constexpr const char* PREFIX_LOCAL = "l://";
    static constexpr const char* PREFIX_REMOTE = "r://";

    /// Loads one address and calls back once with what it found; none when it found nothing.
    class AbsObjectLoader {
    public:
        explicit AbsObjectLoader(std::string path) : path(std::move(path)) {}
        virtual ~AbsObjectLoader() = default;
        template <class T>
        void Load(const std::function<void(std::shared_ptr<T>)>& onLoaded) {
            LoadAs(typeid(T), [onLoaded](const std::shared_ptr<void>& asset) {
                if (onLoaded) onLoaded(std::static_pointer_cast<T>(asset));
            });
        }

        std::string path;

    protected:
        virtual void LoadAs(std::type_index type, const std::function<void(std::shared_ptr<void>)>& onLoaded) = 0;
    };
    /// A packaged resource: the address with every "l://" removed.
    class LocalObjectLoader : public AbsObjectLoader {
    public:
        explicit LocalObjectLoader(const std::string& address);

    protected:
        void LoadAs(std::type_index type, const std::function<void(std::shared_ptr<void>)>& onLoaded) override;
    };
    /// An asset of a downloaded bundle: every "r://" removed, the bundle's name before the first '.', the
    /// asset's after it. An address without '.' throws `std::out_of_range`.
    class RemoteObjectLoader : public AbsObjectLoader {
    public:
        explicit RemoteObjectLoader(const std::string& address);

        std::string assetBundleName;
        std::string objName;

    protected:
        /// Packaged resources hold no bundles: calls back with none, logged.
        void LoadAs(std::type_index type, const std::function<void(std::shared_ptr<void>)>& onLoaded) override;
    };

    /// A remote loader when the address holds "r://" anywhere, else a local one.
    static std::unique_ptr<AbsObjectLoader> NewObjectLoader(const std::string& path);
    template <class T>
    static void LoadAsync(const std::string& path, const std::function<void(std::shared_ptr<T>)>& onLoaded) {
        NewObjectLoader(path)->Load<T>(onLoaded);
    }
    /// A copy in the live scene of the template at the address; none when there is none.
    static void InstantiateAsync(const std::string& path, const std::function<void(engine::GameObject*)>& onLoaded) {
        LoadAsync<engine::GameObject>(path, [onLoaded](const std::shared_ptr<engine::GameObject>& origin) {
            if (onLoaded) onLoaded(origin ? engine::SceneRuntime::Get().Instantiate(*origin) : nullptr);
        });
    }

    /// Lets go of the holder's share of an asset; the engine frees it at the next `UnloadUnusedAssets`.
    template <class T>
    static void Unload(std::shared_ptr<T>& asset) {
        asset.reset();
    }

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
