#pragma once

/// Points the mission controller's district hook at the scene's `SceneMapDistrict` (a mission loads its own
/// blocks into it, and the spawner starts once they are in; a scene without a district loads nothing), and
/// lets the spawner see the person behind a hit head or limb.
void WireMissionWorld();
