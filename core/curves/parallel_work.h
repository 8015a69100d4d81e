// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>

namespace wendulix {

// How a long computation is run: on how many threads, told to stop how, reporting to whom.
struct WorkControl {
  // Set from any thread, or from a signal handler, to stop early; the result is then partial.
  const std::atomic<bool>* cancel = nullptr;
  // The fraction done so far, called now and then on the calling thread.
  std::function<void(double)> progress;
  // 0: every core.
  unsigned threads = 0;

  bool Cancelled() const { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }
};

// The threads to use for `units` pieces of work when each thread should get at least
// `unitsPerThread` of them.
unsigned ThreadsFor(const WorkControl& control, long long units, long long unitsPerThread);

// Runs worker on `threads` threads and returns when all are done. The calling thread waits,
// calling control.progress with fractionDone() about ten times a second; with one thread, or
// when the system starts none, the worker runs on the calling thread itself. Fewer threads may
// run than asked, so the workers must share the work out among themselves.
void RunInParallel(unsigned threads, const std::function<void()>& worker,
                   const WorkControl& control, const std::function<double()>& fractionDone);

}  // namespace wendulix
