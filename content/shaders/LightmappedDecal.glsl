// Lightmapped with a decal picture over it, drawn a little toward the camera so that posters, stains
// and marks can lie on a wall's surface without flickering.
#define DECAL 1
#include "Lightmapped.glsl"
#pragma property _DecalTex texture black
#pragma offset -1 -1
