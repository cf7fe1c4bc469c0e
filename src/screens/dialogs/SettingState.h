#pragma once

#include <string>
#include <vector>

#include "screens/bases/AbsRoduzaPanelState.h"

/// The settings dialog: four switches (music, sound effects, blood, notifications), each a preference of the
/// player's that is written and acted on at once, and the way to the credits. Its switches follow the
/// settings wherever they change, for as long as the dialog exists.
class SettingState : public AbsRoduzaDialogState {
public:
    static void Reflect(engine::TypeBuilder<SettingState>& type) { type.Base<AbsRoduzaDialogState>(); }

    static constexpr const char* kPanel = "setting_01panel";

    /// One switch: its setting, the panel that holds its buttons and the switcher that shows it.
    struct Switch {
        const char* key;
        const char* panel;
        const char* switcher;
    };
    static const std::vector<Switch>& Switches();

    void Init() override;
    void Destroy() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    engine::Routine PushOutStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PopOutStep(std::shared_ptr<IUIState> state, UIMessages messages) override;

    void OnToggle(const std::string& key, const bool& oldValue, const bool& newValue,
                  const std::vector<engine::Value>& messages);
    void OnProgress(const std::string& key, const int& oldValue, const int& newValue,
                    const std::vector<engine::Value>& messages);

private:
    void Listen(bool on);

    std::shared_ptr<WidgetCompHolder> panel;
};

/// The credits: what the game is made with.
class CreditsState : public AbsRoduzaDialogState {
public:
    static void Reflect(engine::TypeBuilder<CreditsState>& type) { type.Base<AbsRoduzaDialogState>(); }

    static constexpr const char* kPanel = "creditspanel";

    void Init() override;
    void OnClick(engine::GameObject* go) override;
};
