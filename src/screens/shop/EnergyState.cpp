/*
 * Keeps the energy dialog up to date and sells a refill. Bus events bring changes of the item and
 * its timer, while a per-frame action turns the stored timer into the countdown text. Init
 * registers these handlers and Destroy takes them off again, so the two have to stay in step.
 */
#include "screens/shop/EnergyState.h"

#include <algorithm>

#include "core/handler/Handler.h"
#include "data/GameData.h"
#include "engine/widgets/Label.h"
#include "framework/PellamVantor.h"
#include "framework/startup/Global.h"
#include "screens/bases/Screens.h"
#include "ui/manager/WidgetManager.h"

void EnergyState::Init() {
    // Handlers are registered before the panel exists, so OnItemInfo and UpdateTime each check for
    // their widgets first.
    Subscribe(true);
    auto self = std::static_pointer_cast<EnergyState>(shared_from_this());
    Handler::Instance().AddUpdateAction({self, &EnergyState::UpdateTime});
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.52f}, {1, 1});
    AddCompHolder(panel);
    energyTimer = TimeProvider::Instance().GetBgTimer(GameData::TIMER_ENERGY);
    timeLabel = engine::Ref<engine::Label>(panel->GetComponent<engine::Label>("energy_01_panel01/energy_01_itemtxt1"));
    // Fills the count by hand, without waiting for the first item event.
    OnItemInfo(GameData::Instance().GetItemInfo(GameData::ID_ENERGY));
}

void EnergyState::Subscribe(bool on) {
    PellamVantor& vantor = PellamVantor::Instance();
    // shared_from_this needs a living shared owner, so this cannot run from the constructor or
    // destructor. Both directions build the same pair of object and method, which is what ties a
    // removal to its registration.
    auto self = std::static_pointer_cast<EnergyState>(shared_from_this());
    const IBus::Action<std::shared_ptr<ItemInfo>> item{self, &EnergyState::OnItemInfo};
    const IBus::Action<TimeProvider::BgTimer> timer{self, &EnergyState::OnBgTimer};
    if (on) {
        vantor.EventRegister(item);
        vantor.EventRegister(timer);
    } else {
        vantor.EventUnregister(item);
        vantor.EventUnregister(timer);
    }
}

void EnergyState::Destroy() {
    AbsRoduzaDialogState::Destroy();
    Subscribe(false);
    // The handler may already be gone at this point, so it is asked for without assuming that it
    // exists.
    if (Handler* handler = Handler::TryInstance()) {
        auto self = std::static_pointer_cast<EnergyState>(shared_from_this());
        handler->RemoveUpdateAction({self, &EnergyState::UpdateTime});
    }
}

void EnergyState::Reset(const UIMessages& messages) {
    AbsRoduzaDialogState::Reset(messages);
    // The timer is reset before it is fetched, so the copy kept here is the renewed one.
    Global::ResetEnergyTimer();
    energyTimer = TimeProvider::Instance().GetBgTimer(GameData::TIMER_ENERGY);
    if (auto* cost = panel->GetComponent<engine::Label>("energy_01_panel01/energy_01_nub02")) {
        // Energy bought above its limit has nothing left to fill.
        cost->text = std::to_string(std::max(GameData::Instance().GetEnergyCostCount(), 0));
    }
}

void EnergyState::OnItemInfo(const std::shared_ptr<ItemInfo>& itemInfo) {
    // The event reports other items too, so the id is checked.
    if (!itemInfo || itemInfo->ID != GameData::ID_ENERGY || !panel || !panel->go) return;
    if (auto* count = panel->GetComponent<engine::Label>("energy_01_panel01/energy_01_itemtxt2")) {
        count->text = std::to_string(itemInfo->count) + "/" + std::to_string(itemInfo->count_limit);
    }
}

void EnergyState::OnBgTimer(const TimeProvider::BgTimer& bgTimer) {
    if (bgTimer.key == GameData::TIMER_ENERGY) energyTimer = bgTimer;
}

void EnergyState::UpdateTime() {
    if (!timeLabel) return;
    if (energyTimer) {
        const std::string left = energyTimer->GetTimeStr();
        // A minus sign means the time has run out. The label is then emptied and the timer fetched
        // again, every frame until one with time left turns up; having no timer takes the same
        // path.
        if (left.find('-') == std::string::npos) {
            timeLabel->text = left;
            return;
        }
    }
    timeLabel->text.clear();
    energyTimer = TimeProvider::Instance().GetBgTimer(GameData::TIMER_ENERGY);
}

void EnergyState::OnClick(engine::GameObject* go) {
    AbsRoduzaDialogState::OnClick(go);
    const std::string& name = go->GetName();
    if (name == "energy_01_goldbtn02") {
        const bool filled = GameData::Instance().FillEnergy();
        // The dialog closes whether or not the purchase worked; the shop follows only if energy is
        // still missing.
        Screens::Last();
        // A unit that arrived meanwhile may have filled the energy up: then nothing is missing.
        if (!filled && !GameData::Instance().IsEnergyFull()) {
            // The lock blocks input during the wait and is lifted in the callback, which captures
            // nothing and so does not depend on this dialog.
            WidgetManager::Instance().SetLocked(true);
            Screens::DelayReal(
                [] {
                    WidgetManager::Instance().SetLocked(false);
                    Screens::Next("PaymentState", {engine::Value(std::string(GameData::ID_GOLDS))});
                },
                kShopDelay);
        }
    } else if (name == "energy_01_close") {
        Screens::Last();
    }
}
