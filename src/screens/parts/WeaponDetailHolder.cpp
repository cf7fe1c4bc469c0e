/*
 * Puts one weapon on show as text, bars and a 3D model for the gun camera. Make sets the fields
 * and then calls Init, which prepares the shared stage, light and character scene and registers a
 * per-frame check on the downloads. Reset is the hub: it recalculates the weapon, rebuilds the
 * camera rig, creates and places the gun, then fills the stat rows and the paint box. The 3D
 * objects and the shown weapon are static, so a Reset or Destroy on one part changes what the
 * others show. A finished scene load leads back to Reset through the main screen's own refresh.
 */
#include "screens/parts/WeaponDetailHolder.h"

#include <fmt/format.h>
#include <algorithm>

#include "core/Logger.h"
#include "core/device/SysInfoManager.h"
#include "core/handler/Handler.h"
#include "core/res/ResManager.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiInput.h"
#include "framework/PellamVantor.h"
#include "framework/providers/ResourcesProvider.h"
#include "gameplay/player/AbsGun.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "platform/bundles/AssetBundleLoader.h"
#include "platform/download/DownloadManager.h"
#include "screens/bases/Screens.h"
#include "screens/parts/GunCamera.h"
#include "ui/manager/WidgetManager.h"
#include "ui/states/WidgetState.h"
#include "ui/styles/WidgetRes.h"
#include "world/lightmaps/Lightmaps.h"
#include "world/panoramas/Panoramas.h"

namespace {

constexpr float kRatingMaximum = 1000;
// The order is that of the rows on screen: index 0 fills main_detail1 and index 5 fills
// main_detail6. Reordering moves the numbers but not whatever captions the template holds.
constexpr WeaponInfo::Stat kRows[6] = {WeaponInfo::Damage,    WeaponInfo::Reload, WeaponInfo::Zoom,
                                       WeaponInfo::Stability, WeaponInfo::Cart,   WeaponInfo::Rating};
// An arrow's picture and its tap area are separate widgets, so Make has to switch both lists; with
// only the sprites off, the invisible areas would still take taps.
constexpr const char* kArrows[] = {"main_left_inv/main_left", "main_right"};
constexpr const char* kArrowAreas[] = {"main_left_inv/main_leftbg", "main_rightbg"};

// Works byte by byte. The lambda takes unsigned char because toupper has undefined behaviour for
// negative values, which a plain char can hold for non-ASCII text.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

/// The value that fills a stat's bar, the same for every weapon.
float BarMaximum(WeaponInfo::Stat stat) {
    // FillStats divides by the result, so the limits held in the context must not be zero. Rating
    // has no limit there and falls to the default branch.
    GameContext& context = GameContext::Instance();
    switch (stat) {
        case WeaponInfo::Damage: return float(context.damage_max());
        case WeaponInfo::Reload: return float(context.reload_max());
        case WeaponInfo::Zoom: return float(context.zoom_max());
        case WeaponInfo::Stability: return float(context.stability_max());
        case WeaponInfo::Cart: return float(context.cart_max());
        default: return kRatingMaximum;
    }
}

// Rows count from 0 in the code and from 1 in the template: Row(0, "main_title1") gives
// "main_detail1/main_title1".
std::string Row(int row, const char* child) {
    return "main_detail" + std::to_string(row + 1) + "/" + child;
}

/// The rigs of the classes, for weapons whose own content is not on the device.
constexpr const char* kClassRigs[3] = {"Camera_roduza_01_all", "Camera_assault_01_all", "Camera_pistol_01_all"};
/// The rig's children in order: what each part's close-up looks at, then the pivot of the overview.
constexpr const char* kPartPoints[4] = {WeaponInfo::PART_BODY, WeaponInfo::PART_MAGAZINE, WeaponInfo::PART_MUZZLE,
                                        WeaponInfo::PART_SCOPE};
constexpr const char* kPivot = "Rotate_Camera";
constexpr engine::Vec2 kFreeTilt{-30, 30};
constexpr float kSideCardOffset = 0.6f;

/// Whether the bundle registry knows a character scene at all; without one there is nothing to fetch or load,
/// and no bundle id is drawn.
bool HasSceneMan() {
    // One registered id is enough for a yes, although the draw may then pick another id; that is
    // why the loaders look the drawn id's record up again.
    for (const char* id : WeaponDetailHolder::sDSceneManIds) {
        if (AssetBundleLoader::Instance().GetAssetBundleData(id)) return true;
    }
    return false;
}

// Leaves the id as it was when no scene is registered. An id that is still empty keeps Init from
// loading or downloading a scene.
void DrawSceneManId() {
    if (HasSceneMan())
        WeaponDetailHolder::sDSceneManId = WeaponDetailHolder::sDSceneManIds[engine::Random::Range(0, 3)];
}

/// A copy of a 3D template of the preview; none, with a warning, when the template is missing, since the
/// screens work without their stage.
engine::GameObject* InstantiateStagePart(const std::string& path) {
    // The template is loaded first only to learn whether it exists, so callers get null for a
    // missing one and must check for it.
    if (!ResManager::Load<engine::GameObject>(path)) {
        Logger::W("the weapon preview has no " + path);
        return nullptr;
    }
    engine::GameObject* copy = ResManager::Instantiate(path);
    // The copy is named after the last path segment: "weapon_camera/Scene_WeaponShow" becomes
    // "Scene_WeaponShow". Without a slash, rfind returns npos, adding 1 wraps to 0 and the whole
    // path is the name.
    copy->SetName(path.substr(path.rfind('/') + 1));
    return copy;
}

// The reference may outlive its object, so only a live one is destroyed. Clearing it afterwards
// lets callers use an empty reference as the sign that the object must be built again.
void DestroyShared(engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* live = object.TryGet()) engine::SceneRuntime::Get().Destroy(live);
    object = nullptr;
}

}  // namespace

