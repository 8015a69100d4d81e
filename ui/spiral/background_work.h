// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "core/curves/parallel_work.h"

namespace wendulix {

// Runs the explorer's counts and surveys one after another on a thread of its own, so the window
// answers the mouse and the keys while they run. Each result comes back on the thread this
// object belongs to; CancelAll stops the job in hand at its next check, drops those waiting, and
// no result of theirs arrives afterwards. Destroying the object cancels the job in hand, drops
// those waiting and waits only for the one in hand to stop.
class BackgroundWork : public QObject {
  Q_OBJECT

 public:
  explicit BackgroundWork(QObject* parent = nullptr);
  ~BackgroundWork() override;

  // job runs on the worker thread with a control that carries the cancellation and the progress;
  // done then runs here with its result, unless cancelled since.
  template <typename Result>
  void Post(std::function<Result(const WorkControl&)> job, std::function<void(Result)> done) {
    const unsigned batch = batch_;
    Enqueue(
        [this, batch, job = std::move(job), done = std::move(done)](const WorkControl& control) {
          Result result = job(control);
          QMetaObject::invokeMethod(
              this,
              [this, batch, done, result = std::move(result)]() mutable {
                if (batch == batch_) done(std::move(result));
              },
              Qt::QueuedConnection);
        });
  }
  void CancelAll();

 signals:
  // The fraction done of the job in hand, now and then.
  void Progressed(double fraction);

 private:
  using Cancel = std::shared_ptr<std::atomic<bool>>;
  struct Job {
    std::function<void(const WorkControl&)> run;
    // Set once the job's batch is cancelled; a later batch has a flag of its own, so a cancel
    // never reaches the jobs posted after it, and no job's start clears one meant for it.
    Cancel cancel;
  };

  void Enqueue(std::function<void(const WorkControl&)> job);
  void Work(std::stop_token quit);

  unsigned batch_ = 0;  // owner's thread only: counts the CancelAll calls
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<Job> jobs_;                                        // guarded by mutex_
  Cancel cancel_ = std::make_shared<std::atomic<bool>>(false);  // guarded by mutex_: this batch's
  std::jthread worker_;  // last: it starts once the rest is in place
};

}  // namespace wendulix
