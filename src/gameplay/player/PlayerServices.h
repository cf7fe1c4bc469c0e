#pragma once

#include <functional>
#include <string>

#include "engine/base/Math.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class AbsItem;

/// What the player and its guns ask of the mission around them: sounds, pooled effects, the mission's
/// controller and its spawned population, and the HUD. The mission scene wires each hook to its service when
/// it starts; a hook left unset does nothing (or answers none), so the shot road runs the same in a test with
/// no world, no people and no screens.
struct PlayerServices {
    /// Plays a one-shot sound effect by name; `restart` false leaves one that is already playing alone.
    std::function<void(const std::string& name, bool restart)> playSound;
    std::function<void(const std::string& name)> stopSound;
    /// Sets the volume of a named, looping sound source ("city").
    std::function<void(const std::string& source, float volume)> setSourceVolume;
    /// Plays a pooled effect for `seconds`, at a world pose, under a parent (or none).
    std::function<void(const std::string& name, engine::Vec3 position, engine::Vec3 euler, engine::Transform* parent,
                       float seconds)>
        playEffect;
    /// Takes a pooled copy of an effect, and gives it back.
    std::function<engine::GameObject*(const std::string& name)> retainEffect;
    std::function<void(engine::GameObject* copy)> releaseEffect;

    /// Runs the bullet camera: the bullet flies from the muzzle (`from`, facing `rotation`) to `to`, the camera
    /// rides behind it and turns to the hit point, and `onHit` lands the shot. False when it cannot run.
    std::function<bool(engine::Vec3 from, engine::Quat rotation, engine::Vec3 to, engine::Vec3 hitPoint,
                       engine::Camera* camera, std::function<void()> onHit)>
        playBulletCamera;
    /// Whether `item` is the mission's last enabled target.
    std::function<bool(AbsItem* item)> isLastTarget;
    /// The spawn row tag of a spawned item ("Target", "Hostage"), empty for anything else.
    std::function<std::string(AbsItem* item)> spawnTag;
    /// The city ambience turns into the nervous loop, once a mission.
    std::function<void()> nervous;
    /// Hides the wanted photo when the mission has one.
    std::function<void()> hideWanted;
    /// The explosive-bullet button goes back to its ready look.
    std::function<void()> resetExplodeButton;
    /// Marks a power-up button as used: 1 unlimited magazine, 2 explosive bullet, 3 eagle eye.
    std::function<void(int skill)> markSkillUsed;
    /// The hold-breath ring runs from `from` to `to` over `seconds`.
    std::function<void(float from, float to, float seconds)> holdBreathRing;
    /// Draws the initialised people tagged "Target" with the named highlight shader, red at the rim.
    std::function<void(const std::string& shader)> highlightTargets;
    /// Locks or unlocks the UI manager: while locked no screen changes and no click lands.
    std::function<void(bool locked)> lockUi;
    /// The depth of the HUD's drag area "playing_rotateview": on top while the photo is out, so a tap there
    /// puts it away.
    std::function<void(int depth)> setDragAreaDepth;
    /// Opens the power-up shop for an item id.
    std::function<void(const std::string& itemId)> offerPowerUp;
    /// Whether the UI is locked or another screen than the HUD is current: the debug fire key then does
    /// nothing.
    std::function<bool()> uiBusy;

    void PlaySound(const std::string& name, bool restart = true) const {
        if (playSound) playSound(name, restart);
    }
    void StopSound(const std::string& name) const {
        if (stopSound) stopSound(name);
    }
    void SetSourceVolume(const std::string& source, float volume) const {
        if (setSourceVolume) setSourceVolume(source, volume);
    }
    void PlayEffect(const std::string& name, engine::Vec3 position, engine::Vec3 euler, engine::Transform* parent,
                    float seconds) const {
        if (playEffect) playEffect(name, position, euler, parent, seconds);
    }
    bool IsLastTarget(AbsItem* item) const { return isLastTarget && isLastTarget(item); }
    std::string SpawnTag(AbsItem* item) const { return spawnTag ? spawnTag(item) : std::string(); }

    /// The hooks of the running game; tests set and reset them.
    static PlayerServices& Get();
};
