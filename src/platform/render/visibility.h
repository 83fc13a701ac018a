#pragma once
// The became-invisible pass, run after the LateUpdate pass of each frame: a live renderer that was
// in view of at least one live camera and now is in view of none has OnBecameInvisible called once
// on every component of its object. It may come back into view and leave it again later. With no
// live camera at all nothing becomes invisible: a scene without a camera must not see everything
// it holds destroyed by components that clean up when unseen. Only renderers whose object has a
// component that defines OnBecameInvisible are followed from pass to pass; whether another is in
// view is worked out when asked. A RendererGroup's renderers are tested by the group's one box.
// Each world follows its own renderers and cameras (a part of it); the calls reach the current one's.
#include <vector>

class MeshRenderer;
class RendererGroup;

class Visibility {
 public:
  // Installs the pass on the frame loop; calling it again does no harm.
  static void Initialize();
  static void Run();

  static const std::vector<MeshRenderer*>& renderers();  // the live ones
  // In view of a live camera as the last pass saw the cameras.
  static bool InView(const MeshRenderer& renderer);

 private:
  friend class MeshRenderer;
  friend class RendererGroup;
  static void Add(MeshRenderer* renderer);
  static void Remove(MeshRenderer* renderer);
  static void Add(RendererGroup* group);
  static void Remove(RendererGroup* group);
};
