#pragma once

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "ui/states/WidgetHolder.h"

class AbsGun;
class IDownloader;
class WeaponInfo;

/// The weapon detail part that four screens embed as "main_weapon_detail": the weapon's name and rating, six
/// stat rows with a number and two bars (what the weapon can reach or gains next, and what it has now), and
/// the paint installed on it, and the weapon itself in 3D for the gun camera: alone on the show stage, or held
/// by the character of the character scene on the main screen of a high-tier device. The shown weapon and
/// the 3D objects are shared by every instance: the screen that refreshes last decides what the camera sees.
/// On the main screen its arrows step through the equipped weapon of each type.
class WeaponDetailHolder : public WidgetCompHolder {
public:
    static constexpr const char* kTemplate = "main_weapon_detail";
    static constexpr const char* sFormat1 = "{0}+[00ff00]{2}[-]/[aaaaaa]{1}[-]";
    static constexpr const char* sFormat2 = "{0}/[aaaaaa]{1}[-]";
    static constexpr const char* kStage = "weapon_camera/Scene_WeaponShow";
    static constexpr const char* kStageLight = "weapon_camera/Directional light_Weapon_SHOW";
    static constexpr const char* kHandBone =
        "hero_01/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Neck/Bip001 R Clavicle/"
        "Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand/Dummy002 R";
    /// The fields of view of the gun camera: the gun alone, and in the character's hand.
    static constexpr float kGunFov = 25.3f;
    static constexpr float kSceneFov = 20;

    /// The character scene's bundles; the second is listed twice, so it is chosen two times in three.
    static inline const char* const sDSceneManIds[3] = {"Scene_main3D_asl", "Scene_main3D_01_asl",
                                                        "Scene_main3D_01_asl"};
    static inline std::string sDSceneManId;
    /// The weapon shown by the last refresh of any detail part.
    static inline std::shared_ptr<WeaponInfo> sWeaponInfo;
    static inline engine::Ref<engine::GameObject> sWeaponGo;
    /// The viewpoints of the shown weapon: its parts as children 0 to 3 (body, magazine, muzzle, scope) and the
    /// turning pivot "Rotate_Camera".
    static inline engine::Ref<engine::GameObject> sWeaponCameraGo;
    static inline engine::Ref<engine::GameObject> sSceneManGo;
    static inline engine::Ref<engine::GameObject> sSceneWeaponGo;
    static inline engine::Ref<engine::GameObject> sWeaponLightGo;

    /// The rig of a weapon: its own camera id once its content is on the device, else its class's.
    static std::string RigId(const WeaponInfo& weapon);
    /// The viewpoint that the overview turns round: the first child of the rig's "Rotate_Camera".
    static engine::Transform* OverviewPoint();
    /// The viewpoint of a part, by the rig's order; none for a name that is no part.
    static engine::Transform* PartPoint(const std::string& partName);

    /// The gun of a weapon as a new object: its packaged model, or its class's when that is missing; none when
    /// neither is there.
    static AbsGun* InstantiateGun(const WeaponInfo& weapon);

    /// A part for the screen of class `stateType`, placed at the offset and size.
    static std::shared_ptr<WeaponDetailHolder> Make(std::string stateType, engine::Vec2 offset, engine::Vec2 size);

    std::string stateType;
    std::shared_ptr<IDownloader> sceneManDownloader;

    /// Also sets up the show stage and its light, and starts the character scene on high-tier devices.
    void Init() override;
    /// Also takes the gun, its rig and the character scene away; the stage stays for the next part.
    void Destroy() override;
    using WidgetCompHolder::Reset;
    /// Shows the weapon: with `partName` set, what upgrading that part would add. `rotate` lets the camera turn
    /// round it, `onlyGun` puts it on the stage rather than in the character's hand, `download` fetches its
    /// content.
    void Reset(const std::shared_ptr<WeaponInfo>& wi, const std::string& partName, bool rotate, bool onlyGun,
               bool download);
    void OnClick(engine::GameObject* go) override;
    /// Watches the character scene's download and the shown weapon's; runs every frame while the part lives.
    void UpdateDownloader();
    /// The old town round the hero's tower is made of the missions' own blocks. In a character scene they are
    /// only scenery: their colliders and navigation go, and their baked light is installed as a mission installs
    /// it.
    static void KeepOnlyTheCitysLooks(engine::GameObject& scene);

private:
    bool IsMain() const { return stateType == "MainState"; }
    void LoadSceneMan();
    void OnSceneManLoaded(engine::GameObject* scene);
    void ResetWeaponCamera(bool rotate, bool onlyGun);
    void OnGunArrived(AbsGun& gun, const std::string& partName, bool rotate, bool onlyGun);
    /// Lets a panorama of the character scene follow the camera; the vertical range closes while one does.
    static void FollowPanorama();
    void FillStats(const std::string& partName);
    void FillPaint();
};
