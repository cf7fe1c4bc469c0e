#pragma once

#include "screens/bases/AbsRoduzaPanelState.h"

/// Asks the player, after a won mission, to rate the game in the store.
class RateState : public AbsRoduzaDialogState {
public:
    static void Reflect(engine::TypeBuilder<RateState>& type) { type.Base<AbsRoduzaDialogState>(); }

    static constexpr const char* kPanel = "ratepanel";
    /// The store's name of this game, whose page the rate button opens.
    static constexpr const char* kPackageId = "city.roduza.watch";

    void Init() override;
    void OnClick(engine::GameObject* go) override;
};

/// Asks whether to leave the game; the back key on the main screen leads here, and back from here always
/// leads to the main screen. While it shows, the host's exit advert may fill the middle of the screen, and
/// the buttons and the question move above and below it.
class QuitState : public AbsRoduzaDialogState {
public:
    static void Reflect(engine::TypeBuilder<QuitState>& type) { type.Base<AbsRoduzaDialogState>(); }

    static constexpr const char* kPanel = "quitpanel";

    /// Heights, as a share of the screen, of the rows with and without the exit advert.
    struct Row {
        const char* path;
        float withAdvert;
        float withoutAdvert;
    };
    static const std::vector<Row>& Rows();

    std::shared_ptr<IUIState> GetLastState() const override;
    void Init() override;
    void OnClick(engine::GameObject* go) override;
    void Active(bool active) override;

private:
    void Layout(bool withAdvert);

    std::shared_ptr<WidgetCompHolder> panel;
};
