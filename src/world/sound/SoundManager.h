#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "world/sound/AbsSoundManager.h"

/// The game's one sound manager, on "_SoundManager" with one source for each of the game's sounds. It adds
/// the player's two switches, music and sound effects, kept in the settings "setting_music" and
/// "setting_sound", and plays the six gunshots on pooled copies so that rapid fire overlaps instead of
/// restarting one source.
class SoundManager : public AbsSoundManager<SoundManager> {
public:
    /// The sounds played on overlapping copies.
    static constexpr const char* DULPLICATE =
        "assault_fire,assault_fire_npc,pistol_shoot,pistol_shoot_npc,roduza_shoot,roduza_shoot_npc";
    /// The menu music, which the music switch starts and stops.
    static constexpr const char* kMenuMusic = "bgm_mainpage";

    bool playMusic = true;
    bool playEffect = true;

    static void Reflect(engine::TypeBuilder<SoundManager>& type);

    void OnCreate() override;
    void OnDestroyed() override;

    using AbsSoundManager::PlayEffect;
    using AbsSoundManager::PlayMusic;
    /// Only while music is switched on.
    void PlayMusic(const std::string& name) override;
    /// Only while sound effects are switched on; a gunshot plays on a free copy of its source when there is one.
    void PlayEffect(const std::string& name, bool restart) override;

    /// Follows a change of either switch.
    void OnToggle(const std::string& key, const bool& oldValue, const bool& newValue,
                  const std::vector<engine::Value>& messages);

private:
    bool listening = false;
};
