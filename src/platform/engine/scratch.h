#pragma once
// A list lent for the length of one call and kept for the next, so that work done every frame (or
// every spawn and death) allocates nothing once the list has grown. One list per nesting level and
// element type: the call it serves may run again inside itself (an OnDisable that hides another
// object, an OnDestroy that destroys one), so lists are lent and given back in nesting order: never
// hold one across a sequence's wait. Main thread only, like the object model.
#include <cstddef>
#include <deque>
#include <vector>

template <class T>
class Scratch {
 public:
  Scratch() : list_(depth_ < lists_.size() ? lists_[depth_] : lists_.emplace_back()) { ++depth_; }
  ~Scratch() {
    list_.clear();
    --depth_;
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  std::vector<T>& operator*() const { return list_; }
  std::vector<T>* operator->() const { return &list_; }

 private:
  static inline std::deque<std::vector<T>> lists_;  // a deque: growing it moves no list in use
  static inline std::size_t depth_ = 0;
  std::vector<T>& list_;
};
