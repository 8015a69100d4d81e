// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "core/spiral/spiral_viewport.h"
#include "ui/spiral/spiral_picture.h"

namespace wendulix {

class PrimeSieve;

// Draws spiral pictures on a thread of its own, so that the view answers the mouse and the keys
// at once however long a picture takes. A new request supersedes the one being drawn, which
// stops at its next rotation; each finished picture is handed back on the thread the renderer
// belongs to. The primes are sieved once for the largest range asked for and kept.
class SpiralRenderer : public QObject {
  Q_OBJECT

 public:
  explicit SpiralRenderer(QObject* parent = nullptr);
  ~SpiralRenderer() override;

  // Returns at once.
  void Render(const SpiralPictureRequest& request);

  // The threads a picture's tallies are counted on: every CPU the program may run on but one,
  // which stays free for the window and its scan.
  static int CountingThreads();

 signals:
  void Rendered(const QImage& picture, const wendulix::SpiralPictureRequest& request);
  // Just before Rendered, what the picture's shading rests on.
  void Measured(std::shared_ptr<const wendulix::PictureReadings> readings,
                const wendulix::SpiralPictureRequest& request);

 private:
  void Work(std::stop_token quit);
  const PrimeSieve& SieveReaching(std::int64_t lastNumber);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::optional<SpiralPictureRequest> pending_;  // guarded by mutex_
  std::stop_source drawing_;                     // guarded by mutex_: stops the picture in hand
  std::unique_ptr<PrimeSieve> sieve_;            // the worker's own
  std::jthread worker_;                          // last: it starts once the rest is in place
};

}  // namespace wendulix
