#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/res/ResManager.h"
#include "core/singletons/Singleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A registry of named scene objects; objects stay listed until removed, also once destroyed.
class GameObjectPool : public engine::Script {
public:
    /// The registered registry, or the one on "_GameObjectPool", made when missing.
    static GameObjectPool& Instance();

    /// Duplicates allowed, in registration order.
    std::vector<engine::Ref<engine::GameObject>> gameObjects;

    /// The first live registered object of the name.
    engine::GameObject* Find(const std::string& name) const;
    /// The component `T` of the object found by name, added when it has none; none when no object has the name.
    template <class T>
    T* FindComponent(const std::string& name) const {
        engine::GameObject* object = Find(name);
        if (!object) return nullptr;
        T* component = object->GetComponent<T>();
        return component ? component : object->AddComponent<T>();
    }
    void Add(engine::GameObject* object) { gameObjects.emplace_back(object); }
    void Remove(const engine::GameObject* object);

    void OnCreate() override;
    void OnDestroyed() override;

    static void Reflect(engine::TypeBuilder<GameObjectPool>& type);

private:
    static inline engine::Ref<GameObjectPool> sGameObjectPool;
};

/// Registers its own object with the registry when it is created, unless told it is registered already.
class GameObjectPoolRegister : public engine::Script {
public:
    bool isRegistered = false;
    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<GameObjectPoolRegister>& type);
};

/// Resolves "orrin3d:///" addresses: "GameObject/<name>" a registered object, "Component/<name>" its component
/// `T`, "ResourcesGo/<path>" a copy of a packaged template and "ResourcesCp/<path>" such a copy's `T`. A query
/// ("?a=1&b=2") may follow.
template <class Self>
class AbsOrrinManager : public Singleton<Self> {
public:
    static constexpr const char* URI_SCHEME = "orrin3d";
    static constexpr const char* GAMEOBJECT = "GameObject";
    static constexpr const char* COMPONENT = "Component";
    static constexpr const char* RESOURCES_GO = "ResourcesGo";
    static constexpr const char* RESOURCES_CP = "ResourcesCp";

    static std::string NewUri(const std::string& path) { return std::string(URI_SCHEME) + ":///" + path; }
    static std::string NewUri(const std::string& rootPath, const std::string& path) {
        return NewUri(rootPath + "/" + path);
    }

    /// The object or component at the address when it is a `T`; none otherwise.
    template <class T>
    T* _Get(const std::string& address) {
        const auto [scheme, path, query] = Split(address);
        if (address.empty() || Lower(scheme) != URI_SCHEME) return nullptr;
        const std::vector<std::string> segments = GetPaths(path);
        if (segments.empty()) return nullptr;
        const std::string& kind = segments.front();
        const std::string& name = segments.back();
        const std::string rest = path.substr(std::min(path.size(), path.find(kind) + kind.size() + 1));
        if (kind == GAMEOBJECT) return As<T>(GameObjectPool::Instance().Find(name));
        if (kind == COMPONENT) {
            if constexpr (std::is_base_of_v<engine::Component, T>)
                return GameObjectPool::Instance().FindComponent<T>(name);
            return nullptr;
        }
        if (kind == RESOURCES_GO) return As<T>(ResManager::Instantiate(rest));
        if (kind == RESOURCES_CP) {
            if constexpr (std::is_base_of_v<engine::Component, T>) return ResManager::InstantiateComponent<T>(rest);
            return nullptr;
        }
        return nullptr;
    }
    template <class T>
    T* _Get(const std::string& rootPath, const std::string& path) {
        return _Get<T>(NewUri(rootPath, path));
    }

    /// The name-value pairs of a query; a pair without '=' is an error.
    static std::vector<std::pair<std::string, std::string>> GetParams(std::string query);
    /// The segments of a path, one leading '/' dropped.
    static std::vector<std::string> GetPaths(std::string path);
    static std::string GetRootPath(const std::string& path) {
        const auto segments = GetPaths(path);
        return segments.empty() ? std::string() : segments.front();
    }

    struct Parts {
        std::string scheme, path, query;
    };
    /// The scheme, the path without the leading "//" and the query of an address.
    static Parts Split(const std::string& address) {
        Parts parts;
        const auto colon = address.find(':');
        if (colon == std::string::npos) return parts;
        parts.scheme = address.substr(0, colon);
        std::string rest = address.substr(colon + 1);
        if (rest.starts_with("//")) rest.erase(0, 2);
        const auto question = rest.find('?');
        parts.path = rest.substr(0, question);
        if (question != std::string::npos) parts.query = rest.substr(question);
        return parts;
    }

private:
    template <class T>
    static T* As(engine::GameObject* object) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return object;
        } else {
            return nullptr;
        }
    }
    static std::string Lower(std::string text) {
        for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
};

template <class Self>
std::vector<std::pair<std::string, std::string>> AbsOrrinManager<Self>::GetParams(std::string query) {
    std::vector<std::pair<std::string, std::string>> params;
    if (query.empty()) return params;
    if (query.front() == '?') query.erase(0, 1);
    std::size_t start = 0;
    while (start <= query.size()) {
        const auto amp = query.find('&', start);
        const std::string part = query.substr(start, amp - start);
        const auto eq = part.find('=');
        if (eq == std::string::npos) throw std::out_of_range("the query part \"" + part + "\" has no '='");
        params.emplace_back(part.substr(0, eq), part.substr(eq + 1));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return params;
}

template <class Self>
std::vector<std::string> AbsOrrinManager<Self>::GetPaths(std::string path) {
    std::vector<std::string> segments;
    if (path.empty()) return segments;
    if (path.front() == '/') path.erase(0, 1);
    std::size_t start = 0;
    for (;;) {
        const auto slash = path.find('/', start);
        segments.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) return segments;
        start = slash + 1;
    }
}