AbsGun* WeaponDetailHolder::InstantiateGun(const WeaponInfo& weapon) {
    const WeaponInfo::ModelSource source = weapon.GetModelSource();
    // The weapon's own model is tried before the fallback, and the first copy that carries an
    // AbsGun wins. The caller owns the new object and has to place or destroy it.
    for (const std::string& path : {source.path, weapon.GetFallbackModelPath()}) {
        if (path.empty() || source.fromBundle || !ResManager::Load<engine::GameObject>(path)) continue;
        engine::GameObject* copy = ResManager::Instantiate(path);
        if (auto* gun = copy->GetComponent<AbsGun>()) return gun;
        // A copy without the gun component is of no use and would otherwise stay in the scene, so
        // it goes before the next path is tried.
        engine::SceneRuntime::Get().Destroy(copy);
    }
    return nullptr;
}

std::shared_ptr<WeaponDetailHolder> WeaponDetailHolder::Make(std::string stateType, engine::Vec2 offset,
                                                             engine::Vec2 size) {
    auto part = std::make_shared<WeaponDetailHolder>();
    part->prefabName = kTemplate;
    part->relativeOffset = offset;
    part->relativeSize = size;
    // The fields are set before Init because the base builds the widget there, and stateType
    // decides from then on whether the part behaves as the main screen's.
    part->stateType = std::move(stateType);
    part->Init();
    DrawSceneManId();
    const bool main = part->IsMain();
    // The template is laid out for the main screen's right-hand place; elsewhere the card keeps to the left
    // edge of its wider area, beside the weapon's picture.
    if (!main) {
        // Only x changes; the vertical place stays as the template has it.
        if (auto* card = part->GetComponent<engine::Anchor>("main_card")) card->relativeOffset.x = kSideCardOffset;
    }
    for (const char* path : kArrows) {
        if (auto* arrow = part->GetComponent<engine::Sprite>(path)) arrow->SetEnabled(main);
    }
    for (const char* path : kArrowAreas) {
        if (auto* area = part->GetComponent<engine::WidgetCollider>(path)) area->SetEnabled(main);
    }
    return part;
}

