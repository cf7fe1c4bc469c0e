/*
 * Keeps a registry of asset bundles and loads them from local files in routines that answer
 * through callbacks. Records() copies the template's list into shared records once, and the
 * lookups, changes and loads work on those. A load runs from LoadByName or LoadByPath through Load
 * to LoadC, which stores the bundle in its record and reports Loaded or Error. The Instantiating
 * wrapper adds use of the content on top of that, and InstallIntoResourcesProvider offers the same
 * loading to ResourcesProvider.
 */
#include "platform/bundles/AssetBundleLoader.h"

#include <algorithm>

#include "core/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "framework/PellamVantor.h"
#include "framework/providers/ResourcesProvider.h"
#include "platform/download/DownloadManager.h"

namespace {

constexpr const char* kName = "AssetBundleLoader";
engine::Ref<AssetBundleLoader> sInstance;

}  // namespace

// Joins the two without adding a separator, so DIR() has to end in one: "d/" and "car.ab" give
// "d/car.ab".
std::string AssetBundleData::localUrl() const {
    return DownloadManager::DIR() + assetBundleName;
}

// The loaded bundle is left out because it is run-time state, not part of the stored description.
void AssetBundleData::Reflect(engine::TypeBuilder<AssetBundleData>& type) {
    type.Field("name", &AssetBundleData::name)
        .Field("originalPath", &AssetBundleData::originalPath)
        .Field("assetBundleType", &AssetBundleData::assetBundleType)
        .Field("assetBundleName", &AssetBundleData::assetBundleName)
        .Field("remoteUrl", &AssetBundleData::remoteUrl)
        .Field("size", &AssetBundleData::size)
        .Field("md5", &AssetBundleData::md5)
        .Field("version", &AssetBundleData::version);
}

AssetBundleLoader& AssetBundleLoader::Instance() {
    if (AssetBundleLoader* live = sInstance.TryGet()) return *live;
    auto& runtime = engine::SceneRuntime::Get();
    engine::GameObject* object = runtime.Find(kName);
    if (!object) {
        if (const auto origin = engine::Resources::Load<engine::GameObject>(kName)) {
            object = runtime.Instantiate(*origin);
            // Gives the copy the name that Find looks for, so a later search can reach this
            // object.
            object->SetName(kName);
        } else {
            // Without a template the loader starts on a bare object, with an empty registry to be
            // filled through AddOrUpdate.
            object = engine::GameObject::Create(kName).Get();
        }
    }
    auto* loader = object->GetComponent<AssetBundleLoader>();
    if (!loader) loader = object->AddComponent<AssetBundleLoader>();
    sInstance = engine::Ref<AssetBundleLoader>(loader);
    return *loader;
}

void AssetBundleLoader::OnCreate() {
    // A second loader removes its whole game object and returns before registering, so the first
    // stays the live one. Comparing with this keeps a loader that is already registered from
    // destroying itself.
    if (AssetBundleLoader* live = sInstance.TryGet(); live && live != this) {
        engine::SceneRuntime::Get().Destroy(GetGameObject());
        return;
    }
    sInstance = engine::Ref<AssetBundleLoader>(this);
    GetGameObject()->KeepAcrossScenes();
}

void AssetBundleLoader::OnDestroyed() {
    for (auto& [name, bundle] : assetBundleDict) {
        if (bundle) bundle->Unload();
    }
    assetBundleDict.clear();
}

// The copy is made once, so later edits to assetBundleDatas have no effect. A flag marks this
// rather than an empty list, since removing the last record would otherwise bring the whole
// template list back.
const std::vector<AssetBundleLoader::Record>& AssetBundleLoader::Records() {
    if (!recordsMade) {
        recordsMade = true;
        for (const auto& data : assetBundleDatas) records.push_back(std::make_shared<AssetBundleData>(data));
    }
    return records;
}

bool AssetBundleLoader::Exists(const std::string& nameOrPath) {
    return std::ranges::any_of(Records(),
                               [&](const Record& r) { return r->name == nameOrPath || r->originalPath == nameOrPath; });
}

