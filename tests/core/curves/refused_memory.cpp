// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/core/curves/refused_memory.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Replaces the program's global new and delete with malloc and free, so that one thread can set a
// byte threshold from which allocations on threads not marked exempt throw.
std::atomic<std::size_t> refusedFrom{0};  // 0: nothing refused
thread_local bool exempt = false;

}  // namespace

void* operator new(std::size_t size) {
  const std::size_t refused = refusedFrom.load(std::memory_order_relaxed);
  if (refused != 0 && !exempt && size >= refused) throw std::bad_alloc();
  // malloc may return null for zero bytes, which would read as failure here.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace wendulix::test {

void RefuseMemoryOffThisThread(std::size_t bytes) {
  exempt = true;
  refusedFrom = bytes;
}

}  // namespace wendulix::test
