#include "playtest/AimingPlayer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>

#include <fmt/format.h>

#include "data/context/GameContextBoolExpression.h"
#include "data/records/Records.h"
#include "data/records/SpawnInfo.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/widgets/UiInput.h"
#include "gameplay/npc/AbsManController.h"
#include "gameplay/npc/AbsSpawnItem.h"
#include "gameplay/player/AbsGun.h"
#include "gameplay/player/AimPosition.h"
#include "gameplay/player/AssaultRifle.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/PlayerZoom.h"
#include "gameplay/player/RoduzaRifle.h"
#include "missions/SpawnManager.h"
#include "missions/props/MissionProps.h"
#include "missions/props/Soccer.h"
#include "screens/bases/Screens.h"
#include "ui/manager/WidgetManager.h"

using engine::Vec2;
using engine::Vec3;

namespace {

/// From seeing a new man to the first movement of the hand.
constexpr float kReactionLow = 0.25f, kReactionHigh = 0.45f;
/// The cross-hair rests on the man this long before the finger presses.
constexpr float kSettleLow = 0.12f, kSettleHigh = 0.25f;
/// How fast a hand moves the pointer, and how quickly it closes on where it wants to be.
constexpr float kPointerSpeed = 1800;
constexpr float kCloseSeconds = 0.12f;
/// Faster than this, in degrees a second, a man does not cross the view: the eye has lost him.
constexpr float kFollowLimit = 60;
/// The view is seen to trail the hand only while the hand turns it faster than this, in degrees a second; and
/// it never trails by more than this many seconds.
constexpr float kLagMinSpeed = 1, kLagMax = 1;
/// The hand judges how far a pixel turns the view over at least this many pixels.
constexpr float kFeltPixels = 4;
/// A man who crosses the view faster than this, in pixels of drag a second, is followed without a pause.
constexpr float kDriftPixels = 4;
/// A drag stroke is begun again before the pointer strays this far from where it pressed.
constexpr float kStrokeReach = 220;
/// Held keys are pressed this long, as a finger does.
constexpr float kKeyPress = 0.1f;
/// An automatic gun or a pistol is raised to the eye for men farther than this, and once raised it stays up
/// while the fight goes on, for men farther than the second distance: lowering it only to raise it again
/// costs the time of raising it.
constexpr float kSightsDistance = 25, kSightsKeepDistance = 10;
/// Degrees off the man beyond which the view turns from the hip before the scope comes up.
constexpr float kCoarseDegrees = 12;
/// A man the player cannot see is given up for another after this long.
constexpr float kPatience = 4;
/// After this long in the scope without a shot the player holds his breath.
constexpr float kBreathAfter = 1.2f;
/// A burst of an automatic gun stops when the cross-hair strays this far from the man.
constexpr float kBurstDegrees = 6;
/// Aimed at a man whom something else keeps from the cross-hair this long, the player tries another.
constexpr float kBlockedSeconds = 1;
/// A trigger held this long without a round leaving the gun is let go and pulled again.
constexpr float kStalledSeconds = 0.6f;
constexpr const char* kDragArea = "playing_rotateview";

bool IsWithin(const engine::GameObject* object, const engine::GameObject* ancestor) {
    for (; object; object = object->GetParent()) {
        if (object == ancestor) return true;
    }
    return false;
}

engine::Transform* FindBone(engine::GameObject& root, const std::string& name) {
    if (root.GetName() == name) return root.GetTransform();
    for (const auto& child : root.Children()) {
        if (engine::Transform* found = FindBone(*child, name)) return found;
    }
    return nullptr;
}

/// When a man's rules have him kill the player: the seconds of the rule's event, counted from the alarm
/// or from his waking, whichever it names; very long when they never do.
float KillsAfter(const std::string& rules) {
    float soonest = 1e6f;
    std::size_t start = 0;
    while (start < rules.size()) {
        std::size_t end = rules.find(',', start);
        if (end == std::string::npos) end = rules.size();
        const std::string entry = rules.substr(start, end - start);
        start = end + 1;
        if (entry.find("KillerPlayer") == std::string::npos && entry.find("Rpg") == std::string::npos &&
            entry.find("Kill:") == std::string::npos)
            continue;
        std::string when = entry.substr(0, entry.find('-'));
        if (when.starts_with("N_")) when = when.substr(2);
        if (when.starts_with("E_"))
            when = when.substr(when.find('+') == std::string::npos ? when.size() : when.find('+') + 1);
        try {
            soonest = std::min(soonest, when.empty() ? 0.0f : std::stof(when));
        } catch (const std::exception&) {
        }
    }
    return soonest;
}

/// The HUD's key for a power-up item: its buttons 1 to 3.
engine::Key PowerUpKey(const std::string& item) {
    if (item == "item05") return engine::Key::Digit1;
    if (item == "item04") return engine::Key::Digit2;
    if (item == "item06") return engine::Key::Digit3;
    return engine::Key::None;
}

}  // namespace

