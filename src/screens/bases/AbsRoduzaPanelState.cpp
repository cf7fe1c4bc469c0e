/*
 * Runs the switch between full-screen panels and turns guide rows into badges, offers and tips.
 * The push and pop steps end in EnterC or ExitC, coroutines that share the black mask's timing:
 * the leaving panel starts the fade, and each side waits the same time before it shows or hides.
 * CheckGuideInfo picks a row and locks the UI, ShowGuide unlocks and acts on it after a delay, and
 * for rows of pack type 0 AddRedPoint hangs a dot whose row OnRedClick triggers once the button is
 * pressed.
 */
#include "screens/bases/AbsRoduzaPanelState.h"

#include "core/Logger.h"
#include "core/handler/AbsCustomCoroutine.h"
#include "data/GameData.h"
#include "engine/base/Text.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "screens/bases/Screens.h"
#include "ui/click/WidgetClick.h"
#include "ui/manager/WidgetManager.h"
#include "ui/mask/BlackUIMask.h"

namespace {

constexpr const char* kRedPointName = "redpoint(Clone)";
constexpr const char* kRedPointTemplate = "UIPrefab/redpoint";

std::shared_ptr<AbsCustomCoroutine> WaitReal(float seconds) {
    return std::make_shared<WaitForRealSeconds>(seconds);
}

bool IsLoading(const std::shared_ptr<IUIState>& state) {
    return state && state->Key() == "LoadingState";
}

void SetLocked(bool locked) {
    WidgetManager::Instance().SetLocked(locked);
}

float BlackInTime() {
    return BlackUIMask::Instance().GetBlackInTime();
}

/// The names of the panels' own buttons that make no click sound: the HUD's, which are pressed all the time.
bool IsSilent(const std::string& name) {
    return name == "playing_rotateview" || name == "play_01_change01" || name == "play_01_firebtn01" ||
           name == "playing_zoomthumb";
}

}  // namespace

bool IsPanel(const std::shared_ptr<IUIState>& state) {
    return dynamic_cast<AbsWidgetPanelState*>(state.get()) != nullptr;
}

// With LoadingState recorded while scene "Main" is active, the answer is MainState; in any other
// scene the recorded state comes back unchanged, be it LoadingState or null.
std::shared_ptr<IUIState> AbsRoduzaPanelState::GetLastState() const {
    std::shared_ptr<IUIState> recorded = AbsWidgetPanelState::GetLastState();
    if (recorded && !IsLoading(recorded)) return recorded;
    if (engine::SceneRuntime::Get().GetActiveScene().GetName() == "Main") {
        return WidgetManager::Instance().GetState("MainState");
    }
    return recorded;
}

// Arguments are taken by value because the coroutine goes on using them after the yield, when the
// caller's own may be gone. A dialog as the other screen ends it at once; null counts as a panel
// switch.
engine::Routine AbsRoduzaPanelState::EnterC(std::shared_ptr<IUIState> other, UIMessages messages) {
    if (other && !IsPanel(other)) co_return;
    SetLocked(true);
    // Cleared before Reset so that this entry's refresh decides it. If Reset finds a guide through
    // CheckGuideInfo, the flag is true at the end and the lock stays on until ShowGuide lifts it.
    lockInReset = false;
    if (IsBlackIn()) co_yield WaitReal(BlackInTime());
    Active(true);
    Reset(messages);
    onIn();
    OnShowAds();
    if (auto last = std::dynamic_pointer_cast<AbsRoduzaPanelState>(GetLastState())) last->Active(false);
    SetLocked(lockInReset);
}

engine::Routine AbsRoduzaPanelState::ExitC(std::shared_ptr<IUIState> other) {
    if (other && !IsPanel(other)) co_return;
    if (IsBlackIn()) {
        const float half = BlackInTime();
        BlackUIMask::Instance().Play();
        co_yield WaitReal(half);
    }
    OnHideAds();
    Active(false);
}

engine::Routine AbsRoduzaPanelState::PushInStep(std::shared_ptr<IUIState> state, UIMessages messages) {
    return EnterC(std::move(state), std::move(messages));
}

engine::Routine AbsRoduzaPanelState::PopInStep(std::shared_ptr<IUIState> state, UIMessages messages) {
    return EnterC(std::move(state), std::move(messages));
}

