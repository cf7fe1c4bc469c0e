#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Logger.h"
#include "core/device/SysInfoManager.h"
#include "core/res/ResManager.h"
#include "engine/scene/Script.h"

namespace engine {
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Loads, or copies, one resource chosen by the device tier when its object is created.
template <class T>
class AbsObjectLoader : public engine::Script {
public:
    using Instance = std::conditional_t<std::is_same_v<T, engine::GameObject>, engine::Ref<T>, std::shared_ptr<T>>;

    bool instantiateOne = false;
    /// The resource or the copy, once created.
    Instance instance{};
    /// For scene objects: the template, when only loaded and not copied.
    std::shared_ptr<T> loaded;
    std::string pathHigh;
    /// Empty means `pathHigh`.
    std::string pathMid;
    std::string pathLow;

    void OnCreate() override {
        try {
            const std::string& path = PathForTier();
            if (path.empty()) return;
            if constexpr (std::is_same_v<T, engine::GameObject>) {
                if (instantiateOne) {
                    instance = engine::Ref<T>(ResManager::Instantiate(path));
                } else {
                    loaded = ResManager::Load<T>(path);
                }
            } else {
                instance = instantiateOne ? ResManager::Instantiate<T>(path) : ResManager::Load<T>(path);
            }
        } catch (const std::exception& error) {
            Logger::E("could not load " + pathHigh + ": " + error.what());
        }
    }

private:
    const std::string& PathForTier() const {
        switch (SysInfoManager::GetSysLevel()) {
            case SysInfoManager::SysLevel::High: return pathHigh;
            case SysInfoManager::SysLevel::Mid: return pathMid.empty() ? pathHigh : pathMid;
            case SysInfoManager::SysLevel::Low: break;
        }
        return pathLow;
    }
};

/// Copies a template chosen by tier under its own object, at its origin, optionally switched off.
class GameObjectLoader : public AbsObjectLoader<engine::GameObject> {
public:
    bool isEnabledAfterLoading = true;

    void OnCreate() override;

    static void Reflect(engine::TypeBuilder<GameObjectLoader>& type);
};

/// Copies the materials of the tier once, so that their shaders are ready before play.
class ShaderWarmUp : public engine::Script {
public:
    std::vector<std::string> pathsHigh;
    /// Used on Mid and Low devices.
    std::vector<std::string> pathsLow;

    void OnCreate() override;

    static void Reflect(engine::TypeBuilder<ShaderWarmUp>& type);
};

/// Carries shader names for the tiers in the scene; nothing reads them.
class ShaderLoader : public engine::Script {
public:
    std::string nameHigh, nameMid, nameLow;

    static void Reflect(engine::TypeBuilder<ShaderLoader>& type);
};
