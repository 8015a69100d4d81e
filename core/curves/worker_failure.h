// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <exception>
#include <mutex>

namespace wendulix {

// What a worker thread throws (a refused allocation, above all) would end the program if it left
// the thread. The workers keep the first failure here and stop; the calling thread throws it once
// every worker is done, so the caller sees the exception and never a count with a share missing.
class WorkerFailure {
 public:
  template <typename Work>
  void Guard(const Work& work) noexcept {
    try {
      work();
    } catch (...) {
      const std::lock_guard lock(mutex_);
      if (!first_) first_ = std::current_exception();
      failed_.store(true, std::memory_order_relaxed);
    }
  }

  // Whether some worker has failed, so the others can stop.
  bool Failed() const { return failed_.load(std::memory_order_relaxed); }

  // Only after the workers are done.
  void RethrowIfFailed() const {
    if (first_) std::rethrow_exception(first_);
  }

 private:
  std::mutex mutex_;
  std::exception_ptr first_;
  std::atomic<bool> failed_{false};
};

}  // namespace wendulix
