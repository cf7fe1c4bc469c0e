/*
 * Tells whether missions and weapons have their asset bundles, starts the missing downloads, and
 * picks the model a weapon shows until then. An ordinary mission looks after its own bundles,
 * while a daily mission passes the questions to the stored daily weapon. Download notes each name
 * it starts in `downloaders`; a caller then polls IsAllDownloaderCompleted, which reports success
 * once and empties that list. Devices below the high tier count weapons as downloaded and get
 * packaged models.
 */
#include "data/GameData.h"

#include "data/context/GameContext.h"
#include "platform/analytics/AnalyticsLogger.h"

#include <algorithm>

// Whether the content of missions and weapons is on the device, and fetching it when it is not.

namespace {

using Download = GameDataServices::Download;

GameDataServices& Services() {
    return GameData::Instance().Services();
}

// The weapon of today's daily mission, or none.
std::shared_ptr<WeaponInfo> DailyWeapon() {
    const std::string id = GameContext::Instance().GetKvPref<std::string>(std::string(GameContext::DAILY_WEAPON), "");
    return id.empty() ? nullptr : GameData::Instance().GetWeaponInfo(id);
}

bool HasBundles(const MissionInfo& mission) {
    return mission.missionGroup && !mission.missionGroup->download_urls.empty();
}

}  // namespace

bool MissionInfo::IsDownloaded() const {
    if (mission_group == GROUP_EASTER) return true;
    if (mission_group == GROUP_DAILY) {
        const auto weapon = DailyWeapon();
        return !weapon || weapon->IsDownloaded();
    }
    if (!HasBundles(*this)) return true;
    return std::all_of(asNames.begin(), asNames.end(),
                       [](const std::string& name) { return name.empty() || Services().BundleDownloaded(name); });
}

bool MissionInfo::IsDownloading() const {
    if (mission_group == GROUP_EASTER) return false;
    if (mission_group == GROUP_DAILY) {
        const auto weapon = DailyWeapon();
        return weapon && weapon->IsDownloading();
    }
    // The group is looked up one lower than its number, so mission_group 3 asks for
    // GetMissionGroup(2).
    const auto group = GameData::Instance().GetMissionGroup(mission_group - 1);
    if (!group || group->download_urls.empty()) return false;
    return std::any_of(asNames.begin(), asNames.end(), [](const std::string& name) {
        const auto download = name.empty() ? std::nullopt : Services().GetDownloader(name);
        // Any state but Completed counts here, whereas a weapon counts only Downloading.
        return download && download->state != Download::Completed;
    });
}

float MissionInfo::GetDownloadProgress() const {
    if (mission_group == GROUP_DAILY) {
        if (const auto weapon = DailyWeapon()) return weapon->GetDownloadProgress();
    }
    if (mission_group == GROUP_EASTER) return 1;
    // Both sums start at 1, so with nothing to count the result is 1/1, full progress, and not a
    // division by zero. One bundle at 499 of 999 gives 500/1000, or 0.5.
    long long total = 1, current = 1;
    if (HasBundles(*this)) {
        for (const std::string& name : asNames) {
            if (const auto download = name.empty() ? std::nullopt : Services().GetDownloader(name)) {
                total += download->totalSize;
                current += download->currentSize;
            }
        }
    }
    return static_cast<float>(current) / static_cast<float>(total);
}

void MissionInfo::Download() {
    if (mission_group == GROUP_EASTER) return;
    if (mission_group == GROUP_DAILY) {
        if (const auto weapon = DailyWeapon()) weapon->Download();
    } else {
        const auto group = GameData::Instance().GetMissionGroup(mission_group - 1);
        if (group && !group->download_urls.empty()) {
            GameDataServices& services = Services();
            for (const std::string& name : asNames) {
                // A name already under way or on the device is passed over, so a second call
                // starts nothing twice. Such a name is not noted either: only downloads started by
                // this object are waited for.
                if (name.empty() || services.GetDownloader(name) || services.BundleDownloaded(name)) continue;
                AnalyticsLogger::Instance().Download_Start(name);
                if (services.startDownload) services.startDownload(name);
                downloaders.push_back(name);
            }
        }
    }
    // The flag arms IsAllDownloaderCompleted, which answers false until it is set. A daily mission
    // needs it too, as its names are held in the weapon's list and not in its own.
    if (IsDownloading()) downloading = true;
}

bool MissionInfo::IsAllDownloaderCompleted() {
    if (!downloading) return false;
    if (mission_group == GROUP_EASTER) return true;
    if (mission_group == GROUP_DAILY) {
        const auto weapon = DailyWeapon();
        if (!weapon) return false;
        // Asking the weapon uses up its one report, so a caller that also polls the weapon
        // directly can leave this mission waiting.
        const bool completed = weapon->IsAllDownloaderCompleted();
        downloading = !completed;
        return completed;
    }
    if (downloaders.empty()) return false;
    GameDataServices& services = Services();
    // Every name is checked before any is logged, so an unfinished download leaves the state as it
    // was for the next poll. Clearing the list afterwards keeps a completion from being logged
    // twice.
    for (const std::string& name : downloaders) {
        const auto download = services.GetDownloader(name);
        if (!download || download->state != Download::Completed) return false;
    }
    downloading = false;
    for (const std::string& name : downloaders) AnalyticsLogger::Instance().Download_Complete(name);
    downloaders.clear();
    return true;
}

