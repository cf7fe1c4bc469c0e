#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Value.h"
#include "engine/scene/Object.h"
#include "missions/tutorials/AbsTutorial.h"

namespace engine {
class GameObject;
class Label;
class Panel;
class Sprite;
}  // namespace engine

class AbsWidgetState;

/// The game's tutorial overlay over the screens: a dark backdrop, a working copy of the control to press, a
/// pointing arrow, a message, a drag hint, a zoom hint and an aim marker. It starts and stops the game's steps,
/// one at a time. Its object "RoduzaTutorialManager" lives in each scene where steps run.
class RoduzaTutorialManager : public AbsTutorialManager {
public:
    engine::Ref<engine::Panel> panel;
    engine::Ref<engine::Sprite> blackBg;
    engine::Ref<engine::Sprite> target;
    engine::Ref<engine::Label> label;
    engine::Ref<engine::Sprite> labelBg;
    /// The arrow: an anchor that follows the pointed control, with the moving child "guide_arrow".
    engine::Ref<engine::GameObject> guide;
    engine::Ref<engine::GameObject> guideDrag;
    engine::Ref<engine::GameObject> guideZoom;

    static RoduzaTutorialManager& Instance();
    static RoduzaTutorialManager* TryInstance();

    /// Starts the step of class `T` unless another one runs; `callback` runs after the step ends.
    template <class T>
    void StartTutorial(std::function<void()> callback = nullptr);
    /// Ends the running step as if it were completed.
    void StopTutorial();
    /// Whether `StopTutorial` is ending a step: a chain cut short by it does not go on.
    bool IsStopping() const { return stopping; }

    void Show();
    void Hide();
    void ShowText(const std::string& text);
    void HideText();
    /// Points at the screen's own control `go`, the arrow turned `zRotate` degrees.
    void ShowGuide(engine::GameObject* go, float zRotate);
    void HideGuide();
    void ShowDrag();
    void HideDrag();
    void ShowZoom();
    void HideZoom();

    void OnCreate() override;
    void OnDestroyed() override;

    static void Reflect(engine::TypeBuilder<RoduzaTutorialManager>& type);

private:
    bool stopping = false;
};

/// The base of every game step: done flags shared by a group of steps, a copy of the control to press whose
/// taps reach only the step, the back key held while it runs, a per-frame hook, analytics at start and end.
class AbsRoduzaTutorial : public AbsTutorial {
public:
    static constexpr int GROUP_INDEPENDENT = -1;
    static constexpr int GROUP_MISSION_1 = 1;
    static constexpr int GROUP_MISSION_2 = 2;

    std::function<void()> callback;
    engine::Ref<engine::GameObject> copyGo;
    /// The control that `copyGo` copies, which the copy keeps lying over.
    engine::Ref<engine::GameObject> copySource;

    void OnStart() override;
    void OnEnd() override;
    void EndTutorial() override;
    std::string Key() const override;
    bool IsDone() const override;
    void IsDone(bool done) override;

    /// -1 for a flag of its own, else the group whose flag it shares.
    virtual int GetGroup() const = 0;
    /// A tap on a control of the copy.
    virtual void OnClick(engine::GameObject* go, engine::Value obj) = 0;
    /// Runs every frame while the step runs: it holds the back key and keeps the copy over its control.
    virtual void OnFrame();

    /// Lays a working copy of a control on the overlay, under the same name.
    engine::GameObject* Copy(engine::GameObject* source);
    /// The scene it runs in has gone: it lets go of its frame hooks and the back key, and stays not done.
    virtual void Abandon();

    RoduzaTutorialManager& Manager() const { return RoduzaTutorialManager::Instance(); }

    /// The screen registered under `key`, made on first use; none (logged) for a screen the game lacks.
    static std::shared_ptr<AbsWidgetState> GetState(const std::string& key);
    /// The object at `path` in the holder `holder` of the screen `screen`; none (logged unless `quiet`) when it
    /// is missing.
    static engine::GameObject* FindControl(const std::string& screen, const std::string& holder,
                                           const std::string& path, bool quiet = false);
    /// Calls a screen's method by name, as its class describes it; logged when the screen or method is missing.
    static void CallScreen(const std::string& screen, const std::string& method, std::vector<engine::Value> args = {});

protected:
    /// Runs `action` after `seconds` of real time, unless the overlay that owns this step has gone by then.
    void Later(float seconds, std::function<void()> action);
    void HoldBack(bool held) const;
};

template <class T>
void RoduzaTutorialManager::StartTutorial(std::function<void()> callback) {
    if (IsRunning()) return;
    T& step = GetOrNew<T>();
    step.callback = std::move(callback);
    StartTutorials({&step});
}
