/*
 * GLSL text for four programs: lit instanced meshes, the sun's depth pass, the sky and textured
 * quads. Each vertex string is paired with the fragment string of the same prefix, and the out
 * names of one must match the in names and types of the other. The depth pass reads its position,
 * model matrix and unlit flag from the same attribute locations as the mesh program, so one vertex
 * layout can feed both; renumbering a location means changing both strings.
 */
#include "platform/render/shaders.h"

namespace skirmish::engine::shaders {

// The model matrix arrives as four column attributes, one set per instance. The lengths of its
// first three columns recover the scale whatever the rotation: a box scaled to 4 x 3 x 0.2 gives
// vExtent (4, 3, 0.2), and its corner at x = 0.5 gets vLocal.x = 2. The material index travels as
// a float, so adding 0.5 before the cast rounds it to the nearest integer; it must stay within 0
// to 6, the entries of uTileMetres.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aUnlit;
layout(location = 8) in float aMaterial;
uniform mat4 uViewProjection;
uniform float uTileMetres[7];
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vUnlit;
out vec3 vLocal;        // metres from the shape's centre along its own axes
out vec3 vLocalNormal;  // the unit shape's normal: which face of a box this is
flat out vec3 vExtent;  // the shape's size in metres along its own axes
flat out float vMaterial;
flat out float vTile;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vColor = aColor;
    vUnlit = aUnlit;
    vExtent = vec3(length(aModel0.xyz), length(aModel1.xyz), length(aModel2.xyz));
    vLocal = aPosition * vExtent;
    vLocalNormal = aNormal;
    vMaterial = aMaterial;
    vTile = uTileMetres[int(aMaterial + 0.5)];
    gl_Position = uViewProjection * world;
}
)";

// Texel alpha says how far the instance colour tints the texture: 0 leaves it alone, 1 multiplies
// fully. Unlit fragments skip light and edges but still get fog. Points outside the shadow map
// count as sunlit, and uShadowMatrix must already map into 0..1. A point light's w is its range:
// at distance 5 of 10 the fade is 0.5, squared to 0.25. Adding a * 1e4 to toFace drops the axis a
// box face points along, where the distance is zero and would darken the whole face. uFog holds
// start, end and greatest strength.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vUnlit;
in vec3 vLocal;
in vec3 vLocalNormal;
flat in vec3 vExtent;
flat in float vMaterial;
flat in float vTile;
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
uniform float uEdges;
uniform mediump sampler2DArray uMaterials;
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
    // The material's texture, laid on the face by its own axes: courses and planks run level on
    // walls, and start at a box's foot. Ground continues across slabs in world space.
    vec3 a = abs(vLocalNormal);
    vec3 p = vLocal + vec3(0.0, vExtent.y * 0.5, 0.0);
    bool top = a.y >= a.x && a.y >= a.z;
    vec2 uv = top ? (vMaterial > 4.5 && vMaterial < 5.5 ? vWorld.xz : p.xz)
                  : (a.x >= a.z ? p.zy : p.xy);
    vec4 texel = texture(uMaterials, vec3(uv / vTile, vMaterial));
    vec3 color = texel.rgb * mix(vec3(1.0), vColor.rgb, texel.a) * 1.25;
    if (vUnlit < 0.5) {
        vec3 n = normalize(vNormal);
        float sun = max(dot(n, uToSun), 0.0);
        if (uShadowOn != 0 && sun > 0.0) {
            sun *= SunVisible(n);
        }
        // Sky light from above and a weaker fill from opposite the sun: every side of a box gets
        // its own shade, so a box reads as a box even with its sunlit faces turned away (and in
        // a shadow).
        vec3 fillDirection = normalize(vec3(-uToSun.x, 0.35, -uToSun.z) + vec3(0.0, 1e-3, 0.0));
        vec3 light = uAmbient * (0.68 + 0.32 * n.y) +
                     uSunColor * (sun + 0.22 * max(dot(n, fillDirection), 0.0));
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
        if (uEdges > 0.5) {
            // Darkened edges where a box's faces meet, and its sides darker near its foot, as
            // if the ground kept light from them: boxes stand apart from walls and floor.
            vec3 toFace = vExtent * 0.5 - abs(vLocal) + a * 1e4;
            float edge = min(toFace.x, min(toFace.y, toFace.z));
            color *= mix(0.7, 1.0, smoothstep(0.0, 0.06, edge));
            if (!top) {
                color *= mix(0.78, 1.0, smoothstep(0.0, 0.6, p.y));
            }
        }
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

// Empty because the pass needs only depth, which GL writes from the fragment's position without
// any colour output. The stage still has to exist, since an OpenGL ES program does not link
// without a fragment shader.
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

// The view direction runs from the near point to the far point of the pixel, so no eye position is
// needed. The gradient reaches the zenith colour at up = 0.5, 30 degrees above the horizon. Adding
// 0.12 to the cloud divisor keeps the pattern from stretching without limit near the horizon. The
// hill waves use whole multiples of the azimuth (3, 7, 19), so the ring closes without a seam
// where atan jumps from pi to -pi. Hills are painted last and so cover the sun's glow.
const char* const kSkyFragment = R"(
in vec4 vNear;
in vec4 vFar;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uToSun;
out vec4 fragColor;
void main() {
    vec3 direction = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
    float up = direction.y;
    vec3 color = mix(uHorizon, uZenith, smoothstep(0.0, 0.5, max(up, 0.0)));
    // Soft clouds on a flat layer overhead, thinning towards the horizon.
    if (up > 0.02) {
        vec2 c = direction.xz / (up + 0.12) * 1.6;
        float cloud = sin(c.x * 1.3 + sin(c.y * 0.9)) * sin(c.y * 1.1 + sin(c.x * 0.7 + 1.7));
        cloud = smoothstep(0.25, 0.75, cloud) * smoothstep(0.02, 0.25, up);
        color = mix(color, vec3(0.96, 0.97, 1.0), 0.55 * cloud);
    }
    // The sun's glow.
    float toSun = max(dot(direction, normalize(uToSun)), 0.0);
    color += vec3(1.0, 0.9, 0.7) * (pow(toSun, 400.0) * 0.8 + pow(toSun, 12.0) * 0.12);
    // Far hills ring the horizon, hazed into it; below them the land fades darker.
    float az = atan(direction.z, direction.x);
    float hills = 0.018 + 0.016 * sin(az * 3.0 + 1.0) + 0.01 * sin(az * 7.0 + 2.3) +
                  0.005 * sin(az * 19.0 + 0.4);
    vec3 land = mix(uHorizon, vec3(0.32, 0.4, 0.36), 0.45);
    if (up < hills) {
        color = up > 0.0 ? mix(land, uHorizon, 0.25) : land * (1.0 - 0.3 * smoothstep(0.0, 0.3, -up));
    }
    fragColor = vec4(color, 1.0);
}
)";

// Colour is per vertex and only the transform is uniform, so quads of different colours can share
// one draw as long as they share a matrix and a texture.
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

// Texture times tint, alpha included: a white texel gives the plain vertex colour, and a font
// texel with coverage 128 of 255 gives that colour at about half its alpha. The alpha shows only
// when blending is on.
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