bool WeaponInfo::IsDownloaded() const {
    GameDataServices& services = Services();
    // Download returns early for a downloaded weapon, so it starts nothing on these devices.
    if (!services.IsHighTier()) return true;
    // A main bundle that the services do not know does not count as missing; part names are
    // checked without that test.
    if (services.BundleExists(asName) && !services.BundleDownloaded(asName)) return false;
    return std::all_of(partAsNames.begin(), partAsNames.end(), [&services](const std::string& name) {
        return name.empty() || services.BundleDownloaded(name);
    });
}

bool WeaponInfo::IsDownloading() const {
    GameDataServices& services = Services();
    auto running = [&services](const std::string& name) {
        const auto download = services.GetDownloader(name);
        return download && download->state == Download::Downloading;
    };
    if (services.BundleExists(asName) && running(asName)) return true;
    return std::any_of(partAsNames.begin(), partAsNames.end(), running);
}

float WeaponInfo::GetDownloadProgress() const {
    GameDataServices& services = Services();
    long long received = 1, total = 1;
    auto add = [&](const std::string& name) {
        if (const auto download = services.GetDownloader(name)) {
            received += download->currentSize;
            total += download->totalSize;
        }
    };
    if (services.BundleExists(asName)) add(asName);
    for (const std::string& name : partAsNames) add(name);
    return static_cast<float>(received) / static_cast<float>(total);
}

void WeaponInfo::Download() {
    if (IsDownloaded()) return;
    if (Services().BundleExists(asName)) Download(asName);
    for (const std::string& name : partAsNames) {
        if (!name.empty()) Download(name);
    }
}

void WeaponInfo::Download(const std::string& name) {
    GameDataServices& services = Services();
    if (services.GetDownloader(name) || services.BundleDownloaded(name)) return;
    AnalyticsLogger::Instance().Download_Start(name);
    if (services.startDownload) services.startDownload(name);
    downloaders.push_back(name);
}

bool WeaponInfo::IsAllDownloaderCompleted() {
    // A weapon has no flag: names in the list are the sign that something is awaited. After one
    // true the answer is false until Download adds names again.
    if (downloaders.empty()) return false;
    GameDataServices& services = Services();
    for (const std::string& name : downloaders) {
        const auto download = services.GetDownloader(name);
        if (!download || download->state != Download::Completed) return false;
    }
    for (const std::string& name : downloaders) AnalyticsLogger::Instance().Download_Complete(name);
    downloaders.clear();
    return true;
}

namespace {

// The model a weapon of a type shows: the packaged one, or the black stand-in.
std::string TypeModel(int type, bool placeholder) {
    static const char* const kModels[] = {"roduza_rifle_01_all", "assault_body_01", "pistol_body_03"};
    static const char* const kPlaceholders[] = {"roduza_rifle_black_all", "assault_body_black", "pistol_body_black"};
    if (type < 1 || type > 3) return "weapon_all/";
    return std::string("weapon_all/") + (placeholder ? kPlaceholders[type - 1] : kModels[type - 1]);
}

std::string BundlePath(const std::string& fileName, const std::string& model) {
    std::string bundle = fileName;
    for (std::size_t at; (at = bundle.find(".assetbundle")) != std::string::npos;) bundle.erase(at, 12);
    return "r://" + bundle + "." + model + "_asl";
}

}  // namespace

WeaponInfo::ModelSource WeaponInfo::GetModelSource() const {
    GameDataServices& services = Services();
    if (!services.IsHighTier()) return {TypeModel(type, false), false, false};
    const std::string bundle = model_id + "_asl";
    if (!services.BundleExists(bundle)) return {"weapon_all/" + model_id, false, false};
    const std::string fileName = services.bundleFileName ? services.bundleFileName(bundle) : bundle;
    if (!services.BundleDownloaded(fileName)) return {TypeModel(type, true), false, true};
    return {BundlePath(fileName, model_id), true, false};
}

// The choice goes by a word in model_id, not by `type`. An ID with none of the three words gives
// an empty path, which the caller has to expect.
std::string WeaponInfo::GetFallbackModelPath() const {
    if (model_id.find("roduza") != std::string::npos) return "weapon_all/roduza_rifle_01_all";
    if (model_id.find("assault") != std::string::npos) return "weapon_all/assault_body_01";
    if (model_id.find("pistol") != std::string::npos) return "weapon_all/pistol_body_01";
    return {};
}

std::optional<WeaponInfo::ModelSource> WeaponInfo::GetPartModelSource(const std::string& partPath) const {
    GameDataServices& services = Services();
    // The last character is replaced by 1, so "barrel3" becomes "weapon/barrel1"; this relies on
    // paths that end in a single digit.
    if (!services.IsHighTier()) {
        // Other devices have the first model of each part only.
        return ModelSource{"weapon/" + partPath.substr(0, partPath.empty() ? 0 : partPath.size() - 1) + "1"};
    }
    const std::string bundle = partPath + "_asl";
    if (!services.BundleExists(bundle)) return ModelSource{"weapon/" + partPath};
    const std::string fileName = services.bundleFileName ? services.bundleFileName(bundle) : bundle;
    if (!services.BundleDownloaded(fileName)) return std::nullopt;
    return ModelSource{BundlePath(fileName, partPath), true};
}
