// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace wendulix {

// Runs work(0), work(1), ... for up to the given number of workers: worker 0 on the calling
// thread, every other on a thread of its own, and returns once all have finished. Where the
// system refuses another thread (a memory limit, a container allowing few threads) the workers
// already started do the counting alone, down to the calling thread; so the work must share its
// parts out among the workers that run, never by the number asked for. Gives how many ran.
template <typename Work>
std::size_t RunCountingWorkers(std::size_t workers, const Work& work) {
  std::size_t started = 1;
  {
    std::vector<std::jthread> threads;
    for (; started < workers; ++started) {
      try {
        threads.emplace_back(work, started);
      } catch (const std::system_error&) {
        break;
      }
    }
    work(std::size_t{0});
  }
  return started;
}

}  // namespace wendulix
