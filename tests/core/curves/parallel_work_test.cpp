// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/parallel_work.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

namespace wendulix {
namespace {

// Narrows the CPUs this thread may run on to the first it has, as taskset would.
class OneCpu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sched_getaffinity(0, sizeof all_, &all_), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &all_)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  }
  void TearDown() override { sched_setaffinity(0, sizeof all_, &all_); }

  cpu_set_t all_;
};

TEST_F(OneCpu, DefaultThreadsAreTheCpusTheProcessMayRunOn) {
  EXPECT_EQ(DefaultThreads(), 1u);
  const WorkControl control;
  EXPECT_EQ(ThreadsFor(control, 1000, 1), 1u);
  WorkControl told;
  told.threads = 6;
  EXPECT_EQ(ThreadsFor(told, 1000, 1), 6u);  // as many as asked, wherever they run
}

// A worker that cannot have its memory may leave a share undone: the caller hears of it rather
// than getting a result without that share, and only after every other worker has ended.
TEST(RunInParallel, AWorkerOutOfMemoryReachesTheCallerOnceTheOthersEnd) {
  std::atomic<int> started{0};
  std::atomic<int> finished{0};
  const auto worker = [&] {
    if (started++ == 0) throw std::bad_alloc();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ++finished;
  };
  EXPECT_THROW(RunInParallel(4, worker, {}, [] { return 0.0; }), WorkerOutOfMemory);
  EXPECT_EQ(finished.load(), started.load() - 1);
}

// The others' shares would be thrown away with the failed one's, so they stop as if cancelled,
// and the failure itself reaches the caller, whatever it is.
TEST(RunInParallel, AFailedWorkerStopsItsFellows) {
  std::atomic<int> started{0};
  const WorkControl control;
  const auto worker = [&] {
    if (started++ == 0) throw std::runtime_error("no room");
    while (!control.Cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  EXPECT_THROW(RunInParallel(4, worker, control, [] { return 0.0; }), std::runtime_error);
  EXPECT_FALSE(control.Cancelled());  // on the calling thread nothing failed
}

}  // namespace
}  // namespace wendulix
