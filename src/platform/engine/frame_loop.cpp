#include "platform/engine/frame_loop.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "platform/engine/application.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scratch.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/log/event_trace.h"

namespace {
constexpr std::uint32_t kListBits[4] = {kFixedUpdate, kUpdate, kLateUpdate, kEndOfFrame};
enum List { kFixedList, kUpdateList, kLateList, kEndList };
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // a stalled frame does not run a burst of fixed steps
constexpr FramePhase kPhaseOf[] = {FramePhase::AfterFixedStep, FramePhase::AfterUpdate, FramePhase::AfterUpdate,
                                   FramePhase::AfterLateUpdate};
static_assert(std::size(kPhaseOf) == static_cast<std::size_t>(FrameSystem::Count), "every system has its phase");

// Every live component of the loaded scenes, as handles: the callbacks may destroy or create.
std::vector<Ref<Component>> LiveComponents() {
  std::vector<Ref<Component>> out;
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (const auto& object : scene->objects()) {
      for (const auto& c : object->components()) {
        if (c->isActiveAndEnabled()) out.emplace_back(c.get());
      }
    }
  }
  return out;
}
}  // namespace

FrameLoop::State& FrameLoop::S() { return World::Current().loop; }

void FrameLoop::Live(Component* c) {
  State& s = S();
  if (!c->started_ && (c->callbacks_ & kStart)) {
    s.pendingStarts.push_back(c);
    return;
  }
  c->started_ = true;
  Register(c);
}

void FrameLoop::Register(Component* c) {
  State& s = S();
  for (int list = 0; list < 4; ++list) {
    if ((c->callbacks_ & kListBits[list]) == 0 || c->listSlot_[list] >= 0) continue;
    c->listSlot_[list] = static_cast<int>(s.lists[list].size());
    s.lists[list].push_back(c);
  }
}

void FrameLoop::Unlive(Component* c) {
  State& s = S();
  for (int list = 0; list < 4; ++list) {
    if (c->listSlot_[list] < 0) continue;
    s.lists[list][c->listSlot_[list]] = nullptr;
    c->listSlot_[list] = -1;
    s.dirty[list] = true;
  }
  s.pendingStarts.erase(std::remove(s.pendingStarts.begin(), s.pendingStarts.end(), c), s.pendingStarts.end());
}

void FrameLoop::RunPendingStarts() {
  State& s = S();
  const Scratch<Component*> startingList;
  std::vector<Component*>& starting = *startingList;
  while (!s.pendingStarts.empty()) {
    starting.swap(s.pendingStarts);
    s.pendingStarts.clear();
    for (std::size_t i = 0; i < starting.size(); ++i) {
      Component* c = starting[i];
      if (!c->live_ || c->started_) continue;  // disabled by an earlier Start of this batch
      c->started_ = true;
      c->Start();
      if (c->live_) Register(c);
    }
    starting.clear();
  }
}

void FrameLoop::RunList(int list, void (Component::*callback)()) {
  State& s = S();
  auto& components = s.lists[list];
  const std::size_t count = components.size();  // newcomers wait for the next pass
  for (std::size_t i = 0; i < count; ++i) {
    if (Component* c = components[i]) (c->*callback)();
  }
  if (s.dirty[list]) Sweep(list);
}

void FrameLoop::Sweep(int list) {
  State& s = S();
  auto& components = s.lists[list];
  std::size_t kept = 0;
  for (Component* c : components) {
    if (c == nullptr) continue;
    c->listSlot_[list] = static_cast<int>(kept);
    components[kept++] = c;
  }
  components.resize(kept);
  s.dirty[list] = false;
}

