#include "look/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/gl/gl_dialect.h"
#include "platform/gl/render_shaders.h"
#include "platform/render/camera.h"
#include "platform/render/look.h"
#include "platform/render/visibility.h"
#include "platform/services/device.h"

namespace {
using Mesh = MeshRenderer::PrimitiveMesh;
constexpr float kShadowReach = 60;  // metres round the view's focus that cast and take shadows
constexpr float kShadowStepTexels = 32;  // how far the focus moves before the city's shadows are drawn again
constexpr float kFogStart = 140;
constexpr float kChunkSize = 50;    // metres of ground per cell of the static city
constexpr float kFurnitureReach = 90;   // metres: further off, lamps, trees and benches are too small to tell

constexpr float kBlobShadowThickness = 0.01f;  // metres: a disc on the ground, under the figure's feet

const IndexedMesh& Primitive(Mesh mesh) {
  static const IndexedMesh meshes[] = {Indexed(BuildPrimitive(Mesh::Box)), Indexed(BuildPrimitive(Mesh::Sphere)), Indexed(BuildPrimitive(Mesh::Capsule)),
                                       Indexed(BuildPrimitive(Mesh::Cylinder)), Indexed(BuildPrimitive(Mesh::Plane))};
  return meshes[static_cast<int>(mesh)];
}

// The transform's place, turn and lossy scale times the renderer's own size.
glm::mat4 ModelOf(const Transform& t, const Vector3& size) {
  glm::mat4 m = glm::translate(glm::mat4(1), t.position());
  m *= glm::mat4_cast(t.rotation());
  return glm::scale(m, t.lossyScale() * size);
}

const GameObject* StaticRoot(const Scene& scene) {
  for (const auto& object : scene.objects()) {
    if (object->transform()->parent() == nullptr && LooksAs(*object, Look::Kind::StaticCity)) return object.get();
  }
  return nullptr;
}

bool UnderStaticRoot(const Transform& t) {
  const Transform* root = &t;
  while (root->parent() != nullptr) root = root->parent();
  return LooksAs(*root->gameObject(), Look::Kind::StaticCity);
}

void Uniform(GLuint program, const char* name, const glm::mat4& m) { glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, glm::value_ptr(m)); }
void Uniform(GLuint program, const char* name, float v) { glUniform1f(glGetUniformLocation(program, name), v); }
}  // namespace

void SceneRenderer::GpuBatch::Create() {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ebo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);  // kept by the vertex array
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex), reinterpret_cast<void*>(offsetof(LitVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex), reinterpret_cast<void*>(offsetof(LitVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(LitVertex), reinterpret_cast<void*>(offsetof(LitVertex, colour)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(LitVertex), reinterpret_cast<void*>(offsetof(LitVertex, surface)));
}

void SceneRenderer::GpuBatch::Upload(const LitBatch& batch, GLenum usage) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(LitVertex)), batch.vertices().data(), usage);
  glBindVertexArray(vao);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices().size() * sizeof(std::uint32_t)), batch.indices().data(), usage);
  count = static_cast<GLsizei>(batch.indices().size());
}

void SceneRenderer::GpuBatch::Draw(RenderStats& stats, bool shadowPass) const {
  if (count == 0) return;
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
  (shadowPass ? stats.shadowTriangles : stats.triangles) += count / 3;
}

void SceneRenderer::GpuBatch::Draw(std::span<const GeometryChunk* const> chunks, RenderStats& stats, bool shadowPass) const {
  if (chunks.empty()) return;
  firsts.clear();
  counts.clear();
  for (const GeometryChunk* c : chunks) {
    firsts.push_back(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(c->first) * sizeof(std::uint32_t)));
    counts.push_back(c->count);
    (shadowPass ? stats.shadowTriangles : stats.triangles) += c->count / 3;
  }
  glBindVertexArray(vao);
  gl_dialect::DrawRanges(counts, firsts);
  ++stats.drawCalls;
}

