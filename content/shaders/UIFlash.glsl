// An interface sprite with a band of light sweeping across it: `_FlashOffset` moves the band from the
// sprite's left edge (0) to past its right edge (1); `_FlashRect` is the sprite's part of the atlas.
#pragma queue Overlay
#pragma blend alpha
#pragma zwrite off
#pragma ztest always
#pragma cull off
#pragma property _Color color 1 1 1 1
#pragma property _MainTex texture white
#pragma property _ClipRect vector -100000 -100000 100000 100000
#pragma property _FlashRect vector 0 0 1 1
#pragma property _FlashOffset float 0
#include "Include/Common.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _ClipRect;
uniform vec4 _FlashRect;
uniform float _FlashOffset;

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
    vec2 local = (v_Uv - _FlashRect.xy) / max(_FlashRect.zw - _FlashRect.xy, vec2(1e-5));
    // A slanted band, a fifth of the sprite wide, that starts left of the sprite and leaves on the right.
    float along = local.x + (local.y - 0.5) * 0.4 - (_FlashOffset * 1.6 - 0.3);
    float band = 1.0 - smoothstep(0.0, 0.12, abs(along));
    color.rgb += vec3(band * 0.55);
    fragColor = vec4(color.rgb, color.a * inside.x * inside.y);
}
#endif
