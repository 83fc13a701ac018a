#include "platform/engine/object_store.h"

#include <mutex>

namespace {
constexpr std::size_t kStep = 16;      // blocks by size, in steps of 16 bytes
constexpr std::size_t kClasses = 128;  // blocks up to 2 KB are kept; larger ones are plain allocations

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeep = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeep = false;
#else
constexpr bool kKeep = true;
#endif
#else
constexpr bool kKeep = true;
#endif

// Each free block holds the next of its size in its first bytes. A handle may be let go on
// another thread (a service's callback holding one), so the lists are locked.
struct FreeBlocks {
  std::mutex lock;
  void* heads[kClasses] = {};
};
FreeBlocks& Free() {
  static FreeBlocks* blocks = new FreeBlocks;  // never destroyed: handles die during static teardown
  return *blocks;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + kStep - 1) / kStep; }
}  // namespace

void* object_store::Take(std::size_t bytes) {
  const std::size_t sizeClass = ClassOf(bytes);
  if (!kKeep || sizeClass >= kClasses) return ::operator new(bytes);
  FreeBlocks& free = Free();
  {
    const std::lock_guard<std::mutex> guard(free.lock);
    if (void* block = free.heads[sizeClass]) {
      free.heads[sizeClass] = *static_cast<void**>(block);
      return block;
    }
  }
  return ::operator new(sizeClass * kStep);
}

void object_store::Give(void* block, std::size_t bytes) noexcept {
  const std::size_t sizeClass = ClassOf(bytes);
  if (!kKeep || sizeClass >= kClasses) {
    ::operator delete(block);
    return;
  }
  FreeBlocks& free = Free();
  const std::lock_guard<std::mutex> guard(free.lock);
  *static_cast<void**>(block) = free.heads[sizeClass];
  free.heads[sizeClass] = block;
}