/// A wanted man or thing in the scene, and the point to aim at on it.
struct AimingPlayer::Candidate {
    engine::Ref<AbsSpawnItem> item;
    /// The row's ID, or for a ball in a row's machine the row's ID and ".ball".
    std::string id;
    engine::Ref<engine::Transform> chest;
    /// Seconds from the alarm until he kills the player; very long for one who never does.
    float killsAfter = 1e6f;
    /// For a ball, where the goal is: the ball is struck on its far side from it, so that it flies that way.
    std::optional<Vec3> goal;

    bool Alive() const {
        AbsSpawnItem* live = item.TryGet();
        if (!live || !live->GetGameObject()->IsActiveInHierarchy()) return false;
        // A ball sits in its machine and is not woken itself; it is done once it has gone in.
        if (auto* ball = dynamic_cast<Soccer*>(live)) return !ball->scored;
        if (!live->awake) return false;
        if (auto* man = dynamic_cast<AbsManController*>(live)) return !man->IsDead();
        if (auto* stand = dynamic_cast<TargetItem*>(live)) return !stand->done;
        return true;
    }

    /// Where to aim: the middle of the largest of its solid colliders that the eye can see (a man's body,
    /// or his head over a barrier; his head first for a gun whose head shots count for more), else of the
    /// largest; `seen` tells which.
    Vec3 AimPoint(Vec3 eye, bool headFirst, bool* seen = nullptr) const {
        if (goal) return BallPoint(eye, seen);
        std::vector<std::pair<float, engine::Bounds>> parts;
        for (engine::Collider* collider : item->GetGameObject()->GetComponentsInChildren<engine::Collider>()) {
            if (collider->IsTrigger()) continue;
            const engine::Bounds bounds = collider->GetBounds();
            if (bounds.IsEmpty()) continue;
            const Vec3 extent = bounds.Size();
            const std::string& name = collider->GetGameObject()->GetName();
            const bool head = std::string_view(AbsGun::sHeadName).find(name) != std::string_view::npos;
            parts.emplace_back(headFirst && head ? 1e9f : extent.x * extent.y * extent.z, bounds);
        }
        std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        // The middle of a part, else a point nearer its top, sides or foot: over the roof of a car only the
        // top of a head may show.
        constexpr float kOffsets[][2] = {{0, 0}, {0, 0.3f}, {0.3f, 0}, {-0.3f, 0}, {0, -0.3f}};
        const auto reaches = [&](Vec3 point) {
            const Vec3 to = point - eye;
            const float length = glm::length(to);
            if (length < 1e-3f) return false;
            const auto hit =
                engine::Physics::Raycast(engine::Ray{eye, to / length}, InputPlayerController::kAimDistance,
                                         engine::QueryFilter{.layers = engine::AllLayersExcept({"Nav"})});
            return hit && IsWithin(hit->GetGameObject(), item->GetGameObject());
        };
        // A sliver over the edge of a car roof or a wall is no mark: a hand cannot hold the cross-hair on it, so a
        // point counts only with a few centimetres of the man all round it.
        constexpr float kMargin = 0.04f;
        constexpr float kAround[][2] = {{0, -kMargin}, {0, kMargin}, {-kMargin, 0}, {kMargin, 0}};
        for (const auto& [volume, bounds] : parts) {
            for (const auto& offset : kOffsets) {
                const Vec3 extent = bounds.Size();
                const Vec3 point = bounds.Center() + Vec3(offset[0] * extent.x, offset[1] * extent.y, 0);
                if (!reaches(point)) continue;
                const Vec3 across = glm::normalize(glm::cross(point - eye, Vec3(0, 1, 0)) + Vec3(1e-6f, 0, 0));
                const bool clear = std::all_of(std::begin(kAround), std::end(kAround), [&](const auto& around) {
                    return reaches(point + across * around[0] + Vec3(0, around[1], 0));
                });
                if (clear) {
                    if (seen) *seen = true;
                    return point;
                }
            }
        }
        if (seen) *seen = false;
        if (!parts.empty()) return parts.front().second.Center();
        if (engine::Transform* bone = chest.TryGet()) return bone->GetPosition();
        return item->GetTransform()->GetPosition() + Vec3(0, 1, 0);
    }

