#pragma once
// Counts every heap allocation of the program by replacing the global operator new and delete.
// Include it in exactly one translation unit of a benchmark program: the replacements are
// definitions, and a second copy would not link.
#include <atomic>
#include <cstdlib>
#include <new>

class AllocCounter {
 public:
  static long long Count() { return count_.load(std::memory_order_relaxed); }
  static void Add() { count_.fetch_add(1, std::memory_order_relaxed); }

 private:
  static inline std::atomic<long long> count_{0};
};

namespace alloc_counter_detail {
inline void* Allocate(std::size_t size) {
  AllocCounter::Add();
  return std::malloc(size == 0 ? 1 : size);
}
inline void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  AllocCounter::Add();
  const auto align = static_cast<std::size_t>(alignment);
  return std::aligned_alloc(align, (size + align - 1) / align * align);  // a multiple of the alignment
}
// GCC pairs a replaced operator new with the standard delete and flags the free() below as a
// mismatch; here both halves are this file's own malloc and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
inline void Release(void* p) noexcept { std::free(p); }
#pragma GCC diagnostic pop
}  // namespace alloc_counter_detail

void* operator new(std::size_t size) {
  if (void* p = alloc_counter_detail::Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return alloc_counter_detail::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return alloc_counter_detail::Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* p = alloc_counter_detail::AllocateAligned(size, alignment)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }

void operator delete(void* p) noexcept { alloc_counter_detail::Release(p); }
void operator delete[](void* p) noexcept { alloc_counter_detail::Release(p); }
void operator delete(void* p, std::size_t) noexcept { alloc_counter_detail::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { alloc_counter_detail::Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { alloc_counter_detail::Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { alloc_counter_detail::Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { alloc_counter_detail::Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { alloc_counter_detail::Release(p); }
