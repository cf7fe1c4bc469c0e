/*
 * Registers the screen, dialog and part classes with the engine's type registry, each under a
 * string name, and resets two statics that outlive a single game. Screens::Next looks its key up
 * in that registry and drops a request it cannot find, so this has to run before the first screen
 * is opened. The shop and weapon screens come in through registration functions of their own.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "screens/bases/AbsRoduzaPanelState.h"
#include "screens/dialogs/GuideState.h"
#include "screens/dialogs/RateState.h"
#include "screens/dialogs/SettingState.h"
#include "screens/festival/FestivalState.h"
#include "screens/hud/PauseState.h"
#include "screens/hud/PlayingState.h"
#include "screens/loading/LoadingState.h"
#include "screens/main/MainState.h"
#include "screens/mission/MissionState.h"
#include "screens/parts/CityAtDusk.h"
#include "screens/parts/HeroFigure.h"
#include "screens/result/LoseState.h"
#include "screens/result/RewardState.h"
#include "screens/result/WinState.h"
#include "screens/shop/RegisterShopTypes.h"
#include "screens/weapon/RegisterWeaponScreenTypes.h"

void RegisterScreenTypes() {
    // Each game opens its first main screen with the advert and the daily bonus, and counts its own results for
    // the adverts, whatever an earlier game in this process did.
    MainState::firstAd = true;
    WinState::sShowCount = 0;

    engine::RegisterType<RedPoint>("RedPoint");
    engine::RegisterType<AbsRoduzaPanelState>("AbsRoduzaPanelState");
    engine::RegisterType<AbsRoduzaDialogState>("AbsRoduzaDialogState");

    // The string has to match the text callers use: Screens::Next<T> passes the class name and
    // other callers write it out, such as "GuideState" in ShowGuide. A class renamed without its
    // string would be logged and skipped instead of opened.
    engine::RegisterType<LoadingState>("LoadingState");
    engine::RegisterType<MainState>("MainState");
    engine::RegisterType<MissionState>("MissionState");
    engine::RegisterType<HeroFigure>("HeroFigure");
    engine::RegisterType<CityAtDusk>("CityAtDusk");
    RegisterShopTypes();

    engine::RegisterType<PlayingState>("PlayingState");
    engine::RegisterType<PauseState>("PauseState");
    engine::RegisterType<WinState>("WinState");
    engine::RegisterType<LoseState>("LoseState");
    engine::RegisterType<RewardState>("RewardState");
    engine::RegisterType<RechargeState>("RechargeState");
    engine::RegisterType<FestivalState>("FestivalState");
    engine::RegisterType<GuideState>("GuideState");
    engine::RegisterType<SettingState>("SettingState");
    engine::RegisterType<CreditsState>("CreditsState");
    engine::RegisterType<RateState>("RateState");
    engine::RegisterType<QuitState>("QuitState");

    RegisterWeaponScreenTypes();
}