    /// The point of a ball to strike: a kick drives the ball away from where it is hit and toward the goal in
    /// equal parts, so the player aims at the side of it that faces straight away from the goal, or as near
    /// that as he can see.
    Vec3 BallPoint(Vec3 eye, bool* seen) const {
        engine::Bounds bounds;
        for (engine::Collider* collider : item->GetGameObject()->GetComponentsInChildren<engine::Collider>()) {
            if (!collider->IsTrigger()) bounds = collider->GetBounds();
        }
        const Vec3 centre = bounds.IsEmpty() ? item->GetTransform()->GetPosition() : bounds.Center();
        const float radius = bounds.IsEmpty() ? 0.1f : bounds.Size().y / 2;
        const Vec3 toEye = glm::normalize(eye - centre);
        const Vec3 toGoal = glm::length(*goal - centre) > 1e-3f ? glm::normalize(*goal - centre) : -toEye;
        // The side of the ball that shows faces the eye; one struck nearer its rim than this is a graze.
        constexpr float kShown = 0.3f;
        Vec3 side = -toGoal;
        for (float t = 0; glm::dot(side, toEye) < kShown && t < 1; t += 0.05f)
            side = glm::normalize(-toGoal * (1 - t) + toEye * t);
        const Vec3 point = centre + side * radius * 0.95f;
        const auto hit =
            engine::Physics::Raycast(engine::Ray{eye, glm::normalize(point - eye)}, InputPlayerController::kAimDistance,
                                     engine::QueryFilter{.layers = engine::AllLayersExcept({"Nav"})});
        if (seen) *seen = hit && IsWithin(hit->GetGameObject(), item->GetGameObject());
        return point;
    }
};

AimingPlayer::AimingPlayer(std::shared_ptr<MissionInfo> chosen, std::uint64_t seed, std::string tag)
    : mission(std::move(chosen)), aimAt(std::move(tag)), random(seed) {}

AimingPlayer::~AimingPlayer() {
    // Nothing stays held into whatever the game does next.
    ReleaseKeys();
    PointerUp();
}

float AimingPlayer::Jitter(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
}

