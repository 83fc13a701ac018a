#include "platform/engine/coroutine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_store.h"
#include "platform/engine/scratch.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/log/debug.h"

namespace {

struct Entry {
  Coroutine::Handle handle;
  const Component* owner = nullptr;
  bool running = false;
  bool stopped = false;
};

struct Timed {
  double wake;
  std::uint64_t seq;
  std::uint64_t id;
  long frame;  // frame in which it began waiting: it never resumes in that same frame
  bool operator>(const Timed& other) const { return wake != other.wake ? wake > other.wake : seq > other.seq; }
};
using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;

struct Until {
  std::uint64_t id;
  std::function<bool()> predicate;
  long frame;
};

struct Waiting {
  std::uint64_t id;
  long frame;
};

using Entries = std::unordered_map<std::uint64_t, Entry>;
using ByOwner = std::unordered_map<const Component*, std::vector<std::uint64_t>>;

// Room for the most sequences a crowded level runs at once, made with the tables: a level's
// deaths, hits and powers start and end sequences without allocating, and only a rarer peak grows
// the tables.
constexpr std::size_t kRoom = 256;
// Room in each owner's list: the laser runs a sequence for every enemy in its beam, dozens in a
// crowd, and a list that grew is not the one the next owner gets back.
constexpr std::size_t kOwnerRoom = 64;

template <class Item>
std::vector<Item> Reserved() {
  std::vector<Item> items;
  items.reserve(kRoom);
  return items;
}

struct State {
  State() {
    entries.reserve(kRoom);
    byOwner.reserve(kRoom);
    for (std::uint64_t key = 1; key <= kRoom; ++key) {
      spareEntries.push_back(entries.extract(entries.emplace(key, Entry{}).first));
      // Keyed by a number for now: Enter gives each node its owner.
      auto owner = byOwner.emplace(reinterpret_cast<const Component*>(key), std::vector<std::uint64_t>{}).first;
      owner->second.reserve(kOwnerRoom);
      spareOwners.push_back(byOwner.extract(owner));
    }
  }
  Entries entries;
  ByOwner byOwner;
  // Nodes of both tables kept when their sequence or owner goes, for the next one (an owner's
  // node keeps its list's room): starting a sequence allocates nothing once they are there.
  std::vector<Entries::node_type> spareEntries;
  std::vector<ByOwner::node_type> spareOwners;
  TimedQueue scaled{std::greater<Timed>{}, Reserved<Timed>()}, realtime{std::greater<Timed>{}, Reserved<Timed>()};
  std::vector<Waiting> nextFrame = Reserved<Waiting>(), nextFrameIncoming = Reserved<Waiting>();
  std::vector<std::uint64_t> endOfFrame = Reserved<std::uint64_t>(), endOfFrameRunning = Reserved<std::uint64_t>();
  std::vector<Until> until = Reserved<Until>(), untilIncoming = Reserved<Until>();
  std::vector<Timed> scaledIncoming = Reserved<Timed>(), realtimeIncoming = Reserved<Timed>();
  std::uint64_t nextId = 1;
  std::uint64_t nextSeq = 1;
};

// The world's sequences (a part of it).
State& S() { return World::Current().Part<State>(); }

void Forget(std::uint64_t id) {
  State& s = S();
  auto it = s.entries.find(id);
  if (it == s.entries.end()) return;
  auto owned = s.byOwner.find(it->second.owner);
  if (owned != s.byOwner.end()) {
    auto& ids = owned->second;
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    if (ids.empty()) s.spareOwners.push_back(s.byOwner.extract(owned));
  }
  it->second.handle.destroy();
  s.spareEntries.push_back(s.entries.extract(it));
}

// Files a sequence under its id and its owner, in kept nodes where there are any.
void Enter(std::uint64_t id, const Entry& entry) {
  State& s = S();
  if (s.spareEntries.empty()) {
    s.entries.emplace(id, entry);
  } else {
    Entries::node_type node = std::move(s.spareEntries.back());
    s.spareEntries.pop_back();
    node.key() = id;
    node.mapped() = entry;
    s.entries.insert(std::move(node));
  }
  auto owned = s.byOwner.find(entry.owner);
  if (owned == s.byOwner.end() && !s.spareOwners.empty()) {
    ByOwner::node_type node = std::move(s.spareOwners.back());
    s.spareOwners.pop_back();
    node.key() = entry.owner;
    owned = s.byOwner.insert(std::move(node)).position;
  }
  if (owned == s.byOwner.end()) owned = s.byOwner.emplace(entry.owner, std::vector<std::uint64_t>{}).first;
  owned->second.push_back(id);
}

// Resumes a waiting sequence; ends it when it finished or was stopped while running.
void Resume(std::uint64_t id) {
  State& s = S();
  auto it = s.entries.find(id);
  if (it == s.entries.end() || it->second.stopped || it->second.running) return;
  Coroutine::Handle handle = it->second.handle;
  it->second.running = true;
  handle.resume();
  it = s.entries.find(id);  // the body may have started others and rehashed the table
  it->second.running = false;
  if (handle.done() || it->second.stopped) Forget(id);
}

void DrainTimed(TimedQueue& queue, double now) {
  while (!queue.empty() && queue.top().wake <= now) {
    const std::uint64_t id = queue.top().id;
    queue.pop();
    Resume(id);
  }
}

// Moves the waits begun in earlier frames into the queues; those begun this frame stay behind,
// so a wait always lasts at least until the next frame's pass.
template <class Item, class Sink>
void Admit(std::vector<Item>& incoming, Sink sink) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < incoming.size(); ++i) {
    if (incoming[i].frame < Time::frameCount) {
      sink(std::move(incoming[i]));
    } else {
      // Never onto itself: a moved-onto-itself std::function may come out empty (libc++'s does).
      if (kept != i) incoming[kept] = std::move(incoming[i]);
      ++kept;
    }
  }
  incoming.resize(kept);
}

