#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/Keys.h"
#include "engine/scene/Object.h"

class AbsSpawnItem;
class InputPlayerController;
class MissionInfo;

/// A player who plays a mission as a person would. It may look at the scene to decide whom to shoot (the
/// mission's wanted people, attackers first, never a hostage), but it acts only through the host's input: it
/// drags the view, turns the wheel for the scope and presses Space, R, Shift and 1 to 3. It reacts after a
/// human's delay, turns no faster than a hand moves a mouse and fires only with the cross-hair on its man.
class AimingPlayer {
public:
    /// `tag` is the tag of the people it shoots: the wanted ones, or the hostages for a test that the
    /// mission is lost then.
    AimingPlayer(std::shared_ptr<MissionInfo> chosen, std::uint64_t seed, std::string tag = "Target");
    ~AimingPlayer();

    /// Looks and posts this frame's input; call it before each frame of the mission.
    void Frame();

    /// Where the player writes what it aims at, four times a second, for a look at why a mission is lost.
    std::ostream* trace = nullptr;

    /// Shots fired, for the report of a mission that was not won.
    int Shots() const { return shots; }
    /// The wanted men still alive when last looked.
    int WantedLeft() const { return int(candidates.size()); }
    /// Of those, the ones the player never once had in sight.
    int WantedNeverSeen() const {
        int count = 0;
        for (const auto& id : LeftIds()) count += !seenIds.contains(id);
        return count;
    }
    /// Of those, the ones the player saw but never within the aim limits.
    int WantedOutOfReach() const {
        int count = 0;
        for (const auto& id : LeftIds()) count += seenIds.contains(id) && !reachedIds.contains(id);
        return count;
    }

private:
    struct Candidate;
    /// Whether the player means to shoot the item: its tag is the one aimed at, or the mission is won by
    /// kills or goals instead.
    bool Wanted(const AbsSpawnItem& item) const;
    void Scan(InputPlayerController& player);
    /// Whether the mission holds hostages, whom a blast could hit as well as a shot.
    bool HostagesAbout() const;
    void ChooseTarget(InputPlayerController& player);
    static bool HeadFirst(InputPlayerController& player);
    /// Whether the view can turn that far off where it looks.
    static bool WithinLimits(InputPlayerController& player, engine::Vec2 off);
    /// Yaw and pitch, in degrees, from where the hand has put the view (or, `seen`, from where the camera that
    /// the eye sees looks) to a point, the way round that the limits allow.
    engine::Vec2 AngleTo(InputPlayerController& player, engine::Vec3 point, bool seen = false) const;
    /// Learns how fast the man aimed at moves across the view.
    void Follow(InputPlayerController& player, engine::Vec2 error, float now);
    void Turn(InputPlayerController& player, engine::Vec2 error, float dt);
    void Zoom(InputPlayerController& player, float distance, float error);
    void Shoot(InputPlayerController& player, bool onTarget, float error);
    bool OnTarget(InputPlayerController& player) const;
    bool SafeToFire(InputPlayerController& player) const;
    /// Whether the mission would be lost if the man aimed at died now.
    bool KillLoses() const;
    /// Whether a shot now would hit someone other than the man aimed at.
    bool Endangers(InputPlayerController& player) const;

    void Tap(engine::Key key, float seconds = 0.1f);
    void HoldKey(engine::Key key, bool down);
    void ReleaseKeys();
    void PointerDown(engine::Vec2 at);
    void PointerTo(engine::Vec2 at);
    void PointerUp();
    /// A place on the view's drag area with room around it.
    engine::Vec2 DragAnchor() const;
    float Jitter(float low, float high);

    std::shared_ptr<MissionInfo> mission;
    std::string aimAt;
    std::mt19937_64 random;

    struct Pending {
        engine::Key key;
        float until;
    };
    std::vector<Pending> tapped;
    std::vector<engine::Key> held;

    bool pointerDown = false;
    engine::Vec2 pointer{};
    engine::Vec2 anchor{};
    /// Sub-pixel movement not yet made: the pointer moves in whole pixels.
    engine::Vec2 carry{};
    /// The pointer's movement last frame and the view's angles before it, to learn how far a pixel turns.
    engine::Vec2 lastMove{};
    engine::Vec2 lastView{};
    /// Degrees of yaw and pitch per pixel of drag, learnt as the player drags.
    engine::Vec2 gain{0.05f, -0.05f};
    /// The pixels moved and the degrees turned for them since the gain was last learnt, and the zoom then.
    engine::Vec2 feltMove{}, feltTurn{};
    float feltAtZoom = -1;
    /// The man followed, where he was last frame and when, and how fast he crosses the view (yaw and pitch,
    /// degrees a second).
    engine::Ref<AbsSpawnItem> followed;
    engine::Vec2 followedFrom{};
    float followedAt = -1;
    engine::Vec2 sweep{};
    /// How long the view that the eye sees takes to catch up with the hand, learnt as the hand turns it: a
    /// moving man is led by as far as he goes in that time. The view's angles last frame, and when.
    float viewLag = 0;
    engine::Vec2 lastPose{};
    float lastPoseAt = -1;

    std::vector<std::string> LeftIds() const;

    std::vector<std::unique_ptr<Candidate>> candidates;
    std::set<std::string> seenIds;
    /// Those seen within the aim limits of the shooting position.
    std::set<std::string> reachedIds;
    /// Men something stood in front of, until when they are tried last.
    std::map<std::string, float> blocked;
    float blockedSince = -1;
    float nextScan = 0;
    engine::Ref<AbsSpawnItem> target;
    std::string targetId;
    float targetSince = 0;
    float reactUntil = 0;
    float onTargetSince = -1;
    float lastShotAt = -100;
    /// The rounds left when the trigger last fired one, and when.
    int burstCart = 0;
    float burstShotAt = 0;
    float aimingSince = -1;
    bool breathUsed = false;
    bool powerUpUsed = false;
    float startedAt = -1;
    float nextTrace = 0;
    int shots = 0;
};
