#pragma once
// Components and their lifecycle. The order, for every component:
//   1. constructed by GameObject::AddComponent (fields are then set by the scene builder);
//   2. Awake, once, when its object is first active in the hierarchy. Objects made by a scene
//      builder or a template are awakened together after the builder returns, in creation order;
//   3. OnEnable, each time it becomes enabled on an active object (right after Awake the first time);
//   4. Start, once, at the beginning of the first frame in which it is enabled, before any of its
//      FixedUpdate or Update;
//   5. each frame: FixedUpdate (zero or more times, 0.02 s of scaled time each), Update, the
//      coroutine pass, LateUpdate, the end-of-frame pass (EndOfFrame callbacks);
//   6. OnDisable when disabled or its object deactivated (its timed sequences stop with the object);
//   7. OnDestroy, at the end of the frame in which it or its object was destroyed.
// OnApplicationPause, OnApplicationFocus and OnApplicationQuit reach every live component that defines them; the contact,
// particle and visibility callbacks reach the components of the objects concerned, during the
// fixed step (contacts, particles) or after the late updates (visibility).
// The frame loop calls a callback only on the component types that define it: AddComponent<T>
// reads which of the per-frame callbacks (and the contact callbacks, told every physics step, and
// the became-invisible, tested every frame) T overrides, so an idle component costs nothing per frame.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/coroutine.h"
#include "platform/engine/object_store.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_services.h"

class GameObject;
class Transform;
class Component;
class Collider;
struct Collision;

// The object model's lifecycle steps, in one place (see the order above).
class Lifecycle {
 public:
  static void BeginBatch();  // objects made until the matching EndBatch awaken together
  static void EndBatch();
  static void Added(Component* component);
  static void Activate(Component* component);  // Awake if needed, then OnEnable when enabled
  static void Disable(Component* component);   // OnDisable when live
  static void DestroyNow(Component* component);  // OnDisable, sequences stopped, OnDestroy
};

enum CallbackBits : std::uint32_t {
  kFixedUpdate = 1u << 0,
  kUpdate = 1u << 1,
  kLateUpdate = 1u << 2,
  kEndOfFrame = 1u << 3,
  kStart = 1u << 4,
  kTriggerStay = 1u << 5,  // told each physics step while it stays in a trigger: most types are not
  kBecameInvisible = 1u << 6,  // the visibility pass follows only renderers whose object hears it
  // The other contact callbacks: the physics step tells only the objects and components that listen.
  kTriggerEnter = 1u << 7,
  kTriggerExit = 1u << 8,
  kCollisionEnter = 1u << 9,
  kCollisionExit = 1u << 10,
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The class name as the game and input scripts know it.
  virtual const char* TypeName() const = 0;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;
  // Whether the component's type overrides that callback (CallbackBits).
  bool defines(std::uint32_t callback) const { return (callbacks_ & callback) != 0; }

  // The service of that type its scene offers (scene_services.h), else the one another loaded scene
  // offers, else null: how a component reaches its level, ads or sound instead of a static.
  template <class T>
  T* Service() const {
    return static_cast<T*>(FindService(&kServiceKey<T>));
  }

  CoroutineHandle StartCoroutine(Coroutine coroutine);
  void StopCoroutine(CoroutineHandle handle) { Coroutines::Stop(handle); }
  void StopAllCoroutines() { Coroutines::StopAll(this); }

  // Delayed call of one of the component's own operations, cancelled by name; it stops with the
  // object, as a timed sequence does.
  void Invoke(const std::string& name, std::function<void()> operation, float delaySeconds);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void EndOfFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationQuit() {}

  // Contact callbacks, delivered by the physics step to every component of both objects; the
  // particle and visibility callbacks to the emitter's and the renderer's object.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnParticleCollision(GameObject* /*other*/) {}
  virtual void OnBecameInvisible() {}

 private:
  friend class GameObject;
  friend class FrameLoop;
  friend class Lifecycle;
  friend class SceneManager;
  friend void Destroy(Object* target);

  void* FindService(const void* key) const;
  Coroutine InvokeAfter(std::string name, std::function<void()> operation, float delaySeconds);

  GameObject* gameObject_ = nullptr;
  std::uint32_t callbacks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;          // OnEnable ran and OnDisable has not yet
  bool awaitingBatch_ = false; // made by a builder that is still running: wakes when it returns
  bool destroying_ = false;
  int listSlot_[4] = {-1, -1, -1, -1};  // index in each per-frame list while live
  // The pending delayed calls by name: a few at most, in the object store, so a spawned object's
  // first Invoke costs no allocation.
  using Invokes = std::vector<std::pair<std::string, CoroutineHandle>, StoreAllocator<std::pair<std::string, CoroutineHandle>>>;
  Invokes::iterator FindInvoke(std::string_view name);
  Invokes invokes_;
};

// Declares the name scenes and scripts know a component by, its class name: COMPONENT(GameManager)
// inside the class body. A class whose design name is kept for the scripts while the C++ name says
// what it does declares both: COMPONENT_NAMED(ShowcaseDragArea, "UIDrage").
#define COMPONENT_NAMED(Class, ScriptName)                           \
 public:                                                             \
  static constexpr const char* kTypeName = ScriptName;               \
  const char* TypeName() const override { return kTypeName; }        \
                                                                     \
 private:
#define COMPONENT(Name) COMPONENT_NAMED(Name, #Name)

template <class T>
constexpr std::uint32_t CallbacksOf() {
  std::uint32_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) bits |= kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) bits |= kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) bits |= kLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::EndOfFrame), decltype(&Component::EndOfFrame)>) bits |= kEndOfFrame;
  if constexpr (!std::is_same_v<decltype(&T::Start), decltype(&Component::Start)>) bits |= kStart;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Component::OnTriggerEnter)>) bits |= kTriggerEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Component::OnTriggerStay)>) bits |= kTriggerStay;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), decltype(&Component::OnTriggerExit)>) bits |= kTriggerExit;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), decltype(&Component::OnCollisionEnter)>) bits |= kCollisionEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), decltype(&Component::OnCollisionExit)>) bits |= kCollisionExit;
  if constexpr (!std::is_same_v<decltype(&T::OnBecameInvisible), decltype(&Component::OnBecameInvisible)>) bits |= kBecameInvisible;
  return bits;
}