void AimingPlayer::Frame() {
    const float now = engine::Time::RealTime();
    const float dt = std::max(engine::Time::UnscaledDeltaTime(), 1e-3f);
    for (auto it = tapped.begin(); it != tapped.end();) {
        if (now >= it->until) {
            engine::Input::Post(engine::KeyEvent{it->key, false});
            it = tapped.erase(it);
        } else {
            ++it;
        }
    }
    InputPlayerController* player = InputPlayerController::Current();
    WidgetManager* ui = WidgetManager::TryInstance();
    // Only the playing screen takes the player's hands; the scene may also be held still for a while.
    const bool playing = player && player->gun && ui && !ui->IsLocked() && Screens::CurrentKey() == "PlayingState";
    if (!playing || engine::Time::TimeScale() == 0 || player->zoom > 1) {
        if (pointerDown) PointerUp();
        for (engine::Key key : std::vector<engine::Key>(held)) HoldKey(key, false);
        return;
    }
    if (startedAt < 0) startedAt = now;
    // The scope's zoom changes how far a pixel turns the view: what was felt before it counts no more.
    if (std::abs(player->zoom - feltAtZoom) > 0.01f) {
        feltAtZoom = player->zoom;
        feltMove = feltTurn = Vec2(0);
    }
    if (lastMove != Vec2(0)) {
        // How far the view turned for the pixels moved, felt over a few pixels: following a man through the
        // scope, the hand moves a pixel a frame or less. It feels one sensitivity for the view, up and down as
        // across: what it learns along one axis holds for the other as well, or a scope's fine pitch would be
        // driven with the coarse feel of the hip.
        const Vec2 turned = Vec2(player->viewLocalEuler.y - lastView.y, player->viewLocalEuler.x - lastView.x);
        for (int axis = 0; axis < 2; ++axis) {
            if (lastMove[axis] == 0 || std::abs(turned[axis]) <= 1e-4f) continue;
            feltMove[axis] += lastMove[axis];
            feltTurn[axis] += turned[axis];
        }
        for (int axis = 0; axis < 2; ++axis) {
            if (std::abs(feltMove[axis]) < kFeltPixels) continue;
            gain[axis] = engine::Lerp(gain[axis], feltTurn[axis] / feltMove[axis], 0.5f);
            const int other = 1 - axis;
            if (std::abs(feltMove[other]) < kFeltPixels) gain[other] = std::copysign(std::abs(gain[axis]), gain[other]);
            feltMove[axis] = feltTurn[axis] = 0;
        }
    }
    lastMove = Vec2(0);
    lastView = player->viewLocalEuler;

    if (now >= nextScan) {
        Scan(*player);
        nextScan = now + 0.2f;
    }
    if (!powerUpUsed && now - startedAt > 1 && !mission->powerup_lmt.empty()) {
        powerUpUsed = true;
        // Exploding bullets would kill the hostages at a gunman's side: the player keeps that one back.
        const bool spared = mission->powerup_lmt == "item04" && HostagesAbout();
        if (const engine::Key key = PowerUpKey(mission->powerup_lmt); key != engine::Key::None && !spared) Tap(key);
    }
    AbsGun* gun = player->gun.TryGet();
    if (gun->current_cart <= 0 && player->CurrentState() != PlayerState::Reload && now - lastShotAt > 0.4f) {
        Tap(engine::Key::R);
    }
    ChooseTarget(*player);
    AbsSpawnItem* aimed = target.TryGet();
    Candidate* candidate = nullptr;
    for (const auto& c : candidates) {
        if (c->item.TryGet() == aimed) candidate = c.get();
    }
    if (!candidate || now < reactUntil) {
        Shoot(*player, false, 1e9f);
        return;
    }
    engine::Camera* camera = player->realCamera.TryGet();
    const Vec3 eye = camera ? camera->GetTransform()->GetPosition() : Vec3(0);
    const Vec3 point = candidate->AimPoint(eye, HeadFirst(*player));
    const Vec2 error = AngleTo(*player, point);
    // Where the man is from the cross-hair that the eye sees, which trails the hand a little while it turns. The
    // hand learns how long the view takes to catch up with it, and holds that much ahead of a walking man.
    const Vec2 seenError = AngleTo(*player, point, true);
    const Vec3 shown = player->GetTransform()->GetLocalEulerAngles();
    const Vec2 pose(shown.y, shown.x);
    if (lastPoseAt >= 0 && now > lastPoseAt) {
        const Vec2 rate(std::remainder(pose.x - lastPose.x, 360.0f) / (now - lastPoseAt),
                        std::remainder(pose.y - lastPose.y, 360.0f) / (now - lastPoseAt));
        const float speed = glm::length(rate);
        if (speed > kLagMinSpeed && speed < kFollowLimit) {
            const float lag = glm::dot(seenError - error, rate) / (speed * speed);
            viewLag = engine::Lerp(viewLag, std::clamp(lag, 0.0f, kLagMax), 0.05f);
        }
    }
    lastPose = pose;
    lastPoseAt = now;
    const float off = glm::length(seenError);
    const float distance = glm::length(point - eye);
    Follow(*player, error, now);
    Zoom(*player, distance, off);
    Turn(*player, error + sweep * viewLag, dt);
    Shoot(*player, OnTarget(*player), off);
    if (trace && now >= nextTrace) {
        nextTrace = now + 0.25f;
        const ShotInfoPtr shot = player->QueryShotInfo();
        AbsItem* under = shot ? shot->target.TryGet() : nullptr;
        *trace << fmt::format(
            "  {:7.2f} {} off {:6.2f} {:6.2f} seen {:6.2f} {:6.2f} at {:5.1f} m, zoom {:.2f}, state {}, view {:6.1f} "
            "{:6.1f}, under {} {:.1f} m, eye {:.1f} {:.1f} {:.1f}, aim {:.1f} {:.1f} {:.1f}\n",
            engine::Time::Now(), candidate->id, error.x, error.y, seenError.x, seenError.y, distance, player->zoom,
            int(player->CurrentState()), player->viewLocalEuler.x, player->viewLocalEuler.y,
            under ? under->GetGameObject()->GetName() : "nothing", shot ? shot->raycastHit.distance : 0.0f, eye.x,
            eye.y, eye.z, point.x, point.y, point.z);
    }
}

bool AimingPlayer::Wanted(const AbsSpawnItem& item) const {
    if (mission->win_trigger.find("og_goal_count") != std::string::npos) {
        // The football missions are won by shooting the balls into the goal.
        return dynamic_cast<const AbsBall*>(&item) != nullptr;
    }
    if (!item.spawnInfo) return false;
    const SpawnInfo& row = *item.spawnInfo;
    if (aimAt == SpawnInfo::TAG_TARGET && mission->win_trigger.find("og_kill_count") != std::string::npos) {
        // Won by the number of kills: every range stand and armed man who comes, but none who only stands
        // about.
        if (dynamic_cast<const TargetItem*>(&item)) return true;
        const bool bystander = row.group_id.starts_with("9") || row.tag == SpawnInfo::TAG_HOSTAGE;
        return dynamic_cast<const AbsManController*>(&item) && !bystander;
    }
    return row.tag == aimAt;
}