void WeaponDetailHolder::Init() {
    WidgetCompHolder::Init();
    // The id is static, so this draws just for the first part; later ones start with the id drawn
    // before them.
    if (sDSceneManId.empty()) DrawSceneManId();
    // The scene is optional: it needs a high-tier device, none standing already and a drawn id. In
    // every other case the gun is shown on the stage alone.
    if (SysInfoManager::IsSysLevelHigh() && !sSceneManGo && !sDSceneManId.empty()) {
        if (AssetBundleLoader::Instance().Downloaded(sDSceneManId) && Screens::IsTutorialDone("MainPlay")) {
            LoadSceneMan();
        } else if (!DownloadManager::Instance().GetDownloader(sDSceneManId)) {
            AnalyticsLogger::Instance().Download_Start(sDSceneManId);
            const auto record = AssetBundleLoader::Instance().GetAssetBundleData(sDSceneManId);
            sceneManDownloader = DownloadManager::Instance().Download(
                sDSceneManId, DownloadManager::DOWNLOAD_DIR() + sDSceneManId + ".assetbundle",
                DownloadManager::DIR() + sDSceneManId + ".assetbundle", record ? record->md5 : std::string(), false);
        }
    }
    GunCamera& camera = GunCamera::Instance();
    // One stage serves all parts and survives Destroy, so it is built only when the reference is
    // empty. If the template is missing the reference stays empty and the next Init tries again.
    if (!sSceneWeaponGo) {
        // The stage brings the studio's haze and sky, which hold for every camera while it is active, so it
        // waits switched off until a gun is shown on it: a part made where a mission plays leaves the city's own.
        engine::GameObject* stage = InstantiateStagePart(kStage);
        if (stage) stage->SetActiveRecursively(false);
        sSceneWeaponGo = engine::Ref<engine::GameObject>(stage);
    }
    engine::GameObject* light = sWeaponLightGo ? nullptr : InstantiateStagePart(kStageLight);
    if (light) {
        engine::Transform* transform = light->GetTransform();
        // As a child of the camera's transform the light turns with the view. It hangs on the
        // camera's own transform when no separate one is set.
        transform->SetParent(camera.trans ? camera.trans.Get() : camera.GetTransform(), true);
        transform->SetPosition(engine::Vec3(0));
        transform->SetLocalEulerAngles(engine::Vec3(0));
        sWeaponLightGo = engine::Ref<engine::GameObject>(light);
    }
    auto self = std::static_pointer_cast<WeaponDetailHolder>(shared_from_this());
    // Destroy has to remove exactly this pair of part and method again, so the two calls must be
    // changed together.
    Handler::Instance().AddUpdateAction({self, &WeaponDetailHolder::UpdateDownloader});
}

void WeaponDetailHolder::Destroy() {
    WidgetCompHolder::Destroy();
    // TryInstance may give nothing when the handler is already gone, and then there is no
    // registration left to remove.
    if (Handler* handler = Handler::TryInstance()) {
        auto self = std::static_pointer_cast<WeaponDetailHolder>(shared_from_this());
        handler->RemoveUpdateAction({self, &WeaponDetailHolder::UpdateDownloader});
    }
    // These are shared, so they vanish for the other parts as well. The next Reset builds a gun
    // and a rig again, and the next Init may load the scene again; sWeaponInfo is kept.
    DestroyShared(sWeaponGo);
    DestroyShared(sWeaponCameraGo);
    DestroyShared(sSceneManGo);
}

void WeaponDetailHolder::LoadSceneMan() {
    // A scene that is not registered, or not shipped, leaves the gun on the stage.
    const auto record = AssetBundleLoader::Instance().GetAssetBundleData(sDSceneManId);
    if (!record) return;
    std::string bundle = record->assetBundleName;
    if (const std::size_t at = bundle.find(".assetbundle"); at != std::string::npos) bundle.erase(at);
    auto self = std::static_pointer_cast<WeaponDetailHolder>(shared_from_this());
    // The callback holds the part weakly. A strong pointer would keep a closed screen's part alive
    // until the load ends and would then set the scene up for nobody.
    std::weak_ptr<WeaponDetailHolder> weak = self;
    ResourcesProvider::InstantiateAsync("r://" + bundle + "." + sDSceneManId, [weak](engine::GameObject* scene) {
        if (auto part = weak.lock()) {
            part->OnSceneManLoaded(scene);
        } else if (scene) {
            // The screen went while the scene loaded, perhaps into a mission: it must not stand in that one.
            engine::SceneRuntime::Get().Destroy(scene);
        }
    });
}

