// SPDX-License-Identifier: GPL-3.0-or-later
// A program of its own: refused_memory.cpp replaces the allocation operators so the sieve's
// worker threads can be refused memory.
#include <gtest/gtest.h>

#include <new>

#include "core/spiral/prime_sieve.h"
#include "tests/core/curves/refused_memory.h"

namespace wendulix {
namespace {

// Memory refused to primesieve on a worker's thread reaches the caller as std::bad_alloc and
// never ends the program; the calling thread keeps its own. Two hundred million numbers are a
// dozen stretches, more than the caller sieves before its three fellows have started.
TEST(PrimeSieveRefusedMemory, ThrowsOnTheCallingThread) {
  constexpr std::int64_t kLastNumber = 200'000'000;
  test::RefuseMemoryOffThisThread(1);
  EXPECT_THROW(PrimeSieve(kLastNumber, 4), std::bad_alloc);
  test::RefuseMemoryOffThisThread(0);
  EXPECT_EQ(PrimeSieve(kLastNumber, 4).CountPrimes(0, kLastNumber), 11078937);
}

}  // namespace
}  // namespace wendulix
