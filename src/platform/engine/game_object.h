#pragma once
// Scene objects. A scene owns its objects; an object owns its transform and components. Objects
// are created into the scene being built (or the active scene), destroyed at the end of the frame
// in which Destroy is called, and found by their path from a scene root ("Canvas/PlayButton").
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object_store.h"
#include "platform/engine/scratch.h"
#include "platform/engine/transform.h"

class Scene;

class GameObject final : public Object {
 public:
  // Use GameObject::Create or Scene::CreateObject; the scene must own every object.
  GameObject(std::string name, Scene* scene);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // Looks in the loaded scenes, then among the objects kept across loads; inactive ones included.
  static GameObject* Find(std::string_view path);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string tag = "Untagged";
  int layer = 0;
  // A traced object writes an `active` event on every SetActive call (screens, pop-ups, buttons,
  // badges, the player, the parachute).
  bool traced = false;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  // Its number in the order its scene made objects, from 1: the same each time the scene is
  // played the same way, so it seeds what is drawn where an address would differ from run to run.
  std::uint32_t instanceId() const { return instanceId_; }
  std::string Path() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);
  bool destroying() const { return destroying_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // The same into a list the caller keeps (emptied first): a pass that gathers every frame
  // allocates nothing once the list has grown.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const;
  Component* GetComponentByTypeName(std::string_view typeName) const;
  // Kept in the object store like the components, so a spawn's lists cost no allocation either.
  using ComponentList = std::vector<std::shared_ptr<Component>, StoreAllocator<std::shared_ptr<Component>>>;
  const ComponentList& components() const { return components_; }
  // Whether any of its components defines that callback (CallbackBits): the passes that tell an
  // object of something each step or frame ask this instead of walking its components.
  bool hears(std::uint32_t callback) const { return (heard_ & callback) != 0; }
  // Its components that define a contact callback, in their order: the physics step tells these
  // alone (a figure has a dozen components, one or two of which listen).
  static constexpr std::uint32_t kContactCallbacks =
      kTriggerEnter | kTriggerStay | kTriggerExit | kCollisionEnter | kCollisionExit;
  using ListenerList = std::vector<Component*, StoreAllocator<Component*>>;
  const ListenerList& contactListeners() const { return contactListeners_; }

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class FrameLoop;
  friend void Destroy(Object* target);

  friend class Lifecycle;
  Component* Attach(std::shared_ptr<Component> component, std::uint32_t callbacks);
  // Runs the re-parenting step and then brings the subtree's components in line with its new
  // active state (and moves it to the parent's scene). A template, so the step costs no allocation.
  template <class Relink>
  void ChangeParent(Transform* newParent, const Relink& relink) {
    const bool wasActive = activeInHierarchy();
    relink();
    JoinedParent(newParent, wasActive);
  }
  void JoinedParent(Transform* newParent, bool wasActive);
  void CollectSubtree(std::vector<GameObject*>& out);
  friend void DontDestroyOnLoad(GameObject* object);
  void ApplyActiveChange(bool wasActive);
  void ComponentRemoved();  // recounts what its components hear, and which listen to contacts

  std::string name_;
  Scene* scene_;
  std::uint32_t instanceId_ = 0;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool destroying_ = false;
  bool tornDown_ = false;  // its components had OnDestroy; it is freed with its scene or at once
  ComponentList components_;
  std::uint32_t heard_ = 0;  // the callbacks its components define, together
  ListenerList contactListeners_;
};

// Destroys a GameObject (with its children) or a single component at the end of this frame.
void Destroy(Object* target);
void DontDestroyOnLoad(GameObject* object);

// A template is a function that builds an object (and its children) under the given parent.
using Template = std::function<GameObject*(Transform* parent)>;
GameObject* Instantiate(const Template& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
  auto component = std::allocate_shared<T>(StoreAllocator<T>{}, std::forward<Args>(args)...);
  T* raw = component.get();
  Attach(std::move(component), CallbacksOf<T>());
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  GetComponentsInChildren(found, includeInactive);
  return found;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
  found.clear();
  Scratch<const GameObject*> stack;
  stack->push_back(this);
  while (!stack->empty()) {
    const GameObject* current = stack->back();
    stack->pop_back();
    if (!includeInactive && !current->activeInHierarchy()) continue;
    for (const auto& c : current->components_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
    }
    const auto& kids = current->transform_->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack->push_back((*it)->gameObject());
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  auto all = GetComponentsInChildren<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}