void WeaponDetailHolder::KeepOnlyTheCitysLooks(engine::GameObject& scene) {
    engine::GameObject* city = scene.FindChild("city");
    if (!city) return;
    // The loop deletes children of the blocks, not the blocks themselves, so the index and the
    // child count of the city stay valid while it runs.
    for (int i = 0; i < city->GetTransform()->ChildCount(); ++i) {
        engine::GameObject* block = city->GetTransform()->GetChild(i)->GetGameObject();
        for (const char* part : {"colliders", "navigation"}) {
            if (engine::GameObject* found = block->FindChild(part)) engine::SceneRuntime::Get().DestroyImmediate(found);
        }
    }
    LightmapManager& lightmaps = LightmapManager::Instance();
    // Items on inactive objects count too. Reload comes after the loop so that it runs once, with
    // the whole city registered.
    for (LightmapItem* item : city->GetComponentsInChildren<LightmapItem>(true)) lightmaps.Register(*item);
    lightmaps.Reload();
}

// Takes over the loaded scene, which may be null after a failed load. The reference is set first
// because FollowPanorama and the refresh at the end both read it.
void WeaponDetailHolder::OnSceneManLoaded(engine::GameObject* scene) {
    if (!scene) return;
    try {
        sSceneManGo = engine::Ref<engine::GameObject>(scene);
        KeepOnlyTheCitysLooks(*scene);
        FollowPanorama();
        for (engine::MeshRenderer* renderer : scene->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            for (const auto& material : renderer->materials) {
                // Sets each shader anew by its own name. The name is copied into a string first,
                // so the argument does not depend on the shader that is being replaced.
                if (material && material->GetShader()) material->SetShader(std::string(material->GetShader()->Name()));
            }
        }
        // The scene waits switched off until OnGunArrived shows it with a gun in the character's
        // hand. If the main screen is open now, its refresh is what brings that about.
        scene->SetActiveRecursively(false);
        if (Screens::CurrentKey() == "MainState") {
            if (auto main =
                    std::dynamic_pointer_cast<AbsWidgetState>(WidgetManager::Instance().GetState("MainState"))) {
                main->Reset({});
            }
        }
    } catch (const std::exception& error) {
        // The scene stays as far as it got; the gun keeps to the stage.
        Logger::W(std::string("the character scene could not be set up: ") + error.what());
    }
}

void WeaponDetailHolder::FollowPanorama() {
    GunCamera& camera = GunCamera::Instance();
    engine::GameObject* scene = sSceneManGo.TryGet();
    // Only a visible scene counts, so callers must switch the scene on or off before calling this.
    // The else branch matters as much: it gives the tilt of -30 to 30 back once the stage is shown
    // again.
    PanoramicGo* panorama =
        scene && scene->IsActiveInHierarchy() ? scene->GetComponentInChildren<PanoramicGo>() : nullptr;
    if (panorama && camera.renderCamera) {
        panorama->followCamera = engine::Ref<engine::Transform>(camera.renderCamera->GetTransform());
        panorama->Init();
        camera.xRange = {0, 0};
    } else {
        camera.xRange = kFreeTilt;
    }
}

void WeaponDetailHolder::UpdateDownloader() {
    // A hidden part does nothing, so a download that ends meanwhile is picked up in the first
    // frame in which the part is visible again.
    if (!go || !go->IsActiveInHierarchy()) return;
    if (sceneManDownloader && sceneManDownloader->CurrentState() == State::Completed) {
        // Cleared before loading, so that the next frame does not see the same completed download
        // and load a second scene.
        sceneManDownloader = nullptr;
        LoadSceneMan();
        AnalyticsLogger::Instance().Download_Complete(sDSceneManId);
    }
    if (stateType == "WeaponSelectState" && sWeaponInfo && sWeaponInfo->IsAllDownloaderCompleted()) {
        if (auto shop =
                std::dynamic_pointer_cast<AbsWidgetState>(WidgetManager::Instance().GetState("WeaponSelectState"))) {
            shop->Reset({sWeaponInfo});
        }
    }
}

