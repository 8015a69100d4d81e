// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>
#include <new>

namespace wendulix {

// How a long computation is run: on how many threads, told to stop how, reporting to whom.
struct WorkControl {
  // Set from any thread, or from a signal handler, to stop early; the result is then partial.
  const std::atomic<bool>* cancel = nullptr;
  // The fraction done so far, called now and then on the calling thread.
  std::function<void(double)> progress;
  // 0: DefaultThreads().
  unsigned threads = 0;

  // Whether cancel is set, or, on a worker thread of RunInParallel, a fellow worker has failed:
  // the result is thrown away then, so the others stop as they would when cancelled.
  bool Cancelled() const;
};

// The CPUs this process may run on, at least 1: what taskset or a container's cpuset leaves it,
// not every core of the machine.
unsigned DefaultThreads();

// The threads to use for `units` pieces of work when each thread should get at least
// `unitsPerThread` of them.
unsigned ThreadsFor(const WorkControl& control, long long units, long long unitsPerThread);

// Runs worker on `threads` threads and returns when all are done. The calling thread waits,
// calling control.progress with fractionDone() about ten times a second; with one thread and no
// progress wanted, or when the system starts none, the worker runs on the calling thread itself.
// Fewer threads may run than asked, so the workers must share the work out among themselves.
//
// What RunInParallel throws when a worker ran out of memory: fewer threads, each holding a share
// of its own, may fare better.
struct WorkerOutOfMemory : std::bad_alloc {
  const char* what() const noexcept override { return "a worker ran out of memory"; }
};

// A worker that fails may have taken a share it did not finish, so once the others have stopped
// (their Cancelled() turns true) its exception reaches the caller instead of a result that would
// miss that share; running out of memory reaches it as WorkerOutOfMemory, and the caller may try
// again on fewer threads.
void RunInParallel(unsigned threads, const std::function<void()>& worker,
                   const WorkControl& control, const std::function<double()>& fractionDone);

}  // namespace wendulix