engine::Routine AbsRoduzaPanelState::PushOutStep(std::shared_ptr<IUIState> state, UIMessages) {
    return ExitC(std::move(state));
}

engine::Routine AbsRoduzaPanelState::PopOutStep(std::shared_ptr<IUIState> state, UIMessages) {
    return ExitC(std::move(state));
}

void AbsRoduzaPanelState::Destroy() {
    AbsWidgetPanelState::Destroy();
    SetLastState(nullptr);
}

void AbsRoduzaDialogState::Destroy() {
    AbsWidgetDialogState::Destroy();
    SetLastState(nullptr);
}

void AbsRoduzaPanelState::OnClick(engine::GameObject* go) {
    const std::string& name = go->GetName();
    if (name == "mission_startbutton")
        Screens::PlayEffect("load");
    else if (!IsSilent(name))
        Screens::PlayEffect("button");
}

void AbsRoduzaDialogState::OnClick(engine::GameObject* go) {
    Screens::PlayEffect(go->GetName() == "mission_startbutton" ? "load" : "button");
}

void AbsRoduzaPanelState::CheckGuideInfo() {
    if (lockCheckGuideInfo) {
        lockCheckGuideInfo = false;
        return;
    }
    const float now = engine::Time::RealTime();
    // A value of 0 means no guide was found yet, so the first check is not held back. After one
    // found at 100 s, a check at 104 s returns and one at 105 s goes on. Checks that find no row
    // leave the time alone.
    if (lastGuideTime > 0 && now - lastGuideTime < kGuideSpacing) return;
    std::shared_ptr<GuideInfo> row = GameData::Instance().GetAvailableGuideInfo(Key());
    if (!row || row->isDone) return;
    lastGuideTime = now;
    SetLocked(true);
    lockInReset = true;
    // The captured shared_ptr keeps the panel alive until ShowGuide runs.
    auto self = std::static_pointer_cast<AbsRoduzaPanelState>(shared_from_this());
    Screens::DelayReal([self, row] { self->ShowGuide(row); }, kGuideDelay);
}

// The lock taken by CheckGuideInfo is released first, whichever screen is current by now. If
// another screen has come up, the switch is skipped and the row is not triggered.
void AbsRoduzaPanelState::ShowGuide(const std::shared_ptr<GuideInfo>& row) {
    SetLocked(false);
    GameData& data = GameData::Instance();
    if (Screens::CurrentKey() == Key()) {
        std::shared_ptr<LtoInfo> offer = data.GetLtoInfoByKey(row->btn_action);
        switch (row->pack_type) {
            case 0: AddRedPoint(row); break;
            case 3: {
                // Comes before the tests below, so the row is triggered even when the player
                // already has the weapon (count above 0) and no offer opens.
                data.TriggerGuideInfo(row);
                auto weapon = data.GetWeaponInfo(row->btn_action);
                auto item = weapon ? data.GetItemInfo(weapon->ID) : nullptr;
                if (weapon && offer && item && item->count == 0) {
                    offer->Init();
                    offer->Offering(true);
                    SetLocked(false);
                    Screens::Next("RecommendWeaponState", {weapon, offer});
                }
                break;
            }
            case 4: {
                data.TriggerGuideInfo(row);
                auto weapon = data.GetWeaponInfo(row->btn_action);
                auto item = weapon ? data.GetItemInfo(weapon->ID) : nullptr;
                if (weapon && item && item->count == 0) {
                    SetLocked(false);
                    Screens::Next("OneTimeOfferState", {row, weapon});
                }
                break;
            }
            case 1:
            case 2:
                data.TriggerGuideInfo(row);
                SetLocked(false);
                Screens::Next("GuideState", {row});
                // A tip can stand alone: an offer is started only when btn_action is the key of an
                // LtoInfo.
                if (offer) {
                    offer->Init();
                    offer->Offering(true);
                    data.Update(offer);
                }
                break;
            default: break;
        }
    }
    // Stands outside the check of the current screen, so the luxury offer is switched on even when
    // the player has moved to another screen meanwhile.
    if (row->title == "Newbie Pack") {
        if (auto luxury = data.GetLtoInfoByKey("Luxury_01")) {
            luxury->is_offering = true;
            data.Update(luxury);
        }
    }
}