void SceneRenderer::GpuBatch::Destroy() {
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ebo);
  glDeleteVertexArrays(1, &vao);
}

SceneRenderer::~SceneRenderer() {
  city_.Destroy();
  backdrop_.Destroy();
  dynamic_.Destroy();
  glDeleteBuffers(1, &glowVbo_);
  glDeleteVertexArrays(1, &glowVao_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowMap_);
  glDeleteFramebuffers(1, &cityShadowFbo_);
  glDeleteTextures(1, &cityShadow_);
  glDeleteFramebuffers(1, &sceneFbo_);
  glDeleteTextures(1, &sceneColour_);
  glDeleteRenderbuffers(1, &sceneDepth_);
  for (GLuint p : {depthProgram_, glowProgram_, skyProgram_, presentProgram_}) glDeleteProgram(p);
  for (const auto& programs : litPrograms_) {
    for (GLuint p : programs) glDeleteProgram(p);
  }
}

std::optional<std::string> SceneRenderer::Initialize() {
  using namespace render_shaders;
  constexpr unsigned kMoving = 1u << static_cast<int>(Surface::Plain) | 1u << static_cast<int>(Surface::Glow) | 1u << static_cast<int>(Surface::Glass);
  for (int shadows = 0; shadows < 2; ++shadows) {
    for (int set = 0; set < kLitSets; ++set) {
      const unsigned surfaces = set < kSurfaces ? 1u << set : set == kMovingSet ? kMoving : (1u << kSurfaces) - 1;
      if (auto e = Compile(litPrograms_[shadows][set], kLitVertex, LitFragment(surfaces, shadows == 1).c_str())) return e;
    }
  }
  if (auto e = Compile(depthProgram_, kDepthVertex, kDepthFragment)) return e;
  if (auto e = Compile(glowProgram_, kUnlitVertex, kUnlitFragment)) return e;
  if (auto e = Compile(skyProgram_, kSkyVertex, kSkyFragment)) return e;
  if (auto e = Compile(presentProgram_, kPresentVertex, kPresentFragment)) return e;
  city_.Create();
  backdrop_.Create();
  dynamic_.Create();
  glGenVertexArrays(1, &glowVao_);
  glGenBuffers(1, &glowVbo_);
  glBindVertexArray(glowVao_);
  glBindBuffer(GL_ARRAY_BUFFER, glowVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GlowVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(GlowVertex), reinterpret_cast<void*>(sizeof(Vector3)));
  glGenVertexArrays(1, &skyVao_);
  glGenFramebuffers(1, &shadowFbo_);
  glGenTextures(1, &shadowMap_);
  glGenFramebuffers(1, &cityShadowFbo_);
  glGenTextures(1, &cityShadow_);
  glGenFramebuffers(1, &sceneFbo_);
  glGenTextures(1, &sceneColour_);
  glGenRenderbuffers(1, &sceneDepth_);
  glBindVertexArray(0);
  return std::nullopt;
}

Camera* SceneRenderer::ViewCamera() {
  const auto& cameras = Camera::allCameras();
  return cameras.empty() ? nullptr : cameras.back();
}

// The settings' quality level, each time it changes; between changes the detail may be set directly.
void SceneRenderer::ApplyQuality() {
  if (Device::qualityLevel() == appliedQuality_) return;
  appliedQuality_ = Device::qualityLevel();
  const Device::QualitySettings& quality = Device::quality();
  detail.drawDistance = quality.drawDistance;
  detail.shadows = quality.shadows;
  detail.streetFurniture = quality.streetFurniture;
  detail.renderScale = quality.renderScale;
}

