// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/background_work.h"

#include "ui/spiral/give_way.h"

namespace wendulix {

BackgroundWork::BackgroundWork(QObject* parent)
    : QObject(parent), worker_([this](std::stop_token quit) { Work(quit); }) {}

BackgroundWork::~BackgroundWork() {
  {
    const std::lock_guard lock(mutex_);
    jobs_.clear();
    *cancel_ = true;
  }
  worker_.request_stop();
  worker_.join();
}

void BackgroundWork::CancelAll() {
  ++batch_;
  const std::lock_guard lock(mutex_);
  jobs_.clear();
  *cancel_ = true;
  cancel_ = std::make_shared<std::atomic<bool>>(false);
}

void BackgroundWork::Enqueue(std::function<void(const WorkControl&)> job) {
  const std::lock_guard lock(mutex_);
  jobs_.push_back({std::move(job), cancel_});
  wake_.notify_one();
}

void BackgroundWork::Work(std::stop_token quit) {
  GiveWayToTheWindow();
  std::unique_lock lock(mutex_);
  // Once asked to stop, no job waiting starts, however many there are.
  while (wake_.wait(lock, quit, [this] { return !jobs_.empty(); }) && !quit.stop_requested()) {
    const Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    WorkControl control;
    control.cancel = job.cancel.get();
    // A cancelled job's last reports would move the progress of the next one.
    control.progress = [this, cancel = job.cancel](double fraction) {
      QMetaObject::invokeMethod(
          this,
          [this, cancel, fraction] {
            if (!*cancel) emit Progressed(fraction);
          },
          Qt::QueuedConnection);
    };
    job.run(control);
    lock.lock();
  }
}

}  // namespace wendulix
