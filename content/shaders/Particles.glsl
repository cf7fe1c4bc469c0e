// Billboards: texture times the particle's colour and `_Color`, blended by alpha and fading into the haze.
#include "Unlit.glsl"
#pragma queue Transparent
#pragma blend alpha
#pragma zwrite off
#pragma cull off
