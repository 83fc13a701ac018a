/*
 * Draws one frame in a fixed order: sky, solid meshes, see-through meshes, then ribbons and
 * billboards. Draw computes viewProjection_ first, and the later passes read it from there. Meshes
 * come from vertex buffers that Initialize fills once, while lines and particles are rebuilt in
 * world space each frame in unlit_ and sent by FlushUnlit. Initialize must succeed before Draw,
 * and the OpenGL context must be current for both and for the destructor.
 */
#include "app/window/scene_renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/primitive_meshes.h"
#include "app/window/stand_ins.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/physics/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/visibility.h"
#include "platform/services/device.h"

namespace {
using Mesh = MeshRenderer::PrimitiveMesh;
constexpr Mesh kMeshes[] = {Mesh::Box, Mesh::Sphere, Mesh::Capsule, Mesh::Cylinder, Mesh::Plane};
// The full width in world units; Billboard reaches half of it, 0.075, to each side of the
// particle.
constexpr float kParticleSize = 0.15f;
const glm::vec4 kParticleColour{1, 0.75f, 0.3f, 0.9f};

// Locations 0 and 1 must match the attributes set up in Initialize. The world position is passed
// on because the fog is measured from the eye in world units.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection, uModel;
uniform mat3 uNormal;
out vec3 vNormal;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormal * aNormal;
  gl_Position = uViewProjection * world;
})";

// A sun from the south-west high in the sky, light from the sky above and fog towards the horizon.
const char* const kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColour;
uniform vec3 uEye;
out vec4 fragColour;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 sun = normalize(vec3(0.45, 0.8, 0.35));
  float light = 0.35 + 0.25 * (n.y * 0.5 + 0.5) + 0.6 * max(dot(n, sun), 0.0);
  vec3 colour = uColour.rgb * light;
  float fog = clamp((length(vWorld - uEye) - 120.0) / 380.0, 0.0, 0.75);
  fragColour = vec4(mix(colour, vec3(0.62, 0.75, 0.9), fog), uColour.a);
})";

// There is no model matrix here: Ribbon and Billboard already write world positions.
const char* const kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
uniform mat4 uViewProjection;
out vec4 vColour;
void main() {
  vColour = aColour;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";

const char* const kUnlitFragment = R"(#version 330 core
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; })";

// One triangle over the whole screen; each pixel's view ray picks the sky's colour.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vClip;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vClip = p;
  gl_Position = vec4(p, 0.9999, 1.0);
})";

// Unprojecting the pixel at the near and far planes gives its view ray, whatever the eye's
// position. Above the horizon the colour moves to the zenith; below it the ground colour is
// complete at ray.y = -0.25, and -0.1 gives 40 percent of it. The horizon colour equals the lit
// shader's fog and the sun directions agree, so a change to one needs the same change in the
// other.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vClip;
uniform mat4 uInverseViewProjection;
out vec4 fragColour;
void main() {
  vec4 near = uInverseViewProjection * vec4(vClip, -1.0, 1.0);
  vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
  vec3 ray = normalize(far.xyz / far.w - near.xyz / near.w);
  float up = clamp(ray.y, -1.0, 1.0);
  vec3 horizon = vec3(0.62, 0.75, 0.9), zenith = vec3(0.18, 0.4, 0.78), ground = vec3(0.35, 0.38, 0.36);
  vec3 colour = up >= 0.0 ? mix(horizon, zenith, pow(up, 0.6)) : mix(horizon, ground, min(-up * 4.0, 1.0));
  float sun = max(dot(ray, normalize(vec3(0.45, 0.8, 0.35))), 0.0);
  colour += vec3(1.0, 0.9, 0.7) * pow(sun, 400.0);
  fragColour = vec4(colour, 1.0);
})";

// The program's name is stored before anything can fail, so the destructor also frees a program
// that did not build.
std::optional<std::string> Compile(GLuint& program, const char* vertex, const char* fragment) {
  program = glCreateProgram();
  for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetShaderInfoLog(shader, sizeof log, nullptr, log);
      return std::string("a shader does not compile: ") + log;
    }
    glAttachShader(program, shader);
    // This only marks the shader for deletion; OpenGL keeps it while it is attached to the
    // program.
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) return "the shaders do not link";
  return std::nullopt;
}

// The transform's place, turn and lossy scale times the renderer's own size.
glm::mat4 ModelOf(const Transform& t, const Vector3& offset, const Vector3& size) {
  glm::mat4 m = glm::translate(glm::mat4(1), t.TransformPoint(offset));
  m *= glm::mat4_cast(t.rotation());
  // Multiplied last, the scale acts first, along the mesh's own axes before the turn. A lossy
  // scale of (2, 1, 1) and a size of (1, 3, 1) make a unit box 2 by 3 by 1.
  return glm::scale(m, t.lossyScale() * size);
}

// The enum's values serve directly as indices, so they must stay within the five entries of
// meshes_.
int MeshIndex(Mesh mesh) { return static_cast<int>(mesh); }
}  // namespace

