#pragma once

#include "bake/kit/paint/IconAtlas.h"

/// Adds the art of the weapon screens to the screens' atlas.
void AddWeaponScreenArt(bake::IconAtlas& screens);