void AbsRoduzaPanelState::AddRedPoint(const std::shared_ptr<GuideInfo>& row) {
    // A text of "top,shop,0.4,-0.2" looks for the button shop under the holder top and sets the
    // dot at the relative offset (0.4, -0.2); the last two parts have to be numbers for std::stof.
    const std::vector<std::string> parts = engine::Split(row->btn_txt, ',');
    if (parts.size() != 4) {
        Logger::E("guide " + row->id + ": a red point needs holder, path, x and y, not \"" + row->btn_txt + "\"");
        return;
    }
    auto holder = GetCompHolder(parts[0]);
    engine::GameObject* button = holder && holder->go ? holder->go->FindChild(parts[1]) : nullptr;
    if (!button) {
        Logger::E("guide " + row->id + ": no button \"" + parts[1] + "\" in \"" + parts[0] + "\"");
        return;
    }
    // One dot to a button: another would also add OnRedClick to the click event a second time.
    if (button->FindChild(kRedPointName)) return;
    const auto prefab = engine::Resources::Load<engine::GameObject>(kRedPointTemplate);
    if (!prefab) {
        Logger::E(std::string("no interface template \"") + kRedPointTemplate + "\"");
        return;
    }
    engine::GameObject* dot = engine::SceneRuntime::Get().Instantiate(*prefab);
    dot->SetName(kRedPointName);
    dot->AddComponent<RedPoint>()->obj = row;
    auto* buttonSprite = button->GetComponent<engine::Sprite>();
    if (auto* sprite = dot->GetComponent<engine::Sprite>(); sprite && buttonSprite) {
        sprite->depth = buttonSprite->depth + 1;
    }
    dot->GetTransform()->SetParent(button->GetTransform(), false);
    if (auto* anchor = dot->GetComponent<engine::Anchor>()) {
        anchor->container = engine::Ref<engine::Widget>(buttonSprite);
        anchor->relativeOffset = {std::stof(parts[2]), std::stof(parts[3])};
        anchor->SetEnabled(true);
    }
    if (auto* click = button->GetComponent<WidgetClick>()) {
        auto self = std::static_pointer_cast<AbsRoduzaPanelState>(shared_from_this());
        click->onClick.Add({self, &AbsRoduzaPanelState::OnRedClick});
    }
}

void AbsRoduzaPanelState::OnRedClick(engine::GameObject* go, const engine::Value&) {
    if (engine::GameObject* dot = go->FindChild(kRedPointName)) {
        if (auto* red = dot->GetComponent<RedPoint>(); red && red->obj) {
            std::shared_ptr<GuideInfo> row = red->obj;
            GameData::Instance().TriggerGuideInfo(row);
            if (auto* sprite = dot->GetComponent<engine::Sprite>()) sprite->SetEnabled(false);
            const std::vector<std::string> action = engine::Split(row->btn_action, ',');
            // An action of "WeaponSelectState,w1" gives w1 as the weapon; an action for another
            // screen, or without a second part, ends with the badge hidden.
            if (!row->btn_action.empty() && action.size() >= 2 && action[0] == "WeaponSelectState") {
                const std::string& weaponId = action[1];
                // The lambda copies the id, as weaponId refers into action, which is gone when
                // this runs 1.2 s later.
                Screens::DelayReal(
                    [weaponId] {
                        if (Screens::CurrentKey() != "WeaponSelectState") return;
                        auto screen = std::dynamic_pointer_cast<AbsWidgetState>(
                            WidgetManager::Instance().GetState("WeaponSelectState"));
                        if (screen) screen->Reset({GameData::Instance().GetWeaponInfo(weaponId)});
                    },
                    1.2f);
            }
        }
    }
    if (auto* click = go->GetComponent<WidgetClick>()) {
        auto self = std::static_pointer_cast<AbsRoduzaPanelState>(shared_from_this());
        // Built from the same object and method as the pair added in AddRedPoint, so that the
        // event can match it; later presses then no longer come here.
        click->onClick.Remove({self, &AbsRoduzaPanelState::OnRedClick});
    }
}
