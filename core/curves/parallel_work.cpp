// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/parallel_work.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace wendulix {

unsigned ThreadsFor(const WorkControl& control, long long units, long long unitsPerThread) {
  const unsigned cores =
      control.threads != 0 ? control.threads : std::max(1u, std::thread::hardware_concurrency());
  const long long useful = std::max(1LL, units / std::max(1LL, unitsPerThread));
  return static_cast<unsigned>(std::min<long long>(cores, useful));
}

void RunInParallel(unsigned threads, const std::function<void()>& worker,
                   const WorkControl& control, const std::function<double()>& fractionDone) {
  if (threads <= 1) {
    worker();
    return;
  }
  std::mutex mutex;
  std::condition_variable finished;
  unsigned running = 0;
  std::vector<std::jthread> pool;
  pool.reserve(threads);
  // Under a memory limit or in a container that allows few threads the system may refuse some:
  // the workers share their parts out among themselves, so those that start do it all, and
  // with none started the calling thread does.
  for (unsigned t = 0; t < threads; ++t) {
    const std::lock_guard counting(mutex);  // a worker that ends at once waits for its count
    try {
      pool.emplace_back([&] {
        worker();
        const std::lock_guard lock(mutex);
        if (--running == 0) finished.notify_one();
      });
    } catch (const std::system_error&) {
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
}

}  // namespace wendulix
