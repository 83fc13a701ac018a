#pragma once
// The kit's events: those that hand their listeners an argument (the dying object, the damage of
// a hit) and those raised every physics step, which must not allocate. Listeners run in the order
// they were added.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/object_store.h"

class GameObject;

template <class... Args>
class vEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) {
    listeners_.push_back(std::allocate_shared<Listener>(StoreAllocator<Listener>{}, std::move(listener)));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }

  // Runs the listeners present when it began. A listener may add listeners or clear the event
  // while it runs: each one is held while it runs, and the walk re-checks the count, so no copy
  // of the list is made (a hit costs no allocation).
  void Invoke(Args... args) const {
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
      const std::shared_ptr<Listener> listener = listeners_[i];
      (*listener)(args...);
    }
  }

 private:
  std::vector<std::shared_ptr<Listener>, StoreAllocator<std::shared_ptr<Listener>>> listeners_;  // a spawn's in the object store
};

// An event whose listeners receive an object (the health controller's on-dead event).
using ObjectEvent = vEvent<GameObject*>;
