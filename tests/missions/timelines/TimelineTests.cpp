/*
 * Plays timeline steps through TimelineManager against a simulated clock and checks when they
 * start, what they write and how they end. A probe step records what it sees in its frames, and
 * the fixture builds steps on loose objects and hands them over as a list. The bullet camera tests
 * instead hang their steps on a tree under the manager and let PlayBulletCamera find them there.
 * Play already runs steps that start at 0 up to their first yield, so some results are checked
 * before a frame has run, and the rest after RunFrames or RunSeconds has moved the clock.
 */
#include "missions/timelines/TimelineManager.h"

#include "engine/render/scene/Camera.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"
#include "missions/MissionFixture.h"
#include "missions/timelines/Timelines.h"

#include <gtest/gtest.h>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using engine::Vec3;

/// Notes the progress and the real time of each of its frames.
class ProbeTimeline : public AbsTimeline {
public:
    // Progress is tested before the first record, so a run that begins past 1 adds no frame yet
    // still counts an end. A run that fails or is dropped before its loop finishes leaves ends as
    // it was, which is how the tests tell a completed step from a broken one.
    engine::Routine Coroutine() override {
        while (Progress() <= 1) {
            frames.push_back({Progress(), engine::Time::RealTime()});
            co_yield nullptr;
        }
        ++ends;
    }
    struct Frame {
        float progress;
        float realTime;
    };
    std::vector<Frame> frames;
    int ends = 0;
    static void Reflect(engine::TypeBuilder<ProbeTimeline>& type) { type.Base<AbsTimeline>(); }
};

class TimelineTest : public MissionTest {
protected:
    TimelineTest() { engine::RegisterType<ProbeTimeline>("ProbeTimeline"); }

    // Puts the step on an object of its own. With the default curve, progress equals the share of
    // the step's time that has gone by: 0.5 s into a step from 0 to 2 gives 0.25. Passing {}
    // instead gives a curve without keys.
    template <class T>
    T* Step(float start, float end, engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1)) {
        T* step = engine::GameObject::Create("step")->AddComponent<T>();
        step->startTime = start;
        step->endTime = end;
        step->curve = std::move(curve);
        return step;
    }
    void Play(const std::vector<AbsTimeline*>& steps) { TimelineManager::Instance().Play(steps); }
};

// The steps overlap on purpose and are not sorted by start: late, which begins at 1 s, stands
// before early, which begins at 0. A step that held up the ones after it in the list would shift
// their recorded times.
TEST_F(TimelineTest, StepsKeepTheirOwnRealTimeClocks) {
    auto* first = Step<ProbeTimeline>(0, 1, engine::AnimationCurve::Linear(0, 0.25f, 1, 1));
    auto* second = Step<ProbeTimeline>(0, 1);
    auto* late = Step<ProbeTimeline>(1, 3);
    // The curve climbs to 2 over half of the step's time, so it crosses 1 at a quarter of it: 0.25
    // of 2 s is 0.5 s. The step ends there, although its endTime is 2.
    auto* early = Step<ProbeTimeline>(0, 2, engine::AnimationCurve::Linear(0, 0, 0.5f, 2));
    auto* instant = Step<ProbeTimeline>(0, 0);
    engine::Time::SetTimeScale(0.1f);  // Slow motion slows no step.
    Play({first, second, late, early, instant});

    // Play itself has run the first frame of the steps that start at 0. This has to be an ASSERT,
    // since the next line indexes the vector.
    ASSERT_EQ(first->frames.size(), 1u);
    EXPECT_FLOAT_EQ(first->frames[0].progress, 0.25f);  // The curve at 0.
    EXPECT_EQ(second->frames.size(), 1u);
    EXPECT_TRUE(late->frames.empty());
    EXPECT_TRUE(instant->frames.empty());
    // A step of no length is over within Play: it ends once without having shown a frame.
    EXPECT_EQ(instant->ends, 1);

    RunSeconds(4);
    ASSERT_FALSE(late->frames.empty());
    // Steps start and end on frame boundaries, so the times may miss the round values by about a
    // frame.
    EXPECT_NEAR(late->frames.front().realTime, 1, 1.5f * kFrame);
    EXPECT_NEAR(late->frames.back().realTime, 3, 1.5f * kFrame);
    EXPECT_FLOAT_EQ(late->frames.front().progress, 0);
    EXPECT_EQ(late->ends, 1);
    EXPECT_NEAR(early->frames.back().realTime, 0.5f, 1.5f * kFrame);  // Its curve passed 1 at a quarter.
    EXPECT_GT(late->Progress(), 1);
    const float ended = late->Progress();
    RunSeconds(1);
    // Once ended, the step's clock stands still. Its progress stays at the value just past 1
    // instead of growing with the time that goes by.
    EXPECT_EQ(late->Progress(), ended);

    // Played again, a step starts over from t = 0.
    late->frames.clear();
    Play({late});
    // The one second wait before the start applies again, so 1.5 s leaves half a second of the
    // step's two and a progress of about 0.25. Had the wait been skipped, it would be near 0.75
    // and break the bound below.
    RunSeconds(1.5f);
    ASSERT_FALSE(late->frames.empty());
    EXPECT_FLOAT_EQ(late->frames.front().progress, 0);
    EXPECT_LT(late->frames.back().progress, 0.5f);
}

