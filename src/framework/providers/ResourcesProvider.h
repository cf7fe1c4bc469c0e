#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "core/Logger.h"
#include "core/res/ResManager.h"

/// Content by address, for the missions, weapons, screens and city blocks. The synchronous forms are those of
/// `ResManager`. The asynchronous forms take "r://" + bundle + "." + asset for an asset of a downloaded bundle,
/// or "l://" + path or a plain path for a packaged resource, and hand a component instead of a template when a
/// component type is asked for. Each calls back exactly once: with none, logged, when nothing is found.
class ResourcesProvider : public ResManager {
public:
    static constexpr const char* PROVIDER_RESOURCES = "PROVIDER_RESOURCES";
    static constexpr const char* ACTION_RESOURCES_INSERT = "ACTION_RESOURCES_INSERT";

    /// What an asset-bundle loader answers for one bundle that holds the asset.
    struct BundleAnswer {
        enum class Event { Loaded, Error, Other };
        Event event = Event::Other;
        /// Takes an asset of a type by name from the open bundle; none when it holds none.
        std::function<std::shared_ptr<void>(std::type_index type, const std::string& name)> load;
    };
    /// Asks the bundles for the asset of this name, answering once per bundle that lists it; returns how many
    /// will answer.
    using BundleLoader =
        std::function<int(const std::string& objName, std::function<void(const BundleAnswer&)> onAnswer)>;

    /// Installs the platform's bundle loader; without one, bundle addresses find nothing.
    static void SetBundleLoader(BundleLoader loader) { BundleLoaderSlot() = std::move(loader); }

    /// What a load hands over: a component pointer for component types, else the shared asset.
    template <class T>
    using Loaded = std::conditional_t<std::is_base_of_v<engine::Component, T>, T*, std::shared_ptr<T>>;

    /// The address of a bundle's asset, split.
    struct RemoteAddress {
        std::string assetBundleName, objName;
        /// Every "r://" removed and the rest split at '.': an address without '.' is an error.
        static RemoteAddress Of(std::string path);
    };
    static bool IsRemote(const std::string& path) { return path.find(PREFIX_REMOTE) != std::string::npos; }
    /// The packaged path: every "l://" removed.
    static std::string LocalPath(std::string path);

    template <class T>
    static void LoadAsync(const std::string& path, const std::function<void(Loaded<T>)>& onLoaded) {
        auto called = std::make_shared<bool>(false);
        auto once = [called, onLoaded](Loaded<T> loaded) {
            if (*called) return;
            *called = true;
            if (onLoaded) onLoaded(std::move(loaded));
        };
        IsRemote(path) ? LoadRemote<T>(path, once) : LoadLocal<T>(path, once);
    }

    /// A copy in the live scene of the template at the address; none when there is none.
    static void InstantiateAsync(const std::string& path, const std::function<void(engine::GameObject*)>& onLoaded) {
        LoadAsync<engine::GameObject>(path, [onLoaded](const std::shared_ptr<engine::GameObject>& origin) {
            onLoaded(origin ? engine::SceneRuntime::Get().Instantiate(*origin) : nullptr);
        });
    }
    /// A copy of the template at the address, and the copy's component `T` (none when it has none).
    template <class T>
    static void InstantiateCompAsync(const std::string& path, const std::function<void(T*)>& onLoaded) {
        LoadAsync<engine::GameObject>(path, [onLoaded](const std::shared_ptr<engine::GameObject>& origin) {
            onLoaded(origin ? engine::SceneRuntime::Get().Instantiate(*origin)->GetComponent<T>() : nullptr);
        });
    }

private:
    static BundleLoader& BundleLoaderSlot();

    /// What a found asset gives as a `T`.
    template <class T>
    static Loaded<T> Take(const std::shared_ptr<void>& asset) {
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            return asset ? static_cast<engine::GameObject*>(asset.get())->GetComponent<T>() : nullptr;
        } else {
            return std::static_pointer_cast<T>(asset);
        }
    }
    template <class T>
    static std::type_index AssetType() {
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            return typeid(engine::GameObject);
        } else {
            return typeid(T);
        }
    }

    template <class T, class F>
    static void LoadLocal(const std::string& path, const F& onLoaded) {
        const std::string local = LocalPath(path);
        const auto asset = engine::Resources::Load(AssetType<T>(), local);
        if (!asset) Logger::E("nothing to load at " + local);
        onLoaded(Take<T>(asset));
    }

    template <class T, class F>
    static void LoadRemote(const std::string& path, const F& onLoaded) {
        const RemoteAddress address = RemoteAddress::Of(path);
        const BundleLoader& loader = BundleLoaderSlot();
        const auto onAnswer = [address, onLoaded, path](const BundleAnswer& answer) {
            if (answer.event == BundleAnswer::Event::Error) {
                Logger::E("the bundle of " + path + " failed to load");
                onLoaded(nullptr);
            } else if (answer.event == BundleAnswer::Event::Loaded) {
                const auto asset = answer.load ? answer.load(AssetType<T>(), address.objName) : nullptr;
                if (!asset) Logger::E("the bundle of " + path + " holds no " + address.objName);
                onLoaded(Take<T>(asset));
            }
        };
        if (!loader || loader(address.objName, onAnswer) == 0) {
            Logger::E("no bundle holds " + address.objName + " for " + path);
            onLoaded(nullptr);
        }
    }
};
