#pragma once

#include "bake/kit/paint/IconAtlas.h"

/// The art of the shops in the item atlas: the currency packs, the VIP mark, the paint swatches, the stat marks
/// of the paint bonuses and the frames of the daily and paint rows.
void AddShopArt(bake::IconAtlas& items);
/// The pictures of the package atlas that only the shops show: the daily bonus's seventh-day rifle, and the
/// medal of each weapon class that stands for a weapon among a pack's rewards.
void AddShopPackages(bake::IconAtlas& packs);
/// The weapon atlas `UI/weapons` that the weapon and item tables name: a rifle's card, and the same card set free
/// for a reward that unlocks a weapon.
void AddWeaponIcons(bake::IconAtlas& weapons);
