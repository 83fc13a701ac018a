#include "platform/render/visibility.h"

#include <algorithm>

#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer_group.h"

namespace {
// What the pass follows in one world (a part of it).
struct Followed {
  std::vector<MeshRenderer*> live;
  std::vector<RendererGroup*> groups;      // the enabled ones
  std::vector<Ref<MeshRenderer>> leaving;  // reused: a steady frame allocates nothing
  std::vector<Camera::Frustum> views;      // the live cameras' frustums of this pass, reused too
  std::vector<Ref<Component>> told;        // the components of one object being told, reused too
};

Followed& F() { return World::Current().Part<Followed>(); }

// Only an object with a component that hears of it can tell that its renderer left the view: the
// pass tests those and passes over the rest (the city's buildings, most of a figure's parts).
bool Heard(const MeshRenderer& renderer) { return renderer.gameObject()->hears(kBecameInvisible); }

bool SeenByAny(const std::vector<Camera::Frustum>& views, const Vector3& min, const Vector3& max) {
  return std::any_of(views.begin(), views.end(), [&](const Camera::Frustum& view) { return view.Contains(min, max); });
}

bool SeenByAny(const MeshRenderer& renderer) {
  Vector3 min, max;
  renderer.WorldBounds(min, max);
  return SeenByAny(F().views, min, max);
}

void TellComponents(GameObject& object) {
  // Handles: a callback may destroy the object or any of its components.
  std::vector<Ref<Component>>& told = F().told;
  told.clear();
  for (const auto& c : object.components()) told.emplace_back(c.get());
  for (const auto& c : told) {
    if (c) c->OnBecameInvisible();
  }
}
}  // namespace

void Visibility::Initialize() { FrameLoop::AddSystem(FrameSystem::Visibility, &Visibility::Run); }

const std::vector<MeshRenderer*>& Visibility::renderers() { return F().live; }

bool Visibility::InView(const MeshRenderer& renderer) {
  if (!renderer.isActiveAndEnabled()) return false;
  // A group's members follow the group's box, which the pass tests whoever listens.
  return renderer.group_ != nullptr || Heard(renderer) ? renderer.visible_ : SeenByAny(renderer);
}

void Visibility::Add(MeshRenderer* renderer) {
  Initialize();
  Followed& f = F();
  f.live.push_back(renderer);
  // As many may leave the view in one pass as there are: the pass never grows its list.
  if (f.leaving.capacity() < f.live.capacity()) f.leaving.reserve(f.live.capacity());
}

void Visibility::Remove(MeshRenderer* renderer) {
  std::vector<MeshRenderer*>& live = F().live;
  live.erase(std::remove(live.begin(), live.end(), renderer), live.end());
}

void Visibility::Add(RendererGroup* group) {
  Initialize();
  F().groups.push_back(group);
}

void Visibility::Remove(RendererGroup* group) {
  std::vector<RendererGroup*>& groups = F().groups;
  groups.erase(std::remove(groups.begin(), groups.end(), group), groups.end());
}

void Visibility::Run() {
  const auto& cameras = Camera::allCameras();
  if (cameras.empty()) return;  // nothing is looked at, so nothing can be looked away from
  Followed& f = F();
  f.views.clear();
  for (const Camera* camera : cameras) f.views.push_back(camera->ViewFrustum());
  std::vector<Ref<MeshRenderer>>& leaving = f.leaving;
  leaving.clear();
  auto mark = [&leaving](MeshRenderer& renderer, bool seen) {
    if (renderer.visible_ && !seen) leaving.emplace_back(&renderer);
    renderer.visible_ = seen;
  };
  Vector3 min, max;
  for (MeshRenderer* renderer : f.live) {
    if (renderer->group_ != nullptr) continue;
    if (!Heard(*renderer)) {
      renderer->visible_ = false;  // a listener added later starts from unseen, as a new renderer does
      continue;
    }
    renderer->WorldBounds(min, max);
    mark(*renderer, SeenByAny(f.views, min, max));
  }
  for (RendererGroup* group : f.groups) {
    if (group->Stale()) group->Gather();
    if (group->members_.empty()) continue;
    group->WorldBounds(min, max);
    const bool seen = SeenByAny(f.views, min, max);
    for (const RendererGroup::Member& member : group->members_) mark(*member.renderer, seen);
  }
  for (const auto& renderer : leaving) {
    if (renderer && !renderer->gameObject()->destroying()) TellComponents(*renderer->gameObject());
  }
  leaving.clear();
}
