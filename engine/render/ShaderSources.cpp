/*
 * Holds the GLSL text of the renderer's shaders and writes the define blocks that select their
 * variants. The functions emit a #define for each switch, and the lit, particle and UI fragment
 * sources test those switches with #if, so a variant holds only the code it needs. Each source
 * opens with #version, so the defines have to be inserted after that first line. The two stages of
 * a pair meet through outputs and inputs of the same name, and attribute locations are fixed in
 * the text, so vertex layouts must follow these numbers.
 */
#include "engine/render/ShaderSources.h"

namespace engine::ShaderSources {

// Both lit stages need the same block: FLAT_NORMALS makes the vertex stage send a zero normal,
// which a fragment stage built without it would try to normalise. Switches that are off are still
// written, as 0, because GLSL does not read an undefined name in #if as 0 the way C does.
std::string LitDefines(int pattern, bool unlit, bool specular, bool shadows, int shadowTaps,
                       bool fog, bool flatNormals) {
    // A directive runs to the end of its line, so each piece carries its own newline and the
    // pieces can simply be joined. Pattern 2 gives "#define PATTERN 2" and a line break.
    auto line = [](const char* name, int value) {
        return "#define " + std::string(name) + " " + std::to_string(value) + "\n";
    };
    // UNLIT 1 removes the diffuse, shadow and highlight code from main, so SPECULAR and SHADOWS
    // then leave the colour unchanged. Just the value 4 selects the four-tap lookup; other values
    // of SHADOW_TAPS take the single moved one. There a pixel centre at 0.5 gives a fraction of
    // 0.25, and 0.25 * 3 - 1.5 is -0.75 texels; the next pixel, at 1.5, gives 0.75 * 3 - 1.5, or
    // +0.75. These are the same offsets the four taps use.
    return line("PATTERN", pattern) + line("UNLIT", unlit ? 1 : 0) +
           line("SPECULAR", specular ? 1 : 0) + line("SHADOWS", shadows ? 1 : 0) +
           line("SHADOW_TAPS", shadowTaps) + line("FOG", fog ? 1 : 0) +
           line("FLAT_NORMALS", flatNormals ? 1 : 0);
}

// Sprite values other than 0 and 1 fall through to the full square. For the soft circle, a point
// halfway out has r = 0.5, smoothstep gives 0.5, and squaring leaves a coverage of 0.25, so the
// glow gathers at the centre.
std::string ParticleDefines(int sprite, bool additive, bool fog) {
    // ADDITIVE has to agree with the blend state of the draw. With 1, alpha and fog are already
    // multiplied into the colour and the output alpha is 1: a channel of 0.5 with alpha 0.4 and no
    // fog or veil adds 0.2. With 0, the colour is left whole and alpha goes out for the blend to
    // apply.
    return "#define SPRITE " + std::to_string(sprite) + "\n#define ADDITIVE " +
           (additive ? "1" : "0") + "\n#define FOG " + (fog ? "1" : "0") + "\n";
}

std::string UiDefines(int mode, int shape, int fill, bool masked) {
    // FILL 1 with origin 0 and amount 0.25 keeps the quad where local x is at most 0.25; another
    // origin keeps x from 0.75 up. Turning fills measure an angle around a corner, an edge's
    // middle or the centre. For FILL 3, origin 0, clockwise, the start is 90 degrees and amount
    // 0.5 allows 45: a pixel at 60 degrees has turned 30 and stays, one at 30 degrees has turned
    // 60 and is discarded. Offsets are scaled by the quad's size first, so angles hold on quads
    // that are not square.
    return "#define MODE " + std::to_string(mode) + "\n#define SHAPE " + std::to_string(shape) +
           "\n#define FILL " + std::to_string(fill) + "\n#define MASKED " + (masked ? "1" : "0") +
           "\n";
}

// An attribute holds at most four floats, so the model matrix arrives as four columns in locations
// 3 to 6. Normals go through the inverse transpose to stay perpendicular under uneven scale: with
// x doubled, (1, 1, 0) becomes (0.5, 1, 0) before normalising. This needs an invertible matrix.
// Both FLAT_NORMALS branches reach the same kind of shadow coordinate, since transforming a point
// plus an offset equals transforming the point and adding the turned offset; the fragment stage
// does that second part with uShadowNormal, which must therefore match uShadowMatrix and
// uShadowNormalOffset.
const char* const LitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTint;
out vec3 vShadowCoord;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vUv = aUv;
    vTint = aTint;
    // The sun's projection is orthographic: a point's place on the shadow map is an affine
    // function of the point, so it can be worked out here and interpolated.
#if FLAT_NORMALS
    // Shared corners carry no normal: the fragment shader finds the face's own and adds
    // the offset along it.
    vNormal = vec3(0.0);
    vShadowCoord = (uShadowMatrix * world).xyz;
#else
    vec3 normal = normalize(transpose(inverse(mat3(model))) * aNormal);
    vNormal = normal;
    // Sampling a little off the surface keeps it from shadowing itself.
    vShadowCoord = (uShadowMatrix * vec4(world.xyz + normal * uShadowNormalOffset, 1.0)).xyz;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Compiled once per combination of the switches below, which LitDefines always writes in
// full from the material and the frame: a software rasteriser runs both sides of every
// branch, so a shader that only holds what it needs is much cheaper there. For the same
// reason whatever can be worked out once (per frame, material or corner) is passed in
// ready: every operation here is paid for on every pixel.
//   PATTERN      0 none, 1 stripes, 2 stars, 3 gradient, 4 checker
//   UNLIT        1: no light or shadow
//   SPECULAR     1: a highlight from the material's smoothness
//   SHADOWS      1: look up the sun's shadow map
//   SHADOW_TAPS  4: four filtered comparisons near the camera; 1: one, moved over 2 x 2
//                pixels
//   FOG          1: fade into the fog colour with distance
//   FLAT_NORMALS 1: the mesh shares its corners (see Primitives::GetWelded); each face's
//                normal comes from the surface's slope on screen
const char* const LitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;
in vec3 vShadowCoord;

uniform vec4 uBaseColor;
uniform vec4 uSecondColor;
uniform vec2 uTextureScale;
uniform vec3 uEmission;
uniform float uSpecularPower;
uniform vec3 uSpecularColor;  // the light's colour times the highlight's strength

uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform float uShadowStrength;
uniform vec2 uShadowFade;  // distance * x + y: 0 where the shadows start to fade, 1 where gone
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec2 uShadowDither;  // 3 and -1.5 texels
uniform vec3 uAmbientMiddle;  // halfway between the ground's and the sky's ambient light
uniform vec3 uAmbientSlope;   // half of the sky's less the ground's
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRamp;  // distance * x + y: 0 at the fog's start, 1 at its end
uniform float uShadowNear;  // four taps up to this distance
uniform float uVeilKeep;
uniform vec3 uVeilAdd;
#if FLAT_NORMALS
uniform mat3 uShadowNormal;  // the shadow matrix's turn times the normal offset
#endif

out vec4 fragColor;

#if PATTERN == 2
// Signed distance to a five-pointed star (negative inside).
float StarDistance(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
#endif

#if PATTERN == 1 || PATTERN == 4
// 1 in the middle half of each unit of x, 0 in the other half, with soft edges one pixel wide.
float Band(float x) {
    float w = max(fwidth(x), 1e-4);
    return clamp((0.25 - abs(fract(x) - 0.5)) / w + 0.5, 0.0, 1.0);
}
#endif

vec4 Albedo() {
#if PATTERN == 0
    return uBaseColor;
#else
    vec2 uv = vUv * uTextureScale;
#if PATTERN == 1
    float t = Band(uv.x);
#elif PATTERN == 2
    float d = StarDistance(fract(uv) - 0.5, 0.34, 0.45);
    float t = clamp(0.5 - d / max(length(fwidth(uv)), 1e-4), 0.0, 1.0);
#elif PATTERN == 3
    float t = clamp(vUv.y, 0.0, 1.0);
#else
    float a = Band(uv.x), b = Band(uv.y);
    float t = a * b + (1.0 - a) * (1.0 - b);
#endif
    return mix(uBaseColor, uSecondColor, t);
#endif
}

#if SHADOWS
// No test for points off the map: every point nearer than the shadow distance that the
// view can see lies on it (the map covers a sphere around the view up to that distance),
// and farther points have faded out of shadow.
float Lit(vec3 c, float distance) {
#if SHADOW_TAPS == 4
    // Four bilinear comparisons a texel apart: a soft edge about three texels wide. Far
    // away, where the edge is smaller than a pixel anyway, one comparison does.
    float lit;
    if (distance < uShadowNear) {
        float sum = 0.0;
        sum += texture(uShadowMap, vec3(c.xy + vec2(-0.75, -0.75) * uShadowTexel, c.z));
        sum += texture(uShadowMap, vec3(c.xy + vec2(0.75, -0.75) * uShadowTexel, c.z));
        sum += texture(uShadowMap, vec3(c.xy + vec2(-0.75, 0.75) * uShadowTexel, c.z));
        sum += texture(uShadowMap, vec3(c.xy + vec2(0.75, 0.75) * uShadowTexel, c.z));
        lit = sum * 0.25;
    } else {
        lit = texture(uShadowMap, c);
    }
#else
    // One bilinear comparison, moved by three quarters of a texel in a different direction
    // on each pixel of a 2 x 2 block (pixel centres sit at halves, so the fraction is a
    // quarter or three quarters): neighbouring pixels together see what four taps would,
    // so edges come out soft instead of stepped, for the price of one comparison.
    vec2 offset = fract(gl_FragCoord.xy * 0.5) * uShadowDither.x + uShadowDither.y;
    float lit = texture(uShadowMap, vec3(c.xy + offset, c.z));
#endif
    float t = clamp(distance * uShadowFade.x + uShadowFade.y, 0.0, 1.0);
    return mix(lit, 1.0, t * t * (3.0 - 2.0 * t));
}
#endif

void main() {
    vec4 albedo = Albedo() * vTint;
    vec3 toEye = uCameraPosition - vWorld;
    float distance = length(toEye);
#if UNLIT
    vec3 color = albedo.rgb;
#else
#if FLAT_NORMALS
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 shadowCoord = vShadowCoord + uShadowNormal * n;
#else
    vec3 n = normalize(vNormal);
    vec3 shadowCoord = vShadowCoord;
#endif
    float diffuse = max(dot(n, uToLight), 0.0);
#if SHADOWS
    // Faces turned away from the sun are in their own shadow: no need to look it up.
    float direct =
        diffuse > 0.0 ? 1.0 - uShadowStrength * (1.0 - Lit(shadowCoord, distance)) : 1.0;
#else
    float direct = 1.0;
#endif
    vec3 ambient = uAmbientMiddle + uAmbientSlope * n.y;
    vec3 color = albedo.rgb * (ambient + uLightColor * (diffuse * direct));
#if SPECULAR
    vec3 halfway = normalize(uToLight + toEye / max(distance, 1e-4));
    float specular = pow(max(dot(n, halfway), 0.0), uSpecularPower) * diffuse * direct;
    color += uSpecularColor * specular;
#endif
#endif
    color += uEmission;
#if FOG
    color = mix(color, uFogColor, clamp(distance * uFogRamp.x + uFogRamp.y, 0.0, 1.0));
#endif
    // The veil goes over what the target would hold: the colour clamped as it is stored.
    fragColor = vec4(clamp(color, 0.0, 1.0) * uVeilKeep + uVeilAdd, albedo.a);
}
)";

// Position and model columns sit at the same locations as in the lit vertex shader, so one
// instance layout can feed both passes. The lit shader uses the result of uShadowMatrix directly
// as map coordinates, with no divide or rescale. That matrix must therefore be this one followed
// by the step from -1..1 to 0..1: a clip x of 0.5 here is read at 0.75 on the map. The offset
// against self-shadowing belongs to the lookup, so casters are drawn at their true place.
const char* const ShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProjection * model * vec4(aPosition, 1.0);
}
)";

