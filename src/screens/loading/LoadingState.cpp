/*
 * Shows the panel and takes it away without a transition of its own: a push and a pop in share one
 * routine, a push and a pop out share another. Entering zeroes the gauges through the panel holder
 * that Init adds, so Init has to run first. Leaving only waits and then deactivates the panel.
 */
#include "screens/loading/LoadingState.h"

#include "engine/scene/Routine.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "platform/bridge/PellamPlatform.h"
#include "ui/mask/BlackUIMask.h"

void LoadingState::Init() {
    AddCompHolder(WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1}));
}

void LoadingState::Reset(const UIMessages&) {
    BlackUIMask::Instance().HideBlackTopBottom();
    auto holder = GetCompHolder(kPanel);
    if (auto* ring = holder->GetComponent<engine::Sprite>("loading_loadingring_01")) ring->fillAmount = 0;
    if (auto* marker = holder->GetComponent<engine::Anchor>("loading_loadingring_02")) marker->relativeOffset.x = 0;
    if (auto* bar = holder->GetComponent<engine::ProgressBar>("loading_bar")) bar->SetValue(0);
}

void LoadingState::OnShowAds() {
    PellamPlatform::HideAds();
    PellamPlatform::HideExitAds();
    PellamPlatform::HideFeatureview();
}

engine::Routine LoadingState::InC(UIMessages messages) {
    // No yield stands between activating the panel and zeroing its gauges, so no frame can show
    // the fill left over from an earlier load.
    Active(true);
    Reset(messages);
    OnShowAds();
    co_return;
}

engine::Routine LoadingState::OutC() {
    co_yield engine::WaitSeconds{kOutSeconds};
    Active(false);
}

engine::Routine LoadingState::PushInStep(std::shared_ptr<IUIState>, UIMessages messages) {
    return InC(std::move(messages));
}

engine::Routine LoadingState::PopInStep(std::shared_ptr<IUIState>, UIMessages messages) {
    return InC(std::move(messages));
}

engine::Routine LoadingState::PushOutStep(std::shared_ptr<IUIState>, UIMessages) {
    return OutC();
}

engine::Routine LoadingState::PopOutStep(std::shared_ptr<IUIState>, UIMessages) {
    return OutC();
}