void SceneRenderer::Draw(int width, int height) {
  ApplyQuality();
  stats_ = RenderStats{};
  if (height <= 0) return;  // the 3D view presented over the window covers every pixel: nothing to clear
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  Camera* camera = ViewCamera();
  if (camera == nullptr) {  // a screen without a 3D view of its own (the menus)
    viewProjection_ = glm::mat4(0);
    BindSceneTarget(width, height);
    DrawBackdrop(aspect, static_cast<float>(Time::unscaledTime));
    PresentSceneTarget(width, height);
    return;
  }
  for (Camera* live : Camera::allCameras()) live->aspect = aspect;  // the visibility pass sees the window's shape
  const Transform& t = *camera->transform();
  const Vector3 eye = t.position();
  const float time = static_cast<float>(Time::time);
  // The camera looks along +z; the view turns that into OpenGL's -z.
  const glm::mat4 view = glm::lookAt(eye, eye + t.forward(), t.up());
  const float far = std::min(camera->farClipPlane, detail.drawDistance + 100);
  const glm::mat4 viewProjection = glm::perspective(glm::radians(camera->fieldOfView), aspect, camera->nearClipPlane, far) * view;
  viewProjection_ = viewProjection;
  RebuildCityIfChanged();
  PaintDynamic(eye, time);
  if (detail.shadows) UpdateShadowMap(eye + t.forward() * (kShadowReach * 0.5f));
  BindSceneTarget(width, height);
  DrawLit(viewProjection, eye, time);
  DrawSky(glm::inverse(viewProjection), time);
  DrawGlows(viewProjection);
  PresentSceneTarget(width, height);
  glBindVertexArray(0);
}

// Up to the window's size; the HUD is painted over it at full resolution.
void SceneRenderer::PresentSceneTarget(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(presentProgram_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneColour_);
  glUniform1i(glGetUniformLocation(presentProgram_, "uScene"), 0);
  glBindVertexArray(skyVao_);  // no attributes: the corners come from the vertex's number
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
}

// Behind the menus: the hero on a rooftop, the skyline round it, the view turning slowly about
// him (on the real clock: the menus run while the game's time may stand still).
void SceneRenderer::DrawBackdrop(float aspect, float time) {
  if (backdrop_.count == 0) {
    LitBatch scenery;
    scenery.Add(Shape::Box, glm::scale(glm::translate(glm::mat4(1), {0, -0.5f, 0}), {30, 1, 30}), {0.55f, 0.52f, 0.5f, 1}, Surface::Paving);
    scenery.Add(Shape::Cylinder, glm::scale(glm::translate(glm::mat4(1), {0, 0.1f, 0}), {2.4f, 0.2f, 2.4f}), {0.85f, 0.7f, 0.2f, 1});
    for (int i = 0; i < 40; ++i) {
      const float a = glm::two_pi<float>() * static_cast<float>(i) / 40, h = 0.5f + 0.5f * std::sin(static_cast<float>(i) * 7.3f);
      const Vector3 at(std::cos(a) * (90 + 50 * h), 0, std::sin(a) * (90 + 50 * h));
      const float height = 25 + 60 * h;
      scenery.Add(Shape::Box, glm::scale(glm::translate(glm::mat4(1), at + Vector3(0, height / 2 - 20, 0)), {18, height, 18}),
                  {0.5f + 0.3f * h, 0.5f + 0.15f * h, 0.5f, 1}, Surface::Facade);
    }
    backdrop_.Upload(scenery, GL_STATIC_DRAW);
  }
  const float turn = time * 0.2f;
  const Vector3 eye(std::sin(turn) * 4.5f, 1.7f, std::cos(turn) * 4.5f);
  const glm::mat4 viewProjection = glm::perspective(glm::radians(50.0f), aspect, 0.3f, 500.0f) * glm::lookAt(eye, Vector3(0, 1.5f, 0), Vector3(0, 1, 0));
  frame_.Clear();
  FigurePainter::DrawHeroAtEase(frame_, glm::rotate(glm::mat4(1), turn, Vector3(0, 1, 0)), time, SceneManager::GetActiveScene());
  dynamic_.Upload(frame_, GL_STREAM_DRAW);
  const bool shadows = detail.shadows;
  detail.shadows = false;
  UseLitProgram(LitProgram(kAnySet), viewProjection, eye, time);
  dynamic_.Draw(stats_);
  backdrop_.Draw(stats_);
  detail.shadows = shadows;
  DrawSky(glm::inverse(viewProjection), time);
  glDisable(GL_DEPTH_TEST);
}