// The rasteriser writes depth by itself, so main has nothing to do, but ShaderProgram::Build
// expects a source for both stages. With no discard here, a caster's whole mesh blocks the sun,
// whatever its material's alpha.
const char* const ShadowFragment = R"(#version 330 core
void main() {}
)";

// There are no attributes: the corners come from gl_VertexID, so this is drawn as three vertices
// with a vertex array bound, which the core profile requires. The long edge from (3, -1) to (-1,
// 3) passes through (1, 1), so the triangle just covers the screen. Depth comes out as exactly the
// far value, so a depth test must let equal values pass, or the sky would vanish against a buffer
// cleared to 1. The fragment stage's noperspective has to match the one here.
const char* const SkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
noperspective out vec3 vDirection;
void main() {
    // One triangle over the whole screen, on the far plane.
    vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
    vec2 ndc = corners[gl_VertexID];
    // The far point less the eye, times the far point's w: linear across the screen (unlike
    // the point itself), and pointing the same way, which is all the sky needs.
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vDirection = far.xyz - uCameraPosition * far.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The variable up is the sine of the view's height above the horizon. The power 0.7 lifts the
// blend quickly at first: up = 0.1 is already about 0.2 of the way to the top colour. Below the
// horizon the factor 5 reaches the bottom colour at up = -0.2, some 12 degrees down. Both sides
// give the horizon colour at 0, so no seam shows, and the test keeps negative values out of pow.
// The veil formula matches the lit shader's; changing just one would make sky and surfaces fade
// differently.
const char* const SkyFragment = R"(#version 330 core
noperspective in vec3 vDirection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform float uVeilKeep;
uniform vec3 uVeilAdd;
out vec4 fragColor;
void main() {
    float up = vDirection.y * inversesqrt(dot(vDirection, vDirection));
    vec3 color = up >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(up, 0.7))
                           : mix(uSkyHorizon, uSkyBottom, clamp(-up * 5.0, 0.0, 1.0));
    fragColor = vec4(clamp(color, 0.0, 1.0) * uVeilKeep + uVeilAdd, 1.0);
}
)";

