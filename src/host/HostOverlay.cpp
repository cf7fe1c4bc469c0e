/*
 * Runs three separate displays on one lasting object: a queue of toasts, a confirm sheet and a
 * timed video. Toasts and video are routines that wait in real time, while the sheet keeps a pair
 * of callbacks until a button or a newer request closes it. Whether a display is busy is read from
 * its object's active flag, except that the toast routine also has a flag of its own. Instance
 * finds or builds the object and remembers it until OnDestroyed.
 */
#include "host/HostOverlay.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Label.h"

namespace {

constexpr const char* kName = "HostOverlay";
engine::Ref<HostOverlay> sInstance;

/// Waits this long in real time, so that a paused game still sees toasts go.
engine::Routine WaitRealSeconds(float seconds) {
    // Fixed once, so the wait ends on the first frame at or after this moment, and uneven frames
    // do not add up to an error.
    const double end = engine::Time::RealTime() + seconds;
    while (engine::Time::RealTime() < end) co_yield nullptr;
}

}  // namespace

HostOverlay& HostOverlay::Instance() {
    if (HostOverlay* live = sInstance.TryGet()) return *live;
    auto& runtime = engine::SceneRuntime::Get();
    // An overlay already in the scene is used before a new one is made from the template.
    engine::GameObject* object = runtime.Find(std::string("/") + kName);
    if (!object) {
        const auto origin = engine::Resources::Load<engine::GameObject>(std::string("host/") + kName);
        if (!origin) throw std::runtime_error("the host's overlay template is missing");
        object = runtime.Instantiate(*origin);
        // Gives the copy the name that the lookup above searches for.
        object->SetName(kName);
    }
    auto* overlay = object->GetComponent<HostOverlay>();
    if (!overlay) throw std::runtime_error("the host's overlay template has no HostOverlay");
    sInstance = engine::Ref<HostOverlay>(overlay);
    return *overlay;
}

void HostOverlay::OnCreate() {
    GetGameObject()->KeepAcrossScenes();
    // The active flags double as state: a video object left visible by the template would make
    // PlayVideo drop its first request.
    if (toast) toast->SetActive(false);
    if (sheet) sheet->SetActive(false);
    if (video) video->SetActive(false);
    if (confirm)
        confirm->onClick +=
            engine::Delegate<void(engine::GameObject*)>([this](engine::GameObject*) { CloseSheet(true); });
    if (cancel)
        cancel->onClick +=
            engine::Delegate<void(engine::GameObject*)>([this](engine::GameObject*) { CloseSheet(false); });
}

void HostOverlay::OnDestroyed() {
    // An overlay that is not the remembered one must leave the reference to the live one alone.
    if (sInstance.TryGet() == this) sInstance = {};
}

void HostOverlay::ShowToast(const std::string& text) {
    toasts.push_back(text);
    // A running routine takes the new text from the queue by itself. A second routine would write
    // over the same label.
    if (!toastsRunning) StartRoutine(ToastsC());
}

engine::Routine HostOverlay::ToastsC() {
    toastsRunning = true;
    while (!toasts.empty()) {
        toastText->SetText(toasts.front());
        // The queue holds only texts still waiting. Three toasts sent together show from about 0,
        // 2.5 and 5 s, and the last goes at about 7.5 s.
        toasts.pop_front();
        toast->SetActive(true);
        co_yield WaitRealSeconds(kToastSeconds);
        toast->SetActive(false);
    }
    // There is no yield between the empty test and this line, so no toast can be queued in the gap
    // and left without a routine.
    toastsRunning = false;
}

bool HostOverlay::IsToastShowing() const {
    return toast && toast->IsActiveSelf();
}

std::string HostOverlay::CurrentToast() const {
    return IsToastShowing() ? toastText->GetText() : std::string();
}

void HostOverlay::AskToConfirm(const std::string& title, const std::string& text, std::function<void()> onConfirm,
                               std::function<void()> onCancel) {
    if (IsSheetShowing()) CloseSheet(false);  // One sheet at a time; the older request is cancelled.
    sheetTitle->SetText(title);
    sheetText->SetText(text);
    // Stored after the older sheet has been closed, because CloseSheet empties both callbacks.
    confirmed = std::move(onConfirm);
    cancelled = std::move(onCancel);
    sheet->SetActive(true);
}

bool HostOverlay::IsSheetShowing() const {
    return sheet && sheet->IsActiveSelf();
}

void HostOverlay::CloseSheet(bool accepted) {
    // A second press finds the sheet closed and does nothing, so one request is answered once.
    if (!IsSheetShowing()) return;
    sheet->SetActive(false);
    // The chosen callback is taken out and both members are emptied before it runs. It may then
    // open a new sheet itself without that sheet's callbacks being wiped.
    auto call = std::exchange(accepted ? confirmed : cancelled, nullptr);
    confirmed = nullptr;
    cancelled = nullptr;
    if (call) call();
}

void HostOverlay::PlayVideo(const std::function<void()>& onStarted, std::function<void()> onFinished) {
    // A request made while a video is showing is dropped, and neither of its callbacks is called.
    if (IsVideoShowing()) return;
    video->SetActive(true);
    if (onStarted) onStarted();
    StartRoutine(VideoC(std::move(onFinished)));
}

bool HostOverlay::IsVideoShowing() const {
    return video && video->IsActiveSelf();
}

// Takes the callback by value, since the routine lives on after PlayVideo has returned.
engine::Routine HostOverlay::VideoC(std::function<void()> onFinished) {
    // Counts whole seconds: 3 shows as 3, 2, 1, each for one second.
    for (int left = int(kVideoSeconds); left > 0; --left) {
        videoText->SetText(fmt::format("Your reward comes in {} s", left));
        co_yield WaitRealSeconds(1);
    }
    // Hidden before the callback, so that the callback can start another video.
    video->SetActive(false);
    if (onFinished) onFinished();
}

void HostOverlay::Reflect(engine::TypeBuilder<HostOverlay>& type) {
    type.Base<engine::Script>()
        .Field("toast", &HostOverlay::toast)
        .Field("toastText", &HostOverlay::toastText)
        .Field("sheet", &HostOverlay::sheet)
        .Field("sheetTitle", &HostOverlay::sheetTitle)
        .Field("sheetText", &HostOverlay::sheetText)
        .Field("confirm", &HostOverlay::confirm)
        .Field("cancel", &HostOverlay::cancel)
        .Field("video", &HostOverlay::video)
        .Field("videoText", &HostOverlay::videoText);
}
