#pragma once
// A checked handle to a scene object or component. It does not own its target: once the target is
// destroyed (at the end of the frame in which Destroy was called) the handle compares equal to
// nullptr, so code that waited, called out or resumed checks it before acting.
#include <cassert>
#include <memory>

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target == nullptr) return;
    owner_ = static_cast<Object*>(target)->weak_from_this();
    target_ = target;
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The owner keeps the target alive for the rest of the frame, so the raw pointer stays valid until
  // the next end-of-frame sweep. Objects are freed on the main thread only, so a handle that has
  // not expired holds a live target: expired() is a plain load, where locking the handle would
  // cost two atomic read-modify-writes on every use (thousands a frame in a crowd).
  T* get() const { return owner_.expired() ? nullptr : target_; }
  T* operator->() const {
    T* target = get();
    assert(target != nullptr && "dereferenced a handle whose object is destroyed or was never set");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  std::weak_ptr<Object> owner_;  // tells whether the target is still alive
  T* target_ = nullptr;
};
