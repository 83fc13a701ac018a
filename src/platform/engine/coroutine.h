#pragma once
// Timed sequences as C++20 coroutines. A member function returning Coroutine is started on its
// component with StartCoroutine; it runs at once up to its first co_await, then waits on one of:
//   co_await Wait(seconds)          scaled game time (frozen at time scale 0)
//   co_await WaitRealtime(seconds)  unscaled time
//   co_await NextFrame()            the next frame's coroutine pass
//   co_await EndOfFrame()           this frame's end, after the late updates (::EndOfFrame inside a
//                                   component, whose EndOfFrame callback hides the name)
//   co_await WaitUntil(predicate)   checked once per frame, from the next frame on
// Timed waits resume in the coroutine pass after Update, in the first frame whose clock has reached
// the wake time; waiting sequences sit in queues ordered by wake time, nothing is polled except
// WaitUntil predicates. A sequence stops when its object is deactivated or destroyed, when its
// handle is stopped, or with StopAllCoroutines. A sequence that waited touches other objects only
// through handles it checks again after the wait.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

class Component;

class Coroutine {
 public:
  struct promise_type {
    std::uint64_t id = 0;
    // Frames come from the object store: a sequence started each death or hit allocates nothing
    // once the store holds freed frames of its size.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  explicit Coroutine(Handle handle) : handle_(handle) {}
  Coroutine(Coroutine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  Coroutine& operator=(Coroutine&&) = delete;
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_;
};

// Names one started sequence; stopping a finished or stopped one does nothing.
struct CoroutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Coroutines {
 public:
  static CoroutineHandle Start(Component* owner, Coroutine coroutine);
  static void Stop(CoroutineHandle handle);
  static void StopAll(const Component* owner);
  static bool IsRunning(CoroutineHandle handle);
  static void RunFramePass();       // after Update
  static void RunEndOfFramePass();  // after LateUpdate
  static void Clear();              // drops every sequence (engine shutdown, tests)
  static std::size_t Count();

  // Used by the awaitables below.
  static void SuspendScaled(std::uint64_t id, double wakeTime);
  static void SuspendRealtime(std::uint64_t id, double wakeTime);
  static void SuspendNextFrame(std::uint64_t id);
  static void SuspendEndOfFrame(std::uint64_t id);
  static void SuspendUntil(std::uint64_t id, std::function<bool()> predicate);
};

struct Wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const { Coroutines::SuspendNextFrame(h.promise().id); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const { Coroutines::SuspendEndOfFrame(h.promise().id); }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  // GCC 12 destroys a temporary lambda or aggregate twice when it sits inside a co_await
  // expression, so a predicate that owns something (a by-value capture of a vector, string,
  // shared_ptr or Ref) must be a named variable: `auto done = [op] { ... }; co_await WaitUntil{done};`.
  template <class Predicate>
  WaitUntil(Predicate&& p) : predicate(std::forward<Predicate>(p)) {
    static_assert(std::is_lvalue_reference_v<Predicate> || std::is_trivially_destructible_v<std::remove_cvref_t<Predicate>>,
                  "WaitUntil: a temporary predicate that owns data is freed twice by this compiler inside co_await; "
                  "store the lambda in a named variable and pass that");
  }
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) { Coroutines::SuspendUntil(h.promise().id, std::move(predicate)); }
  void await_resume() const noexcept {}
};
