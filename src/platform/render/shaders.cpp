#include "platform/render/shaders.h"

namespace skirmish::engine::shaders {

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aUnlit;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vUnlit;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vColor = aColor;
    vUnlit = aUnlit;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vUnlit;
uniform vec3 uEye;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec4 uPointPosition[4];
uniform vec3 uPointColor[4];
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform int uShadowOn;
uniform mat4 uShadowMatrix;
uniform float uShadowTexel;
uniform float uShadowOffset;
uniform highp sampler2DShadow uShadowMap;
out vec4 fragColor;
// How much of the sun reaches this point: 1 in the open, 0 in a shadow, soft at the edges
// (four filtered taps, sixteen depth tests).
float SunVisible(vec3 n) {
    // Pushed out along the normal so a lit face does not shadow itself.
    vec4 p = uShadowMatrix * vec4(vWorld + n * uShadowOffset, 1.0);
    vec3 s = p.xyz / p.w;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) {
        return 1.0;
    }
    float t = uShadowTexel;
    return 0.25 * (texture(uShadowMap, vec3(s.xy + vec2(-t, -t), s.z)) +
                   texture(uShadowMap, vec3(s.xy + vec2(t, -t), s.z)) +
                   texture(uShadowMap, vec3(s.xy + vec2(-t, t), s.z)) +
                   texture(uShadowMap, vec3(s.xy + vec2(t, t), s.z)));
}
void main() {
    vec3 color = vColor.rgb;
    if (vUnlit < 0.5) {
        vec3 n = normalize(vNormal);
        float sun = max(dot(n, uToSun), 0.0);
        if (uShadowOn != 0 && sun > 0.0) {
            sun *= SunVisible(n);
        }
        vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uSunColor * sun;
        for (int i = 0; i < 4; ++i) {
            if (i >= uPointCount) {
                break;
            }
            vec3 toLight = uPointPosition[i].xyz - vWorld;
            float d = length(toLight);
            float fade = clamp(1.0 - d / uPointPosition[i].w, 0.0, 1.0);
            light += uPointColor[i] * fade * fade * max(dot(n, toLight / max(d, 1e-4)), 0.0);
        }
        color *= light;
    }
    float f = uFog.z * clamp((distance(vWorld, uEye) - uFog.x) / max(uFog.y - uFog.x, 1e-3),
                             0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, f), 1.0);
}
)";

// The sun's depth pass: the same instanced meshes seen from the sun. Unlit instances (tracers,
// flashes, markers) cast no shadow: they are moved outside the clip volume.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 7) in float aUnlit;
uniform mat4 uLightViewProjection;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = aUnlit > 0.5 ? vec4(2.0, 2.0, 2.0, 1.0)
                               : uLightViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* const kShadowFragment = R"(
void main() {
}
)";

const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec4 vNear;
out vec4 vFar;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    // Homogeneous points interpolate linearly across the screen; the divide is per pixel.
    vNear = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec4 vNear;
in vec4 vFar;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    vec3 direction = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
    float up = direction.y;
    vec3 color = up >= 0.0 ? mix(uHorizon, uZenith, smoothstep(0.0, 0.5, up))
                           : uHorizon * (1.0 - 0.25 * smoothstep(0.0, 0.3, -up));
    fragColor = vec4(color, 1.0);
}
)";

const char* const kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

const char* const kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace skirmish::engine::shaders
