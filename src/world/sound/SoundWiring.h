#pragma once

/// Points the sound hooks of the player, the mission, the people and the screens at the sound manager. Each
/// hook looks the manager up when it is called, so it is silent while there is none.
void WireSoundServices();

/// The sound manager of the game, made from its template "_SoundManager" when there is none yet; it survives
/// scene loads. Logs and makes nothing when the template is missing.
void EnsureSoundManager();