void FrameLoop::Tick(float unscaledDelta) {
  State& s = S();
  Time::unscaledDeltaTime = unscaledDelta;
  Time::unscaledTime += unscaledDelta;
  Time::realtimeSinceStartup = Time::unscaledTime;
  ++Time::frameCount;
  EventTrace::SetClock(Time::unscaledTime, Time::frameCount);
  if (Application::isPaused()) {
    RunPausedFrame();
    return;
  }
  Time::deltaTime = std::min(unscaledDelta, kMaximumDeltaTime) * Time::timeScale();
  Time::time += Time::deltaTime;

  RunPendingStarts();
  const float frameDelta = Time::deltaTime;
  s.fixedAccumulator += frameDelta;
  // A small tolerance so that a frame of exactly n fixed steps runs n of them despite rounding.
  while (s.fixedAccumulator + 1e-7 >= Time::fixedDeltaTime) {
    s.fixedAccumulator -= Time::fixedDeltaTime;
    Time::fixedTime += Time::fixedDeltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    RunList(kFixedList, &Component::FixedUpdate);
    RunSystems(FramePhase::AfterFixedStep);
  }
  Time::deltaTime = frameDelta;
  RunList(kUpdateList, &Component::Update);
  RunSystems(FramePhase::AfterUpdate);
  Coroutines::RunFramePass();
  SceneManager::AdvanceLoads();
  RunList(kLateList, &Component::LateUpdate);
  RunSystems(FramePhase::AfterLateUpdate);
  Coroutines::RunEndOfFramePass();
  RunList(kEndList, &Component::EndOfFrame);
  ApplyDestroys();
  SceneManager::ActivateReadyLoads();
  ApplyDestroys();  // copies a new scene removed while it awoke never see a frame
}

// The app is in the background (a full-screen ad is up): as on a phone, the game's clock stands
// still and no game code runs. Only the end-of-frame pass runs, where the ads dispatcher keeps
// the services' clock going, so the ad can close and the app come back.
void FrameLoop::RunPausedFrame() {
  Time::deltaTime = 0;
  RunList(kEndList, &Component::EndOfFrame);
}

void FrameLoop::QueueDestroy(Object* target) { S().destroyQueue.emplace_back(target); }

void FrameLoop::ApplyDestroys() {
  State& s = S();
  while (!s.destroyQueue.empty()) {
    const Scratch<Ref<Object>> queue;
    queue->swap(s.destroyQueue);
    for (const auto& ref : *queue) {
      Object* target = ref.get();
      if (target == nullptr) continue;
      if (auto* object = dynamic_cast<GameObject*>(target)) SceneManager::DestroyObjectNow(object);
      else if (auto* component = dynamic_cast<Component*>(target)) SceneManager::DestroyComponentNow(component);
    }
    // The queue keeps the room it grew to (a crowd felled at once goes in one frame): the lent
    // list it swapped with would otherwise have to grow as far in its turn.
    if (s.destroyQueue.empty()) {
      queue->clear();
      queue->swap(s.destroyQueue);
    }
  }
}

// Works on a snapshot: components created by these callbacks are not told, and destroyed ones are
// skipped.
void FrameLoop::NotifyApplicationPause(bool paused) {
  for (const auto& c : LiveComponents()) {
    if (c) c->OnApplicationPause(paused);
  }
}

void FrameLoop::NotifyApplicationFocus(bool hasFocus) {
  for (const auto& c : LiveComponents()) {
    if (c) c->OnApplicationFocus(hasFocus);
  }
}

void FrameLoop::NotifyApplicationQuit() {
  for (const auto& c : LiveComponents()) {
    if (c) c->OnApplicationQuit();
  }
}

void FrameLoop::AddSystem(FrameSystem system, void (*run)()) {
  auto& slot = systems_[static_cast<int>(system)];
  assert((slot == nullptr || slot == run) && "a frame system is installed once");
  slot = run;
}

// Systems sharing a phase run in FrameSystem order, whatever order they were installed in.
void FrameLoop::RunSystems(FramePhase phase) {
  for (int i = 0; i < static_cast<int>(FrameSystem::Count); ++i) {
    if (kPhaseOf[i] == phase && systems_[i] != nullptr) systems_[i]();
  }
}

void FrameLoop::Clear() {
  State& s = S();
  s.destroyQueue.clear();
  Coroutines::Clear();
  for (auto& list : s.lists) list.clear();
  for (bool& d : s.dirty) d = false;
  s.pendingStarts.clear();
  s.fixedAccumulator = 0;
}

std::size_t FrameLoop::LiveCount(std::uint32_t callbackBit) {
  State& s = S();
  for (int list = 0; list < 4; ++list) {
    if (kListBits[list] != callbackBit) continue;
    return static_cast<std::size_t>(std::count_if(s.lists[list].begin(), s.lists[list].end(), [](Component* c) { return c != nullptr; }));
  }
  return 0;
}
