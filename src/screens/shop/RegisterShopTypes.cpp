/*
 * Runs once through two lists of startup data: it hands the power-up words with their sprites to
 * the engine's inline icon table, then ties each shop screen and list adapter class to a string
 * name. Nothing is built here and nothing is returned. Both lists work by exact spelling, so a
 * word or name changed here has to change wherever the same string is used.
 */
#include "screens/shop/RegisterShopTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/TextMarkup.h"
#include "screens/shop/ClaimRows.h"
#include "screens/shop/DailyState.h"
#include "screens/shop/EnergyState.h"
#include "screens/shop/LtoInfoAdapter.h"
#include "screens/shop/OfferDialogs.h"
#include "screens/shop/PaintSelectState.h"
#include "screens/shop/PaymentState.h"
#include "screens/shop/PlayerInfoState.h"

namespace {

// The power-up words of the offers' descriptions, drawn as the power-ups' icons.
constexpr std::pair<const char*, const char*> kPowerUpWords[] = {
    {"explode_01", "UI/2_all_01.ic_explode_02"},
    {"radar_01", "UI/2_all_01.ic_radar_01"},
    {"umlimit_01", "UI/2_all_01.ic_bullet_01"},
};

}  // namespace

void RegisterShopTypes() {
    // Set fills a table that belongs to the engine rather than to one label, so a pair added to
    // kPowerUpWords needs no other code here.
    for (const auto& [word, sprite] : kPowerUpWords) engine::InlineIcons::Set(word, sprite);

    // The weapon screens pass this same string, as well as "PlayerInfoState" and
    // "PaintSelectState", to Screens::Next.
    engine::RegisterType<PaymentState>("PaymentState");
    engine::RegisterType<LtoInfoAdapter>("LtoInfoAdapter");
    engine::RegisterType<PlayerInfoState>("PlayerInfoState");
    engine::RegisterType<AchievementAdapter>("AchievementAdapter");
    engine::RegisterType<DailyChallengeAdapter>("DailyChallengeAdapter");
    engine::RegisterType<VipInfoAdapter>("VipInfoAdapter");
    engine::RegisterType<EnergyState>("EnergyState");
    engine::RegisterType<DailyState>("DailyState");
    engine::RegisterType<DailyRewardAdapter>("DailyRewardAdapter");
    engine::RegisterType<PaintSelectState>("PaintSelectState");
    engine::RegisterType<PaintInfoAdapter>("PaintInfoAdapter");
    engine::RegisterType<RecommendWeaponState>("RecommendWeaponState");
    engine::RegisterType<RecommendPackageState>("RecommendPackageState");
    engine::RegisterType<OneTimeOfferState>("OneTimeOfferState");
    engine::RegisterType<OneTimeOfferChoiceState>("OneTimeOfferChoiceState");
}
