/*
 * Shows four stored preferences as switches and writes a preference when its switch is clicked.
 * The click does not redraw anything itself: the dialog listens to the keys it shows, and a change
 * comes back through OnToggle to Reset, which sets the switches from the stored values. Listening
 * lasts from Init to Destroy, so changes made elsewhere arrive too. The credits dialog at the end
 * only opens and closes.
 */
#include "screens/dialogs/SettingState.h"

#include "data/context/GameContext.h"
#include "engine/scene/GameObject.h"
#include "platform/bridge/PellamPlatform.h"
#include "screens/bases/Screens.h"
#include "ui/styles/UIStyle.h"

namespace {

constexpr const char* kSensitivity = "setting_sensitivity";

}  // namespace

const std::vector<SettingState::Switch>& SettingState::Switches() {
    static const std::vector<Switch> switches = {
        {"setting_music", "setting_01_ltpanel01", "_UI/SwitchMusic"},
        {"setting_sound", "setting_01_ltpanel02", "_UI/SwitchSound"},
        {"setting_blood", "setting_01_ltpanel03", "_UI/SwitchBlood"},
        {"setting_notify", "setting_01_ltpanel04", "_UI/SwitchNotify"},
    };
    return switches;
}

void SettingState::Init() {
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(panel);
    Listen(true);
}

void SettingState::Destroy() {
    AbsRoduzaDialogState::Destroy();
    Listen(false);
}

void SettingState::Listen(bool on) {
    GameContext& context = GameContext::Instance();
    // The listeners are built afresh for both calls, so removal relies on the same object and
    // method being named as at registration.
    auto self = std::static_pointer_cast<SettingState>(shared_from_this());
    const GameContext::KvListener<bool> toggle(self, &SettingState::OnToggle);
    const GameContext::KvListener<int> progress(self, &SettingState::OnProgress);
    for (const Switch& entry : Switches()) {
        if (on)
            context.RegisterKvListener<bool>(entry.key, toggle);
        else
            context.UnregisterKvListener<bool>(entry.key, toggle);
    }
    if (on)
        context.RegisterKvListener<int>(kSensitivity, progress);
    else
        context.UnregisterKvListener<int>(kSensitivity, progress);
}

void SettingState::Reset(const UIMessages&) {
    GameContext& context = GameContext::Instance();
    for (const Switch& entry : Switches()) {
        if (auto* switcher = panel->GetComponent<UISwitcher>(entry.switcher)) {
            // A preference never written reads as true, so its switch shows as on: index 0 for on,
            // -1 for off.
            switcher->Switch(context.GetKvPref<bool>(entry.key, true) ? 0 : -1);
        }
    }
    PellamPlatform::ShowFeatureviewRect(PellamPlatform::LAND_BOTTOM);
}

engine::Routine SettingState::PushOutStep(std::shared_ptr<IUIState> state, UIMessages messages) {
    // This is a plain function that returns the base routine, so the view that Reset showed is
    // hidden at the call, before the routine's steps run. PopOutStep does the same for the other
    // way out.
    PellamPlatform::HideFeatureview();
    return AbsRoduzaDialogState::PushOutStep(std::move(state), std::move(messages));
}

engine::Routine SettingState::PopOutStep(std::shared_ptr<IUIState> state, UIMessages messages) {
    PellamPlatform::HideFeatureview();
    return AbsRoduzaDialogState::PopOutStep(std::move(state), std::move(messages));
}

void SettingState::OnToggle(const std::string&, const bool&, const bool&, const std::vector<engine::Value>&) {
    // Here go is the inherited member, not a parameter. A change can arrive while it is null, and
    // then there is nothing to redraw.
    if (go) Reset({});
}

void SettingState::OnProgress(const std::string&, const int&, const int&, const std::vector<engine::Value>&) {
    if (go) Reset({});
}

void SettingState::OnClick(engine::GameObject* go) {
    AbsRoduzaDialogState::OnClick(go);
    const std::string& name = go->GetName();
    if (name == "setting_01_onoffbtn1" || name == "setting_01_ononbtn1" || name == "setting_01_frameLT01") {
        engine::GameObject* parent = go->GetParent();
        if (!parent) return;
        for (const Switch& entry : Switches()) {
            // The rows use the same button names, so the parent panel tells which setting was
            // clicked.
            if (parent->GetName() != entry.panel) continue;
            GameContext& context = GameContext::Instance();
            // The default must match the one in Reset: an unset preference shows as on, so the
            // first click writes false.
            context.SetKvPref<bool>(entry.key, !context.GetKvPref<bool>(entry.key, true));
            return;
        }
    } else if (name == "setting_01_close") {
        Screens::Last();
    } else if (name == "setting_01_btncredits") {
        Screens::Next("CreditsState");
    }
}

void CreditsState::Init() {
    // The holder is not kept, as nothing in the credits changes after it is built.
    AddCompHolder(WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1}));
}

void CreditsState::OnClick(engine::GameObject* go) {
    AbsRoduzaDialogState::OnClick(go);
    if (go->GetName() == "credits_close") Screens::Last();
}
