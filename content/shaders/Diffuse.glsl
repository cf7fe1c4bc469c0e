// Lit by the sun and the sky, textured and tinted, with an optional moving highlight for guns. Untextured, what is
// painted by its vertices alone is its colour times the tint.
#pragma property _Color color 1 1 1 1
#pragma property _MainTex texture white
#pragma property _SpecColor color 0 0 0 1
#pragma property _Shininess float 24
#include "Include/Common.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _SpecColor;
uniform float _Shininess;
#ifdef DECAL
uniform sampler2D _DecalTex;
uniform vec4 _DecalTex_ST;
uniform sampler2D _MaskTex;
#endif

#ifdef VERTEX
out vec2 v_Uv;
out vec4 v_Color;
out vec3 v_Light;
out vec3 v_Specular;
out float v_FogDepth;
#ifdef DECAL
out vec2 v_DecalUv;
#endif

void main() {
    WorldVertex vertex = ToWorld();
    gl_Position = u_ViewProjection * vec4(vertex.position, 1.0);
    v_Uv = a_Uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color * _Color;
    v_Light = Lighting(vertex.normal);
#ifdef RIM
    // A faint sky-coloured rim keeps figures readable against the street.
    float facing = max(dot(vertex.normal, normalize(u_CameraPosition - vertex.position)), 0.0);
    v_Light += u_AmbientSky * 0.35 * pow(1.0 - facing, 3.0);
#endif
    v_Specular = Specular(vertex.position, vertex.normal, _SpecColor, _Shininess);
    v_FogDepth = FogDepth(vertex.position);
#ifdef DECAL
    v_DecalUv = a_Uv0 * _DecalTex_ST.xy + _DecalTex_ST.zw;
#endif
}
#endif

#ifdef FRAGMENT
in vec2 v_Uv;
in vec4 v_Color;
in vec3 v_Light;
in vec3 v_Specular;
in float v_FogDepth;
#ifdef DECAL
in vec2 v_DecalUv;
#endif

void main() {
#ifdef UNTEXTURED
    vec4 albedo = v_Color;
#else
    vec4 albedo = texture(_MainTex, v_Uv) * v_Color;
#endif
#ifdef DECAL
    vec4 decal = texture(_DecalTex, v_DecalUv);
    albedo.rgb = mix(albedo.rgb, decal.rgb, decal.a * texture(_MaskTex, v_Uv).r);
#endif
    fragColor = vec4(ApplyFog(albedo.rgb * v_Light + v_Specular, v_FogDepth), albedo.a);
}
#endif
