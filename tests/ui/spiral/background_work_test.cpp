// SPDX-License-Identifier: GPL-3.0-or-later
// The explorer's worker: a cancel stops the job in hand and drops those waiting, a job posted
// after a cancel runs uncancelled, and destroying the worker starts none of the jobs waiting.

#include "ui/spiral/background_work.h"

#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using wendulix::BackgroundWork;
using wendulix::WorkControl;

namespace {

// Longer than any test waits: a job still running then was never told to stop.
constexpr auto kLongest = std::chrono::seconds(4);

// What the jobs posted by one test did.
struct Jobs {
  std::atomic<int> started{0};
  std::atomic<int> cancelled{0};  // saw their cancel
  std::atomic<int> finished{0};   // ran to the end

  // A job that runs until it is cancelled, or for kLongest at most.
  std::function<int(const WorkControl&)> UntilCancelled() {
    return [this](const WorkControl& control) {
      ++started;
      const auto end = std::chrono::steady_clock::now() + kLongest;
      while (std::chrono::steady_clock::now() < end) {
        if (control.Cancelled()) {
          ++cancelled;
          return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ++finished;
      return 1;
    };
  }
};

}  // namespace

class BackgroundWorkTest : public QObject {
  Q_OBJECT

 private slots:
  void cancelFreesTheWorkerAtOnce();
  void destroyingStartsNoneOfTheJobsWaiting();
};

void BackgroundWorkTest::cancelFreesTheWorkerAtOnce() {
  Jobs jobs;
  BackgroundWork work;
  int results = 0;
  work.Post<int>(jobs.UntilCancelled(), [&](int) { ++results; });
  work.Post<int>(jobs.UntilCancelled(), [&](int) { ++results; });
  QTRY_COMPARE(jobs.started.load(), 1);
  work.CancelAll();
  // The job posted after the cancel runs next, uncancelled, and is the only result.
  std::atomic<bool> uncancelled{false};
  work.Post<int>(
      [&](const WorkControl& control) {
        uncancelled = !control.Cancelled();
        return 7;
      },
      [&](int value) { results += value; });
  QTRY_COMPARE_WITH_TIMEOUT(results, 7, 1000);
  QVERIFY(uncancelled);
  QCOMPARE(jobs.started.load(), 1);
  QCOMPARE(jobs.cancelled.load(), 1);
  QCOMPARE(jobs.finished.load(), 0);
}

void BackgroundWorkTest::destroyingStartsNoneOfTheJobsWaiting() {
  Jobs jobs;
  auto work = std::make_unique<BackgroundWork>();
  for (int i = 0; i < 3; ++i) work->Post<int>(jobs.UntilCancelled(), [](int) {});
  QTRY_COMPARE(jobs.started.load(), 1);
  work.reset();
  QCOMPARE(jobs.started.load(), 1);
  QCOMPARE(jobs.cancelled.load(), 1);
  QCOMPARE(jobs.finished.load(), 0);
}

QTEST_MAIN(BackgroundWorkTest)
#include "background_work_test.moc"
