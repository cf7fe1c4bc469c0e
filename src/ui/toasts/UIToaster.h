#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Logger.h"
#include "core/singletons/SingletonScript.h"
#include "engine/scene/Routine.h"
#include "framework/PellamVantor.h"

enum class UIToastType { Now = 0, Queue = 1 };

/// A short message to show for a while: a Now toast replaces the one on screen, a Queue toast waits.
class UIToastEvent {
public:
    UIToastEvent(std::string content = {}, std::string icon = {}, UIToastType toastType = UIToastType::Queue,
                 float time = 5)
        : content(std::move(content)), icon(std::move(icon)), toastType(toastType), time(time) {}

    std::string content;
    std::string icon;
    UIToastType toastType = UIToastType::Queue;
    /// Seconds on screen, in game time.
    float time = 5;
};

/// Shows toasts one at a time: it queues them as they are posted and shows each for its time through
/// `OnShow` and `OnHide`, which the concrete toaster provides. Errors of those two are logged and dropped,
/// and a toast whose hiding fails still leaves the queue, so the ones behind it are not held back.
template <class T>
class AbsUIToaster : public SingletonScript<T> {
public:
    std::vector<std::shared_ptr<UIToastEvent>> uiToastEvents;
    std::shared_ptr<UIToastEvent> uiToastEvent;

    virtual void OnShow(const std::shared_ptr<UIToastEvent>& toast) = 0;
    virtual void OnHide(const std::shared_ptr<UIToastEvent>& toast) = 0;

    /// Listens to the bus from its start to its destruction; toasts posted before are not seen.
    void OnStart() override { PellamVantor::Instance().EventRegister<UIToastEvent>({this, &AbsUIToaster::OnPosted}); }
    void OnDestroyed() override {
        if (PellamVantor* vantor = PellamVantor::TryInstance()) {
            vantor->EventUnregister<UIToastEvent>({this, &AbsUIToaster::OnPosted});
        }
    }
    void OnPosted(const UIToastEvent& ute) { OnToastEvent(std::make_shared<UIToastEvent>(ute)); }

    /// Takes one posted toast. The toasts go by value here and in `Show` and `Hide`: a caller may pass the shown
    /// toast or one of the queue, which these clear or erase.
    void OnToastEvent(std::shared_ptr<UIToastEvent> ute) {  // NOLINT(performance-unnecessary-value-param)
        {
            const std::lock_guard lock(queueGuard);
            if (ute->toastType == UIToastType::Now) {
                this->StopRoutine(kRoutineName);
                Hide(uiToastEvent);
                uiToastEvents.insert(uiToastEvents.begin(), ute);
            } else if (ute->toastType == UIToastType::Queue) {
                uiToastEvents.push_back(ute);
            }
        }
        CheckAndProcess();
    }

    void CheckAndProcess() {
        if (uiToastEvents.empty() || uiToastEvent) return;
        this->StartRoutine(ProcessC(uiToastEvents.front()), kRoutineName);
    }

    virtual void Show(std::shared_ptr<UIToastEvent> ute) {  // NOLINT(performance-unnecessary-value-param)
        uiToastEvent = ute;
        try {
            OnShow(ute);
        } catch (const std::exception& e) {
            Logger::D(std::string("a toast could not be shown: ") + e.what());
        }
    }

    virtual void Hide(std::shared_ptr<UIToastEvent> ute) {  // NOLINT(performance-unnecessary-value-param)
        try {
            OnHide(ute);
        } catch (const std::exception& e) {
            Logger::D(std::string("a toast could not be hidden: ") + e.what());
        }
        if (ute == uiToastEvent) uiToastEvent = nullptr;
        if (const auto it = std::find(uiToastEvents.begin(), uiToastEvents.end(), ute); it != uiToastEvents.end()) {
            uiToastEvents.erase(it);
        }
    }

protected:
    virtual engine::Routine ProcessC(std::shared_ptr<UIToastEvent> ute) {
        Show(ute);
        co_yield engine::WaitSeconds{ute->time};
        Hide(ute);
        CheckAndProcess();
    }

private:
    static constexpr const char* kRoutineName = "toast";
    std::mutex queueGuard;
};