void AimingPlayer::Scan(InputPlayerController&) {
    candidates.clear();
    SpawnManager* spawner = SpawnManager::TryInstance();
    if (!spawner) return;
    const bool goals = mission->win_trigger.find("og_goal_count") != std::string::npos;
    std::optional<Vec3> goal;
    if (goals) {
        if (const auto* aim = spawner->GetSpawnItem<SoccerTarget>()) goal = aim->GetTransform()->GetPosition();
    }
    for (const auto& ref : spawner->spawnItems) {
        AbsSpawnItem* row = ref.TryGet();
        if (!row || !row->spawnInfo) continue;
        // The football missions' balls may sit in a machine of the row rather than be rows themselves.
        std::vector<AbsSpawnItem*> items{row};
        if (goals) {
            for (AbsBall* ball : row->GetGameObject()->GetComponentsInChildren<AbsBall>())
                if (ball != row) items.push_back(ball);
        }
        for (AbsSpawnItem* item : items) {
            if (!Wanted(*item)) continue;
            auto candidate = std::make_unique<Candidate>();
            candidate->item = engine::Ref<AbsSpawnItem>(item);
            candidate->id = item == row ? row->SpawnId() : row->SpawnId() + ".ball";
            if (!candidate->Alive()) continue;
            if (goals) candidate->goal = goal;
            candidate->chest = engine::Ref<engine::Transform>(FindBone(*item->GetGameObject(), "Bip001 Spine1"));
            candidate->killsAfter = KillsAfter(row->spawnInfo->ai_triggers);
            candidates.push_back(std::move(candidate));
        }
    }
}

bool AimingPlayer::HostagesAbout() const {
    SpawnManager* spawner = SpawnManager::TryInstance();
    if (!spawner) return false;
    return std::any_of(spawner->spawnItems.begin(), spawner->spawnItems.end(), [](const auto& ref) {
        const AbsSpawnItem* item = ref.TryGet();
        return item && item->spawnInfo && item->spawnInfo->tag == SpawnInfo::TAG_HOSTAGE;
    });
}

std::vector<std::string> AimingPlayer::LeftIds() const {
    std::vector<std::string> ids;
    for (const auto& c : candidates) {
        if (c->Alive()) ids.push_back(c->id);
    }
    return ids;
}

void AimingPlayer::ChooseTarget(InputPlayerController& player) {
    const float now = engine::Time::RealTime();
    engine::Camera* camera = player.realCamera.TryGet();
    std::erase_if(candidates, [](const auto& c) { return !c->Alive(); });
    if (candidates.empty() || !camera) {
        target = nullptr;
        return;
    }
    const Vec3 eye = camera->GetTransform()->GetPosition();
    // In a gunfight at close range the nearest man is the first danger.
    const bool closeRange = dynamic_cast<AbsRepeatingGun*>(player.gun.TryGet()) != nullptr;
    // Attackers first, then whoever the view reaches soonest; a man out of sight only when no one else is in it.
    const Candidate* best = nullptr;
    float bestScore = 1e30f;
    for (const auto& c : candidates) {
        bool seen = false;
        const Vec3 point = c->AimPoint(eye, HeadFirst(player), &seen);
        const Vec2 off = AngleTo(player, point);
        float score = glm::length(off);
        if (closeRange) score += glm::length(point - eye);
        if (seen) {
            seenIds.insert(c->id);
            if (WithinLimits(player, off)) reachedIds.insert(c->id);
        } else {
            score += 1000;
        }
        // A man beyond where the view can turn is left until he comes within it.
        if (!WithinLimits(player, off)) score += 600;
        // The man who will kill the player soonest comes first.
        if (c->killsAfter < 1e5f) score -= 500 - c->killsAfter * 5;
        if (blocked.contains(c->id) && now < blocked[c->id]) score += 300;
        // Staying on the man already aimed at, unless he has stayed hidden too long.
        if (c->item.TryGet() == target.TryGet()) score -= now - targetSince < kPatience ? 30 : -200;
        if (score < bestScore) {
            bestScore = score;
            best = c.get();
        }
    }
    if (best->item.TryGet() != target.TryGet()) {
        target = best->item;
        targetId = best->id;
        targetSince = now;
        reactUntil = now + Jitter(kReactionLow, kReactionHigh);
        onTargetSince = -1;
    }
}

