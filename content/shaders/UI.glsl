// Interface widgets: texture times vertex colour, cut to a clipping rectangle given in the same
// units as the vertices (xMin, yMin, xMax, yMax). Drawn in submission order over everything.
#pragma queue Overlay
#pragma blend alpha
#pragma zwrite off
#pragma ztest always
#pragma cull off
#pragma property _Color color 1 1 1 1
#pragma property _MainTex texture white
#pragma property _ClipRect vector -100000 -100000 100000 100000
#include "Include/Common.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _ClipRect;

#ifdef VERTEX
out vec2 v_Uv;
out vec4 v_Color;
out vec2 v_Position;

void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    gl_Position = u_ViewProjection * world;
    v_Uv = a_Uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color * _Color;
    v_Position = world.xy;
}
#endif

#ifdef FRAGMENT
in vec2 v_Uv;
in vec4 v_Color;
in vec2 v_Position;

void main() {
    vec2 inside = step(_ClipRect.xy, v_Position) * step(v_Position, _ClipRect.zw);
    vec4 color = texture(_MainTex, v_Uv) * v_Color;
    fragColor = vec4(color.rgb, color.a * inside.x * inside.y);
}
#endif
