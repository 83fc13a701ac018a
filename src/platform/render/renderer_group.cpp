/*
 * Gathers the renderers under an object into one box in the object's own space and turns that box
 * into world bounds on demand. The visibility pass asks Stale first, calls Gather if needed, and
 * then reads WorldBounds. Gather records the mesh, size and local transform values the box was
 * built from, and Stale compares them with the present ones. Release undoes the gathering and is
 * shared by disabling, a leaving member and the start of each new Gather.
 */
#include "platform/render/renderer_group.h"

#include <algorithm>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/engine/scratch.h"
#include "platform/engine/transform.h"
#include "platform/render/visibility.h"

void RendererGroup::OnEnable() {
  gathered_ = false;  // the pass gathers the members, once they are all enabled
  Visibility::Add(this);
}

void RendererGroup::OnDisable() {
  Visibility::Remove(this);
  Release();
}

void RendererGroup::MemberLeft() { Release(); }

void RendererGroup::Release() {
  // The members' visible_ is left as it was, so when Gather runs again within a pass, a member
  // going out of view is still noticed.
  for (const Member& member : members_) member.renderer->group_ = nullptr;
  members_.clear();
  parts_.clear();
  gathered_ = false;
  // The box may differ after the next Gather even if the object has not moved, so the cached world
  // box must not be reused.
  boundsVersion_ = 0;
}

bool RendererGroup::Stale() const {
  if (!gathered_) return true;
  for (const Member& member : members_) {
    if (member.renderer->mesh != member.mesh || !BitEqual(member.renderer->size, member.size)) return true;
  }
  return std::any_of(parts_.begin(), parts_.end(), [](const Part& part) {
    const Transform& t = *part.transform;
    return t.parent() != part.parent || !BitEqual(t.localPosition, part.localPosition) ||
           !BitEqual(t.localRotation, part.localRotation) || !BitEqual(t.localScale, part.localScale);
  });
}

void RendererGroup::Gather() {
  Release();
  // Set after Release, which clears it. A group that finds no members also counts as gathered and
  // does not search again each pass.
  gathered_ = true;
  Transform* self = transform();
  // Starts inverted, so the first corner replaces both ends. With no members it stays inverted,
  // and the pass skips such a group.
  localMin_ = Vector3(std::numeric_limits<float>::max());
  localMax_ = -localMin_;
  const Scratch<MeshRenderer*> renderers;
  gameObject()->GetComponentsInChildren(*renderers);
  for (MeshRenderer* renderer : *renderers) {
    // With nested groups, a renderer belongs to whichever group gathered it first.
    if (!renderer->isActiveAndEnabled() || (renderer->group_ != nullptr && renderer->group_ != this)) continue;
    renderer->group_ = this;
    members_.push_back({renderer, renderer->mesh, renderer->size});
    // The walk stops short of the group's own transform, whose movement changes the world version
    // and not the local box. Members sharing a parent record it once.
    for (const Transform* t = renderer->transform(); t != self && t != nullptr; t = t->parent()) {
      const bool known = std::any_of(parts_.begin(), parts_.end(), [t](const Part& part) { return part.transform == t; });
      if (!known) parts_.push_back({t, t->parent(), t->localPosition, t->localRotation, t->localScale});
    }
    // The member's box corners, brought into the group's space.
    const Vector3 half = MeshRenderer::UnitExtents(renderer->mesh) * renderer->size;
    // Each bit of corner picks a side on one axis: 5 is binary 101, giving +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 local((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y, (corner & 4) ? half.z : -half.z);
      const Vector3 here = self->InverseTransformPoint(renderer->transform()->TransformPoint(local));
      localMin_ = glm::min(localMin_, here);
      localMax_ = glm::max(localMax_, here);
    }
  }
}

void RendererGroup::WorldBounds(Vector3& min, Vector3& max) const {
  const Transform::World& world = transform()->world();
  if (world.version != boundsVersion_) {
    boundsVersion_ = world.version;
    WorldBox(world, worldMin_, worldMax_);
  }
  min = worldMin_;
  max = worldMax_;
}

void RendererGroup::WorldBox(const Transform::World& world, Vector3& min, Vector3& max) const {
  const Vector3 center = world.position + world.rotation * (world.scale * ((localMin_ + localMax_) * 0.5f));
  // The absolute value keeps the half extents positive under a mirroring, negative scale.
  const Vector3 half = glm::abs(world.scale * ((localMax_ - localMin_) * 0.5f));
  const glm::mat3 axes = glm::mat3_cast(world.rotation);
  // Half extents (2, 1, 1) turned 90 degrees about y give a world extent of (1, 1, 2).
  const Vector3 extent = glm::abs(axes[0] * half.x) + glm::abs(axes[1] * half.y) + glm::abs(axes[2] * half.z);
  min = center - extent;
  max = center + extent;
}