// Corners are spread along the camera's right and up axes, so the sprite faces the view; both axes
// must have unit length for the size to hold. The fragment stage doubles the corner's length to
// get a radius of 1 at the rim, which calls for corners at plus and minus 0.5 and makes the size a
// full width. With size 0.4, corner (0.5, 0.5) moves 0.2 along each axis, and its radius of about
// 1.41 lies outside the round sprites. The world position goes along for the fog distance.
const char* const ParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec3 world = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCentreSize.w;
    vCorner = aCorner;
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Compiled once per kind of particle system, for the same reason as the lit shader's
// variants:
//   SPRITE   0 soft circle, 1 circle, 2 square
//   ADDITIVE 1: added light; 0: blended colour
//   FOG      1: fade into the fog colour with distance
const char* const ParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRamp;  // distance * x + y: 0 at the fog's start, 1 at its end
uniform float uVeilKeep;
uniform vec3 uVeilAdd;
out vec4 fragColor;
void main() {
#if SPRITE == 0
    float r = length(vCorner) * 2.0;
    float coverage = 1.0 - smoothstep(0.0, 1.0, r);
    coverage *= coverage;
#elif SPRITE == 1
    float r = length(vCorner) * 2.0;
    float w = max(fwidth(r), 1e-4);
    float coverage = clamp((1.0 - r) / w + 0.5, 0.0, 1.0);
#else
    float coverage = 1.0;
#endif
    float alpha = vColor.a * coverage;
    if (alpha <= 0.002) discard;
#if FOG
    float fog = clamp(length(vWorld - uCameraPosition) * uFogRamp.x + uFogRamp.y, 0.0, 1.0);
#else
    float fog = 0.0;
#endif
    // Added light is veiled by dimming it; blended colour like a surface's.
#if ADDITIVE
    fragColor = vec4(clamp(vColor.rgb * (alpha * (1.0 - fog)), 0.0, 1.0) * uVeilKeep, 1.0);
#else
    fragColor =
        vec4(clamp(mix(vColor.rgb, uFogColor, fog), 0.0, 1.0) * uVeilKeep + uVeilAdd, alpha);
#endif
}
)";

