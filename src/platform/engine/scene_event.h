#pragma once
// An event set in the scene (a button's click, a pick-up's picked event): listeners run in order.
#include <functional>
#include <vector>

class SceneEvent {
 public:
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }
  // Walks a copy: a listener may add or remove listeners (or destroy the owner) while it runs.
  void Invoke() const {
    const auto snapshot = listeners_;
    for (const auto& listener : snapshot) listener();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};