std::string WeaponDetailHolder::RigId(const WeaponInfo& weapon) {
    // The class rig stands in both for content that is not on the device and for a weapon without
    // a camera id: type 2 gives index 1, "Camera_assault_01_all". A type outside 1 to 3 leaves the
    // id empty, and then no rig is found.
    std::string id = weapon.IsDownloaded() ? weapon.camera_id : std::string();
    if (id.empty() && weapon.type >= 1 && weapon.type <= 3) id = kClassRigs[weapon.type - 1];
    return id;
}

engine::Transform* WeaponDetailHolder::OverviewPoint() {
    engine::GameObject* rig = sWeaponCameraGo.TryGet();
    engine::GameObject* pivot = rig ? rig->FindChild(kPivot) : nullptr;
    engine::Transform* transform = pivot ? pivot->GetTransform() : nullptr;
    // Null when there is no rig, no pivot or no child below it; callers have to expect that.
    return transform && transform->ChildCount() > 0 ? transform->GetChild(0) : nullptr;
}

engine::Transform* WeaponDetailHolder::PartPoint(const std::string& partName) {
    engine::GameObject* rig = sWeaponCameraGo.TryGet();
    if (!rig) return nullptr;
    engine::Transform* transform = rig->GetTransform();
    // The name's place in the list is the child's index, so the muzzle is child 2. This ignores
    // whether the rig is active, so it also answers while the character scene is shown.
    for (int child = 0; child < 4; ++child) {
        if (partName == kPartPoints[child] && child < transform->ChildCount()) return transform->GetChild(child);
    }
    return nullptr;
}

void WeaponDetailHolder::Reset(const std::shared_ptr<WeaponInfo>& wi, const std::string& partName, bool rotate,
                               bool onlyGun, bool download) {
    if (!wi) return;
    // The old gun goes before the new one is known, so a weapon without a model shows no gun
    // rather than the previous one.
    DestroyShared(sWeaponGo);
    // The figures are recalculated before anything reads them; FillStats below relies on it.
    GameData::Instance().WeaponInfoCalc(*wi);
    sWeaponInfo = wi;
    // Without a character scene there is no hand to hold the gun, whatever the caller asked for.
    // This must come before the camera and the gun are set up, as both follow the flag.
    if (!sSceneManGo) onlyGun = true;
    ResetWeaponCamera(rotate, onlyGun);
    if (download) sWeaponInfo->Download();
    if (AbsGun* gun = InstantiateGun(*sWeaponInfo)) {
        OnGunArrived(*gun, partName, rotate, onlyGun);
        // The layer is set once the gun is initialised and placed, and reaches every child it has
        // by then.
        gun->GetGameObject()->SetLayerRecursively(engine::Layers::FromName("Player1"));
    } else {
        Logger::E("no gun model for " + sWeaponInfo->ID);
    }
    FillStats(partName);
    FillPaint();
}

void WeaponDetailHolder::ResetWeaponCamera(bool rotate, bool onlyGun) {
    DestroyShared(sWeaponCameraGo);
    // Switched before the early return below, so the light is right even for a weapon without a
    // rig.
    if (engine::GameObject* light = sWeaponLightGo.TryGet()) light->SetActiveRecursively(onlyGun);
    engine::GameObject* rig = InstantiateStagePart("weapon_camera/" + RigId(*sWeaponInfo));
    if (!rig) return;
    sWeaponCameraGo = engine::Ref<engine::GameObject>(rig);
    rig->GetTransform()->SetLocalPosition(engine::Vec3(0));
    rig->GetTransform()->SetLocalEulerAngles(engine::Vec3(0));
    rig->SetActiveRecursively(true);
    // The rig's cameras only mark viewpoints; the gun camera draws.
    engine::GameObject* pivot = rig->FindChild(kPivot);
    engine::Camera* marker = pivot ? pivot->GetComponentInChildren<engine::Camera>(true) : nullptr;
    if (marker) marker->SetEnabled(false);
    // The camera copies the viewpoint only after the rig was moved to its origin. In the character
    // scene OnGunArrived may aim the camera again.
    if (rotate && marker) GunCamera::Instance().LookAt(marker->GetTransform(), true);
    // The rig is kept, though switched off, beside the character scene, since its points are still
    // looked up by name.
    rig->SetActiveRecursively(onlyGun);
}