// The static boxes of the scene's city or arena, gathered once; built again when the scene or its
// box count changes (a restart loads a fresh copy).
void SceneRenderer::RebuildCityIfChanged() {
  const Scene* scene = SceneManager::GetActiveScene();
  const GameObject* root = scene != nullptr ? StaticRoot(*scene) : nullptr;
  const std::size_t boxes = root != nullptr ? root->transform()->children().size() : 0;
  if (scene == cityScene_ && boxes == cityBoxes_ && cityFurniture_ == detail.streetFurniture) return;
  cityScene_ = scene;
  cityBoxes_ = boxes;
  cityFurniture_ = detail.streetFurniture;
  dressing_.Build(root != nullptr ? GatherStaticBoxes(*root) : std::vector<StaticBox>{}, detail.streetFurniture);
  cityShadowCentre_.reset();
  // One buffer: the city's cells, then the furniture's after them.
  LitBatch& city = dressing_.batch();
  cityChunks_ = SortIntoChunks(city, kChunkSize);
  for (const GeometryChunk& c : SortIntoChunks(dressing_.furniture(), kChunkSize, true, static_cast<int>(city.indices().size()))) cityChunks_.push_back(c);
  city.Append(dressing_.furniture());
  city_.Upload(city, GL_STATIC_DRAW);
}

// The figures and machines, each a piece that the passes keep or leave out whole, then every other
// shown mesh renderer, into this frame's batch.
void SceneRenderer::PaintDynamic(const Vector3& eye, float time) {
  frame_.Clear();
  figures_.Paint(frame_, Time::deltaTime, time, eye, detail.shadows);
  vehicles_.Paint(frame_, time);
  effects_.Paint(frame_, eye, time);
  const float reach2 = detail.drawDistance * detail.drawDistance;
  for (const MeshRenderer* r : Visibility::renderers()) {
    if (DrawnByPainters(*r)) continue;
    const Transform& t = *r->transform();
    const Vector3 d = t.position() - eye;
    if (glm::dot(d, d) > reach2) continue;
    if (LooksAs(*r->gameObject(), Look::Kind::BlobShadow)) {
      // A shadow that stands in for the sun's is round and thin, whatever quad the content gave it.
      frame_.Add(Primitive(Mesh::Cylinder), ModelOf(t, {r->size.x, kBlobShadowThickness, r->size.z}), r->material.color, Surface::Plain);
      continue;
    }
    const bool glows = LooksAs(*r->gameObject(), Look::Kind::Glow);
    frame_.Add(Primitive(r->mesh), ModelOf(t, r->size), r->material.color, glows ? Surface::Glow : Surface::Plain);
  }
  dynamic_.Upload(frame_, GL_STREAM_DRAW);
  PiecesOf(frame_, dynamicPieces_);
}

// What a painter draws in its own way: the static city, a figure's stand-in parts, a machine's box,
// the rocket's (it flies as its particle) and blob shadows where real shadows fall.
bool SceneRenderer::DrawnByPainters(const MeshRenderer& r) const {
  const GameObject& object = *r.gameObject();
  if (UnderStaticRoot(*r.transform()) || vehicles_.Replaces(&r) || LooksAs(object, Look::Kind::Rocket)) return true;
  if (LooksAs(object, Look::Kind::BlobShadow)) return detail.shadows;
  if (LooksAs(object, Look::Kind::Fire)) return true;
  for (const Transform* up = r.transform()->parent(); up != nullptr; up = up->parent()) {
    if (figures_.IsFigure(up->gameObject())) return !LooksAs(object, Look::Kind::OwnMesh);
  }
  return figures_.IsFigure(&object);
}

