#pragma once
// Draws the 3D world from the camera that became live last (the orbit camera in play; the drop,
// rotation and failure cameras while they are on): the sky, every shown mesh renderer with its
// material colour under a sun and a sky light, the stand-ins, line renderers as ribbons facing the
// camera and live particles as small billboards. Hidden objects are not drawn. Needs a current
// OpenGL 3.3 context.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/window/gl.h"
#include "platform/engine/math.h"
#include "platform/render/mesh_renderer.h"

class Camera;

class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  std::optional<std::string> Initialize();  // the error text when the shaders do not build
  void Draw(int width, int height);

  // The camera the screen shows: the last one to become live, or none.
  static Camera* ViewCamera();
  // The last drawn frame's camera, world to clip space.
  const glm::mat4& viewProjection() const { return viewProjection_; }

 private:
  struct MeshBuffer {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
  };
  struct Pending {  // a see-through mesh, drawn after the solid ones
    MeshRenderer::PrimitiveMesh mesh;
    glm::mat4 model;
    glm::vec4 colour;
  };

  void DrawSky(const glm::mat4& inverseViewProjection);
  void DrawMesh(MeshRenderer::PrimitiveMesh mesh, const glm::mat4& model, const glm::vec4& colour);
  void Submit(MeshRenderer::PrimitiveMesh mesh, const glm::mat4& model, const glm::vec4& colour);
  void DrawMeshes(const Vector3& eye);
  void DrawLinesAndParticles(const Vector3& eye);
  void Ribbon(const std::vector<Vector3>& points, float startWidth, float endWidth, const Vector3& eye, const glm::vec4& colour);
  void Billboard(const Vector3& at, float size, const Vector3& eye, const glm::vec4& colour);
  void FlushUnlit();

  GLuint litProgram_ = 0, unlitProgram_ = 0, skyProgram_ = 0;
  GLuint skyVao_ = 0;
  GLuint dynamicVao_ = 0, dynamicVbo_ = 0;
  std::array<MeshBuffer, 5> meshes_{};
  std::vector<Pending> transparent_;
  struct UnlitVertex {
    Vector3 position;
    glm::vec4 colour;
  };
  std::vector<UnlitVertex> unlit_;  // this frame's ribbons and billboards
  glm::mat4 viewProjection_{1};
};
