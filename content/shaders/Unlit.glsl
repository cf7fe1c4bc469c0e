// Texture times colour (and vertex colour), with no light: signs, screens, backdrops.
#pragma property _Color color 1 1 1 1
#pragma property _MainTex texture white
#include "Include/Common.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;

#ifdef VERTEX
out vec2 v_Uv;
out vec4 v_Color;
out float v_FogDepth;

void main() {
    WorldVertex vertex = ToWorld();
    gl_Position = u_ViewProjection * vec4(vertex.position, 1.0);
    v_Uv = a_Uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color * _Color;
    v_FogDepth = FogDepth(vertex.position);
}
#endif

#ifdef FRAGMENT
in vec2 v_Uv;
in vec4 v_Color;
in float v_FogDepth;

void main() {
#ifdef UNTEXTURED
    vec4 color = v_Color;
#else
    vec4 color = texture(_MainTex, v_Uv) * v_Color;
#endif
#ifdef ADDITIVE
    // Light that adds up fades to nothing in the haze rather than to the haze's colour.
    fragColor = vec4(color.rgb * clamp(v_FogDepth * u_Fog.x + u_Fog.y, 0.0, 1.0), color.a);
#else
    fragColor = vec4(ApplyFog(color.rgb, v_FogDepth), color.a);
#endif
}
#endif