bool AimingPlayer::HeadFirst(InputPlayerController& player) {
    // A rifle's head shot kills, and a pistol's counts three times; an automatic sprays the body.
    return !dynamic_cast<AbsRepeatingGun*>(player.gun.TryGet()) || dynamic_cast<Pistol*>(player.gun.TryGet());
}

bool AimingPlayer::WithinLimits(InputPlayerController& player, Vec2 off) {
    const AimPosition* position = player.aimPosition.TryGet();
    if (!position) return true;
    const float pitch = player.viewLocalEuler.x + off.y, yaw = player.viewLocalEuler.y + off.x;
    constexpr float kSlack = 0.5f;
    return pitch >= position->xRotationLimit.x - kSlack && pitch <= position->xRotationLimit.y + kSlack &&
           yaw >= position->yRotationLimit.x - kSlack && yaw <= position->yRotationLimit.y + kSlack;
}

Vec2 AimingPlayer::AngleTo(InputPlayerController& player, Vec3 point, bool seen) const {
    // The pose the world camera moves to is where the hand has put the view; the camera itself, which is what
    // the eye sees and the gun fires along, follows it a little later.
    engine::Camera* pose = player.zoom > 0.01f ? player.zoomInFarCamera.TryGet() : player.zoomOutCamera.TryGet();
    if (!pose || seen) pose = player.realCamera.TryGet();
    if (!pose) return Vec2(0);
    engine::Transform* transform = pose->GetTransform();
    const Vec3 local = glm::inverse(transform->GetRotation()) * (point - transform->GetPosition());
    const float yaw = glm::degrees(std::atan2(local.x, local.z));
    const float pitch = -glm::degrees(std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)));
    const Vec2 off(yaw, pitch);
    // The view turns only within its limits: a man beyond them the short way round is reached the long way.
    if (!WithinLimits(player, off)) {
        for (const float round : {-360.0f, 360.0f}) {
            if (WithinLimits(player, off + Vec2(round, 0))) return off + Vec2(round, 0);
        }
    }
    return off;
}

Vec2 AimingPlayer::DragAnchor() const {
    const Vec2 screen{float(engine::Screen::Width()), float(engine::Screen::Height())};
    // Left of the middle and a little low, clear of the buttons on the right and the slider on the left.
    for (const Vec2 at : {Vec2(0.42f, 0.42f), Vec2(0.5f, 0.5f), Vec2(0.35f, 0.6f), Vec2(0.55f, 0.3f)}) {
        const engine::GameObject* hit = engine::UiInput::HitTest(at * screen);
        if (hit && hit->GetName() == kDragArea) return at * screen;
    }
    return screen * 0.45f;
}

void AimingPlayer::Follow(InputPlayerController& player, Vec2 error, float now) {
    // Where the man is, in the view's own angles: how fast that moves is how fast the hand must go along. The
    // kick of a shot throws the view off him for a moment, but he has not moved: the angles are counted from
    // where the view was thrown to, not from where the hand holds it.
    const Vec3 shown = player.GetTransform()->GetLocalEulerAngles();
    const Vec2 kicked(std::remainder(shown.y - player.viewLocalEuler.y, 360.0f),
                      std::remainder(shown.x - player.viewLocalEuler.x, 360.0f));
    const Vec2 at(player.viewLocalEuler.y + kicked.x + error.x, player.viewLocalEuler.x + kicked.y + error.y);
    const float elapsed = now - followedAt;
    if (target.TryGet() != followed.TryGet() || followedAt < 0 || elapsed <= 0 || elapsed > 0.5f) {
        sweep = Vec2(0);
    } else {
        const Vec2 measured = (at - followedFrom) / elapsed;
        // A jump from one part of him to another, as he comes out from behind something, is no movement.
        if (glm::length(measured) < kFollowLimit) sweep = engine::Lerp(sweep, measured, 0.3f);
    }
    followed = target;
    followedFrom = at;
    followedAt = now;
}

