// Debug lines in their vertex colours, hidden where the world is in front of them.
#pragma queue Overlay
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "../Include/Common.glsl"

#ifdef VERTEX
out vec4 v_Color;

void main() {
    gl_Position = u_ViewProjection * (u_Model * vec4(a_Position, 1.0));
    v_Color = a_Color;
}
#endif

#ifdef FRAGMENT
in vec4 v_Color;

void main() {
    fragColor = v_Color;
}
#endif
