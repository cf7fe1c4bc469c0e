// The weapon shader with the weapon's paint over it.
#include "DiffuseDecal.glsl"
