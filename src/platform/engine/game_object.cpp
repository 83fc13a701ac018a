/*
 * Switches objects on and off, re-parents, equips and destroys them, keeping their components in
 * step. SetActive and re-parenting share one path: the old hierarchy state is read, the change is
 * made, then ApplyActiveChange compares old with new and hands the components to Lifecycle. Attach
 * and ComponentRemoved keep the callback mask and contact listeners matching the component list.
 * Destroy only marks and queues; the frame loop's ApplyDestroys takes the queue up later.
 */
#include "platform/engine/game_object.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/scratch.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return SceneManager::CreationTarget()->CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view path) {
  for (Scene* scene : SceneManager::LoadedScenes()) {
    if (GameObject* found = scene->Find(path)) return found;
  }
  return nullptr;
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (Transform* t = transform_->parent(); t != nullptr; t = t->parent()) path = t->gameObject()->name() + "/" + path;
  return path;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
    if (!t->gameObject()->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool value) {
  if (traced && EventTrace::isOpen()) EventTrace::Emit("active", {{"object", Path()}, {"value", value}});
  if (activeSelf_ == value) return;
  // Must be read before the flag changes. Under an inactive parent both states come out false, so
  // only the flag is stored and no component is touched.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = value;
  ApplyActiveChange(wasActive);
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
  out.push_back(this);
  for (std::size_t i = 0; i < transform_->children().size(); ++i) transform_->children()[i]->gameObject()->CollectSubtree(out);
}

// Brings every component of the subtree in line with the subtree's new active state: a subtree
// that went dark disables its components and stops their sequences; one that lit up enables them.
void GameObject::ApplyActiveChange(bool wasActive) {
  const bool nowActive = activeInHierarchy();
  if (wasActive == nowActive) return;
  const Scratch<GameObject*> subtreeList;
  const Scratch<Ref<Component>> affectedList;
  std::vector<GameObject*>& subtree = *subtreeList;
  CollectSubtree(subtree);
  std::vector<Ref<Component>>& affected = *affectedList;
  for (GameObject* object : subtree) {
    // The root is taken even when its own flag has just gone false. With A over B (off) over C
    // (on), lighting A gathers C too; the check below skips it because B is still off.
    if (object->activeSelf_ || object == this)
      for (const auto& c : object->components_) affected.emplace_back(c.get());
  }
  // Callbacks run in this loop may destroy components further down the list, hence the handles,
  // looked up again at each turn.
  for (const auto& ref : affected) {
    Component* c = ref.get();
    if (c == nullptr) continue;
    if (nowActive) {
      if (c->gameObject()->activeInHierarchy()) Lifecycle::Activate(c);
    } else {
      Lifecycle::Disable(c);
      c->StopAllCoroutines();
    }
  }
}

void GameObject::JoinedParent(Transform* newParent, bool wasActive) {
  // The scene changes before the active state does, so the components are enabled or disabled
  // after the move. A null parent leaves the object in its scene.
  if (newParent != nullptr && newParent->gameObject()->scene_ != scene_) {
    SceneManager::MoveSubtree(this, newParent->gameObject()->scene_);
  }
  ApplyActiveChange(wasActive);
}

Component* GameObject::Attach(std::shared_ptr<Component> component, std::uint32_t callbacks) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->callbacks_ = callbacks;
  heard_ |= callbacks;
  if ((callbacks & kContactCallbacks) != 0) contactListeners_.push_back(raw);
  components_.push_back(std::move(component));
  // The first Transform attached becomes the object's own; a later one never replaces it.
  if (auto* t = dynamic_cast<Transform*>(raw); t != nullptr && transform_ == nullptr) transform_ = t;
  Lifecycle::Added(raw);
  return raw;
}

// Rebuilt from scratch because another component may share a callback bit with the one removed;
// call it once that component has left the list.
void GameObject::ComponentRemoved() {
  heard_ = 0;
  contactListeners_.clear();
  for (const auto& c : components_) {
    heard_ |= c->callbacks_;
    if ((c->callbacks_ & kContactCallbacks) != 0) contactListeners_.push_back(c.get());
  }
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (typeName == c->TypeName()) return c.get();
  }
  return nullptr;
}

void Destroy(Object* target) {
  if (target == nullptr) return;
  if (auto* object = dynamic_cast<GameObject*>(target)) {
    if (object->destroying_) return;
    const Scratch<GameObject*> subtree;
    object->CollectSubtree(*subtree);
    // Marking the whole subtree makes a later Destroy on a child return early; only the root is
    // queued.
    for (GameObject* o : *subtree) o->destroying_ = true;
  } else if (auto* component = dynamic_cast<Component*>(target)) {
    if (component->destroying_ || dynamic_cast<Transform*>(component) != nullptr) return;
    component->destroying_ = true;
  }
  FrameLoop::QueueDestroy(target);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  if (object->transform()->parent() != nullptr) {
    Debug::LogWarning("DontDestroyOnLoad only keeps root objects; " + object->Path() + " has a parent");
    return;
  }
  SceneManager::MoveSubtree(object, SceneManager::persistentScene());
}

GameObject* Instantiate(const Template& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  Lifecycle::BeginBatch();
  GameObject* made = prefab(parent);
  if (made != nullptr) {
    made->transform()->SetPosition(position);
    made->transform()->SetRotation(rotation);
  }
  // Reached on a null result too, so that begin and end stay paired.
  Lifecycle::EndBatch();
  return made;
}