// Matches the exact name or any part of the file name, whichever record comes first: "car" finds
// an earlier record with the file "racecar.ab" before a later one named "car".
AssetBundleLoader::Record AssetBundleLoader::GetAssetBundleData(const std::string& assetName) {
    // An empty string is found in any text, so without this test it would match the first record.
    if (assetName.empty()) return nullptr;
    for (const auto& r : Records()) {
        if (r->name == assetName || r->assetBundleName.find(assetName) != std::string::npos) return r;
    }
    return nullptr;
}

AssetBundleLoader::Record AssetBundleLoader::GetAssetBundleDataByAssetBundleName(const std::string& assetBundleName) {
    if (assetBundleName.empty()) return nullptr;
    for (const auto& r : Records()) {
        if (r->assetBundleName == assetBundleName) return r;
    }
    return nullptr;
}

// Needs the exact name; an empty and an unknown name both give nullopt.
std::optional<std::string> AssetBundleLoader::GetAssetBundleNameWithExt(const std::string& name) {
    if (name.empty()) return std::nullopt;
    for (const auto& r : Records()) {
        if (r->name == name) return r->assetBundleName;
    }
    return std::nullopt;
}

std::optional<std::string> AssetBundleLoader::GetAssetBundleName(const std::string& name) {
    auto withExt = GetAssetBundleNameWithExt(name);
    if (!withExt) return std::nullopt;
    // Cuts at the first dot: "car.v2.ab" gives "car". With no dot, find returns npos and substr
    // keeps the whole name.
    return withExt->substr(0, withExt->find('.'));
}

// Records are equal when their names are, so this replaces all records of that name. The new one
// goes to the end, which changes its place in first-match lookups.
void AssetBundleLoader::AddOrUpdate(const AssetBundleData& data) {
    Remove(data);
    records.push_back(std::make_shared<AssetBundleData>(data));
}

void AssetBundleLoader::Remove(const AssetBundleData& data) {
    // Fills the list before erasing; otherwise a removal made before first use would find nothing,
    // and the record would appear later from the template.
    Records();
    std::erase_if(records, [&](const Record& r) { return *r == data; });
}

void AssetBundleLoader::Unload() {
    for (const auto& r : Records()) {
        if (r->assetBundle) r->assetBundle->Unload();
        // A null bundle is what LoadC takes as not loaded. The record itself stays registered.
        r->assetBundle.reset();
    }
}

// Goes on after the first match, since several records may share a name.
void AssetBundleLoader::Release(const std::string& name) {
    for (const auto& r : Records()) {
        if (r->name != name) continue;
        if (r->assetBundle) r->assetBundle->Unload();
        r->assetBundle.reset();
    }
}

// An empty or unknown name brings no callback at all, not an Error, so a caller must not wait for
// one.
void AssetBundleLoader::LoadByName(const std::string& name, const AssetBundleCallback& callback) {
    if (name.empty()) return;
    const auto matching = Records();  // A callback may change the registry.
    for (const auto& r : matching) {
        if (r->name == name) Load(r, callback);
    }
}

void AssetBundleLoader::LoadByPath(const std::string& originalPath, const AssetBundleCallback& callback) {
    if (originalPath.empty()) return;
    const auto matching = Records();
    for (const auto& r : matching) {
        if (r->originalPath == originalPath) Load(r, callback);
    }
}

void AssetBundleLoader::Load(const Record& data, AssetBundleCallback callback) {
    StartRoutine(LoadC(data, std::move(callback)));
}

// Takes its arguments by value because the routine outlives the call that started it. A null
// record ends after one frame without a callback, and a bundle already in the record skips the
// waiting.
engine::Routine AssetBundleLoader::LoadC(Record data, AssetBundleCallback callback) {
    if (!data) {
        co_yield nullptr;
        co_return;
    }
    if (!data->assetBundle) {
        // One WebLoader is kept per path, so requests that overlap wait on the same load instead
        // of reading the file twice.
        auto& loader = wwwDict[data->localUrl()];
        if (!loader) loader = std::make_shared<engine::WebLoader>(data->localUrl());
        // A shared copy keeps the loader alive while the routine is suspended, whatever happens to
        // the map entry.
        const auto held = loader;
        // When threads take no game time the file is in by the frame that asks, however long the disk took.
        // Otherwise the answer comes a frame later at the soonest, even when the disk was quicker than this
        // thread, so that a caller never hears of a fresh load before its own call has returned.
        if (engine::Time::ThreadsTakeNoTime()) {
            held->Wait();
        } else {
            do co_yield nullptr;
            while (!held->IsDone());
        }
        data->assetBundle = held->GetAssetBundle();
    }
    if (callback) callback(data->assetBundle ? AssetBundleEvent::Loaded : AssetBundleEvent::Error, data);
}