// Positions run from 0 to 1 over the viewport and become clip space here: 0.25 turns into -0.5.
// The same position is passed on as vArea, so a mask's minimum and maximum corners must use those
// units too. Outputs are interpolated, so settings such as size, fill and clip have to be equal at
// all corners of a quad; the fragment stage still adds 0.5 before cutting the fill origin to an
// integer, so that 1.9999 reads as 2. For text, an outline edge of 0.5 or more in vParams.w means
// no outline.
const char* const UiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aSize;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aOutline;
layout(location = 6) in vec4 aParams;
layout(location = 7) in vec4 aFill;
layout(location = 8) in vec4 aClip;
out vec2 vUv;
out vec2 vLocal;
out vec2 vSize;
out vec4 vColor;
out vec4 vOutline;
out vec4 vParams;
out vec4 vFill;
out vec2 vArea;
out vec4 vClip;
void main() {
    vUv = aUv;
    vArea = aPosition;
    vClip = aClip;
    vLocal = aLocal;
    vSize = aSize;
    vColor = aColor;
    vOutline = aOutline;
    vParams = aParams;
    vFill = aFill;
    gl_Position = vec4(aPosition * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Compiled once per kind of quad, which UiRenderer picks from each quad's settings, for the
// same reason as the lit shader's variants: a software rasteriser runs every branch of a
// shader on every pixel, and a whole-screen dimming panel would pay for every shape, the
// text and the radial fills.
//   MODE   0 a shape or plain colour, 1 a picture, 2 text
//   SHAPE  0 a plain rectangle (no edge), 1 rounded box, 2 pill, 3 ellipse, 4 ring,
//          5 triangle, 6 star, 7 arrow
//   FILL   0 none, else the fill method + 1: 1 horizontal, 2 vertical, 3 a quarter turn,
//          4 a half turn, 5 a whole turn
//   MASKED 1: cut by a mask smaller than the game area (a scrolling list's)
const char* const UiFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
in vec2 vSize;
in vec4 vColor;
in vec4 vOutline;
in vec4 vParams;
in vec4 vFill;
in vec2 vArea;
in vec4 vClip;
uniform sampler2D uTexture;
out vec4 fragColor;

#if SHAPE == 1 || SHAPE == 2
float RoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - r;
}
#endif
#if SHAPE == 7
float Box(vec2 p, vec2 b) {
    vec2 q = abs(p) - b;
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0));
}
#endif
#if SHAPE == 3 || SHAPE == 4
float Ellipse(vec2 p, vec2 r) {
    float k0 = length(p / r);
    float k1 = length(p / (r * r));
    return k1 > 0.0 ? k0 * (k0 - 1.0) / k1 : -min(r.x, r.y);
}
#endif
#if SHAPE == 5 || SHAPE == 7
// Tip at the origin, opening towards +y, halfSize-width q.x and height q.y.
float Isosceles(vec2 p, vec2 q) {
    p.x = abs(p.x);
    vec2 a = p - q * clamp(dot(p, q) / dot(q, q), 0.0, 1.0);
    vec2 b = p - q * vec2(clamp(p.x / q.x, 0.0, 1.0), 1.0);
    float s = -sign(q.y);
    vec2 d = min(vec2(dot(a, a), s * (p.x * q.y - p.y * q.x)), vec2(dot(b, b), s * (p.y - q.y)));
    return -sqrt(d.x) * sign(d.y);
}
#endif
#if SHAPE == 6
float Star(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
#endif

#if SHAPE != 0
// Distance in pixels to the edge of the shape (negative inside).
float ShapeDistance(vec2 p, vec2 halfSize, float parameter) {
    float shortest = min(halfSize.x, halfSize.y);
#if SHAPE == 1
    return RoundBox(p, halfSize, min(parameter, shortest));
#elif SHAPE == 2
    return RoundBox(p, halfSize, shortest);
#elif SHAPE == 3
    return Ellipse(p, max(halfSize, vec2(1e-3)));
#elif SHAPE == 4
    float t = min(parameter, shortest);
    return abs(Ellipse(p, max(halfSize - vec2(t * 0.5), vec2(1e-3)))) - t * 0.5;
#elif SHAPE == 5
    return Isosceles(vec2(p.x, halfSize.y - p.y), vec2(halfSize.x, 2.0 * halfSize.y));
#elif SHAPE == 6
    return Star(p + vec2(0.0, shortest * 0.1), shortest, 0.45);
#else
    float head = 1.1 * halfSize.y;
    float tip = Isosceles(vec2(p.x, halfSize.y - p.y), vec2(halfSize.x, head));
    float shaftTop = halfSize.y - head + 2.0;
    float shaftHalf = (shaftTop + halfSize.y) * 0.5;
    float shaft = Box(p - vec2(0.0, shaftTop - shaftHalf), vec2(halfSize.x * 0.38, shaftHalf));
    return min(tip, shaft);
#endif
}
#endif

#if FILL != 0
bool OutsideFill() {
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5) & 3;
    bool clockwise = vFill.w > 0.5;
#if FILL == 1
    return origin == 0 ? vLocal.x > amount : vLocal.x < 1.0 - amount;
#elif FILL == 2
    return origin == 0 ? vLocal.y > amount : vLocal.y < 1.0 - amount;
#else
    if (amount >= 1.0) return false;
    if (amount <= 0.0) return true;
    vec2 centre;
    float start;
    float sweep;
#if FILL == 3
    vec2 corners[4] = vec2[4](vec2(0.0, 0.0), vec2(0.0, 1.0), vec2(1.0, 1.0), vec2(1.0, 0.0));
    float low[4] = float[4](0.0, 270.0, 180.0, 90.0);
    centre = corners[origin];
    sweep = 90.0;
    start = low[origin] + (clockwise ? 90.0 : 0.0);
#elif FILL == 4
    vec2 edges[4] = vec2[4](vec2(0.5, 0.0), vec2(0.0, 0.5), vec2(0.5, 1.0), vec2(1.0, 0.5));
    float low[4] = float[4](0.0, 270.0, 180.0, 90.0);
    centre = edges[origin];
    sweep = 180.0;
    start = low[origin] + (clockwise ? 180.0 : 0.0);
#else
    float towards[4] = float[4](270.0, 180.0, 90.0, 0.0);
    centre = vec2(0.5);
    sweep = 360.0;
    start = towards[origin];
#endif
    vec2 v = (vLocal - centre) * vSize;
    float angle = degrees(atan(v.y, v.x));
    float turned = mod(clockwise ? start - angle : angle - start, 360.0);
    return turned > amount * sweep;
#endif
}
#endif

