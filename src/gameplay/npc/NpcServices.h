#pragma once

#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "framework/items/AbsItem.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// What people and cars ask of the mission, the district, the effects, the sound and the player. The game
/// wires each call when those parts start; an unwired one answers nothing, so a person can stand in a test or
/// in a scene of its own.
struct NpcServices {
    /// A named or random map point of the district ("b01.4_23").
    std::function<engine::Vec3(const std::string& name)> getPosition;
    /// Whom people of that group shoot at: the player for bad men, none for the rest.
    std::function<AbsItem*(AbsItem::Group group)> getEnemy;
    /// Shows a pooled effect for a while.
    std::function<void(const std::string& name, engine::Vec3 position, engine::Vec3 euler, engine::Transform* parent,
                       float seconds)>
        playEffect;
    /// Takes a pooled copy of an effect, inactive; none when the pool is empty or missing.
    std::function<engine::GameObject*(const std::string& name)> getEffect;
    /// Hands such a copy back.
    std::function<void(engine::GameObject* effect)> releaseEffect;
    /// Plays a sound effect by name, without restarting one already playing.
    std::function<void(const std::string& name)> playSound;
    /// Ends the mission as lost.
    std::function<void(const std::string& key)> onLose;
    /// Turns the player's view to a point.
    std::function<void(engine::Vec3 position)> lookAt;
    /// Hides the player's hands and gun.
    std::function<void()> hidePlayerWeapon;
    /// The player is using the eagle-eye skill, which highlights targets.
    std::function<bool()> eagleEyeUsed;

    static NpcServices& Get() {
        static NpcServices services;
        return services;
    }
};