void SceneRenderer::UpdateShadowMap(const Vector3& focus) {
  if (shadowMapSize_ != detail.shadowMapSize) {
    shadowMapSize_ = detail.shadowMapSize;
    for (auto [texture, fbo] : {std::pair{shadowMap_, shadowFbo_}, std::pair{cityShadow_, cityShadowFbo_}}) {
      glBindTexture(GL_TEXTURE_2D, texture);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize_, shadowMapSize_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
      glBindFramebuffer(GL_FRAMEBUFFER, fbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
      const GLenum none = GL_NONE;
      glDrawBuffers(1, &none);
      glReadBuffer(GL_NONE);
    }
    cityShadowCentre_.reset();
  }
  // Snapped to whole texels so the shadows' edges do not crawl as the camera moves.
  const float step = 2 * kShadowReach / static_cast<float>(shadowMapSize_) * kShadowStepTexels;
  const Vector3 centre = glm::floor(focus / step) * step;
  const glm::mat4 view = glm::lookAt(centre + render_shaders::kSunDirection * 250.0f, centre, Vector3(0, 1, 0));
  lightViewProjection_ = glm::ortho(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 1.0f, 500.0f) * view;
  if (cityShadowCentre_ != centre) {
    ChunksInView(cityChunks_, lightViewProjection_, centre, true, kShadowReach, chunksInView_);
    DrawCasters(cityShadowFbo_, true, chunksInView_, city_);
    cityShadowCentre_ = centre;
    castersFell_.assign(1, {0, 0, shadowMapSize_, shadowMapSize_});
  }
  // The map holds the city's shadows but where the last frame's figures and machines fell: only
  // there is it restored from them, not all its megabytes each frame.
  for (const gl_dialect::TexelRect& fell : castersFell_) gl_dialect::CopyDepth({cityShadow_, cityShadowFbo_}, {shadowMap_, shadowFbo_}, fell);
  ChunksInView(dynamicPieces_, lightViewProjection_, centre, true, kShadowReach, chunksInView_);
  castersFell_.clear();
  for (const GeometryChunk* caster : chunksInView_) {
    const gl_dialect::TexelRect fell = TexelsUnder(*caster, lightViewProjection_, shadowMapSize_);
    if (fell.width > 0 && fell.height > 0) castersFell_.push_back(fell);
  }
  DrawCasters(shadowFbo_, false, chunksInView_, dynamic_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::DrawCasters(GLuint fbo, bool clear, std::span<const GeometryChunk* const> chunks, const GpuBatch& batch) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, shadowMapSize_, shadowMapSize_);
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);  // a closed shape's back is behind its front, from the sun too
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2, 4);
  glUseProgram(depthProgram_);
  Uniform(depthProgram_, "uLightViewProjection", lightViewProjection_);
  batch.Draw(chunks, stats_, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::DrawLit(const glm::mat4& viewProjection, const Vector3& eye, float time) {
  UseLitProgram(LitProgram(kMovingSet), viewProjection, eye, time);
  // The figures and machines in view, nearest first, then the city's cells surface by surface,
  // each nearest first: the walls, which hide the most, before the ground. Sent whole, with no
  // flush between: on a software renderer each flush starts another pass over every tile on
  // every one of its threads, which costs more CPU than the early start wins.
  ChunksInView(dynamicPieces_, viewProjection, eye, false, kFurnitureReach, chunksInView_);
  dynamic_.Draw(chunksInView_, stats_);
  ChunksInView(cityChunks_, viewProjection, eye, false, kFurnitureReach, chunksInView_);
  // Each surface's place in the order: walls, plain, glass, paving, asphalt, grass, water, glows;
  // within a surface the opaque first, so what shows through the translucent is there to blend with.
  static constexpr int kRank[kSurfaces] = {1, 0, 6, 4, 5, 7, 2, 3};
  auto rank = [](const GeometryChunk* c) { return kRank[static_cast<int>(c->surface)] * 2 + (c->opaque ? 0 : 1); };
  std::stable_sort(chunksInView_.begin(), chunksInView_.end(), [&](const GeometryChunk* a, const GeometryChunk* b) { return rank(a) < rank(b); });
  for (auto run = chunksInView_.begin(); run != chunksInView_.end();) {
    const auto end = std::find_if(run, chunksInView_.end(), [&](const GeometryChunk* c) { return rank(c) != rank(*run); });
    UseLitProgram(LitProgram(static_cast<int>((*run)->surface)), viewProjection, eye, time, !(*run)->opaque);
    // From a pointer and a count: the web build's standard library cannot make a span of iterators.
    city_.Draw(std::span<const GeometryChunk* const>(&*run, static_cast<std::size_t>(end - run)), stats_);
    run = end;
  }
}

void SceneRenderer::UseLitProgram(GLuint program, const glm::mat4& viewProjection, const Vector3& eye, float time, bool blend) {
  glEnable(GL_DEPTH_TEST);
  // Every lit triangle faces where its normals point (a cape or a canopy has both sides): those
  // turned away are hidden behind the front ones, and culled they cost no set-up or pixels.
  glEnable(GL_CULL_FACE);
  if (blend) glEnable(GL_BLEND);
  else glDisable(GL_BLEND);  // an opaque pixel's blend gives its own colour: skipping it saves reading the target
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program);
  Uniform(program, "uViewProjection", viewProjection);
  Uniform(program, "uLightViewProjection", lightViewProjection_);
  glUniform3fv(glGetUniformLocation(program, "uEye"), 1, glm::value_ptr(eye));
  Uniform(program, "uTime", time);
  Uniform(program, "uFogStart", std::min(kFogStart, detail.drawDistance * 0.3f));
  Uniform(program, "uFogEnd", detail.drawDistance);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glUniform1i(glGetUniformLocation(program, "uShadowMap"), 0);
}

