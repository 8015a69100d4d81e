// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/parallel_work.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace wendulix {

unsigned DefaultThreads() {
  // The set must be as wide as the kernel's CPU mask, which may exceed cpu_set_t's 1024 bits.
  for (int cpus = CPU_SETSIZE; cpus <= (1 << 20); cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(cpus);
    if (set == nullptr) break;
    const std::size_t size = CPU_ALLOC_SIZE(cpus);
    CPU_ZERO_S(size, set);
    const bool read = sched_getaffinity(0, size, set) == 0;
    const int allowed = read ? CPU_COUNT_S(size, set) : 0;
    CPU_FREE(set);
    if (read) return static_cast<unsigned>(std::max(1, allowed));
    if (errno != EINVAL) break;
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

unsigned ThreadsFor(const WorkControl& control, long long units, long long unitsPerThread) {
  const unsigned cores = control.threads != 0 ? control.threads : DefaultThreads();
  const long long useful = std::max(1LL, units / std::max(1LL, unitsPerThread));
  return static_cast<unsigned>(std::min<long long>(cores, useful));
}

namespace {

// The failure flag of the RunInParallel whose worker runs on this thread; none on other threads.
thread_local const std::atomic<bool>* fellowFailed = nullptr;

}  // namespace

bool WorkControl::Cancelled() const {
  if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return true;
  return fellowFailed != nullptr && fellowFailed->load(std::memory_order_relaxed);
}

void RunInParallel(unsigned threads, const std::function<void()>& worker,
                   const WorkControl& control, const std::function<double()>& fractionDone) {
  // Alone and unwatched, the worker needs no thread of its own; watched, it gets one, so the
  // calling thread is free to report its progress.
  if (threads <= 1 && !control.progress) {
    worker();
    return;
  }
  threads = std::max(threads, 1u);
  std::mutex mutex;
  std::condition_variable finished;
  unsigned running = 0;
  std::exception_ptr firstFailure;  // guarded by mutex
  std::atomic<bool> failed{false};
  std::vector<std::jthread> pool;
  pool.reserve(threads);
  // Under a memory limit or in a container that allows few threads the system may refuse some:
  // the workers share their parts out among themselves, so those that start do it all, and
  // with none started the calling thread does.
  for (unsigned t = 0; t < threads; ++t) {
    const std::lock_guard counting(mutex);  // a worker that ends at once waits for its count
    try {
      pool.emplace_back([&] {
        fellowFailed = &failed;
        std::exception_ptr failure;
        try {
          worker();
        } catch (...) {
          failure = std::current_exception();
          failed.store(true, std::memory_order_relaxed);
        }
        const std::lock_guard lock(mutex);
        if (failure && !firstFailure) firstFailure = failure;
        if (--running == 0) finished.notify_one();
      });
    } catch (const std::system_error&) {
      break;
    } catch (const std::bad_alloc&) {
      break;
    }
    ++running;
  }
  if (pool.empty()) {
    worker();
    return;
  }
  std::unique_lock lock(mutex);
  while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; })) {
    if (control.progress) {
      lock.unlock();
      control.progress(fractionDone());
      lock.lock();
    }
  }
  if (!firstFailure) return;
  try {
    std::rethrow_exception(firstFailure);
  } catch (const std::bad_alloc&) {
    throw WorkerOutOfMemory();
  }
}

}  // namespace wendulix
