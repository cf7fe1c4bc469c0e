#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RegisterInputTypes.h"
#include "engine/scene/SceneRuntime.h"

/// A runtime on a simulated clock of 30 frames a second with the input installed and fresh.
class InputTest : public ::testing::Test {
protected:
    InputTest() {
        engine::Input::Reset();
        engine::RegisterInputTypes();
        engine::InputSystem::EnsureInstalled();
    }

    void Frame() { runtime.RunFrame(); }
    static void Finger(long long finger, engine::TouchPhase phase, engine::Vec2 at) {
        engine::Input::Post(engine::TouchEvent{finger, phase, at});
    }

    engine::SceneRuntime runtime{{.simulatedClock = true, .simulatedFrameSeconds = 1.0f / 30}};
};