void WeaponDetailHolder::OnGunArrived(AbsGun& gun, const std::string& partName, bool rotate, bool onlyGun) {
    gun.weaponInfo(sWeaponInfo);
    gun.Init(partName);
    // Reset has normally emptied this already; destroying whatever is still held keeps a replaced
    // gun from staying behind without a reference.
    DestroyShared(sWeaponGo);
    sWeaponGo = engine::Ref<engine::GameObject>(gun.GetGameObject());
    GunCamera& camera = GunCamera::Instance();
    engine::GameObject* scene = sSceneManGo.TryGet();
    engine::Transform* transform = gun.GetTransform();
    // Stage and character scene exclude each other: each branch switches one off and the other on,
    // and sets the field of view that suits it.
    if (onlyGun) {
        camera.SetFieldOfView(kGunFov);
        if (scene) scene->SetActiveRecursively(false);
        if (engine::GameObject* stage = sSceneWeaponGo.TryGet()) stage->SetActiveRecursively(true);
        transform->SetLocalPosition(engine::Vec3(0));
        transform->SetLocalEulerAngles(engine::Vec3(0));
    } else {
        camera.SetFieldOfView(kSceneFov);
        if (scene) scene->SetActiveRecursively(true);
        if (engine::GameObject* stage = sSceneWeaponGo.TryGet()) stage->SetActiveRecursively(false);
        // The local position and angles are zeroed after parenting, so the gun sits exactly on the
        // hand's point. If the bone is not found, the gun stays where it was created.
        if (engine::GameObject* hand = scene ? scene->FindChild(kHandBone) : nullptr) {
            transform->SetParent(hand->GetTransform(), false);
            transform->SetLocalPosition(engine::Vec3(0));
            transform->SetLocalEulerAngles(engine::Vec3(0));
        }
        if (engine::GameObject* eye = scene && rotate ? scene->FindChild("Rotate_Center_Point/Main Camera") : nullptr) {
            camera.LookAt(eye->GetTransform(), true);
        }
    }
    // Last, because it depends on whether the scene was just switched on or off.
    FollowPanorama();
}

void WeaponDetailHolder::FillStats(const std::string& partName) {
    const WeaponInfo& weapon = *sWeaponInfo;
    if (auto* name = GetComponent<engine::Label>("main_name")) name->text = Upper(weapon.name);
    const int rating = weapon.GetRatingCurrent();
    const bool preview = !partName.empty();
    const int level = preview ? weapon.GetPartLevel(partName) : 0;
    const int rows = preview ? weapon.GetPartMaxLevel(partName) : 0;
    // Levels count from 0, so with 5 levels the top one is 4. Without a part both numbers are 0
    // and this is true, which is why the code below tests preview first.
    const bool atTop = level >= rows - 1;
    if (auto* label = GetComponent<engine::Label>("main_rating")) {
        if (!preview)
            label->text = Upper(fmt::format("[ff0000]Rating:{}[-]", rating));
        else if (atTop)
            label->text = fmt::format("[ff0000]Rating:{}[-]", rating);
        else
            label->text =
                fmt::format("[ff0000]Rating:{}[-]+[00ff00]{}[-]", rating, weapon.GetNext(WeaponInfo::Rating, partName));
    }
    for (int row = 0; row < 6; ++row) {
        const WeaponInfo::Stat stat = kRows[row];
        const int current = weapon.GetCurrent(stat);
        const int maximum = stat == WeaponInfo::Rating ? int(kRatingMaximum) : weapon.maxima[stat];
        auto* label = GetComponent<engine::Label>(Row(row, "main_title1"));
        auto* upper = GetComponent<engine::Sprite>(Row(row, "main_progress1"));
        auto* lower = GetComponent<engine::Sprite>(Row(row, "main_progress2"));
        // A row lacking one of its three widgets is skipped whole, and the other rows are still
        // filled.
        if (!label || !upper || !lower) continue;
        if (!preview) {
            label->text = IsMain() ? std::to_string(current) : fmt::format(fmt::runtime(sFormat2), current, maximum);
            // Here the upper bar shows the weapon's own ceiling against the limit for all weapons:
            // 60 of 120 fills half. The lower bar shows the present value.
            upper->fillAmount = float(weapon.maxima[stat]) / BarMaximum(stat);
            upper->spriteName = "progress3";
        } else {
            const int gain = weapon.GetNext(stat, partName);
            // With no gain to show, or no level left, the row looks like an ordinary one.
            // Otherwise 40 of 60 with a gain of 5 reads 40+5/60, the gain in green.
            if (gain < 1 || atTop) {
                label->text = fmt::format(fmt::runtime(sFormat2), current, maximum);
                upper->spriteName = "progress3";
            } else {
                label->text = fmt::format(fmt::runtime(sFormat1), current, maximum, gain);
                upper->spriteName = "progress4";
            }
            upper->fillAmount = weapon.GetProgressNext(stat, partName);
        }
        lower->fillAmount = weapon.GetProgress(stat);
    }
}

