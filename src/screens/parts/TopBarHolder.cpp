/*
 * Fills the bar of money, energy, level and VIP at the top of a screen, keeps it current and opens
 * the screens behind its buttons. Init subscribes to the bus and then pushes the present rows
 * through the same handlers that later events call, so each text is made in one place. Destroy
 * ends the subscription. Reset refreshes only the red mark.
 */
#include "screens/parts/TopBarHolder.h"

#include "data/GameData.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "framework/PellamVantor.h"
#include "framework/startup/Global.h"
#include "screens/bases/Screens.h"

namespace {

constexpr const char* kCash = "main_panelmoney01/main_cash_num";
constexpr const char* kGold = "main_panelgold01/main_gold_num";
constexpr const char* kEnergy = "main_energy/main_energy";
// Also compared with the clicked object's name in OnClick, which works because this path is a
// single name without a slash.
constexpr const char* kEnergyPlus = "main_energy01";
constexpr const char* kLevel = "main_level/main_levelpanel/main_levellabel";
constexpr const char* kProgress = "main_level/main_progress";
constexpr const char* kLevelRed = "main_level/main_levelred";
constexpr const char* kVip = "main_vip_level";
constexpr const char* kBack = "main_backpanel/main_backbutton";

// The test for empty text keeps size() - 1 from wrapping round. "VIP3", for example, gives "3".
std::string LastCharacter(const std::string& text) {
    return text.empty() ? std::string() : text.substr(text.size() - 1);
}

}  // namespace

std::shared_ptr<TopBarHolder> TopBarHolder::Make(bool isMainState) {
    // The bar must be owned by a shared_ptr before Init runs, since Subscribe calls
    // shared_from_this.
    auto bar = std::make_shared<TopBarHolder>();
    bar->prefabName = kTemplate;
    bar->relativeOffset = {0.5f, 0.5f};
    bar->relativeSize = {1, 1};
    bar->isMainState = isMainState;
    bar->Init();
    if (isMainState) {
        // Matches OnClick, where the back button opens the settings while the main screen is
        // current.
        if (auto* back = bar->GetComponent<engine::Sprite>(kBack)) back->spriteName = "bn_setting";
    }
    return bar;
}

void TopBarHolder::Init() {
    WidgetCompHolder::Init();
    Subscribe(true);
    GameData& data = GameData::Instance();
    for (const char* id : {GameData::ID_GOLDS, GameData::ID_BUCKS, GameData::ID_ENERGY}) {
        OnItemInfo(data.GetItemInfo(id));
    }
    OnVipInfo(data.GetCurrentVipInfo());
    // Level and progress are read here and have no handler below, so later events leave them as
    // they are. Without a level row the label keeps its text.
    if (auto level = data.GetCurrentLevelup()) {
        if (auto* label = GetComponent<engine::Label>(kLevel)) label->text = "LV." + std::to_string(level->level);
    }
    if (auto* progress = GetComponent<engine::Sprite>(kProgress)) progress->fillAmount = data.GetLevelupProgress();
    Global::ResetEnergyTimer();
}

// Both directions build their actions from the same object and methods, so that what is
// unregistered matches what was registered. A new event has to be added to both branches.
void TopBarHolder::Subscribe(bool on) {
    PellamVantor& vantor = PellamVantor::Instance();
    auto self = std::static_pointer_cast<TopBarHolder>(shared_from_this());
    const IBus::Action<std::shared_ptr<ItemInfo>> item{self, &TopBarHolder::OnItemInfo};
    const IBus::Action<std::shared_ptr<VipInfo>> vip{self, &TopBarHolder::OnVipInfo};
    const IBus::Action<TimeProvider::BgTimer> timer{self, &TopBarHolder::OnBgTimer};
    if (on) {
        vantor.EventRegister(item);
        vantor.EventRegister(vip);
        vantor.EventRegister(timer);
    } else {
        vantor.EventUnregister(item);
        vantor.EventUnregister(vip);
        vantor.EventUnregister(timer);
    }
}

void TopBarHolder::Reset(const UIMessages&) {
    GameData& data = GameData::Instance();
    // One mark stands for two things: it shows when a daily challenge or an achievement is
    // available, and hides when neither is.
    if (engine::GameObject* red = go ? go->FindChild(kLevelRed) : nullptr) {
        red->SetActive(data.IsAvailableDailyChallenge() || data.IsAvailableAchievement());
    }
}

void TopBarHolder::Destroy() {
    // Unsubscribes first, while the bar is still whole, so that no event reaches it once the base
    // class has taken it down.
    Subscribe(false);
    WidgetCompHolder::Destroy();
}

// Rows of any item may arrive here; those other than bucks, golds and energy change nothing. A
// missing row or a bar without its object is passed over.
void TopBarHolder::OnItemInfo(const std::shared_ptr<ItemInfo>& row) {
    if (!row || !go) return;
    if (row->ID == GameData::ID_BUCKS) {
        if (auto* label = GetComponent<engine::Label>(kCash)) label->text = row->GetCountStr();
    } else if (row->ID == GameData::ID_GOLDS) {
        if (auto* label = GetComponent<engine::Label>(kGold)) label->text = row->GetCountStr();
    } else if (row->ID == GameData::ID_ENERGY) {
        if (auto* label = GetComponent<engine::Label>(kEnergy)) {
            // Shown as the count over its limit: 7 of 10 reads "7/10".
            label->text = std::to_string(row->count) + "/" + std::to_string(row->count_limit);
        }
        // Full energy has nothing to buy: the plus does nothing then, and looks it.
        if (auto* plus = GetComponent<engine::Button>(kEnergyPlus))
            plus->SetButtonEnabled(!GameData::Instance().IsEnergyFull());
    }
}

void TopBarHolder::OnVipInfo(const std::shared_ptr<VipInfo>& row) {
    if (!row || !go) return;
    if (auto* label = GetComponent<engine::Label>(kVip)) label->text = LastCharacter(row->name);
}

void TopBarHolder::OnBgTimer(const TimeProvider::BgTimer& timer) {
    // A refilled unit of energy arrives as the energy timer falling due.
    if (timer.key == "TIMER_ENERGY") OnItemInfo(GameData::Instance().GetItemInfo(GameData::ID_ENERGY));
}

// Clicks are told apart by the object's name, so renaming a button in the prefab cuts it off from
// its action here. The parameter hides the member `go` of the bar itself.
void TopBarHolder::OnClick(engine::GameObject* go) {
    const std::string& name = go->GetName();
    if (name == kEnergyPlus) {
        // Energy is asked for again at the click, as the button's state dates from the last energy
        // row.
        if (!GameData::Instance().IsEnergyFull()) Screens::Next("EnergyState");
    } else if (name == "main_framemoney01") {
        // The item's id goes along as the message, so the same payment screen serves both
        // currencies.
        Screens::Next("PaymentState", {std::string(GameData::ID_BUCKS)});
    } else if (name == "main_framegold01") {
        Screens::Next("PaymentState", {std::string(GameData::ID_GOLDS)});
    } else if (name == "main_levelbutton") {
        Screens::Next("PlayerInfoState");
    } else if (name == "main_vip_icon") {
        // The VIP page of the player's screen.
        Screens::Next("PlayerInfoState", {3});
    } else if (name == "main_backbutton" || name == "main_backbutton1") {
        // The current screen decides here, not `isMainState`, which only chose the icon in Make.
        if (Screens::CurrentKey() == "MainState")
            Screens::Next("SettingState");
        else
            Screens::Last();
    }
}
