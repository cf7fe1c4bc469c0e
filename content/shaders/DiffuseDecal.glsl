// Diffuse with a paint or decal picture over it (its alpha, times the mask's red, says where), drawn
// a little toward the camera so that it also works on a surface laid over another.
#define DECAL 1
#include "Diffuse.glsl"
#pragma property _DecalTex texture black
#pragma property _MaskTex texture white
#pragma offset -1 -1
