/*
 * Starts a routine that waits and then changes scene; `EnterGame` is also reflected by name, so a
 * call to it directly skips the wait.
 */
#include "framework/startup/FakeLoading.h"

#include "engine/scene/SceneRuntime.h"
#include "engine/scene/TypeBuilder.h"

void FakeLoading::OnStart() {
    StartRoutine(EnterGameC());
}

engine::Routine FakeLoading::EnterGameC() {
    co_yield engine::WaitSeconds{1.5f};
    EnterGame();
}

void FakeLoading::EnterGame() {
    engine::SceneRuntime::Get().LoadScene("Loading");
}

void FakeLoading::Reflect(engine::TypeBuilder<FakeLoading>& type) {
    type.Base<engine::Script>().Method("EnterGame", &FakeLoading::EnterGame);
}
