#pragma once

#include <string>

#include "engine/audio/scene/AudioSource.h"
#include "engine/scene/Object.h"
#include "engine/scene/Script.h"
#include "ui/click/WidgetClick.h"

/// Lets a free-standing sound (the city's hum, the nervous loop, footsteps) follow the pause and continue
/// commands that the screens post on the event bus as the game is paused and resumed. A continue resumes only
/// what this operator paused.
class SoundOperator : public engine::Script {
public:
    /// The commands, posted on the bus as the event itself.
    enum class OperatorType { Playing = 0, Stop = 1, Pause = 2, Continue = 3 };

    /// The source it drives; the one on its own object when unset.
    engine::Ref<engine::AudioSource> audioSource;
    /// Set once a walk is over and its steps stopped: the operator then ignores every command.
    bool ignoreOperator = false;
    /// Whether it holds a source that it paused.
    bool canContinue = false;

    static void Reflect(engine::TypeBuilder<SoundOperator>& type);

    void OnStart() override;
    void OnDestroyed() override;
    void OnOperatorType(const OperatorType& operatorType);

private:
    bool registered = false;
};

/// Plays the click for every action that the interface's action hub reports: "load" for the mission's start
/// button, nothing for the drag area of the mission view, "button" for the rest. It lives on the sound
/// manager, across scenes, and listens to the hub of whichever scene is loaded.
class UISoundHandler : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<UISoundHandler>& type);

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void OnHandleAction(UIAction uiAction, const std::string& actionValue, UIEvent* uiEvent);

private:
    void Follow();
    engine::Ref<UIActionHandler> hub;
};