void AimingPlayer::Turn(InputPlayerController&, Vec2 error, float dt) {
    // The pixels that would put the view on the man, closed on over a moment and no faster than a hand, while
    // the hand also keeps up with him as he moves across the view.
    Vec2 wanted(error.x / gain.x, error.y / gain.y);
    Vec2 step = wanted * std::min(1.0f, dt / kCloseSeconds) + Vec2(sweep.x / gain.x, sweep.y / gain.y) * dt;
    const float limit = kPointerSpeed * dt;
    if (glm::length(step) > limit) step *= limit / glm::length(step);
    if (!pointerDown) {
        // Too little to begin a drag for, unless the man is walking off the cross-hair: the hand goes back to
        // the pad at once to follow him, rather than wait until he is a hand's width away.
        const float drift = glm::length(Vec2(sweep.x / gain.x, sweep.y / gain.y));
        if (glm::length(wanted) < 3 && drift < kDriftPixels) return;
        anchor = DragAnchor();
        PointerDown(anchor);
        return;
    }
    step += carry;
    const Vec2 whole(std::round(step.x), std::round(step.y));
    carry = step - whole;
    if (whole == Vec2(0)) return;
    if (glm::length(pointer + whole - anchor) > kStrokeReach) {
        // The hand lifts and comes back, as on a mouse pad.
        PointerUp();
        return;
    }
    PointerTo(pointer + whole);
    lastMove = whole;
}

void AimingPlayer::Zoom(InputPlayerController& player, float distance, float error) {
    PlayerZoom* hud = PlayerZoom::TryInstance();
    if (!hud) return;
    const bool roduza = dynamic_cast<RoduzaRifle*>(player.gun.TryGet()) != nullptr;
    float wanted = 0;
    // A rifle fires only through its scope, which comes up once the view is near the man, with more zoom the
    // farther he is and the least for a man across the street; the sights of a gun held at the hip come up
    // for a man beyond the near street, and stay up from one man to the next.
    const float slider = hud->SliderValue();
    if (roduza && error < kCoarseDegrees) {
        wanted = std::clamp((distance - 10) / 90, 0.2f, 1.0f);
    } else if (!roduza && ((distance > kSightsDistance && error < kCoarseDegrees) ||
                           (slider > 0.5f && distance > kSightsKeepDistance))) {
        wanted = 1;
    }
    // Near enough is good enough for a scope's zoom; put down, it goes all the way.
    const bool settled = wanted == 0 ? slider < 0.01f : std::abs(slider - wanted) < 0.06f;
    if (settled) return;
    engine::Input::Post(engine::MouseWheelEvent{slider < wanted ? 1.0f : -1.0f});
}

bool AimingPlayer::OnTarget(InputPlayerController& player) const {
    AbsSpawnItem* aimed = target.TryGet();
    AbsItem* under = player.shotInfo ? player.shotInfo->target.TryGet() : nullptr;
    return aimed && under && IsWithin(under->GetGameObject(), aimed->GetGameObject());
}

bool AimingPlayer::SafeToFire(InputPlayerController& player) const {
    // What the shot would hit now, asked the way the gun asks it.
    const ShotInfoPtr shot = player.QueryShotInfo();
    AbsItem* under = shot ? shot->target.TryGet() : nullptr;
    AbsSpawnItem* aimed = target.TryGet();
    return under && aimed && IsWithin(under->GetGameObject(), aimed->GetGameObject()) && !KillLoses();
}

bool AimingPlayer::KillLoses() const {
    // The briefing says when a kill comes too soon ("wait until he lets go of her"); the player keeps to it
    // by the mission's own lose rule, read with the man aimed at as the last one killed. A test that shoots
    // hostages on purpose shoots regardless.
    const AbsSpawnItem* aimed = target.TryGet();
    if (aimAt != SpawnInfo::TAG_TARGET || !aimed || !aimed->spawnInfo || aimed->spawnInfo->tag.empty() ||
        mission->lose_trigger.empty())
        return false;
    constexpr std::string_view kTagKey = "TMP_TAG";
    const std::string quoted = "\"" + aimed->spawnInfo->tag + "\"";
    std::string rule = mission->lose_trigger;
    for (std::size_t at = 0; (at = rule.find(kTagKey, at)) != std::string::npos; at += quoted.size())
        rule.replace(at, kTagKey.size(), quoted);
    try {
        return GameContextBoolExpression::Get(rule).Value();
    } catch (const std::exception&) {
        return false;
    }
}

bool AimingPlayer::Endangers(InputPlayerController& player) const {
    const ShotInfoPtr shot = player.QueryShotInfo();
    AbsItem* under = shot ? shot->target.TryGet() : nullptr;
    AbsSpawnItem* aimed = target.TryGet();
    if (!under || (aimed && IsWithin(under->GetGameObject(), aimed->GetGameObject()))) return false;
    // Anyone else: a bystander, a hostage, a man the mission wants alive.
    for (engine::GameObject* object = under->GetGameObject(); object; object = object->GetParent()) {
        if (object->GetComponent<AbsManController>()) return true;
    }
    return false;
}

