// Billboards that add light: muzzle flashes, sparks, fire.
#define ADDITIVE 1
#include "../Particles.glsl"
#pragma blend additive
