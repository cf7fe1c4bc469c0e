// Diffuse for people and other skinned figures, with a faint rim that separates them from the street.
// Every shader gets a skinned form when a draw carries bones; this one is the default for figures.
#define RIM 1
#include "Diffuse.glsl"