void AdmitIncoming() {
  State& s = S();
  Admit(s.scaledIncoming, [&](Timed t) { s.scaled.push(t); });
  Admit(s.realtimeIncoming, [&](Timed t) { s.realtime.push(t); });
  Admit(s.untilIncoming, [&](Until u) { s.until.push_back(std::move(u)); });
  Admit(s.nextFrameIncoming, [&](Waiting w) { s.nextFrame.push_back(w); });
}

}  // namespace

void Coroutine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogException(e.what());
  } catch (...) {
    Debug::LogException("unknown exception in a timed sequence");
  }
}

void* Coroutine::promise_type::operator new(std::size_t size) { return object_store::Take(size); }

void Coroutine::promise_type::operator delete(void* frame, std::size_t size) noexcept { object_store::Give(frame, size); }

CoroutineHandle Coroutines::Start(Component* owner, Coroutine coroutine) {
  State& s = S();
  const std::uint64_t id = s.nextId++;
  Coroutine::Handle handle = coroutine.Release();
  handle.promise().id = id;
  Enter(id, Entry{handle, owner});
  Resume(id);  // runs at once up to its first wait
  return CoroutineHandle{id};
}

void Coroutines::Stop(CoroutineHandle handle) {
  State& s = S();
  auto it = s.entries.find(handle.id);
  if (it == s.entries.end()) return;
  if (it->second.running) {
    it->second.stopped = true;  // ended when it next suspends
    return;
  }
  Forget(handle.id);
}

void Coroutines::StopAll(const Component* owner) {
  State& s = S();
  auto owned = s.byOwner.find(owner);
  if (owned == s.byOwner.end()) return;
  const Scratch<std::uint64_t> ids;  // stopping one edits the owner's list
  *ids = owned->second;
  for (std::uint64_t id : *ids) Stop(CoroutineHandle{id});
}

bool Coroutines::IsRunning(CoroutineHandle handle) {
  auto it = S().entries.find(handle.id);
  return it != S().entries.end() && !it->second.stopped;
}

void Coroutines::RunFramePass() {
  State& s = S();
  AdmitIncoming();
  for (std::size_t i = 0; i < s.nextFrame.size(); ++i) Resume(s.nextFrame[i].id);
  s.nextFrame.clear();
  DrainTimed(s.scaled, Time::time);
  DrainTimed(s.realtime, Time::realtimeSinceStartup);
  for (std::size_t i = 0; i < s.until.size();) {
    auto entry = s.entries.find(s.until[i].id);
    if (entry == s.entries.end() || entry->second.stopped) {
      s.until[i] = std::move(s.until.back());
      s.until.pop_back();
      continue;
    }
    if (s.until[i].predicate()) {
      const std::uint64_t id = s.until[i].id;
      s.until[i] = std::move(s.until.back());
      s.until.pop_back();
      Resume(id);
      continue;
    }
    ++i;
  }
}

void Coroutines::RunEndOfFramePass() {
  State& s = S();
  std::swap(s.endOfFrame, s.endOfFrameRunning);
  for (std::size_t i = 0; i < s.endOfFrameRunning.size(); ++i) Resume(s.endOfFrameRunning[i]);
  s.endOfFrameRunning.clear();
}

void Coroutines::Clear() {
  State& s = S();
  for (auto& [id, entry] : s.entries) entry.handle.destroy();
  s = State{};
}

std::size_t Coroutines::Count() { return S().entries.size(); }

void Coroutines::SuspendScaled(std::uint64_t id, double wakeTime) {
  State& s = S();
  s.scaledIncoming.push_back(Timed{wakeTime, s.nextSeq++, id, Time::frameCount});
}

void Coroutines::SuspendRealtime(std::uint64_t id, double wakeTime) {
  State& s = S();
  s.realtimeIncoming.push_back(Timed{wakeTime, s.nextSeq++, id, Time::frameCount});
}

void Coroutines::SuspendNextFrame(std::uint64_t id) { S().nextFrameIncoming.push_back(Waiting{id, Time::frameCount}); }

void Coroutines::SuspendEndOfFrame(std::uint64_t id) { S().endOfFrame.push_back(id); }

void Coroutines::SuspendUntil(std::uint64_t id, std::function<bool()> predicate) {
  S().untilIncoming.push_back(Until{id, std::move(predicate), Time::frameCount});
}

// A NaN wake time compares neither before nor after anything: at the head of a queue it would
// hold back every later wait for good. It is a zero wait instead.
static double CheckedSeconds(float seconds, const char* kind) {
  if (!std::isnan(seconds)) return seconds;
  Debug::LogWarning(std::string(kind) + " of NaN seconds in a timed sequence; it ends next frame instead");
  return 0;
}

void Wait::await_suspend(Coroutine::Handle h) const {
  Coroutines::SuspendScaled(h.promise().id, Time::time + CheckedSeconds(seconds, "Wait"));
}

void WaitRealtime::await_suspend(Coroutine::Handle h) const {
  Coroutines::SuspendRealtime(h.promise().id, Time::realtimeSinceStartup + CheckedSeconds(seconds, "WaitRealtime"));
}
