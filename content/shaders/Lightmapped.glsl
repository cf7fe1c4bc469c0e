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
#ifdef DUSK
uniform vec4 _DuskShade;
uniform vec4 _DuskSun;
uniform vec4 _DuskSunlit;
#endif

#ifdef VERTEX
out vec2 v_Uv;
out vec2 v_LightmapUv;
out vec4 v_Color;
out float v_FogDepth;
#ifdef DUSK
out float v_Height;
#endif

void main() {
    WorldVertex vertex = ToWorld();
    gl_Position = u_ViewProjection * vec4(vertex.position, 1.0);
    v_Uv = a_Uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_LightmapUv = a_Uv1 * u_LightmapST.xy + u_LightmapST.zw;
    v_Color = a_Color * _Color;
    v_FogDepth = FogDepth(vertex.position);
#ifdef DUSK
    v_Height = vertex.position.y;
#endif
}
#endif

#ifdef FRAGMENT
in vec2 v_Uv;
in vec2 v_LightmapUv;
in vec4 v_Color;
in float v_FogDepth;
#ifdef DUSK
in float v_Height;
#endif

void main() {
    vec4 texel = texture(_MainTex, v_Uv);
    vec4 albedo = texel * v_Color;
#ifdef DECAL
    vec4 decal = texture(_DecalTex, v_Uv * _DecalTex_ST.xy + _DecalTex_ST.zw);
    albedo = vec4(mix(albedo.rgb, decal.rgb, decal.a), max(albedo.a, decal.a));
#endif
    vec3 baked = texture(u_Lightmap, v_LightmapUv).rgb;
#ifdef DUSK
    // The sky's share of the baked light is what a texel in full shade gets, its corners still darker; the rest
    // is the afternoon sun's. The low sun reaches only the upper floors and the roofs: below the first height
    // its share is gone, and by the second it is whole again, warmer.
    vec3 sky = min(baked, vec3(_DuskSunlit.z));
    float sunlit = smoothstep(_DuskSunlit.x, _DuskSunlit.y, v_Height);
    vec3 light = (sky * _DuskShade.rgb + (baked - sky) * sunlit * _DuskSun.rgb) * 2.0;
    // Where a picture's alpha is lowered its own lights are on (lit windows, door lamps): they shine whatever
    // light falls on them.
    vec3 shine = texel.rgb * v_Color.rgb * (1.0 - texel.a) * _DuskSunlit.w;
    fragColor = vec4(ApplyFog(albedo.rgb * light + shine, v_FogDepth), 1.0);
#else
    vec3 light = baked * 2.0;
    fragColor = vec4(ApplyFog(albedo.rgb * light, v_FogDepth), albedo.a);
#endif
}
#endif