void AimingPlayer::Shoot(InputPlayerController& player, bool onTarget, float error) {
    const float now = engine::Time::RealTime();
    const bool roduza = dynamic_cast<RoduzaRifle*>(player.gun.TryGet()) != nullptr;
    const bool firing = std::find(held.begin(), held.end(), engine::Key::Space) != held.end();
    if (!roduza && firing) {
        if (player.gun->current_cart != burstCart) {
            burstCart = player.gun->current_cart;
            burstShotAt = now;
        }
        // A burst goes on through the kick of the gun and on to the next man close by, while no one else
        // comes under the cross-hair; a gun that has stopped firing under the finger is pressed again.
        const bool stalled = now - burstShotAt > kStalledSeconds;
        const bool keep =
            target && error < kBurstDegrees && !Endangers(player) && player.gun->current_cart > 0 && !stalled;
        if (!keep) HoldKey(engine::Key::Space, false);
        return;
    }
    // Aimed well but something stands in the way (the roof of a car, a barrier): after a while the player
    // tries another man.
    if (error < 0.3f && !onTarget && target) {
        if (blockedSince < 0) blockedSince = now;
        if (now - blockedSince > kBlockedSeconds) {
            blocked[targetId] = now + 3;
            blockedSince = -1;
        }
    } else {
        blockedSince = -1;
    }
    if (!onTarget) {
        onTargetSince = -1;
        if (!roduza) HoldKey(engine::Key::Space, false);
        return;
    }
    if (onTargetSince < 0) onTargetSince = now + Jitter(kSettleLow, kSettleHigh);
    const PlayerState state = player.CurrentState();
    if (roduza) {
        const bool scoped = state == PlayerState::Aim && !player.HasPendingState();
        if (scoped && aimingSince < 0) aimingSince = now;
        if (!scoped) aimingSince = -1;
        if (scoped && !breathUsed && aimingSince >= 0 && now - aimingSince > kBreathAfter && error > 0.05f) {
            breathUsed = true;
            Tap(engine::Key::LeftShift);
        }
        const bool near = PlayerZoom::TryInstance() && PlayerZoom::Instance().SliderValue() < 0.01f;
        // A rifle without its scope opens it on the first press; the scope is up before the shot.
        if ((scoped || near) && now >= onTargetSince && now - lastShotAt > 0.3f && SafeToFire(player) &&
            player.gun->current_cart > 0) {
            Tap(engine::Key::Space, kKeyPress);
            lastShotAt = now;
            onTargetSince = -1;
            aimingSince = -1;
            breathUsed = false;
            ++shots;
        }
        return;
    }
    if (now >= onTargetSince && SafeToFire(player) && player.gun->current_cart > 0 && state != PlayerState::Reload) {
        if (std::find(held.begin(), held.end(), engine::Key::Space) == held.end()) ++shots;
        HoldKey(engine::Key::Space, true);
        burstCart = player.gun->current_cart;
        burstShotAt = now;
        lastShotAt = now;
    } else {
        HoldKey(engine::Key::Space, false);
    }
}

void AimingPlayer::Tap(engine::Key key, float seconds) {
    for (const Pending& pending : tapped) {
        if (pending.key == key) return;
    }
    engine::Input::Post(engine::KeyEvent{key, true});
    tapped.push_back({key, engine::Time::RealTime() + seconds});
}

void AimingPlayer::HoldKey(engine::Key key, bool down) {
    const auto found = std::find(held.begin(), held.end(), key);
    if (down == (found != held.end())) return;
    engine::Input::Post(engine::KeyEvent{key, down});
    if (down) {
        held.push_back(key);
    } else {
        held.erase(found);
    }
}

void AimingPlayer::ReleaseKeys() {
    for (const Pending& pending : tapped) engine::Input::Post(engine::KeyEvent{pending.key, false});
    tapped.clear();
    for (engine::Key key : held) engine::Input::Post(engine::KeyEvent{key, false});
    held.clear();
}

void AimingPlayer::PointerDown(Vec2 at) {
    engine::Input::Post(engine::MouseMoveEvent{at});
    engine::Input::Post(engine::MouseButtonEvent{engine::MouseButton::Left, true, at});
    pointer = at;
    pointerDown = true;
    carry = Vec2(0);
}

void AimingPlayer::PointerTo(Vec2 at) {
    engine::Input::Post(engine::MouseMoveEvent{at});
    pointer = at;
}

void AimingPlayer::PointerUp() {
    if (!pointerDown) return;
    engine::Input::Post(engine::MouseButtonEvent{engine::MouseButton::Left, false, pointer});
    pointerDown = false;
}
