// The shader of a weapon shown in a dialog of the menus: lit, with the guns' moving highlight.
#include "Diffuse.glsl"
