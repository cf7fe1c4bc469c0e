#pragma once

#include "core/CoreFixture.h"
#include "data/RegisterDataTypes.h"
#include "engine/animation/RegisterAnimationTypes.h"
#include "engine/input/RegisterInputTypes.h"
#include "engine/navigation/RegisterNavigationTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/scene/RegisterRenderTypes.h"
#include "framework/RegisterFrameworkTypes.h"
#include "gameplay/npc/RegisterNpcTypes.h"
#include "gameplay/player/PlayerServices.h"
#include "gameplay/player/RegisterPlayerTypes.h"
#include "missions/MissionServices.h"
#include "missions/RegisterMissionTypes.h"

/// A runtime on a simulated clock with every type a mission scene uses, and the hooks of the player and of
/// the mission fresh for each test.
class MissionTest : public CoreTest {
protected:
    MissionTest() {
        engine::RegisterPhysicsTypes();
        engine::RegisterNavigationTypes();
        engine::RegisterRenderTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterInputTypes();
        RegisterFrameworkTypes();
        RegisterDataTypes();
        RegisterNpcTypes();
        RegisterPlayerTypes();
        RegisterMissionTypes();
        PlayerServices::Get() = PlayerServices{};
        MissionServices::Get() = MissionServices{};
    }
    ~MissionTest() override {
        PlayerServices::Get() = PlayerServices{};
        MissionServices::Get() = MissionServices{};
    }
};
