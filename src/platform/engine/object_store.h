#pragma once
// Storage for scene objects and components (and the frames of their timed sequences). A spawn
// builds a tree of them and a death frees it a few seconds later: the freed blocks are kept by size and handed to the next spawn, so steady
// play allocates nothing for them once the store has grown. A block returns to the store only
// when its last handle has gone (a handle keeps its control block), so a stale handle never reads
// a newer object. Under the address sanitizer every block is its own allocation, so a use after
// free is still caught.
#include <cstddef>
#include <new>

namespace object_store {
void* Take(std::size_t bytes);
void Give(void* block, std::size_t bytes) noexcept;
}  // namespace object_store

template <class T>
struct StoreAllocator {
  using value_type = T;
  StoreAllocator() = default;
  template <class U>
  StoreAllocator(const StoreAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the store keeps blocks of the default alignment");
    return static_cast<T*>(object_store::Take(n * sizeof(T)));
  }
  void deallocate(T* block, std::size_t n) noexcept { object_store::Give(block, n * sizeof(T)); }
  template <class U>
  bool operator==(const StoreAllocator<U>&) const noexcept { return true; }
};
