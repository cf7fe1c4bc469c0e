// What every shader shares: the engine's uniforms, the vertex inputs, skinning, light and haze.
// Lighting is worked out per vertex and haze from the view depth, which interpolates exactly, so
// that fragments stay cheap on a software rasteriser.

uniform mat4 u_ViewProjection;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform vec3 u_CameraPosition;
uniform vec3 u_CameraForward;
uniform vec3 u_LightToward;
uniform vec3 u_LightColor;
uniform vec3 u_AmbientSky;
uniform vec3 u_AmbientGround;
uniform vec3 u_FogColor;
uniform vec2 u_Fog;
// Seconds since the game started, for shaders that move.
uniform float u_Time;

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv0;
layout(location = 3) in vec2 a_Uv1;
layout(location = 4) in vec4 a_Color;

#ifdef SKINNED
layout(location = 5) in uvec4 a_Joints;
layout(location = 6) in vec4 a_Weights;
// Three rows of each bone's matrix.
uniform vec4 u_Bones[MAX_BONES * 3];

vec3 BoneTransform(uint joint, vec4 point) {
    int row = min(int(joint), MAX_BONES - 1) * 3;
    return vec3(dot(u_Bones[row], point), dot(u_Bones[row + 1], point), dot(u_Bones[row + 2], point));
}
#endif

struct WorldVertex {
    vec3 position;
    vec3 normal;
};

WorldVertex ToWorld() {
    vec4 position = vec4(a_Position, 1.0);
    vec3 normal = a_Normal;
#ifdef SKINNED
    vec3 skinnedPosition = vec3(0.0);
    vec3 skinnedNormal = vec3(0.0);
    for (int k = 0; k < 4; ++k) {
        float weight = a_Weights[k];
        if (weight > 0.0) {
            skinnedPosition += weight * BoneTransform(a_Joints[k], position);
            skinnedNormal += weight * BoneTransform(a_Joints[k], vec4(normal, 0.0));
        }
    }
    position = vec4(skinnedPosition, 1.0);
    normal = skinnedNormal;
#endif
    WorldVertex result;
    result.position = (u_Model * position).xyz;
    result.normal = normalize(u_NormalMatrix * normal);
    return result;
}

float FogDepth(vec3 world) {
    return dot(world - u_CameraPosition, u_CameraForward);
}

// Sun on the lit side, and a sky-to-ground ambient gradient: cool from above, warm bounce from below.
vec3 Lighting(vec3 normal) {
    float sun = max(dot(normal, u_LightToward), 0.0);
    vec3 ambient = mix(u_AmbientGround, u_AmbientSky, normal.y * 0.5 + 0.5);
    return ambient + u_LightColor * sun;
}

vec3 Specular(vec3 world, vec3 normal, vec4 color, float shininess) {
    vec3 halfway = normalize(u_LightToward + normalize(u_CameraPosition - world));
    return color.rgb * u_LightColor * pow(max(dot(normal, halfway), 0.0), shininess);
}
#endif

#ifdef FRAGMENT
out vec4 fragColor;

vec3 ApplyFog(vec3 color, float depth) {
    return mix(u_FogColor, color, clamp(depth * u_Fog.x + u_Fog.y, 0.0, 1.0));
}
#endif
