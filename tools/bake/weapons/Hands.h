#pragma once

#include "bake/kit/model/Model.h"
#include "bake/kit/paint/Image.h"
#include "bake/weapons/Guns.h"

namespace weapons {

/// The player's first-person arms, in the camera's frame (the eye at the origin, looking along +z): gloved
/// hands in jacket sleeves, skinned to two arms, and a "gun" bone that the gun is mounted on with its grip
/// at the bone. Every "handsFP01_" clip moves the gun and solves the arms to keep the hands on it.
struct Hands {
    bake::Model model;
    bake::Image texture;
};

Hands MakeHands();
/// The phone that the wanted photo is shown on: a dark body and its screen ("phone/screen"), held at its lower edge.
bake::Model MakePhone();
/// The rifle's bullet that the bullet camera follows, of true size, pointing along +z from its base.
bake::Model MakeBullet();
/// The bullet camera's wake behind the bullet: a faint cone from the bullet's base, fading to nothing 5 cm back.
bake::Model MakeBulletWake();

}  // namespace weapons
