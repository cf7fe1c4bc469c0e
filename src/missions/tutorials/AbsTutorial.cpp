/*
 * Runs tutorial steps as a linked chain and keeps their progress in the preferences.
 * StartTutorials links the steps and starts the first; a step already done passes the start on to
 * the next, so a chain started again goes on at its first unfinished step. When the chain runs
 * out, no step is current.
 */
#include "missions/tutorials/AbsTutorial.h"

#include "core/types/TypeName.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/TypeBuilder.h"

#include <typeinfo>

void AbsTutorial::StartTutorial() {
    if (IsDone()) {
        EndTutorial();
        return;
    }
    if (tutorialManager) tutorialManager->CurrentTutorial(this);
    OnStart();
}

void AbsTutorial::EndTutorial() {
    if (!IsDone()) {
        // Marked before OnEnd runs, so a nested call to EndTutorial from there cannot run OnEnd
        // twice.
        IsDone(true);
        OnEnd();
    }
    // Read after OnEnd, which may still change the next step.
    if (ITutorial* next = NextTutorial()) {
        next->StartTutorial();
        return;
    }
    if (tutorialManager) tutorialManager->CurrentTutorial(nullptr);
}

// typeid gives the most derived class, so each kind of step has its own flag; renaming a class
// loses the progress stored for it.
std::string AbsTutorial::Key() const {
    return "T_" + SimpleTypeName(typeid(*this));
}

bool AbsTutorial::IsDone() const {
    return engine::PlayerPrefs::GetInt(Key()) == 1;
}

void AbsTutorial::IsDone(bool done) {
    engine::PlayerPrefs::SetInt(Key(), done ? 1 : 0);
}

bool AbsTutorialManager::IsRunning() const {
    return currentTutorial && !currentTutorial->IsDone();
}

void AbsTutorialManager::StartTutorials(const std::vector<ITutorial*>& chain) {
    for (std::size_t i = 0; i < chain.size(); ++i) {
        chain[i]->TutorialManager(this);
        if (i + 1 < chain.size()) chain[i]->NextTutorial(chain[i + 1]);
    }
    if (!chain.empty()) chain.front()->StartTutorial();
}

void AbsTutorialManager::Reflect(engine::TypeBuilder<AbsTutorialManager>& type) {
    type.Base<engine::Script>();
}
