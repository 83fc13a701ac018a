#pragma once
// An event set in the scene (a button's click, a pick-up's picked event): listeners run in order.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/object_store.h"

class SceneEvent {
 public:
  void AddListener(std::function<void()> listener) {
    auto next = listeners_ ? std::allocate_shared<List>(StoreAllocator<List>{}, *listeners_)
                           : std::allocate_shared<List>(StoreAllocator<List>{});
    next->push_back(std::move(listener));
    listeners_ = std::move(next);
  }
  void RemoveAllListeners() { listeners_.reset(); }
  bool empty() const { return !listeners_ || listeners_->empty(); }
  // A listener may add or remove listeners (or destroy the owner) while it runs: a change builds a
  // new list, and the walk holds the one it began with. So a press copies nothing.
  void Invoke() const {
    const std::shared_ptr<const List> walked = listeners_;
    if (!walked) return;
    for (const auto& listener : *walked) listener();
  }

 private:
  // In the object store: a template that binds its buttons costs no allocation for the lists.
  using List = std::vector<std::function<void()>, StoreAllocator<std::function<void()>>>;
  std::shared_ptr<const List> listeners_;  // changed only by replacing it
};
