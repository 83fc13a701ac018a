#pragma once
// Draws the 3D world from the camera that became live last (the orbit camera in play; the drop,
// rotation and failure cameras while they are on; behind the menus, which have none, the hero on a
// rooftop over the skyline): the sky with its sun and clouds, the city's
// static look (built once per scene from its boxes), the figures, machines and every shown mesh
// renderer, lit by the sun with shadows and fading into fog, then the effects: glows added on
// top, smoke blended over. Hidden objects are not drawn. Needs a current OpenGL 3.3 context.
#include <optional>
#include <span>
#include <string>

#include "look/city_dressing.h"
#include "look/effects_painter.h"
#include "look/figure_painter.h"
#include "look/vehicle_painter.h"
#include "platform/engine/math.h"
#include "platform/gl/geometry_chunks.h"
#include "platform/gl/gl_dialect.h"
#include "platform/gl/gl.h"

class Camera;
class Scene;

// How much the renderer draws; the settings' quality positions set it (the lowest one switches
// shadows and the street furniture off and pulls the fog in).
struct RenderDetail {
  bool shadows = true;
  int shadowMapSize = 1024;    // texels along each side
  float drawDistance = 900;    // metres to where the fog has swallowed everything
  bool streetFurniture = true; // lamps, trees, benches, bollards, boats
  float renderScale = 0.5f;    // the 3D view's resolution against the window's (the HUD stays sharp)
};

// What the last frame asked of OpenGL, for the window benchmark.
struct RenderStats {
  int drawCalls = 0;
  long long triangles = 0;        // in the view's passes
  long long shadowTriangles = 0;  // into the shadow map
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  std::optional<std::string> Initialize();  // the error text when the shaders do not build
  void Draw(int width, int height);

  // Read at every frame; a change of the street furniture rebuilds the city's look.
  static inline RenderDetail detail;

  // The camera the screen shows: the last one to become live, or none.
  static Camera* ViewCamera();
  // The last drawn frame's camera, world to clip space.
  const glm::mat4& viewProjection() const { return viewProjection_; }
  const RenderStats& stats() const { return stats_; }

 private:
  void ApplyQuality();
  int appliedQuality_ = -1;  // the settings' quality level the detail was last set from
  glm::mat4 viewProjection_{0};  // the last drawn frame's, for the fight overlay's marks over heads

  struct GpuBatch {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;  // indices
    mutable std::vector<const void*> firsts;  // the chunks' byte offsets into the indices, reused by each call
    mutable std::vector<GLsizei> counts;
    void Create();
    void Upload(const LitBatch& batch, GLenum usage);
    void Draw(RenderStats& stats, bool shadowPass = false) const;
    // The chunks' ranges in one call.
    void Draw(std::span<const GeometryChunk* const> chunks, RenderStats& stats, bool shadowPass = false) const;
    void Destroy();
  };

  void RebuildCityIfChanged();
  void DrawBackdrop(float aspect, float time);
  void PaintDynamic(const Vector3& eye, float time);
  void UpdateShadowMap(const Vector3& focus);
  void DrawCasters(GLuint fbo, bool clear, std::span<const GeometryChunk* const> chunks, const GpuBatch& batch);
  void DrawLit(const glm::mat4& viewProjection, const Vector3& eye, float time);
  // The lit programs: one per surface for the city's cells, one for what moves (plain, glowing and
  // glass parts: anything else there is lit plain), one for every surface (the menus' backdrop).
  static constexpr int kSurfaces = 8, kMovingSet = kSurfaces, kAnySet = kSurfaces + 1, kLitSets = kSurfaces + 2;
  GLuint LitProgram(int set) const { return litPrograms_[detail.shadows ? 1 : 0][set]; }
  // blend: for what may be translucent (the figures' frame mixes both, as do a few cells).
  void UseLitProgram(GLuint program, const glm::mat4& viewProjection, const Vector3& eye, float time, bool blend = true);
  void DrawGlows(const glm::mat4& viewProjection);
  void DrawSky(const glm::mat4& inverseViewProjection, float time);
  void BindSceneTarget(int width, int height);
  void PresentSceneTarget(int width, int height);
  bool DrawnByPainters(const MeshRenderer& renderer) const;

  GLuint litPrograms_[2][kLitSets] = {};  // [with shadows][set]
  GLuint depthProgram_ = 0, glowProgram_ = 0, skyProgram_ = 0, presentProgram_ = 0;
  GLuint skyVao_ = 0, glowVao_ = 0, glowVbo_ = 0;
  GLuint shadowFbo_ = 0, shadowMap_ = 0;
  // The city's own shadows, drawn again only when the sun's view has moved a step: each frame the
  // shadow map starts as a copy of them and takes only the figures and machines.
  GLuint cityShadowFbo_ = 0, cityShadow_ = 0;
  std::optional<Vector3> cityShadowCentre_;  // where cityShadow_ was drawn from; none: to be drawn
  std::vector<gl_dialect::TexelRect> castersFell_;  // where the last frame's casters changed the shadow map
  int shadowMapSize_ = 0;
  GLuint sceneFbo_ = 0, sceneColour_ = 0, sceneDepth_ = 0;  // the 3D view at its render scale
  int sceneWidth_ = 0, sceneHeight_ = 0;
  GpuBatch city_, dynamic_, backdrop_;
  CityDressing dressing_;
  std::vector<GeometryChunk> cityChunks_;
  std::vector<const GeometryChunk*> chunksInView_;  // reused
  const Scene* cityScene_ = nullptr;
  std::size_t cityBoxes_ = 0;
  bool cityFurniture_ = true;
  LitBatch frame_;  // this frame's figures, machines and mesh renderers
  std::vector<GeometryChunk> dynamicPieces_;  // frame_'s figures and machines one by one, with their bounds
  FigurePainter figures_;
  VehiclePainter vehicles_;
  EffectsPainter effects_;
  glm::mat4 lightViewProjection_{1};
  RenderStats stats_;
};
