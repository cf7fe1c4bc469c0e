// The plain lit shader under the name that combined figures ask for.
#include "../Diffuse.glsl"