// Smoke over the scene first, then the glows added on top; neither hides what is behind it.
void SceneRenderer::DrawGlows(const glm::mat4& viewProjection) {
  glUseProgram(glowProgram_);
  Uniform(glowProgram_, "uViewProjection", viewProjection);
  glBindVertexArray(glowVao_);
  glBindBuffer(GL_ARRAY_BUFFER, glowVbo_);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  for (const auto& [vertices, additive] : {std::pair{&effects_.smoke(), false}, std::pair{&effects_.glow(), true}}) {
    if (vertices->empty()) continue;
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices->size() * sizeof(GlowVertex)), vertices->data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices->size()));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long long>(vertices->size() / 3);
  }
  glDepthMask(GL_TRUE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
}

// The 3D view draws into a target of the render scale's size, made again when that size changes.
void SceneRenderer::BindSceneTarget(int width, int height) {
  const float scale = std::clamp(detail.renderScale, 0.25f, 1.0f);
  const int w = std::max(1, static_cast<int>(static_cast<float>(width) * scale)), h = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
  if (w != sceneWidth_ || h != sceneHeight_) {
    sceneWidth_ = w;
    sceneHeight_ = h;
    glBindTexture(GL_TEXTURE_2D, sceneColour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glViewport(0, 0, w, h);
  glClear(GL_DEPTH_BUFFER_BIT);
}

// After the world, at the far plane: only the pixels nothing covers are shaded.
void SceneRenderer::DrawSky(const glm::mat4& inverseViewProjection, float time) {
  glDisable(GL_CULL_FACE);  // the world's culled passes end here: the glows after it show from either side
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glUseProgram(skyProgram_);
  Uniform(skyProgram_, "uInverseViewProjection", inverseViewProjection);
  Uniform(skyProgram_, "uTime", time);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}
