/*
 * Holds the GLSL text of the 3D view's programs and builds it into GL programs. The texts carry no
 * version line: Compile puts the platform's header ahead of both stages, and for lit triangles
 * LitFragment first puts two defines ahead of the shared fragment code. Some values are written
 * twice and must change together: kSun repeats the numbers of kSunDirection, and the IS(1) to
 * IS(7) tests follow the order of the Surface enum. The names and types passed from a vertex text
 * to its fragment text must match as well, or the link fails.
 */
#include "platform/gl/render_shaders.h"

#include "platform/gl/gl_dialect.h"

#include <utility>

namespace render_shaders {
// The sun's direction, the horizon and the noise every program shares (a hash without a sine,
// which a software renderer pays dearly for).
#define COMMON                                                                      \
  "const vec3 kSun = normalize(vec3(0.45, 0.8, 0.35));\n"                           \
  "const vec3 kHorizon = vec3(0.72, 0.81, 0.91);\n"                                 \
  "float Hash(vec2 p) {\n"                                                         \
  "  vec3 q = fract(p.xyx * 0.1031); q += dot(q, q.yzx + 33.33);\n"                 \
  "  return fract((q.x + q.y) * q.z);\n"                                             \
  "}\n"                                                                             \
  "float Noise(vec2 p) {\n"                                                         \
  "  vec2 i = floor(p), f = fract(p); f = f * f * (3.0 - 2.0 * f);\n"                \
  "  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);\n" \
  "}\n"

// Positions arrive in world space, so no model matrix is applied. The surface comes as a float and
// is rounded back to an integer by adding 0.5; flat stops it from being blended across the
// triangle. The point looked up in the shadow map is pushed 0.12 along the normal, which, with the
// small depth offset in Sunlit, keeps a lit face from shadowing itself. The fragment code maps
// vLight from -1..1 to 0..1 and treats points beside or beyond the map as sunlit.
const char* const kLitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aSurface;
uniform mat4 uViewProjection, uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec3 vLight;  // the sun's view is orthographic: its w is 1, and a vec4 would cost every triangle a fourth
flat out int vSurface;
void main() {
  vWorld = aPosition;
  vNormal = aNormal;
  vColour = aColour;
  vSurface = int(aSurface + 0.5);
  vLight = (uLightViewProjection * vec4(aPosition + aNormal * 0.12, 1.0)).xyz;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";

// Compiled once per set of surfaces it may meet (SURFACES, a bit per Surface) and with or without
// the sun's shadows (SHADOWS): a software renderer runs both sides of every branch for every pixel,
// so a pixel pays only for the code its own program holds.
const char* const kLitFragment = COMMON R"(
#define IS(k) ((SURFACES & (1 << k)) != 0 && (SURFACES == (1 << k) || vSurface == k))
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec3 vLight;
flat in int vSurface;
uniform vec3 uEye;
uniform float uTime, uFogStart, uFogEnd;
uniform sampler2DShadow uShadowMap;
out vec4 fragColour;

float Sunlit() {
  if (SHADOWS == 0) return 1.0;
  vec3 p = vLight * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  return texture(uShadowMap, vec3(p.xy, p.z - 0.0008));  // the linear filter blends four texels' tests
}

// Window grids, floor ledges and a shop-front band on the walls; gravel on the roofs.
vec3 Facade(vec3 base, vec3 n, out float shine) {
  shine = 0.0;
  if (n.y > 0.5) return base * (0.55 + 0.15 * Noise(vWorld.xz * 2.0));
  float u = dot(vWorld.xz, vec2(-n.z, n.x));
  vec2 cell = vec2(u / 3.2, vWorld.y / 3.6);
  vec2 f = fract(cell);
  if (vWorld.y < 4.0) {
    bool glass = vWorld.y > 0.6 && vWorld.y < 3.2 && f.x > 0.08 && f.x < 0.92;
    if (glass) { shine = 0.6; return vec3(0.16, 0.22, 0.28) + 0.25 * vec3(Hash(floor(cell)) * 0.6, 0.4, 0.2); }
    return base * 0.7;
  }
  if (f.y < 0.07) return base * 1.18;  // the ledge of each floor
  if (f.x > 0.2 && f.x < 0.8 && f.y > 0.28 && f.y < 0.86) {
    shine = 0.8;
    float h = Hash(floor(cell) + floor(vWorld.xz * 0.01) * 7.0);
    vec3 glass = mix(vec3(0.10, 0.16, 0.24), vec3(0.45, 0.6, 0.75), clamp(f.y * 0.9 - 0.1, 0.0, 1.0) * 0.5);
    return h > 0.86 ? vec3(0.85, 0.72, 0.45) : glass + 0.06 * h;
  }
  return base;
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 base = vColour.rgb;
  vec3 toEye = normalize(uEye - vWorld);
  float shine = 0.0;
  if (IS(5)) {  // glowing: lamps, flames, beams
    fragColour = vColour;
    return;
  }
  if (IS(1)) base = Facade(base, n, shine);
  else if (IS(2)) {
    vec2 w = vWorld.xz;
    n = normalize(vec3(0.08 * sin(w.x * 0.45 + uTime * 1.7) + 0.05 * sin((w.x + w.y) * 1.3 - uTime * 2.3), 1.0,
                       0.08 * cos(w.y * 0.5 - uTime * 1.3) + 0.05 * cos((w.x - w.y) * 1.1 + uTime * 2.9)));
    shine = 1.0;
  } else if (IS(3)) base *= 0.88 + 0.22 * Noise(vWorld.xz * 3.0);
  else if (IS(4)) base *= 0.8 + 0.3 * Noise(vWorld.xz * 0.6);
  else if (IS(6)) shine = 1.0;
  else if (IS(7)) {
    vec2 f = fract(vWorld.xz / 1.5);
    base *= (f.x < 0.05 || f.y < 0.05) ? 0.8 : 0.95 + 0.08 * Hash(floor(vWorld.xz / 1.5));
  }
  float sun = max(dot(n, kSun), 0.0);
  if (sun > 0.0) sun *= Sunlit();  // the shadow map's lookup is a pixel's dearest step: none for faces turned away
  vec3 colour = base * (0.42 + 0.2 * (n.y * 0.5 + 0.5) + 0.72 * sun * vec3(1.0, 0.95, 0.85));
  if (shine > 0.0) {
    float facing = 1.0 - max(dot(n, toEye), 0.0);
    colour = mix(colour, kHorizon * 0.95, facing * facing * facing * shine * 0.7);
    float glint = max(dot(reflect(-kSun, n), toEye), 0.0);  // to the 64th by squaring: pow is a log and an exp
    glint *= glint; glint *= glint; glint *= glint; glint *= glint; glint *= glint; glint *= glint;
    colour += shine * glint * sun * vec3(1.0, 0.9, 0.7);
  }
  float d = length(vWorld - uEye);
  float fog = clamp((d - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0);
  fragColour = vec4(mix(colour, kHorizon, fog * fog * (3.0 - 2.0 * fog)), vColour.a);
})";

// Draws the scene as the sun sees it. It needs the same uLightViewProjection as the lit program,
// which compares its own depths with the ones written here. Positions are taken without the push
// along the normal. Only the position attribute is read.
const char* const kDepthVertex = R"(layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * vec4(aPosition, 1.0); })";

// No colour is written; the rasteriser stores the depth by itself.
const char* const kDepthFragment = R"(void main() {})";

// Attribute 1 is the colour here but the normal in the lit program, so the two need different
// vertex layouts.
const char* const kUnlitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
uniform mat4 uViewProjection;
out vec4 vColour;
void main() {
  vColour = aColour;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";

// Neither light nor fog touches the colour, and its alpha goes out unchanged for blending.
const char* const kUnlitFragment = R"(in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; })";

// One triangle over the whole screen; each pixel's view ray picks the sky: a gradient to the
// zenith, the sun with its glow and drifting clouds.
const char* const kSkyVertex = R"(out vec2 vClip;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vClip = p;
  gl_Position = vec4(p, 1.0, 1.0);
})";

// Unprojects the pixel at the near and far planes, each divided by its own w, and takes the
// direction between them. At up = 0 the gradient equals kHorizon, the colour the lit program's fog
// fades to, so distant ground merges with the sky. The 8th power gives the sun's wide glow and the
// 900th its small disc. Clouds lie on a flat layer found by dividing by up, hence the limit of
// 0.02 and the fade up to 0.25, which hides the stretched noise near the horizon.
const char* const kSkyFragment = COMMON R"(
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform float uTime;
out vec4 fragColour;
void main() {
  vec4 near = uInverseViewProjection * vec4(vClip, -1.0, 1.0);
  vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
  vec3 ray = normalize(far.xyz / far.w - near.xyz / near.w);
  float up = ray.y;
  vec3 zenith = vec3(0.2, 0.45, 0.85);
  vec3 colour = up >= 0.0 ? mix(kHorizon, zenith, pow(up, 0.55)) : kHorizon * 0.92;
  float sun = max(dot(ray, kSun), 0.0);
  colour += vec3(1.0, 0.85, 0.6) * (pow(sun, 8.0) * 0.25 + pow(sun, 900.0) * 2.0);
  if (up > 0.02) {
    vec2 p = ray.xz / up * 1.6 + vec2(uTime * 0.01, 0.0);
    float c = Noise(p) * 0.65 + Noise(p * 2.7) * 0.35;
    c = smoothstep(0.55, 0.85, c) * smoothstep(0.02, 0.25, up);
    colour = mix(colour, vec3(1.0, 0.99, 0.97), c * 0.85);
  }
  fragColour = vec4(colour, 1.0);
})";
#undef COMMON

