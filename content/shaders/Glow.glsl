// Light laid over what is already drawn, such as the warm pool a lit street lamp throws on the ground: it
// adds, fades in the haze, and sits a little toward the camera so that it never fights the ground it lies on.
#define ADDITIVE 1
#include "Unlit.glsl"
#pragma queue Transparent
#pragma blend additive
#pragma zwrite off
#pragma offset -1 -1