void main() {
#if MASKED
    // Outside the mask of a scrolling list.
    if (vArea.x < vClip.x || vArea.y < vClip.y || vArea.x > vClip.z || vArea.y > vClip.w) discard;
#endif
#if FILL != 0
    if (OutsideFill()) discard;
#endif
#if MODE == 2
    // Text: a distance field; the outline is a second, wider edge behind the fill.
    float d = texture(uTexture, vUv).r;
    float w = max(fwidth(d) * 0.75, 1e-3);
    float fill = smoothstep(0.5 - w, 0.5 + w, d) * vColor.a;
    float edge = vParams.w;
    float outline = edge < 0.5 ? smoothstep(edge - w, edge + w, d) * vOutline.a : 0.0;
    float alpha = fill + outline * (1.0 - fill);
    if (alpha <= 0.002) discard;
    vec3 rgb = (vColor.rgb * fill + vOutline.rgb * outline * (1.0 - fill)) / alpha;
    fragColor = vec4(rgb, alpha);
#else
    vec4 color = vColor;
#if MODE == 1
    color *= texture(uTexture, vUv);
#endif
    float coverage = 1.0;
#if SHAPE != 0
    vec2 halfSize = vSize * 0.5;
    float d = ShapeDistance((vLocal - 0.5) * vSize, halfSize, vParams.z);
    coverage = clamp(0.5 - d, 0.0, 1.0);
#endif
    float alpha = color.a * coverage;
    if (alpha <= 0.002) discard;
    fragColor = vec4(color.rgb, alpha);
#endif
}
)";

}  // namespace engine::ShaderSources
