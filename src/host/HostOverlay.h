#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {
class GameObject;
class Label;
class Button;
}  // namespace engine

/// What the desktop host draws over the game: its toasts, the sheet that stands in for a store's purchase
/// dialog, and the stand-in for a rewarded video. It lives on the object "HostOverlay" across scenes.
class HostOverlay : public engine::Script {
public:
    static constexpr float kToastSeconds = 2.5f;
    static constexpr float kVideoSeconds = 3;

    engine::Ref<engine::GameObject> toast;
    engine::Ref<engine::Label> toastText;
    engine::Ref<engine::GameObject> sheet;
    engine::Ref<engine::Label> sheetTitle;
    engine::Ref<engine::Label> sheetText;
    engine::Ref<engine::Button> confirm;
    engine::Ref<engine::Button> cancel;
    engine::Ref<engine::GameObject> video;
    engine::Ref<engine::Label> videoText;

    /// The overlay, made from its template on first use.
    static HostOverlay& Instance();

    /// Queues a short message; each shows for a while, one after another.
    void ShowToast(const std::string& text);
    /// Asks the player to confirm; exactly one of the two is called.
    void AskToConfirm(const std::string& title, const std::string& text, std::function<void()> onConfirm,
                      std::function<void()> onCancel);
    /// Shows the video stand-in for a few seconds of real time, then calls `onFinished`.
    void PlayVideo(const std::function<void()>& onStarted, std::function<void()> onFinished);

    bool IsToastShowing() const;
    bool IsSheetShowing() const;
    bool IsVideoShowing() const;
    /// The toast on screen, or empty.
    std::string CurrentToast() const;

    void OnCreate() override;
    void OnDestroyed() override;

    static void Reflect(engine::TypeBuilder<HostOverlay>& type);

private:
    engine::Routine ToastsC();
    engine::Routine VideoC(std::function<void()> onFinished);
    void CloseSheet(bool accepted);

    std::deque<std::string> toasts;
    bool toastsRunning = false;
    std::function<void()> confirmed;
    std::function<void()> cancelled;
};
