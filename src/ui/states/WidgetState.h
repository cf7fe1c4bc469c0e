#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "ui/states/UIState.h"
#include "ui/states/WidgetHolder.h"

/// A screen: a root object named after its class and the holders of its parts. It routes the clicks of the
/// click components inside its holders to its own handlers and shows and hides its holders. Screens are made
/// in two steps, constructed and then `Create`d, so that the screen class's `Init` builds it.
class AbsWidgetState : public AbsCoroutineUIState {
public:
    ~AbsWidgetState() override;

    /// Makes the root object and runs `Init`.
    void Create();

    engine::Ref<engine::GameObject> go;
    std::vector<std::shared_ptr<WidgetCompHolder>> widgetCompHolders;

    void Prepare() override {}
    /// The class's simple name, such as "MissionState".
    std::string Key() const override;

    /// Builds the screen, as a rule from holders.
    virtual void Init() = 0;
    /// Refreshes the screen from the messages of a transition.
    virtual void Reset(const UIMessages& messages) = 0;
    virtual void OnClick(engine::GameObject* go) = 0;
    virtual void OnDrag(engine::GameObject* go, engine::Vec2 delta) = 0;
    virtual void OnPress(engine::GameObject* go, bool pressed) = 0;
    virtual void OnHover(engine::GameObject* go, bool isOver) = 0;
    /// Switches every holder's object, with its children, on or off; the root stays as it is.
    virtual void Active(bool active);
    /// Destroys the holders and the root object. The state itself lives on while someone holds it.
    virtual void Destroy();

    std::shared_ptr<WidgetCompHolder> GetCompHolder(const std::string& prefabName) const;
    void AddCompHolder(const std::shared_ptr<WidgetCompHolder>& compHolder);
    void RemoveCompHolder(const std::shared_ptr<WidgetCompHolder>& compHolder);

private:
    template <class F>
    void ForEachClick(const WidgetCompHolder& holder, F&& f);
};

/// A screen that plays its play-once tweeners forward when it comes in and in reverse when it goes, waiting in
/// real time for the longest of them before it hides.
class AbsWidgetTweenState : public AbsWidgetState {
public:
    engine::Routine PushInStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PushOutStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PopInStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PopOutStep(std::shared_ptr<IUIState> state, UIMessages messages) override;

    /// Plays forward the first tweener of each object below `t` whose style is play-once.
    static void TweenerPlayForward(engine::Transform& t);
    /// Plays them in reverse; `max` grows to the longest delay plus duration among them.
    static void TweenerPlayReverse(engine::Transform& t, float& max);

protected:
    engine::Routine InC(UIMessages messages);
    engine::Routine OutC();
};

/// A full-screen panel: it animates only when the other screen is a panel too, so it stays as it is while a
/// dialog opens over it and closes again.
class AbsWidgetPanelState : public AbsWidgetTweenState {
public:
    engine::Routine PushInStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PushOutStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PopInStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PopOutStep(std::shared_ptr<IUIState> state, UIMessages messages) override;

private:
    static bool Untouched(const std::shared_ptr<IUIState>& other);
    static engine::Routine Nothing();
};

/// A pop-up dialog: it always animates.
class AbsWidgetDialogState : public AbsWidgetTweenState {};
