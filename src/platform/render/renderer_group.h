#pragma once
// Culls the renderers under its object as one: the visibility pass tests one box round them all,
// kept in the object's own space, instead of a box per part. A vehicle of many parts that moves
// every frame then costs one bound and one frustum test a pass, not one per part. Each member's
// isVisible() and OnBecameInvisible follow the group's test.
//
// The members are the renderers enabled under the object when the pass first meets the group; the
// box is built again when a member goes, or when a part moves within the object (their local
// values are compared each pass, a few loads per part). A renderer enabled under it later (a blast
// shown on a burning car) is tested on its own.
#include <cstdint>
#include <vector>

#include "platform/engine/object_store.h"

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "platform/render/mesh_renderer.h"

class RendererGroup final : public Component {
  COMPONENT(RendererGroup)
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Visibility;
  friend class MeshRenderer;
  struct Part {  // a transform between a member and the group's object, as the box was built
    const Transform* transform;
    const Transform* parent;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale;
  };

  bool Stale() const;  // a member went or changed, or a part moved within the object
  void MemberLeft();   // a member was disabled or destroyed: it is tested on its own if it comes back
  void Gather();
  void Release();  // the members are tested on their own again
  void WorldBounds(Vector3& min, Vector3& max) const;  // kept while the object does not move
  void WorldBox(const Transform::World& world, Vector3& min, Vector3& max) const;

  struct Member {
    MeshRenderer* renderer;  // a member that goes tells the group first (MemberLeft)
    MeshRenderer::PrimitiveMesh mesh;  // as the box was built
    Vector3 size;
  };

  // In the object store: a car that replaces a burnt one gathers its lists without allocating.
  std::vector<Member, StoreAllocator<Member>> members_;
  std::vector<Part, StoreAllocator<Part>> parts_;
  Vector3 localMin_{0, 0, 0}, localMax_{0, 0, 0};  // round the members, in the object's space
  mutable std::uint64_t boundsVersion_ = 0;         // the object's world version the box below is for
  mutable Vector3 worldMin_{0, 0, 0}, worldMax_{0, 0, 0};
  bool gathered_ = false;
};
