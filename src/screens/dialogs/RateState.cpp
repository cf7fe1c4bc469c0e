/*
 * Handles the clicks of the rating and quit dialogs and fits the quit dialog around the exit
 * advert. The rating dialog hands the player to the store and closes, or just closes. The quit
 * dialog asks about the advert when it becomes active, lays its rows out to match and takes the
 * advert down again when it becomes inactive.
 */
#include "screens/dialogs/RateState.h"

#include "data/context/GameContext.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "platform/bridge/PellamPlatform.h"
#include "screens/bases/Screens.h"
#include "ui/manager/WidgetManager.h"

void RateState::Init() {
    auto panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(panel);
    if (auto* content = panel->GetComponent<engine::Label>("rate_window/rate_content01")) {
        content->text = GameContext::Instance().txt_rate_content();
    }
}

void RateState::OnClick(engine::GameObject* go) {
    AbsRoduzaDialogState::OnClick(go);
    const std::string& name = go->GetName();
    if (name == "rate_rate01") {
        PellamPlatform::Rate(kPackageId);
        Screens::Last();
    } else if (name == "rate_later01" || name == "rate_close") {
        Screens::Last();
    }
}

const std::vector<QuitState::Row>& QuitState::Rows() {
    static const std::vector<Row> rows = {
        {"quit_panelmoregames", 0.08f, 0.4f},
        {"quit_panelno", 0.08f, 0.4f},
        {"quit_panelyes", 0.08f, 0.4f},
        {"quit_quit01", 0.9f, 0.6f},
    };
    return rows;
}

std::shared_ptr<IUIState> QuitState::GetLastState() const {
    return WidgetManager::Instance().GetState("MainState");
}

void QuitState::Init() {
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(panel);
}

void QuitState::Active(bool active) {
    AbsRoduzaDialogState::Active(active);
    if (!active) {
        // Hidden without asking whether one was shown, since that answer is not kept.
        PellamPlatform::HideExitAds();
        return;
    }
    // Asked once per activation: the same answer shows the advert and places the rows, so the two
    // cannot disagree.
    const bool advert = PellamPlatform::IsFullScreenSmallIsReady();
    if (advert) PellamPlatform::ShowExitAds();
    Layout(advert);
}

void QuitState::Layout(bool withAdvert) {
    for (const Row& row : Rows()) {
        if (auto* anchor = panel->GetComponent<engine::Anchor>(row.path)) {
            // With an advert the question sits at 0.9 and the buttons at 0.08; without one they
            // close up to 0.6 and 0.4.
            anchor->relativeOffset.y = withAdvert ? row.withAdvert : row.withoutAdvert;
        }
    }
    // The advert stands where the window would; the rows keep their own backing.
    panel->GetChild("quit_window").SetActive(!withAdvert);
}

void QuitState::OnClick(engine::GameObject* go) {
    AbsRoduzaDialogState::OnClick(go);
    const std::string& name = go->GetName();
    if (name == "quit_yes01") {
        engine::SceneRuntime::Get().RequestQuit();
    } else if (name == "quit_no01" || name == "quit_close") {
        Screens::Last();
    } else if (name == "quit_moregames01") {
        Screens::Last();
        PellamPlatform::MoreGames();
    }
}
