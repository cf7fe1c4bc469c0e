// Baked afternoon light seen at dusk: the streets in the shade of the low sun, the upper floors and roofs
// still catching it, and the pictures' own lights on.
#define DUSK 1
#include "Lightmapped.glsl"
#pragma property _DuskShade color 0.62 0.64 0.86 1
#pragma property _DuskSun color 1 0.62 0.4 1
#pragma property _DuskSunlit vector 14 30 0.3 1.2
