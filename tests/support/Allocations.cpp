/*
 * Replaces the program's operator new and delete by forms that count, so that tests can see what
 * some code allocates and what it leaves behind. The forms defined here all end in the nothrow new
 * or the plain delete, where the counting is done.
 */
#include "support/Allocations.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> count;
std::atomic<std::size_t> bytes;

}  // namespace

std::size_t Support::allocationCount() { return count.load(std::memory_order_relaxed); }
std::size_t Support::allocatedBytes() { return bytes.load(std::memory_order_relaxed); }

void* operator new(std::size_t size, std::nothrow_t const&) noexcept {
  void* const memory = std::malloc(size);
  count.fetch_add(1, std::memory_order_relaxed);
  // The usable size may exceed the request, but delete can ask for the same number again, so the
  // sum comes out even.
  bytes.fetch_add(malloc_usable_size(memory), std::memory_order_relaxed);
  return memory;
}

void* operator new(std::size_t size) {
  if (void* const memory = operator new(size, std::nothrow)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
  bytes.fetch_sub(malloc_usable_size(memory), std::memory_order_relaxed);
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }

// The sanitizers have array forms of their own, which would not come through the ones above.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* memory) noexcept { operator delete(memory); }
void operator delete[](void* memory, std::size_t) noexcept { operator delete(memory); }