// Wraps the caller's callback, copied because the answer may come after the caller has returned.
// An Error from loading passes straight through.
AssetBundleLoader::AssetBundleCallback AssetBundleLoader::Instantiating(const AssetBundleCallback& callback) {
    return [callback](AssetBundleEvent event, const Record& data) {
        if (event == AssetBundleEvent::Loaded && data) {
            if (data->assetBundleType == AssetBundleType::Scene) {
                // The scene load is only started here, so the caller hears Loaded without waiting
                // for the scene.
                PellamVantor::Instance().SceneLoadAsync(data->name, "", nullptr);
            } else if (const auto origin = data->assetBundle->LoadTemplate(data->name)) {
                engine::SceneRuntime::Get().Instantiate(*origin);
            } else {
                Logger::E("the bundle " + data->assetBundleName + " holds no " + data->name);
                // The bundle did load, but the caller asked for an object, so its absence is
                // reported as Error.
                event = AssetBundleEvent::Error;
            }
        }
        if (callback) callback(event, data);
    };
}

// The wrapper runs for each matching record, so two object records of one name put two copies into
// the scene.
void AssetBundleLoader::InstantiateByName(const std::string& name, const AssetBundleCallback& callback) {
    LoadByName(name, Instantiating(callback));
}

void AssetBundleLoader::InstantiateByPath(const std::string& originalPath, const AssetBundleCallback& callback) {
    LoadByPath(originalPath, Instantiating(callback));
}

void AssetBundleLoader::InstallIntoResourcesProvider() {
    ResourcesProvider::SetBundleLoader([](const std::string& objName, const auto& onAnswer) {
        auto& loader = Instance();
        int answers = 0;
        // Tells the provider how many answers to expect, using the same name test as LoadByName.
        // With records "car", "bus" and "car", asking for "car" gives 1 + 0 + 1 = 2. Counting
        // comes first because a callback may change the registry.
        for (const auto& r : loader.Records()) answers += r->name == objName;
        loader.LoadByName(objName, [onAnswer](AssetBundleEvent event, const Record& data) {
            ResourcesProvider::BundleAnswer answer;
            answer.event = event == AssetBundleEvent::Loaded ? ResourcesProvider::BundleAnswer::Event::Loaded
                                                             : ResourcesProvider::BundleAnswer::Event::Error;
            answer.load = [data](std::type_index type, const std::string& name) -> std::shared_ptr<void> {
                // Tests the bundle again because it may have been released between the answer and
                // this call. Types other than GameObject give null.
                if (!data || !data->assetBundle || type != typeid(engine::GameObject)) return nullptr;
                return data->assetBundle->LoadTemplate(name);
            };
            onAnswer(answer);
        });
        return answers;
    });
}

void AssetBundleLoader::Reflect(engine::TypeBuilder<AssetBundleLoader>& type) {
    type.Base<engine::Script>().Field("assetBundleDatas", &AssetBundleLoader::assetBundleDatas);
}

void RegisterBundleTypes() {
    // An enum can have no Reflect member, so its enumerators are listed here.
    engine::TypeBuilder<AssetBundleType>(engine::RegisterType<AssetBundleType>("AssetBundleType"))
        .Enumerator("Asset", AssetBundleType::Asset)
        .Enumerator("Scene", AssetBundleType::Scene);
    engine::RegisterType<AssetBundleData>("AssetBundleData");
    engine::RegisterType<AssetBundleLoader>("AssetBundleLoader");
}
