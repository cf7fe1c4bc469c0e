#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

/// A scene runtime on a simulated clock with the game's types registered and the baked assets in reach.
class UiTest : public ::testing::Test {
protected:
    UiTest();
    ~UiTest() override;

    engine::SceneRuntime runtime{{.simulatedClock = true, .simulatedFrameSeconds = 1.0f / 30}};
};

/// Lines written by the things under test, in order.
inline std::vector<std::string> journal;
