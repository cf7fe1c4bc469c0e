#pragma once

#include "bake/kit/model/Model.h"

namespace hero {

/// The clips the hero holds a gun in: a rifle at the shoulder, a pistol out in both hands.
inline constexpr const char* kRifleClip = "hero_rifle_aim";
inline constexpr const char* kPistolClip = "hero_pistol_aim";

/// The hero's skeleton with his clips, his shadow and an empty "body" for the parts he is dressed in. His
/// right hand's prop point is turned to the frame of the player's guns, so that a gun put there with no
/// offset sits in his hand, barrel forward.
bake::Model MakeHeroModel();

}  // namespace hero