void WeaponDetailHolder::FillPaint() {
    GameData& data = GameData::Instance();
    engine::GameObject* box = go ? go->FindChild("main_detail7") : nullptr;
    engine::GameObject* none = go ? go->FindChild("main_paint") : nullptr;
    // Both boxes are needed, since one replaces the other; a template without them shows no paint
    // at all.
    if (!box || !none) return;
    if (auto paint = data.GetPaintInfoByWeapon(sWeaponInfo->ID)) {
        box->SetActive(true);
        none->SetActive(false);
        if (auto item = data.GetItemInfo(paint->ID)) {
            WidgetRes::SetSprite(GetComponent<engine::Sprite>("main_detail7/main_icon1"), item->icon);
        }
        const auto first = paint->GetPartInfo(1);
        const auto second = paint->GetPartInfo(2);
        if (first) WidgetRes::SetSprite(GetComponent<engine::Sprite>("main_detail7/main_icon2"), first->icon);
        if (second) WidgetRes::SetSprite(GetComponent<engine::Sprite>("main_detail7/main_icon3"), second->icon);
        if (auto* label = GetComponent<engine::Label>("main_detail7/main_title1")) label->text = paint->GetInfo();
        if (auto* label = GetComponent<engine::Label>("main_detail7/main_title2")) {
            // A bonus of 5 reads "+5"; a paint without that part gets an empty text, so nothing of
            // the last weapon's stays.
            label->text = first ? "+" + std::to_string(first->value) : std::string();
        }
        if (auto* label = GetComponent<engine::Label>("main_detail7/main_title3")) {
            label->text = second ? "+" + std::to_string(second->value) : std::string();
        }
    } else {
        box->SetActive(false);
        // The hint for an unpainted weapon appears only if paints exist for it; otherwise both
        // boxes are hidden.
        none->SetActive(!data.GetPaintInfos(sWeaponInfo->ID).empty());
    }
}

void WeaponDetailHolder::OnClick(engine::GameObject* go) {
    if (!IsMain() || !sWeaponInfo) return;
    const std::string& name = go->GetName();
    const int type = sWeaponInfo->type;
    int asked = 0;
    // Left runs 3, 2, 1 and back to 3, right runs 1, 2, 3 and back to 1. An unknown type or any
    // other widget leaves 0, and the tap is ignored.
    if (name == "main_leftbg") asked = type == 3 ? 2 : type == 2 ? 1 : type == 1 ? 3 : 0;
    if (name == "main_rightbg") asked = type == 1 ? 2 : type == 2 ? 3 : type == 3 ? 1 : 0;
    if (asked == 0) return;
    // The character scene is asked for here, but Reset falls back to the stage when none is
    // loaded. If no weapon of that type is equipped, a null pointer makes Reset return and the
    // current one stays.
    Reset(GameData::Instance().GetEquipedWeaponInfo(asked), "", true, false, true);
}
