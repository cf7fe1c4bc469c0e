/*
 * Checks the devtools' profiler and two debug camera components through their public calls. The
 * profiler is judged by the strings it returns and the debug lines that a LogCapture collects. The
 * camera tests run whole frames: a key event is posted, a later frame takes it in, and the
 * object's transform shows the outcome.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/CoreFixture.h"
#include "devtools/RegisterDevtoolTypes.h"
#include "devtools/cameras/DebugCameras.h"
#include "devtools/diagnostics/Profiler.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace {

TEST(Profiler, TimesTaggedAndUntaggedCodeAndStaysQuietWithoutAStart) {
    LogCapture log;
    // A stop without a start returns just its header, with the tag in front if there is one, and
    // logs nothing.
    EXPECT_EQ(Profiler::StopTrace(), "StopTrace....................................");
    EXPECT_EQ(Profiler::StopTrace("never"), "never StopTrace....................................");
    EXPECT_TRUE(log.Lines(engine::LogLevel::Debug).empty());

    EXPECT_EQ(Profiler::StartTrace("T"), "T StartTrace....................................");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const std::string stop = Profiler::StopTrace("T");
    ASSERT_TRUE(stop.starts_with("T StopTrace....................................Total Use:")) << stop;
    ASSERT_TRUE(stop.ends_with("ms"));
    // The tag and the dots hold no colon, so the first one is that of "Total Use:"; stoi then
    // stops at the "ms".
    const int ms = std::stoi(stop.substr(stop.find(':') + 1));
    EXPECT_GE(ms, 30);
    EXPECT_LT(ms, 1000);
    EXPECT_EQ(Profiler::StopTrace("T"), stop);  // A stop keeps the watch as it was.

    int runs = 0;
    // Zero runs never call the function yet still log a stop, which is why two lines are expected
    // below for the two calls.
    Profiler::StartTrace("loop", [&] { ++runs; }, 0);
    EXPECT_EQ(runs, 0);
    Profiler::StartTrace("loop", [&] { ++runs; }, 3);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "loop StopTrace"), 2);
}

TEST(DebugCameras, ClampAngleComesBackOnceFromEitherSide) {
    // Only one turn is added or taken off before the clamp: -370 + 360 gives -10, while 725 - 360
    // gives 365, cut to 360. Two turns would have given 5.
    const std::tuple<float, float, float, float> cases[] = {
        {-370, -360, 360, -10}, {725, -360, 360, 360}, {95, -80, 80, 80}, {10, -80, 80, 10}};
    for (const auto& [angle, min, max, expected] : cases) {
        EXPECT_FLOAT_EQ(MouseLooker::ClampAngle(angle, min, max), expected) << angle;
    }
}

class DebugCameraTest : public CoreTest {
protected:
    DebugCameraTest() {
        engine::RegisterPhysicsTypes();
        RegisterDevtoolTypes();
        engine::InputSystem::EnsureInstalled();
        // Keys stand in for the mouse so that the test can hold the axes steady.
        engine::Input::SetAxis({"MouseX", engine::InputAxis::Source::Keys, engine::Key::L});
        engine::Input::SetAxis({"MouseY", engine::InputAxis::Source::Keys, engine::Key::I});
    }
    ~DebugCameraTest() override {
        // The axes are set through static calls and would keep the key mapping for later tests, so
        // the defaults go back in.
        for (const auto& axis : engine::Input::DefaultAxes()) engine::Input::SetAxis(axis);
    }
    void Hold(engine::Key key, bool down) { engine::Input::Post(engine::KeyEvent{key, down}); }
};

TEST_F(DebugCameraTest, MouseLookIsGatedAndItsPitchStopsAtItsLimit) {
    auto object = engine::GameObject::Create("eye");
    object->AddComponent<engine::BoxCollider>();
    auto* body = object->AddComponent<engine::Rigidbody>();
    auto* looker = object->AddComponent<MouseLooker>();
    Hold(engine::Key::L, true);
    runtime.RunFrames(3);
    EXPECT_EQ(looker->rotationX, 0);  // Not without the look button.
    EXPECT_TRUE(body->GetFreezeRotation());

    engine::Input::Post(engine::MouseButtonEvent{engine::MouseButton::Right, true});
    Hold(engine::Key::I, true);
    runtime.RunFrames(7);
    EXPECT_FLOAT_EQ(looker->rotationY, 80);
    EXPECT_GT(looker->rotationX, 0);
    const engine::Vec3 forward = object->GetTransform()->Forward();
    EXPECT_GT(forward.y, 0.9f);  // Pitched up close to straight.
}

TEST_F(DebugCameraTest, FreeFlightMovesAlongItsOwnAxesOrTheWorlds) {
    for (const bool own : {true, false}) {
        auto object = engine::GameObject::Create("flyer");
        // A quarter turn about y sets the object's right at a right angle to the world's x, so
        // that the two modes cannot pass for each other.
        object->GetTransform()->SetLocalRotation(engine::AngleAxis(90, {0, 1, 0}));
        object->AddComponent<FreeMove>()->adaptToDirection = own;
        runtime.RunFrame();
        Hold(engine::Key::D, true);
        runtime.RunFrame();  // The key is taken in at the start of this frame, before its physics steps.
        const engine::Vec3 before = object->GetTransform()->GetPosition();
        runtime.RunFrames(3);  // 0.1 s of game time: five steps of 0.02 s.
        Hold(engine::Key::D, false);
        const engine::Vec3 moved = object->GetTransform()->GetPosition() - before;
        const engine::Vec3 axis = own ? object->GetTransform()->Right() : engine::Vec3(1, 0, 0);
        EXPECT_NEAR(glm::length(moved), 0.3f, 0.061f) << own;  // 0.06 a step, give or take a step.
        EXPECT_NEAR(glm::dot(glm::normalize(moved), axis), 1, 1e-4f) << own;
        runtime.DestroyImmediate(object.Get());
        // The release of D is posted but not yet taken in; this frame does so with the flyer gone,
        // so the next round starts with the key up.
        runtime.RunFrame();
    }
}

}  // namespace
