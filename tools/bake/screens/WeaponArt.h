#pragma once

#include <filesystem>

#include "bake/kit/paint/IconAtlas.h"

/// Adds the art of the weapon screens to the screens' atlas and the item atlas.
void AddWeaponScreenArt(bake::IconAtlas& screens, bake::IconAtlas& items);
/// Writes the atlas of the offers' pictures and the weapons' class icons that the tables name ("UI/2_all_02").
void BakeOfferArt(const std::filesystem::path& base);
