#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/WebLoader.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

enum class AssetBundleType { Asset = 0, Scene = 1 };
enum class AssetBundleEvent { Loaded = 0, Error = 1 };

/// One bundle the game knows: what it holds, the file it comes in and the file's expected MD5.
struct AssetBundleData {
    std::string name;
    std::string originalPath;
    AssetBundleType assetBundleType = AssetBundleType::Asset;
    /// The file's name with its extension; the part before the first "." names the bundle.
    std::string assetBundleName;
    std::string remoteUrl;
    std::string size;
    /// 32 lower-case hexadecimal digits, or empty for no check.
    std::string md5;
    int version = 1;
    /// The bundle once loaded.
    std::shared_ptr<engine::AssetBundle> assetBundle;

    /// Where the file is loaded from: the download folder and its name.
    std::string localUrl() const;
    bool operator==(const AssetBundleData& other) const { return name == other.name; }

    static void Reflect(engine::TypeBuilder<AssetBundleData>& type);
};

/// The registry of bundles, kept in the resource template "AssetBundleLoader", which loads a bundle from its
/// file the first time something inside it is asked for. Lookups return the first record in registry order.
class AssetBundleLoader : public engine::Script {
public:
    using Record = std::shared_ptr<AssetBundleData>;
    using AssetBundleCallback = std::function<void(AssetBundleEvent, const Record&)>;

    static constexpr const char* sSuffix = "_asl";

    /// The live loader; else the one on the scene object "AssetBundleLoader"; else a copy of the template.
    static AssetBundleLoader& Instance();
    /// Lets "r://" addresses of the resources provider reach the loader.
    static void InstallIntoResourcesProvider();

    /// The records as the template lists them.
    std::vector<AssetBundleData> assetBundleDatas;

    bool Exists(const std::string& nameOrPath);
    /// Every registered bundle is shipped with the game.
    bool Downloaded(const std::string&) const { return true; }
    Record GetAssetBundleData(const std::string& assetName);
    Record GetAssetBundleDataByAssetBundleName(const std::string& assetBundleName);
    Record GetAssetBundleDataWithBundleName(const std::string& assetBundleName) {
        return GetAssetBundleDataByAssetBundleName(assetBundleName);
    }
    std::optional<std::string> GetAssetBundleNameWithExt(const std::string& name);
    std::optional<std::string> GetAssetBundleName(const std::string& name);

    void AddOrUpdate(const AssetBundleData& data);
    void Remove(const AssetBundleData& data);
    void Unload();
    void Release(const std::string& name);

    /// Loads every record of this name (or content path), calling back once for each.
    void LoadByName(const std::string& name, const AssetBundleCallback& callback);
    void LoadByPath(const std::string& originalPath, const AssetBundleCallback& callback);
    void Load(const Record& data, AssetBundleCallback callback);
    engine::Routine LoadC(Record data, AssetBundleCallback callback);
    /// Loads, then puts the content to use: a scene is loaded, an object is copied into the scene.
    void InstantiateByName(const std::string& name, const AssetBundleCallback& callback);
    void InstantiateByPath(const std::string& originalPath, const AssetBundleCallback& callback);

    /// The records in registry order.
    const std::vector<Record>& Records();

    void OnCreate() override;
    void OnDestroyed() override;

    static void Reflect(engine::TypeBuilder<AssetBundleLoader>& type);

private:
    AssetBundleCallback Instantiating(const AssetBundleCallback& callback);

    bool recordsMade = false;
    std::vector<Record> records;
    std::map<std::string, std::shared_ptr<engine::WebLoader>> wwwDict;
    std::map<std::string, std::shared_ptr<engine::AssetBundle>> assetBundleDict;
};

void RegisterBundleTypes();
