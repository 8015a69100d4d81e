// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/spiral_renderer.h"

#include <algorithm>

#include "core/curves/parallel_work.h"
#include "core/spiral/prime_sieve.h"
#include "ui/spiral/give_way.h"

namespace wendulix {

SpiralRenderer::SpiralRenderer(QObject* parent)
    : QObject(parent), worker_([this](std::stop_token quit) { Work(quit); }) {}

// The worker is either asleep in its wait, which the first stop ends, or inside a drawing, which
// watches drawing_ alone, so both are told. The lock is needed because the worker replaces
// drawing_ under it.
SpiralRenderer::~SpiralRenderer() {
  worker_.request_stop();
  {
    const std::lock_guard lock(mutex_);
    drawing_.request_stop();
  }
  worker_.join();
}

void SpiralRenderer::Render(const SpiralPictureRequest& request) {
  // Only the newest request is kept: if B and C come while A is drawn, C overwrites B and A is
  // told to stop.
  const std::lock_guard lock(mutex_);
  pending_ = request;
  drawing_.request_stop();
  wake_.notify_one();
}

int SpiralRenderer::CountingThreads() {
  // With 8 threads by default this gives 7; with 1 it still gives 1.
  return std::max(1, static_cast<int>(DefaultThreads()) - 1);
}

void SpiralRenderer::Work(std::stop_token quit) {
  GiveWayToTheWindow();
  std::unique_lock lock(mutex_);
  while (wake_.wait(lock, quit, [this] { return pending_.has_value(); })) {
    const SpiralPictureRequest request = *std::exchange(pending_, std::nullopt);
    // A stop source once stopped stays so, hence a new one for each picture. It is made under the
    // same lock that takes the request, so a later Render stops this picture and not the one
    // before.
    drawing_ = std::stop_source();
    const std::stop_token superseded = drawing_.get_token();
    lock.unlock();

    auto readings = std::make_shared<PictureReadings>();
    const QImage picture = DrawSpiralPicture(request, SieveReaching(request.numbers.last),
                                             CountingThreads(), superseded, readings.get());
    if (!picture.isNull() && !superseded.stop_requested()) {
      // Queued to this object's thread; dropped unsent if the renderer is gone by then.
      QMetaObject::invokeMethod(
          this,
          [this, picture, request, readings = std::shared_ptr<const PictureReadings>(readings)] {
            emit Measured(readings, request);
            emit Rendered(picture, request);
          },
          Qt::QueuedConnection);
    }
    lock.lock();
  }
}

const PrimeSieve& SpiralRenderer::SieveReaching(std::int64_t lastNumber) {
  if (!sieve_ || sieve_->LastNumber() < lastNumber) {
    sieve_.reset();  // the old one's memory goes before the new one's comes
    sieve_ = std::make_unique<PrimeSieve>(lastNumber, CountingThreads());
  }
  return *sieve_;
}

}  // namespace wendulix
