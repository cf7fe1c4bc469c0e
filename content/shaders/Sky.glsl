// The sky behind the world: a gradient from the horizon's haze to the zenith, a glow round the sun
// and a few soft clouds. Drawn after the opaque world at the far plane, so only visible sky is shaded.
#pragma queue Background
#pragma zwrite off
#pragma cull off
#include "Include/Common.glsl"

uniform vec3 u_SkyForward;
uniform vec3 u_SkyRight;
uniform vec3 u_SkyUp;
uniform vec3 u_SkyZenith;
uniform vec3 u_SkyHorizon;
uniform vec3 u_SkyGround;
uniform vec3 u_SunGlow;
uniform vec3 u_CloudColor;
uniform vec4 u_Clouds[24];
uniform int u_CloudCount;

#ifdef VERTEX
out vec3 v_Direction;

void main() {
    gl_Position = vec4(a_Position.xy, REVERSED_DEPTH == 1 ? 0.0 : 1.0, 1.0);
    v_Direction = u_SkyForward + a_Position.x * u_SkyRight + a_Position.y * u_SkyUp;
}
#endif

#ifdef FRAGMENT
in vec3 v_Direction;

void main() {
    vec3 direction = normalize(v_Direction);
    float height = direction.y;
    vec3 color = height > 0.0 ? mix(u_SkyHorizon, u_SkyZenith, sqrt(height))
                              : mix(u_SkyHorizon, u_SkyGround, clamp(-height * 6.0, 0.0, 1.0));
    float sun = max(dot(direction, u_LightToward), 0.0);
    color += u_SunGlow * (0.3 * pow(sun, 6.0) + 0.8 * pow(sun, 400.0));
    if (height > 0.0) {
        float cover = 0.0;
        for (int i = 0; i < u_CloudCount; ++i) {
            cover = max(cover, 1.0 - (1.0 - dot(direction, u_Clouds[i].xyz)) * u_Clouds[i].w);
        }
        cover = smoothstep(0.0, 0.55, cover);
        // Lit tops, greyer undersides.
        vec3 cloud = mix(u_CloudColor * 0.82, u_CloudColor, clamp(cover * 1.4 - 0.2, 0.0, 1.0));
        color = mix(color, cloud, cover * 0.92);
    }
    // The haze swallows the horizon, as it does the distant city.
    float haze = u_Fog.x != 0.0 ? 1.0 - smoothstep(0.0, 0.18, abs(height)) : 0.0;
    fragColor = vec4(mix(color, u_FogColor, haze), 1.0);
}
#endif
