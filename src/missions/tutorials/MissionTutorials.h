#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "missions/tutorials/RoduzaTutorial.h"

namespace engine {
class Anchor;
class Slider;
class Transform;
}  // namespace engine

class InputPlayerController;

/// A step of an in-mission lesson. The steps of one lesson share their group's flag, and ending one of them
/// marks nothing: only the fire step at the end of the chain writes the flag, so a lesson cut short starts again
/// from its first step.
class MissionLessonStep : public AbsRoduzaTutorial {
public:
    bool IsDone() const override { return AbsRoduzaTutorial::IsDone(); }
    void IsDone(bool) override {}
    /// The chain's next step; none while the overlay is stopping the lesson, so a lost mission ends it.
    ITutorial* NextTutorial() const override;
    void NextTutorial(ITutorial* next) override { AbsRoduzaTutorial::NextTutorial(next); }

protected:
    /// The step that follows this one in the chain; none for the last.
    virtual ITutorial* Following() const { return nullptr; }
    /// The last step's end: the lesson is done.
    void MarkLessonDone() const;
    /// A delayed end: nothing when the step was stopped meanwhile, so a lost mission's lesson stays ended.
    void EndIfCurrent();
};

/// The first mission's lesson, flag "T_1".
class Mission1 : public MissionLessonStep {
public:
    int GetGroup() const override { return GROUP_MISSION_1; }
};

/// The second mission's lesson, flag "T_2".
class Mission2 : public MissionLessonStep {
public:
    int GetGroup() const override { return GROUP_MISSION_2; }
};

/// The HUD's lookups that the mission steps share.
namespace MissionTutorial {
inline constexpr const char* kHud = "PlayingState";
inline constexpr const char* kHudPanel = "play_01panel";
inline constexpr const char* kZoom = "playing_zoom";
inline constexpr const char* kZoomThumb = "playing_zoom/playing_zoomthumb";
inline constexpr const char* kRotateView = "playing_rotateview";
inline constexpr const char* kFire = "play_01_firebtn01";
inline constexpr const char* kHoldBreath = "play_01_slowmotion01";
inline constexpr const char* kSkills = "play_01_panelskill01";
/// A pull of the copied zoom control past this completes the zoom step.
inline constexpr float kPullThreshold = 0.1f;
/// Where the pull leaves the scope's zoom.
inline constexpr float kPulledZoom = 0.5f;

engine::GameObject* HudControl(const std::string& path);
void SetHudControlActive(const std::string& path, bool active);
/// Places the overlay's marker over the world point, as the player's scope camera sees it.
void PlaceMarker(engine::Anchor* marker, InputPlayerController* player, engine::Vec3 world);
}  // namespace MissionTutorial

/// "Pull to Zoom In": a working copy of the zoom control; a pull past 0.1 zooms the scope to half and aims.
template <class Group>
class ZoomStep : public Group {
public:
    engine::Ref<engine::Slider> slider;
    bool handle = false;

    void OnStart() override;
    void OnEnd() override;
    void OnClick(engine::GameObject*, engine::Value) override {}

protected:
    /// How long the overlay stays after the pull, in real seconds.
    virtual float EndDelay() const = 0;
    /// The per-frame test of the pull.
    void CheckPull();
};

/// "Move to aim on target": a copy of the drag area turns the view; the step ends, freezing the game, as soon
/// as the aim lies on a person. A marker stands over the mission's target every frame.
template <class Group>
class AimStep : public Group {
public:
    engine::Ref<engine::Anchor> targetAnchor;
    engine::Ref<engine::Transform> targetTrans;
    InputPlayerController* player = nullptr;

    void OnStart() override;
    void OnEnd() override;
    void OnClick(engine::GameObject*, engine::Value) override {}
    void Abandon() override;
    /// A drag on the copy turns the view as one on the HUD does.
    void OnDrag(engine::GameObject* go, engine::Vec2 delta);

protected:
    virtual const char* TargetRow() const = 0;
    virtual float MarkerHeight() const = 0;
    /// Runs every frame after the base's hook.
    void OnAimFrame();
};

class Mission1Zoom : public ZoomStep<Mission1> {
public:
    void OnFrame() override;

protected:
    float EndDelay() const override { return 1; }
    ITutorial* Following() const override;
};

class Mission1Aim : public AimStep<Mission1> {
protected:
    const char* TargetRow() const override { return "MissionInfo_01_SpawnInfo_002"; }
    float MarkerHeight() const override { return 3.2f; }
    ITutorial* Following() const override;
};

/// "Shoot to kill": the copied fire button unfreezes the game and fires; the lesson is done.
class Mission1Fire : public Mission1 {
public:
    void OnStart() override;
    void OnEnd() override;
    void OnClick(engine::GameObject* go, engine::Value obj) override;
};

class Mission2Zoom : public ZoomStep<Mission2> {
public:
    void OnStart() override;
    void OnEnd() override;
    void Abandon() override;

protected:
    float EndDelay() const override { return 0.5f; }
    ITutorial* Following() const override;

private:
    /// Its own frame hook, beside the base's.
    void OnZoomFrame() { CheckPull(); }
};

class Mission2Aim : public AimStep<Mission2> {
protected:
    const char* TargetRow() const override { return "MissionInfo_02_SpawnInfo_002"; }
    float MarkerHeight() const override { return 3.0f; }
    ITutorial* Following() const override;
};

/// "Hold Breath to aim more stable.": the copied hold-breath control slows time until the shot.
class Mission2Hold : public Mission2 {
public:
    void OnStart() override;
    void OnEnd() override;
    void OnClick(engine::GameObject* go, engine::Value obj) override;

protected:
    ITutorial* Following() const override;
};

/// "Shoot to kill" over the undimmed scene: the step ends, then the game runs on and fires.
class Mission2Fire : public Mission2 {
public:
    void OnStart() override;
    void OnEnd() override;
    void OnClick(engine::GameObject* go, engine::Value obj) override;
};
