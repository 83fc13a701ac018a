#pragma once
// An SDK notification that several listeners subscribe to. Subscribing and unsubscribing happen on
// the main thread; a service takes a snapshot when it schedules a delivery and calls the snapshot on
// its worker, so the list is never read on two threads at once.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class ServiceEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Snapshot = std::vector<Listener>;

  int Add(Listener listener) {
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  void Remove(int id) { std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; }); }
  void Clear() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }

  Snapshot Take() const {
    Snapshot out;
    out.reserve(listeners_.size());
    for (const auto& entry : listeners_) out.push_back(entry.second);
    return out;
  }
  template <class... A>
  static void Call(const Snapshot& snapshot, A&&... args) {
    for (const auto& listener : snapshot) listener(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastId_ = 0;
};
