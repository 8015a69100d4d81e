// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/frame_pacer.h"

#include <QListView>
#include <QPlainTextEdit>
#include <chrono>
#include <utility>

#include "ui/window/main_window.h"
#include "ui/window/result_list_model.h"

namespace wendulix {
namespace {

// One frame of a 60 Hz display.
constexpr std::chrono::milliseconds kFrameInterval{16};

}  // namespace

FramePacer::FramePacer(Form1& form) : form_(form) {
  // Started here so that AfterRotation has a valid time to measure from.
  sinceFrame_.start();
}

void FramePacer::SetStatusText(const QString& text) {
  if (pacing_) {
    statusText_ = text;
    return;
  }
  // An older text still waiting would otherwise replace this one at the next ShowPending.
  statusText_.reset();
  form_.txSummary->setPlainText(text);
}

void FramePacer::SetCurrentLine(int index) {
  if (pacing_) {
    currentLine_ = index;
    return;
  }
  currentLine_.reset();
  ApplyCurrentLine(index);
}

void FramePacer::ForgetPending() {
  statusText_.reset();
  currentLine_.reset();
}

void FramePacer::AfterRotation() {
  // The first call after construction or PaintNow only turns pacing on; later calls show what
  // waits, once more than 16 ms have passed.
  if (!pacing_) {
    pacing_ = true;
  } else if (sinceFrame_.hasExpired(kFrameInterval.count())) {
    ShowPending();
    // Restarted after the update, so the time spent showing doesn't count towards the next frame.
    sinceFrame_.start();
  }
}

void FramePacer::PaintNow() {
  // Must come before repaint, which paints at once and would otherwise draw the old state.
  ShowPending();
  pacing_ = false;
  form_.repaint();
  sinceFrame_.start();
}

void FramePacer::ShowPending() {
  // New lines go first, as the waiting current line may be one of them.
  form_.resultLines->AnnounceNewLines();
  if (currentLine_) ApplyCurrentLine(*std::exchange(currentLine_, std::nullopt));
  if (statusText_) form_.txSummary->setPlainText(*std::exchange(statusText_, std::nullopt));
}

void FramePacer::ApplyCurrentLine(int index) {
  ResultListModel& lines = *form_.resultLines;
  // With 5 rows announced, index 5 has no valid model index until the new lines are.
  if (index >= lines.rowCount()) lines.AnnounceNewLines();
  const QModelIndex line = lines.index(index);  // invalid for -1: no current line
  // The current line is the list's caret; which lines are selected stays as it was.
  form_.List1->selectionModel()->setCurrentIndex(line, QItemSelectionModel::NoUpdate);
  if (line.isValid()) form_.List1->scrollTo(line);
}

}  // namespace wendulix
