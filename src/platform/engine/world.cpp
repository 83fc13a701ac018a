#include "platform/engine/world.h"

#include <cstdio>
#include <cstdlib>

World* World::current_ = nullptr;

World::World() : previous_(std::exchange(current_, this)) {}

World::~World() {
  {
    const Use inThisWorld(*this);
    Unload();
    // The last made first: a later part may use an earlier one while it goes.
    while (!parts_.empty()) {
      PartEntry last = std::move(parts_.back());
      parts_.pop_back();
      last.part.reset();
    }
  }
  // Out of the chain of worlds made while another was current.
  if (current_ == this) {
    current_ = previous_;
    return;
  }
  for (World* later = current_; later != nullptr; later = later->previous_) {
    if (later->previous_ == this) later->previous_ = previous_;
  }
}

void World::Unload() {
  SceneManager::UnloadAll();
  FrameLoop::Clear();
}

World::LastingParts World::TakeLastingParts() {
  {
    const Use inThisWorld(*this);
    Unload();
  }
  LastingParts lasting;
  for (auto it = parts_.begin(); it != parts_.end();) {
    if (!it->outlivesProcess) {
      ++it;
      continue;
    }
    lasting.parts_.push_back(std::move(*it));
    it = parts_.erase(it);
  }
  return lasting;
}

void World::Adopt(LastingParts parts) {
  for (PartEntry& entry : parts.parts_) parts_.push_back(std::move(entry));
}

void World::Tick(float unscaledDelta) {
  const Use inThisWorld(*this);
  FrameLoop::Tick(unscaledDelta);
}

World& World::Current() {
  if (current_ == nullptr) {  // a programming error: stop with its reason, not a stray pointer
    std::fputs("the engine was used with no world: build a World (the runner and the test fixture own one)\n", stderr);
    std::abort();
  }
  return *current_;
}

void* World::FindPart(const void* key) const {
  for (const PartEntry& entry : parts_) {
    if (entry.key == key) return entry.value;
  }
  return nullptr;
}