// The first step has an empty curve and the second no target. They stand ahead of the healthy step
// so that a failure which stopped the list would keep it from ending. The two errors are one for
// each failing step.
TEST_F(TimelineTest, AFailingStepEndsAloneWithAnError) {
    auto* broken = Step<ProbeTimeline>(0, 1, {});
    auto* unset = Step<LookAtTimeline>(0, 1);
    auto* healthy = Step<ProbeTimeline>(0, 1);
    Play({broken, unset, healthy});
    RunSeconds(2);
    EXPECT_TRUE(broken->frames.empty());
    EXPECT_EQ(healthy->ends, 1);
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 2u);
}

TEST_F(TimelineTest, EndActionsHappenOnceInTheFirstFrameAfterTheEnd) {
    int calls = 0;
    auto* callback = Step<CallbackTimeline>(0, 1);
    callback->callback = [&] { ++calls; };
    auto* slow = Step<TimeScaleTimeline>(0, 2);
    // Left at its defaults apart from the target, this step switches the object off at its end.
    // The component step below has to be told so through isActive.
    auto* hide = Step<GameObjectActiveTimeline>(0, 1);
    engine::Ref<engine::GameObject> shown = engine::GameObject::Create("shown");
    hide->targetGo = shown;
    auto* disable = Step<ComponentActiveTimeline>(0, 1);
    disable->targetComp = engine::Ref<engine::Script>(shown->AddComponent<Host>());
    disable->isActive = false;

    Play({callback, slow, hide, disable});
    // The slow step writes its scale during Play, at its start, while the other three act at their
    // end.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.1f);
    // One second brings the clock to the end but not beyond it, and progress of exactly 1 still
    // belongs to the step. The two frames that follow carry it past.
    RunSeconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(shown->IsActiveSelf());
    runtime.RunFrames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shown->IsActiveSelf());
    EXPECT_FALSE(shown->GetComponent<Host>()->IsEnabled());
    engine::Time::SetTimeScale(0.5f);  // The last write wins until the step ends.
    // About 1.07 s have gone by, so this leads to about 1.97 s, just short of the slow step's end
    // at 2. The next 0.2 s cross it, and the end puts the scale back to 1 over the 0.5 set here.
    RunSeconds(0.9f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    // Callback's end lies well behind by now, so another second shows that it is not called again.
    RunSeconds(1);
    EXPECT_EQ(calls, 1);

    // The pause stops the game in the middle of a slow step, which then leaves it stopped.
    Play({slow});
    RunSeconds(1);
    engine::Time::SetTimeScale(0);
    // The clock reaches 2.2 s, past the step's end at 2. Ending would normally write 1, which here
    // would set a paused game going again, so a scale of 0 has to survive it.
    RunSeconds(1.2f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
}

TEST_F(TimelineTest, MovesReachTheirEndsAndPinsHold) {
    engine::Transform* target = engine::GameObject::Create("bullet")->GetTransform();
    auto* move = Step<MoveToTimeline>(0, 1);
    move->targetTransform = engine::Ref<engine::Transform>(target);
    move->fromPosition = Vec3(0, 0, 0);
    move->toPosition = Vec3(0, 0, 30);
    target->SetPosition(Vec3(5, 5, 5));
    Play({move});
    EXPECT_EQ(target->GetPosition(), Vec3(5, 5, 5));  // Nothing moves before the end of the first frame.
    runtime.RunFrames(1);
    EXPECT_EQ(target->GetPosition(), Vec3(0, 0, 0));  // The first move comes with the clock still at 0.
    runtime.RunFrames(1);
    // A frame lasts a thirtieth of a second, so one frame of a 1 s move over 30 units covers 1
    // unit.
    EXPECT_NEAR(target->GetPosition().z, 1, 0.01f);
    RunSeconds(1.2f);
    EXPECT_EQ(target->GetPosition(), Vec3(0, 0, 30));

    // Start and end are equal here, and the move must leave its target where it is. Three seconds
    // take the clock beyond both.
    auto* equal = Step<MoveToTimeline>(2, 2);
    equal->targetTransform = engine::Ref<engine::Transform>(target);
    Play({equal});
    RunSeconds(3);
    EXPECT_EQ(target->GetPosition(), Vec3(0, 0, 30));

    auto* keep = Step<KeepPositionTimeline>(0, 1);
    keep->targetTransform = engine::Ref<engine::Transform>(target);
    auto* shake = Step<ShakeTimeline>(0, 1);
    shake->targetTransform = engine::Ref<engine::Transform>(target);
    Play({keep});
    runtime.RunFrames(1);
    // The pin holds the place the target had when the step began, (0, 0, 30). Moving the target
    // away in between shows that the next frame puts it back, and after the step's end the same
    // write stays.
    target->SetPosition(Vec3(1, 1, 1));
    runtime.RunFrames(1);
    EXPECT_EQ(target->GetPosition(), Vec3(0, 0, 30));
    RunSeconds(1.2f);
    target->SetPosition(Vec3(1, 1, 1));
    runtime.RunFrames(1);
    EXPECT_EQ(target->GetPosition(), Vec3(1, 1, 1));

    Play({shake});
    for (int i = 0; i < 30; ++i) {
        runtime.RunFrames(1);
        // The shake stays around the position the target had when it was played, at most 0.1 away
        // in a straight line. The small extra allows for float rounding.
        EXPECT_LE(glm::length(target->GetPosition() - Vec3(1, 1, 1)), 0.1f + 1e-5f);
    }
}

TEST_F(TimelineTest, CameraStepsFollowTheirBaseAndEaseTheView) {
    engine::GameObject* cameraObject = engine::GameObject::Create("camera").Get();
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* fov = Step<FovTimeline>(0, 1);
    fov->targetCamera = engine::Ref<engine::Camera>(camera);
    engine::Transform* base = engine::GameObject::Create("base")->GetTransform();
    // Turned 90 degrees about y, the base's backward direction points along negative x. The local
    // offset (0, 0, -1) therefore becomes (-1, 0, 0) and puts the camera at (9, 0, 0).
    base->SetPositionAndRotation(Vec3(10, 0, 0), engine::Quat(glm::radians(Vec3(0, 90, 0))));
    auto* ride = Step<MoveToLocalTimeline>(0, 2);
    ride->baseTransform = engine::Ref<engine::Transform>(base);
    ride->targetTransform = engine::Ref<engine::Transform>(cameraObject->GetTransform());
    // With both ends equal the ride has no motion of its own, so what moves the camera in this
    // test is the base.
    ride->fromPosition = Vec3(0, 0, -1);
    ride->toPosition = Vec3(0, 0, -1);
    Play({fov, ride});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_NEAR(glm::length(cameraObject->GetTransform()->GetPosition() - Vec3(9, 0, 0)), 0, 1e-4f);
    base->SetPosition(Vec3(20, 0, 0));  // The ride goes with its base.
    // The view step is over after 1 s while the ride lasts until 2, so the camera still follows
    // the base: 20 - 1 = 19. The view is checked as a range from 30 to just under 32.
    RunSeconds(1.5f);
    EXPECT_NEAR(glm::length(cameraObject->GetTransform()->GetPosition() - Vec3(19, 0, 0)), 0, 1e-4f);
    EXPECT_GE(camera->fieldOfView, 30);
    EXPECT_LT(camera->fieldOfView, 32);

    auto* random = Step<RandomMoveToLocalOffsetTimeline>(0, 1);
    random->baseTransform = engine::Ref<engine::Transform>(base);
    random->targetTransform = engine::Ref<engine::Transform>(cameraObject->GetTransform());
    random->toPosition.y = 3;
    // Play draws a new end position into the step itself, so many runs are needed to try the
    // ranges. x falls on either side at a distance of 5 to 10, z between -10 and -5, and the y set
    // above is kept.
    for (int run = 0; run < 20; ++run) {
        Play({random});
        const Vec3 to = random->toPosition;
        EXPECT_TRUE((to.x >= 5 && to.x <= 10) || (to.x >= -10 && to.x <= -5)) << to.x;
        EXPECT_TRUE(to.z >= -10 && to.z <= -5) << to.z;
        EXPECT_EQ(to.y, 3);
        // Lets the one second step finish before it is played again.
        RunSeconds(1.1f);
    }
}

TEST_F(TimelineTest, TheCamerasRideAndZoomLandOnTheirEndsWhenAFrameOutlastsTheStep) {
    // A slow machine may draw one frame at the start of a step and the next after its end.
    engine::GameObject* cameraObject = engine::GameObject::Create("camera").Get();
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    engine::Transform* base = engine::GameObject::Create("base")->GetTransform();
    base->SetPosition(Vec3(0, 0, 40));
    // At 0.01 s the steps are shorter than a frame of a thirtieth of a second. They get a frame at
    // their start and none inside, so the end values must be written by the ending itself.
    auto* fov = Step<FovTimeline>(0, 0.01f);
    fov->targetCamera = engine::Ref<engine::Camera>(camera);
    auto* ride = Step<MoveToLocalTimeline>(0, 0.01f);
    auto* offset = Step<MoveToLocalOffsetTimeline>(0, 0.01f);
    // The casts give the braced list a single element type, which the loop needs to deduce it from
    // two different pointer types.
    for (MoveToLocalTimeline* move :
         {static_cast<MoveToLocalTimeline*>(ride), static_cast<MoveToLocalTimeline*>(offset)}) {
        move->baseTransform = engine::Ref<engine::Transform>(base);
        move->fromPosition = Vec3(0, 0, -30);
        move->toPosition = Vec3(0, 1, -2);
    }
    offset->targetTransform = engine::Ref<engine::Transform>(engine::GameObject::Create("other")->GetTransform());
    ride->targetTransform = engine::Ref<engine::Transform>(cameraObject->GetTransform());
    Play({fov, ride, offset});
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
    // The base at (0, 0, 40) plus the end offset (0, 1, -2) gives (0, 1, 38).
    EXPECT_NEAR(glm::length(cameraObject->GetTransform()->GetPosition() - Vec3(0, 1, 38)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(offset->targetTransform->GetPosition() - Vec3(0, 1, 38)), 0, 1e-4f);
}

class BulletCameraTest : public TimelineTest {
protected:
    // Builds the tree that PlayBulletCamera searches from the manager's object, so names and
    // nesting matter here. The callback lasts 1.2 s against the 1 s of the flight, which puts the
    // hit after the bullet's arrival. The viewing camera stands outside the tree and is handed in
    // by Shoot.
    BulletCameraTest() {
        engine::GameObject* root = TimelineManager::Instance().GetGameObject();
        engine::GameObject* bulletRoot = Child(root, "Bullet");
        bullet = Child(bulletRoot, "bullet_03")->GetTransform();
        flight = Add<MoveToTimeline>(bulletRoot, 0, 1);
        cameraRoot = Child(root, "Camera");
        look = Add<LookAtTimeline>(cameraRoot, 0, 1);
        zoom = Add<FovTimeline>(Child(cameraRoot, "lens"), 0, 1);
        effect = Add<EffectTimeline>(root, 0, 1);
        hit = Add<CallbackTimeline>(Child(root, "hit"), 0, 1.2f);
        view = engine::GameObject::Create("view")->AddComponent<engine::Camera>();
    }
    static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* child = engine::GameObject::Create(name).Get();
        child->GetTransform()->SetParent(parent->GetTransform(), false);
        return child;
    }
    // Unlike Step, this adds to an object already in the tree, because the sequence gathers its
    // steps from there and gets no list.
    template <class T>
    T* Add(engine::GameObject* on, float start, float end) {
        T* step = on->AddComponent<T>();
        step->startTime = start;
        step->endTime = end;
        step->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        return step;
    }
    // Flies from (0, 10, 0) to z 50.1, while the camera looks at z 50 and the effect appears
    // there. The two differ so that a test can tell which value ended up in which step.
    bool Shoot() {
        return TimelineManager::Instance().PlayBulletCamera(
            Vec3(0, 10, 0), engine::Quat(1, 0, 0, 0), Vec3(0, 10, 50.1f), Vec3(0, 10, 50), view, [this] { ++hits; });
    }

    engine::Transform* bullet = nullptr;
    engine::GameObject* cameraRoot = nullptr;
    MoveToTimeline* flight = nullptr;
    LookAtTimeline* look = nullptr;
    FovTimeline* zoom = nullptr;
    EffectTimeline* effect = nullptr;
    CallbackTimeline* hit = nullptr;
    engine::Camera* view = nullptr;
    int hits = 0;
};

TEST_F(BulletCameraTest, TheShotFliesTheBulletAndLandsTheHitAtTheCallback) {
    ASSERT_TRUE(Shoot());
    EXPECT_EQ(bullet->GetPosition(), Vec3(0, 10, 0));
    EXPECT_EQ(look->targetPosition, Vec3(0, 10, 50));
    EXPECT_EQ(zoom->targetCamera.TryGet(), view);
    EXPECT_EQ(effect->position, Vec3(0, 10, 50));
    // At 1.1 s the flight is over but the callback is not; 0.2 s more bring the clock to 1.3, past
    // its 1.2.
    RunSeconds(1.1f);
    EXPECT_EQ(bullet->GetPosition(), Vec3(0, 10, 50.1f));
    EXPECT_EQ(hits, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(hits, 1);
    RunSeconds(1);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
}

TEST_F(BulletCameraTest, AfterOneLongFrameTheCameraStillEndsItsRideBesideTheBullet) {
    auto* ride = Add<MoveToLocalTimeline>(Child(cameraRoot, "ride"), 0, 0.8f);
    ride->fromPosition = ride->toPosition = Vec3(0, 0, -0.5f);
    ASSERT_TRUE(Shoot());
    runtime.RunFrames(2);
    // The long frame takes the clock from below a tenth of a second to around the ride's end at
    // 0.8.
    runtime.SetSimulatedFrameSeconds(0.75f);  // A picture taken, or a busy machine, early in the flight.
    runtime.RunFrames(1);
    runtime.SetSimulatedFrameSeconds(kFrame);
    RunSeconds(1.5f);
    EXPECT_EQ(hits, 1);
    const float z = view->GetTransform()->GetPosition().z;
    // By the end of the ride the bullet is near z 40 and the camera half a unit behind it. A
    // camera placed from the bullet's position one frame earlier would be left close to the start
    // of the flight, far below 37.5.
    EXPECT_GT(z, 0.75f * 50) << "the ride ended where the bullet was a frame before its end";
    EXPECT_LT(z, 50);
}

TEST_F(BulletCameraTest, LeavingInMidFlightEndsTheSequenceQuietly) {
    ASSERT_TRUE(Shoot());
    RunSeconds(0.3f);
    // The mission's scene goes as the menus load, with the sequence and the player's camera; their runs stay on
    // the handler.
    engine::SceneRuntime::Get().DestroyImmediate(TimelineManager::Instance().GetGameObject());
    engine::SceneRuntime::Get().DestroyImmediate(view->GetGameObject());
    // Two seconds outlast the whole sequence, so a callback or an error still to come would show.
    // The fixture's pointers into the destroyed objects must not be used from here on.
    RunSeconds(2);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
}

// Switching off the camera branch is enough to make the sequence incomplete. The bullet stays at
// the origin instead of jumping to the muzzle at (0, 10, 0), so the check comes before a step is
// touched.
TEST_F(BulletCameraTest, AnIncompleteSequencePlaysNothing) {
    cameraRoot->SetActive(false);
    EXPECT_FALSE(Shoot());
    RunSeconds(2);
    EXPECT_EQ(bullet->GetPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Camera"), 1);
}

}  // namespace
