#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class ITutorialManager;

/// One step of a tutorial: it knows whether it is done, runs its own start and end, and hands over to the next.
class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual ITutorial* NextTutorial() const = 0;
    virtual void NextTutorial(ITutorial* next) = 0;
    virtual ITutorialManager* TutorialManager() const = 0;
    virtual void TutorialManager(ITutorialManager* manager) = 0;
    virtual std::string Key() const = 0;
    virtual bool IsDone() const = 0;
    virtual void IsDone(bool done) = 0;
    virtual void StartTutorial() = 0;
    virtual void EndTutorial() = 0;
};

/// Knows the running step.
class ITutorialManager {
public:
    virtual ~ITutorialManager() = default;
    virtual ITutorial* CurrentTutorial() const = 0;
    virtual void CurrentTutorial(ITutorial* tutorial) = 0;
    virtual bool IsRunning() const = 0;
};

/// A step whose done flag is the preference int under "T_" and its class name; 1 means done. A step that is
/// already done is skipped when started, and its chain goes on.
class AbsTutorial : public ITutorial {
public:
    virtual void OnStart() = 0;
    virtual void OnEnd() = 0;

    void StartTutorial() override;
    void EndTutorial() override;
    ITutorial* NextTutorial() const override { return nextTutorial; }
    void NextTutorial(ITutorial* next) override { nextTutorial = next; }
    ITutorialManager* TutorialManager() const override { return tutorialManager; }
    void TutorialManager(ITutorialManager* manager) override { tutorialManager = manager; }
    std::string Key() const override;
    bool IsDone() const override;
    void IsDone(bool done) override;

protected:
    ITutorialManager* tutorialManager = nullptr;
    ITutorial* nextTutorial = nullptr;
};

/// Keeps one step object per step class and starts chains of them.
class AbsTutorialManager : public engine::Script, public ITutorialManager {
public:
    std::vector<std::unique_ptr<ITutorial>> tutorials;

    ITutorial* CurrentTutorial() const override { return currentTutorial; }
    void CurrentTutorial(ITutorial* tutorial) override { currentTutorial = tutorial; }
    /// A step is current and not yet done.
    bool IsRunning() const override;

    /// The step of class `T` of this manager, made on first use.
    template <class T>
    T& GetOrNew() {
        T* found = nullptr;
        for (const auto& tutorial : tutorials) {
            if (auto* typed = dynamic_cast<T*>(tutorial.get())) found = typed;
        }
        if (found) return *found;
        auto made = std::make_unique<T>();
        made->TutorialManager(this);
        T& step = *made;
        tutorials.push_back(std::move(made));
        return step;
    }

    /// Links the steps into a chain and starts the first.
    void StartTutorials(const std::vector<ITutorial*>& chain);

    static void Reflect(engine::TypeBuilder<AbsTutorialManager>& type);

protected:
    ITutorial* currentTutorial = nullptr;
};
