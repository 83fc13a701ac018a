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
  Scratch() : list_(depth_ < lists_.size() ? lists_[depth_] : Add(lists_)) { ++depth_; }
  ~Scratch() {
    list_.clear();
    --depth_;
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  std::vector<T>& operator*() const { return list_; }
  std::vector<T>* operator->() const { return &list_; }

 private:
  // A new level's list, with room for what a frame's passes usually lend.
  static std::vector<T>& Add(std::deque<std::vector<T>>& lists) {
    std::vector<T>& list = lists.emplace_back();
    list.reserve(kRoom);
    return list;
  }
  static constexpr std::size_t kRoom = 64;
  // A deque: growing it moves no list in use. The first level's list is made with the program, so
  // a kind of list first lent in play costs nothing.
  static inline std::deque<std::vector<T>> lists_ = [] {
    std::deque<std::vector<T>> lists;
    Add(lists);
    return lists;
  }();
  static inline std::size_t depth_ = 0;
  std::vector<T>& list_;
};
