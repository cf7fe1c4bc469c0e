// Diffuse blended by its alpha: glass, shadow blobs, fading things. Drawn back to front after the
// opaque world, without writing depth.
#include "Diffuse.glsl"
#pragma queue Transparent
#pragma blend alpha
#pragma zwrite off
