#pragma once

/// Hands the game rules what the platform side offers them: adverts off, purchases, the device tier, the bundle
/// registry and the download queue. Start-up calls it once the game data is built.
struct GameDataServices;
void InstallPlatformServices(GameDataServices& services);
