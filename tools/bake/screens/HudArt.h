#pragma once

#include "bake/kit/paint/IconAtlas.h"

/// The mission HUD's buttons, markers and overlays, into the screens' atlas.
void AddHudArt(bake::IconAtlas& atlas);
/// The ribbons and stat icons of the win, lose and reward screens, into the screens' atlas.
void AddResultArt(bake::IconAtlas& atlas);
