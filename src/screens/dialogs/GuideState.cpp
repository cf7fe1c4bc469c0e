/*
 * Shows one guide tip and carries out what its buttons ask. Init builds the panel that Fill later
 * looks its widgets up in, so it has to run first. Reset takes the tip from the first message and
 * keeps it, so a reset without a tip shows the last one again. As long as the tutorial step is not
 * done, a reset also locks the interface briefly and then starts that step.
 */
#include "screens/dialogs/GuideState.h"

#include "data/GameData.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "platform/bridge/PellamPlatform.h"
#include "screens/bases/Screens.h"
#include "ui/manager/WidgetManager.h"
#include "ui/styles/WidgetRes.h"

namespace {

constexpr const char* kWindow = "guide_01_panel01/";

}  // namespace

void GuideState::Init() {
    uiHolder = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(uiHolder);
}

void GuideState::Fill() {
    const std::string window = kWindow;
    const auto label = [&](const std::string& path) -> engine::Label& {
        auto* found = uiHolder->GetComponent<engine::Label>(window + path);
        // Throwing ends Fill at the first missing label, and Reset catches it.
        if (!found) throw std::runtime_error("no label " + path);
        return *found;
    };
    label("guide_01_title01").text = guideInfo->title;
    label("guide_01_content01").text = guideInfo->describe;
    label("guide_01_action/guide_01_action").text = guideInfo->btn_txt;
    auto* icon = uiHolder->GetComponent<engine::Sprite>(window + "guide_01_icon");
    if (!icon) throw std::runtime_error("no sprite guide_01_icon");
    WidgetRes::SetSprite(icon, guideInfo->icon);
}

void GuideState::Reset(const UIMessages& messages) {
    if (!messages.empty() && messages[0].Is<std::shared_ptr<GuideInfo>>()) {
        guideInfo = messages[0].As<std::shared_ptr<GuideInfo>>();
    }
    if (guideInfo) {
        // A widget the template lacks leaves the rest as it was; the dialog still works.
        try {
            Fill();
        } catch (const std::exception&) {
        }
    }
    if (!Screens::IsTutorialDone(kBuyWeaponStep)) {
        WidgetManager::Instance().SetLocked(true);
        Screens::DelayReal(
            [] {
                // The lock must go before the step starts, or the player could not follow it.
                WidgetManager::Instance().SetLocked(false);
                Screens::StartTutorial(kBuyWeaponStep);
            },
            kTutorialDelay);
    }
    PellamPlatform::HideFeatureview();
}

void GuideState::OnClick(engine::GameObject* go) {
    AbsRoduzaDialogState::OnClick(go);
    const std::string& name = go->GetName();
    if (name != "guide_01_close" && name != "guide_01_action01") return;
    // The dialog steps back first, so this does not undo the Next to PaymentState below.
    Screens::Last();
    if (name == "guide_01_action01" && guideInfo && (guideInfo->pack_type == 1 || guideInfo->pack_type == 2)) {
        GameData& data = GameData::Instance();
        // Without an offer under this key the button only closes the dialog.
        if (auto offer = data.GetLtoInfoByKey(guideInfo->btn_action)) {
            offer->Init();
            offer->Offering(true);
            Screens::Next("PaymentState", {std::string("Package")});
        }
    }
    // With no tip the title part is empty, so closing logs "_guide_01_close".
    AnalyticsLogger::Instance().GuideInfo((guideInfo ? guideInfo->title : std::string()) + "_" + name, name);
}
