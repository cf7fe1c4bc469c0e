/*
 * Ties the weapon screens, their dialogs, the row adapter and the gun camera to string names in
 * the engine's type registry. Several of these strings are also passed to Screens::Next or looked
 * up in WidgetManager, so a name must be spelled alike in both places.
 */
#include "screens/weapon/RegisterWeaponScreenTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "screens/parts/GunCamera.h"
#include "screens/weapon/PowerUpsState.h"
#include "screens/weapon/RecommendState.h"
#include "screens/weapon/WeaponInfoAdapter.h"
#include "screens/weapon/WeaponSelectState.h"
#include "screens/weapon/WeaponTypeState.h"
#include "screens/weapon/WeaponUpgradeState.h"

void RegisterWeaponScreenTypes() {
    engine::RegisterType<GunCamera>("GunCamera");
    engine::RegisterType<WeaponInfoAdapter>("WeaponInfoAdapter");
    engine::RegisterType<WeaponTypeState>("WeaponTypeState");
    engine::RegisterType<WeaponSelectState>("WeaponSelectState");
    engine::RegisterType<WeaponUpgradeState>("WeaponUpgradeState");
    engine::RegisterType<PowerUpsState>("PowerUpsState");
    engine::RegisterType<PowerUpsBuyState>("PowerUpsBuyState");
    engine::RegisterType<RecommendState>("RecommendState");
}