// OpenGL ignores the name 0 in these calls, so an Initialize that stopped halfway needs no special
// case.
SceneRenderer::~SceneRenderer() {
  for (const MeshBuffer& m : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteVertexArrays(1, &m.vao);
  }
  glDeleteBuffers(1, &dynamicVbo_);
  glDeleteVertexArrays(1, &dynamicVao_);
  glDeleteVertexArrays(1, &skyVao_);
  for (GLuint p : {litProgram_, unlitProgram_, skyProgram_}) glDeleteProgram(p);
}

std::optional<std::string> SceneRenderer::Initialize() {
  if (auto e = Compile(litProgram_, kLitVertex, kLitFragment)) return e;
  if (auto e = Compile(unlitProgram_, kUnlitVertex, kUnlitFragment)) return e;
  if (auto e = Compile(skyProgram_, kSkyVertex, kSkyFragment)) return e;
  for (Mesh mesh : kMeshes) {
    const std::vector<MeshVertex> vertices = BuildPrimitive(mesh);
    MeshBuffer& m = meshes_[MeshIndex(mesh)];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    // With a buffer bound, the last argument is a byte offset, not an address: the normal follows
    // directly after the position in MeshVertex.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(sizeof(Vector3)));
    m.count = static_cast<GLsizei>(vertices.size());
  }
  glGenVertexArrays(1, &dynamicVao_);
  glGenBuffers(1, &dynamicVbo_);
  // The vertex array remembers this buffer and layout, so FlushUnlit can replace the contents
  // without describing the attributes again.
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex), reinterpret_cast<void*>(sizeof(Vector3)));
  // It stays without attributes, as the sky shader derives its corners from gl_VertexID, but the
  // core profile still demands a bound vertex array for a draw.
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(0);
  return std::nullopt;
}

Camera* SceneRenderer::ViewCamera() {
  const auto& cameras = Camera::allCameras();
  return cameras.empty() ? nullptr : cameras.back();
}