// One quad over the window, each pixel a filtered lookup of the 3D view: the software renderer
// takes this plain shader for half of what its scaled blit costs.
const char* const kPresentVertex = R"(out vec2 vUv;
void main() {
  vUv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
})";

// The coordinates run from 0 to 1 over the quad whatever the window's size, so the scene is scaled
// to fit; how smoothly depends on the texture's own filter.
const char* const kPresentFragment = R"(in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColour;
void main() { fragColour = texture(uScene, vUv); })";

// Plain and Facade together make the mask 1 | 2 = 3, and IS(1) then compares vSurface for each
// pixel. With a mask of 2 alone IS(1) is constantly true, and with 1 constantly false, so the
// compiler can drop the test or the whole branch. A surface missing from a mask of several bits is
// shaded as plain; with a single bit vSurface is ignored and everything is drawn as that one
// surface.
std::string LitFragment(unsigned surfaces, bool shadows) {
  // The defines must come before the code that uses them. They are not the first lines of the
  // final shader, since Compile still sets the version line above them.
  return "#define SURFACES " + std::to_string(surfaces) + "\n#define SHADOWS " + (shadows ? "1" : "0") + "\n" + kLitFragment;
}

// Needs a current GL context. The program name is assigned before anything is compiled, so a
// non-zero program does not mean success: only an empty result does.
std::optional<std::string> Compile(GLuint& program, const char* vertex, const char* fragment) {
  program = glCreateProgram();
  for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
    const GLuint shader = glCreateShader(type);
    const char* parts[] = {gl_dialect::ShaderHeader(), source};  // the platform's language, then the game's code
    // GLSL wants #version before any other code, so the header is the first of the two strings.
    // The null lengths tell GL that both end in a zero byte.
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      // GL cuts a longer log to fit, leaving at most 1023 characters and the closing zero.
      char log[1024] = {};
      glGetShaderInfoLog(shader, sizeof log, nullptr, log);
      return std::string("a shader does not compile: ") + log;
    }
    glAttachShader(program, shader);
    // An attached shader is only marked for deletion here and goes away with the program, so
    // linking below still works.
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLint ok = 0;
  // Two stages that compile on their own can still disagree, for example over an input the vertex
  // stage never writes, and that shows only here.
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) return "the shaders do not link";
  return std::nullopt;
}
}  // namespace render_shaders
