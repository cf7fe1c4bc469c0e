#pragma once

#include "bake/kit/paint/IconAtlas.h"

/// The art of the shops: currency and pack icons, paint swatches and row frames for the item atlas, and the
/// offer packages' pictures for the package atlas.
void AddShopArt(bake::IconAtlas& items, bake::IconAtlas& packs);
