// SPDX-License-Identifier: GPL-3.0-or-later
// Counting goes on with fewer threads, down to the caller's own, when the system refuses more.
#include "core/spiral/counting_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

#include "core/spiral/prime_share_raster.h"
#include "core/spiral/prime_sieve.h"
#include "core/spiral/spiral_viewport.h"
#include "tests/core/support/threads_refused.h"

namespace wendulix {
namespace {

TEST(CountingWorkers, RunAsManyAsAsked) {
  // Atomic, since the workers may add to it at the same time.
  std::atomic<int> ran = 0;
  EXPECT_EQ(RunCountingWorkers(4, [&](std::size_t) { ++ran; }), 4u);
  EXPECT_EQ(ran, 4);
}

TEST(CountingWorkers, RefusedThreadsLeaveTheCallerCountingAlone) {
  // Sieved and drawn by one thread before the refusal, so that the later results are held against
  // counts it cannot have touched.
  const PrimeSieve reference(3000001, 1);
  const IntegerSpan span{1, 1000 * 1000};
  const std::optional<PrimeShareRaster> referenceRaster =
      RasterizePrimeShare(FittingViewport(1000, 40, 40), span, reference, 1);
  ASSERT_TRUE(referenceRaster);

  const test::ThreadsRefused refused;
  // Where threads start all the same, nothing below would show the caller working alone, so the
  // test is skipped.
  if (!test::ThreadsRefused::Refusing())
    GTEST_SKIP() << "this system starts threads of any stack size";
  std::atomic<int> ran = 0;
  // Worker 0 adds 1 and each other worker 100, so a sum of 1 means that worker 0 ran once and no
  // other did; one more would make it 101.
  EXPECT_EQ(RunCountingWorkers(4, [&](std::size_t worker) { ran += worker == 0 ? 1 : 100; }), 1u);
  EXPECT_EQ(ran, 1);

  // Six segments, all sieved by the caller.
  const PrimeSieve sieve(3000001, 4);
  EXPECT_EQ(sieve.CountPrimes(0, sieve.LastNumber()),
            reference.CountPrimes(0, reference.LastNumber()));
  const std::optional<PrimeShareRaster> raster =
      RasterizePrimeShare(FittingViewport(1000, 40, 40), span, sieve, 4);
  ASSERT_TRUE(raster);
  // Ends the test on a mismatch, since the loop reads both lists by the same index.
  ASSERT_EQ(raster->pixels.size(), referenceRaster->pixels.size());
  for (std::size_t i = 0; i < raster->pixels.size(); ++i) {
    EXPECT_EQ(raster->pixels[i].integers, referenceRaster->pixels[i].integers) << i;
    EXPECT_EQ(raster->pixels[i].primes, referenceRaster->pixels[i].primes) << i;
  }
}

}  // namespace
}  // namespace wendulix
