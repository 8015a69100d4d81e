// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer hands back pictures on the thread it belongs to, at once on request, and a newer
// request supersedes the one in hand.

#include "ui/spiral/spiral_renderer.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "core/spiral/spiral_geometry.h"
#include "core/spiral/spiral_viewport.h"
#include "ui/spiral/spiral_picture.h"

using wendulix::FittingViewport;
using wendulix::NumbersOfRotations;
using wendulix::SpiralPictureRequest;
using wendulix::SpiralRenderer;

Q_DECLARE_METATYPE(wendulix::SpiralPictureRequest)

namespace {

SpiralPictureRequest WholeRange(std::int64_t rotations, int side) {
  return {FittingViewport(static_cast<double>(rotations + 1), side, side),
          NumbersOfRotations(rotations),
          wendulix::SpiralColours::FromPalette(QApplication::palette())};
}

}  // namespace

class SpiralRendererTest : public QObject {
  Q_OBJECT

 private slots:
  void handsBackThePictureOnItsOwnThread();
  void laterRequestSupersedesTheOneInHand();
};

void SpiralRendererTest::handsBackThePictureOnItsOwnThread() {
  SpiralRenderer renderer;
  const SpiralPictureRequest request = WholeRange(100, 64);
  bool onThisThread = false;
  QImage picture;
  connect(&renderer, &SpiralRenderer::Rendered, this,
          [&](const QImage& rendered, const SpiralPictureRequest& drawnFor) {
            onThisThread = QThread::currentThread() == thread();
            QVERIFY(drawnFor == request);
            picture = rendered;
          });
  QSignalSpy rendered(&renderer, &SpiralRenderer::Rendered);
  renderer.Render(request);
  QVERIFY(rendered.wait(5000));
  QVERIFY(onThisThread);
  QCOMPARE(picture.size(), QSize(64, 64));
}

void SpiralRendererTest::laterRequestSupersedesTheOneInHand() {
  SpiralRenderer renderer;
  std::vector<SpiralPictureRequest> delivered;
  connect(
      &renderer, &SpiralRenderer::Rendered, this,
      [&](const QImage&, const SpiralPictureRequest& request) { delivered.push_back(request); });
  // The large pictures take a while to sieve and count; asking for them returns before any is
  // drawn, so nothing is waiting to be handed over yet, and the small one asked for meanwhile is
  // the one that counts.
  renderer.Render(WholeRange(10000, 300));
  renderer.Render(WholeRange(20000, 300));
  const SpiralPictureRequest last = WholeRange(50, 40);
  renderer.Render(last);
  QCoreApplication::processEvents();
  QVERIFY(delivered.empty());
  QTRY_VERIFY_WITH_TIMEOUT(!delivered.empty() && delivered.back() == last, 20000);
  // Nothing older arrives after it.
  QTest::qWait(200);
  QVERIFY(delivered.back() == last);
  QVERIFY(delivered.size() <= 2);
}

QTEST_MAIN(SpiralRendererTest)
#include "spiral_renderer_test.moc"
