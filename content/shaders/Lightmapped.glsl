// Baked light: the surface colour times the lightmap, where 0.5 leaves it as painted and 1 doubles it.
#pragma property _Color color 1 1 1 1
#pragma property _MainTex texture white
#include "Include/Common.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform sampler2D u_Lightmap;
uniform vec4 u_LightmapST;
#ifdef DECAL
uniform sampler2D _DecalTex;
uniform vec4 _DecalTex_ST;
#endif

#ifdef VERTEX
out vec2 v_Uv;
out vec2 v_LightmapUv;
out vec4 v_Color;
out float v_FogDepth;

void main() {
    WorldVertex vertex = ToWorld();
    gl_Position = u_ViewProjection * vec4(vertex.position, 1.0);
    v_Uv = a_Uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_LightmapUv = a_Uv1 * u_LightmapST.xy + u_LightmapST.zw;
    v_Color = a_Color * _Color;
    v_FogDepth = FogDepth(vertex.position);
}
#endif

#ifdef FRAGMENT
in vec2 v_Uv;
in vec2 v_LightmapUv;
in vec4 v_Color;
in float v_FogDepth;

void main() {
    vec4 albedo = texture(_MainTex, v_Uv) * v_Color;
#ifdef DECAL
    vec4 decal = texture(_DecalTex, v_Uv * _DecalTex_ST.xy + _DecalTex_ST.zw);
    albedo = vec4(mix(albedo.rgb, decal.rgb, decal.a), max(albedo.a, decal.a));
#endif
    vec3 light = texture(u_Lightmap, v_LightmapUv).rgb * 2.0;
    fragColor = vec4(ApplyFog(albedo.rgb * light, v_FogDepth), albedo.a);
}
#endif