// On the early return below viewProjection_ is not updated and still describes the last frame that
// had a camera.
void SceneRenderer::Draw(int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(0.62f, 0.75f, 0.9f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Camera* camera = ViewCamera();
  if (camera == nullptr || height <= 0) return;  // a screen without a 3D view (menus) shows the clear colour
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  for (Camera* live : Camera::allCameras()) live->aspect = aspect;  // the visibility pass sees the window's shape
  const Transform& t = *camera->transform();
  const Vector3 eye = t.position();
  // The camera looks along +z; the view turns that into OpenGL's -z.
  const glm::mat4 view = glm::lookAt(eye, eye + t.forward(), t.up());
  // The quality level chosen in the settings sets how far the city is drawn.
  const float farPlane = std::min(camera->farClipPlane, Device::quality().drawDistance);
  // glm takes the vertical field of view in radians, while the camera holds degrees; the width
  // follows from aspect, about 1.78 for 1280 by 720.
  const glm::mat4 projection = glm::perspective(glm::radians(camera->fieldOfView), aspect, camera->nearClipPlane, farPlane);
  viewProjection_ = projection * view;
  glDisable(GL_CULL_FACE);  // a flat plane and a thin box read from both sides
  DrawSky(glm::inverse(viewProjection_));
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawMeshes(eye);
  DrawLinesAndParticles(eye);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void SceneRenderer::DrawSky(const glm::mat4& inverseViewProjection) {
  // With the depth test off nothing is written to the depth buffer either, so whatever is drawn
  // later covers the sky at any distance.
  glDisable(GL_DEPTH_TEST);
  glUseProgram(skyProgram_);
  glUniformMatrix4fv(glGetUniformLocation(skyProgram_, "uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Relies on DrawMeshes having made litProgram_ current and set uViewProjection and uEye; only the
// values that differ per mesh are set here.
void SceneRenderer::DrawMesh(Mesh mesh, const glm::mat4& model, const glm::vec4& colour) {
  // The inverse transpose keeps normals upright on unevenly scaled surfaces. Under a scale of (2,
  // 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to the stretched slope (2,
  // -1, 0).
  const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
  glUniformMatrix4fv(glGetUniformLocation(litProgram_, "uModel"), 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(glGetUniformLocation(litProgram_, "uNormal"), 1, GL_FALSE, glm::value_ptr(normal));
  glUniform4fv(glGetUniformLocation(litProgram_, "uColour"), 1, glm::value_ptr(colour));
  const MeshBuffer& m = meshes_[MeshIndex(mesh)];
  glBindVertexArray(m.vao);
  glDrawArrays(GL_TRIANGLES, 0, m.count);
}

// Solid meshes are drawn at once; those with an alpha below 0.999 wait in transparent_ until the
// solid ones have filled the depth buffer.
void SceneRenderer::Submit(Mesh mesh, const glm::mat4& model, const glm::vec4& colour) {
  if (colour.a < 0.999f) transparent_.push_back({mesh, model, colour});
  else DrawMesh(mesh, model, colour);
}

void SceneRenderer::DrawMeshes(const Vector3& eye) {
  glUseProgram(litProgram_);
  glUniformMatrix4fv(glGetUniformLocation(litProgram_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniform3fv(glGetUniformLocation(litProgram_, "uEye"), 1, glm::value_ptr(eye));
  // The queue is a member that outlives the frame, so without this the previous frame's meshes
  // would be drawn again.
  transparent_.clear();
  for (const MeshRenderer* r : Visibility::renderers()) Submit(r->mesh, ModelOf(*r->transform(), Vec3::zero, r->size), r->material.color);
  ForEachStandIn([this](const GameObject& object, const StandIn& look) {
    Submit(look.mesh, ModelOf(*object.transform(), look.offset, look.size), look.colour);
  });
  // See-through ones (blob shadows) last, without writing depth, so they never hide what is behind.
  glDepthMask(GL_FALSE);
  if (Device::quality().shadows) {
    for (const Pending& p : transparent_) DrawMesh(p.mesh, p.model, p.colour);
  }
  // Must be restored: glClear obeys the depth mask too, so the next frame would otherwise keep
  // this frame's depths.
  glDepthMask(GL_TRUE);
}

// Gathers the lines and particles of all loaded scenes into one list, so that a single draw call
// shows them.
void SceneRenderer::DrawLinesAndParticles(const Vector3& eye) {
  unlit_.clear();
  std::vector<Vector3> points;
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (const auto& object : scene->objects()) {
      if (!object->activeInHierarchy()) continue;
      // Ribbon needs at least two points, as it divides by the number of points less one.
      if (auto* line = object->GetComponent<LineRenderer>(); line != nullptr && line->enabled() && line->positionCount() > 1) {
        points.clear();
        for (const Vector3& p : line->positions) points.push_back(line->useWorldSpace ? p : line->transform()->TransformPoint(p));
        Ribbon(points, line->startWidth, line->endWidth, eye, line->material.color);
      }
      if (auto* particles = object->GetComponent<ParticleSystem>(); particles != nullptr && particles->enabled()) {
        for (int i = 0; i < particles->particleCount(); ++i) Billboard(particles->ParticlePosition(i), kParticleSize, eye, kParticleColour);
      }
    }
  }
  FlushUnlit();
}

// Each segment becomes a flat quad of two triangles, turned about its own length to face the eye.
// The width changes by point index, not by distance: from 1 to 0 over five points, the third is
// 0.5 wide wherever it lies.
void SceneRenderer::Ribbon(const std::vector<Vector3>& points, float startWidth, float endWidth, const Vector3& eye, const glm::vec4& colour) {
  const float last = static_cast<float>(points.size() - 1);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector3 a = points[i], b = points[i + 1];
    const Vector3 along = b - a;
    Vector3 side = glm::cross(along, eye - (a + b) * 0.5f);
    // Repeated points, or a segment aimed straight at the eye, give no sideways direction, and
    // normalising a zero vector would put NaN into the vertices.
    if (glm::length(side) < 1e-6f) continue;
    // Halved because the widths are full ones: 0.4 puts the edges 0.2 to either side.
    side = glm::normalize(side) * 0.5f;
    const float wa = glm::mix(startWidth, endWidth, static_cast<float>(i) / last);
    const float wb = glm::mix(startWidth, endWidth, static_cast<float>(i + 1) / last);
    const Vector3 a0 = a - side * wa, a1 = a + side * wa, b0 = b - side * wb, b1 = b + side * wb;
    unlit_.insert(unlit_.end(), {{a0, colour}, {a1, colour}, {b1, colour}, {a0, colour}, {b1, colour}, {b0, colour}});
  }
}

void SceneRenderer::Billboard(const Vector3& at, float size, const Vector3& eye, const glm::vec4& colour) {
  const Vector3 toEye = eye - at;
  if (glm::length(toEye) < 1e-4f) return;
  const Vector3 forward = glm::normalize(toEye);
  Vector3 right = glm::cross(Vec3::up, forward);
  // Seen from straight above or below, the cross product with up vanishes, so a fixed right axis
  // stands in for it.
  right = glm::length(right) < 1e-4f ? Vec3::right : glm::normalize(right);
  const Vector3 up = glm::cross(forward, right);
  const Vector3 r = right * size * 0.5f, u = up * size * 0.5f;
  unlit_.insert(unlit_.end(), {{at - r - u, colour}, {at + r - u, colour}, {at + r + u, colour},
                               {at - r - u, colour}, {at + r + u, colour}, {at - r + u, colour}});
}

void SceneRenderer::FlushUnlit() {
  if (unlit_.empty()) return;
  glUseProgram(unlitProgram_);
  glUniformMatrix4fv(glGetUniformLocation(unlitProgram_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  // Allocates the storage anew on each call, so the list may grow or shrink between frames without
  // a capacity check.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unlit_.size() * sizeof(UnlitVertex)), unlit_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(unlit_.size()));
}
