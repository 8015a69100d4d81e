// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/background_work.h"

#include "ui/spiral/give_way.h"

namespace wendulix {

BackgroundWork::BackgroundWork(QObject* parent)
    : QObject(parent), worker_([this](std::stop_token quit) { Work(quit); }) {}

BackgroundWork::~BackgroundWork() {
  cancel_ = true;
  worker_.request_stop();
  worker_.join();
}

void BackgroundWork::CancelAll() {
  ++batch_;
  const std::lock_guard lock(mutex_);
  jobs_.clear();
  cancel_ = true;
}

void BackgroundWork::Enqueue(std::function<void(const WorkControl&)> job) {
  const std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
  wake_.notify_one();
}

void BackgroundWork::Work(std::stop_token quit) {
  GiveWayToTheWindow();
  WorkControl control;
  control.cancel = &cancel_;
  control.progress = [this](double fraction) {
    QMetaObject::invokeMethod(
        this, [this, fraction] { emit Progressed(fraction); }, Qt::QueuedConnection);
  };
  std::unique_lock lock(mutex_);
  while (wake_.wait(lock, quit, [this] { return !jobs_.empty(); })) {
    const std::function<void(const WorkControl&)> job = std::move(jobs_.front());
    jobs_.pop_front();
    cancel_ = false;
    lock.unlock();
    job(control);
    lock.lock();
  }
}

}  // namespace wendulix
