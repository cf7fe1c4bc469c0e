// The ground's baked light, as "Lightmapped". The ground lies beneath everything and hides none of it, so it is
// drawn after the rest of the opaque world: where something stands on it, its pixels are rejected by depth before
// they are shaded.
#include "Lightmapped.glsl"
#pragma queue Geometry+1
