// The thermal highlight of marked targets: a hot body with a glowing rim, drawn over everything
// in front of it so that the target shows through walls.
#pragma queue Transparent+500
#pragma blend alpha
#pragma zwrite off
#pragma ztest always
#pragma property _Color color 1 0.78 0.25 0.55
#pragma property _RimColor color 1 0 0 1
#pragma property _RimPower float 1.5
#include "../Include/Common.glsl"

uniform vec4 _Color;
uniform vec4 _RimColor;
uniform float _RimPower;

#ifdef VERTEX
out float v_Rim;

void main() {
    WorldVertex vertex = ToWorld();
    gl_Position = u_ViewProjection * vec4(vertex.position, 1.0);
    float facing = abs(dot(vertex.normal, normalize(u_CameraPosition - vertex.position)));
    v_Rim = pow(1.0 - facing, _RimPower);
}
#endif

#ifdef FRAGMENT
in float v_Rim;

void main() {
    fragColor = mix(_Color, _RimColor, clamp(v_Rim, 0.0, 1.0));
}
#endif
