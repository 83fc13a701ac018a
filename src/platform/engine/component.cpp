/*
 * Moves components through their lifecycle, looks up services across scenes and runs named delayed
 * calls on top of coroutines. Added wakes a component at once, or queues it until the outermost
 * EndBatch; both routes, like SetEnabled(true), go through Activate, whose flags allow one Awake
 * and pair OnEnable with OnDisable. Invoke keeps a coroutine handle under a name, and InvokeAfter
 * removes it once the delay is over.
 */
#include "platform/engine/component.h"

#include <algorithm>

#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scratch.h"
#include "platform/engine/world.h"
#include "platform/log/debug.h"

namespace {
// The objects a builder makes, a part of the world (builders nest: a template inside a scene's).
struct Batch {
  int depth = 0;
  std::vector<Ref<Component>> waiting;  // awakened when the outermost builder returns
};

Batch& CurrentBatch() { return World::Current().Part<Batch>(); }
}  // namespace

void Lifecycle::BeginBatch() { ++CurrentBatch().depth; }

void Lifecycle::EndBatch() {
  Batch& batch = CurrentBatch();
  // With two nested builders the depth falls from 2 to 1 to 0, and only the last step wakes the
  // queue.
  if (--batch.depth > 0) return;
  const Scratch<Ref<Component>> pending;
  // Emptied before the walk: an Awake below may run another builder, whose components then queue
  // in a separate list.
  pending->swap(batch.waiting);
  for (const auto& c : *pending) {
    if (!c) continue;
    c->awaitingBatch_ = false;
    Activate(c.get());
  }
}

void Lifecycle::Added(Component* component) {
  Batch& batch = CurrentBatch();
  if (batch.depth == 0) {
    Activate(component);
    return;
  }
  component->awaitingBatch_ = true;
  batch.waiting.emplace_back(component);
}

void Lifecycle::Activate(Component* c) {
  // A builder may show and hide what it makes, or enable it, before it has set every field: its
  // components still wake only when it returns. Nothing wakes on an object already torn down.
  if (c->awaitingBatch_ || c->destroying_ || c->gameObject()->tornDown_ || !c->gameObject()->activeInHierarchy()) return;
  if (!c->awoken_) {
    // Set before the call, so that toggling enabled inside Awake cannot run Awake again.
    c->awoken_ = true;
    Ref<Component> alive(c);
    c->Awake();
    // Awake may have destroyed this component or hidden its object.
    if (!alive || c->destroying_ || !c->gameObject()->activeInHierarchy()) return;
  }
  // live_ can already be true here if Awake switched the component off and on.
  if (!c->enabled_ || c->live_) return;
  c->live_ = true;
  c->OnEnable();
  // OnEnable may have disabled the component, which then must not join the frame lists.
  if (c->live_) FrameLoop::Live(c);
}

void Lifecycle::Disable(Component* c) {
  if (!c->live_) return;
  // Cleared first, so that a nested Disable from OnDisable returns at once.
  c->live_ = false;
  FrameLoop::Unlive(c);
  c->OnDisable();
}

void Lifecycle::DestroyNow(Component* c) {
  Disable(c);
  c->StopAllCoroutines();
  // A component that never woke gets no OnDestroy.
  if (c->awoken_) c->OnDestroy();
}

Transform* Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (value) Lifecycle::Activate(this);
  else Lifecycle::Disable(this);
}

bool Component::isActiveAndEnabled() const { return live_; }

void* Component::FindService(const void* key) const {
  const Scene* own = gameObject_ != nullptr ? gameObject_->scene() : nullptr;
  if (own != nullptr) {
    if (void* service = own->services().Find(key)) return service;
  }
  for (const Scene* scene : SceneManager::LoadedScenes()) {
    if (scene == own) continue;
    if (void* service = scene->services().Find(key)) return service;
  }
  return nullptr;
}

CoroutineHandle Component::StartCoroutine(Coroutine coroutine) {
  if (!gameObject_->activeInHierarchy() || destroying_) {
    Debug::LogWarning(std::string("A timed sequence of ") + TypeName() + " could not start because its object " +
                      gameObject_->Path() + " is inactive; activate the object first");
    return {};
  }
  return Coroutines::Start(this, std::move(coroutine));
}

namespace {
template <class Invokes>
auto FindByName(Invokes& invokes, std::string_view name) {
  return std::find_if(invokes.begin(), invokes.end(), [name](const auto& entry) { return entry.first == name; });
}
}  // namespace

Component::Invokes::iterator Component::FindInvoke(std::string_view name) { return FindByName(invokes_, name); }

Coroutine Component::InvokeAfter(std::string name, std::function<void()> operation, float delaySeconds) {
  co_await Wait{delaySeconds};
  // Removed before the operation runs, so that it can Invoke the same name again without
  // cancelling the sequence it runs in.
  if (auto it = FindInvoke(name); it != invokes_.end()) invokes_.erase(it);
  operation();
}

void Component::Invoke(const std::string& name, std::function<void()> operation, float delaySeconds) {
  // One pending call per name: a 2 s Invoke repeated after 1 s fires once, 3 s after the first.
  CancelInvoke(name);
  CoroutineHandle handle = StartCoroutine(InvokeAfter(name, std::move(operation), delaySeconds));
  if (handle) invokes_.emplace_back(name, handle);
}

void Component::CancelInvoke(const std::string& name) {
  auto it = FindInvoke(name);
  if (it == invokes_.end()) return;
  Coroutines::Stop(it->second);
  invokes_.erase(it);
}

void Component::CancelInvoke() {
  for (auto& [name, handle] : invokes_) Coroutines::Stop(handle);
  invokes_.clear();
}

bool Component::IsInvoking(const std::string& name) const {
  auto it = FindByName(invokes_, name);
  // StopAllCoroutines ends sequences without touching invokes_, so a found name alone does not
  // prove the call is pending.
  return it != invokes_.end() && Coroutines::IsRunning(it->second);
}
