// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/explorer_link.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <algorithm>
#include <memory>
#include <variant>

#include "core/spiral/spiral_guide.h"
#include "ui/spiral/curve_names.h"
#include "ui/spiral/curve_table_model.h"
#include "ui/spiral/explorer_window.h"
#include "ui/spiral/spiral_view.h"
#include "ui/spiral/survey_pane.h"
#include "ui/window/about_box.h"
#include "ui/window/main_window.h"
#include "ui/window/result_list_model.h"

namespace wendulix {
namespace {

// The explorer is no child of the form, so that the form's key preview never sees its keys;
// this child of the form holds it and takes it along when the form goes.
class ExplorerHolder : public QObject {
 public:
  explicit ExplorerHolder(Form1& form)
      : QObject(&form), explorer(std::make_unique<ExplorerWindow>()) {}
  std::unique_ptr<ExplorerWindow> explorer;
};

// The scan's ray, or its curve as the quadratic of its family: r² + r or r², plus or minus the
// offset; none for an offset no curve can hold.
std::optional<ExplorerCurve> CurveOf(const ScanPath& path) {
  if (const auto* ray = std::get_if<RayPath>(&path)) {
    return ExplorerCurve{RayName(ray->turnFraction), SpiralRay{ray->turnFraction}, std::nullopt};
  }
  const auto* scanned = std::get_if<CurvePath>(&path);
  if (!scanned) return std::nullopt;
  const std::optional<QuadraticCurve> curve = CurveOfPath(*scanned);
  if (!curve) return std::nullopt;
  return ExplorerCurve{ExplorerCurveName(*curve), *curve, curve};
}

// Brings the marks up to the lines the list shows, from the given line on.
void MarkLinesFrom(const Form1& form, SpiralView& view, int first) {
  for (int line = first; line < form.resultLines->rowCount(); ++line) {
    const ListedCandidate candidate = form.resultLines->CandidateAt(line);
    view.AppendCandidate(candidate.number, candidate.prime);
  }
}

// Hidden, the explorer keeps only the range and follows nothing else, so that a scan pays
// nothing for it; showing it brings its curve, marks and rings up to date with the window.
void ToggleExplorer(Form1& form, ExplorerWindow& explorer) {
  SpiralView& view = explorer.View();
  if (ExplorerShown(explorer)) {
    explorer.close();
    return;
  }
  view.ClearCandidates();
  MarkLinesFrom(form, view, 0);
  view.SetSelectedLines(form.SelectedLines());
  explorer.Curves().SetScanCurve(CurveOf(form.scanPath));
  explorer.ShowBeside(form);
}

// "Copy picture" copies what the explorer shows, so it waits until the explorer is shown; the
// program writes the picture nowhere else.
void AddMenuEntries(Form1& form, ExplorerWindow& explorer) {
  QAction* toggle = form.listMenu->addAction(QString());
  QAction* copy = form.listMenu->addAction(QStringLiteral("Copy picture"));
  QObject::connect(toggle, &QAction::triggered, &explorer,
                   [&form, &explorer] { ToggleExplorer(form, explorer); });
  QObject::connect(copy, &QAction::triggered, explorer.Actions().copyPicture, &QAction::trigger);
  QObject::connect(form.listMenu, &QMenu::aboutToShow, &explorer, [&explorer, toggle, copy] {
    const bool shown = ExplorerShown(explorer);
    toggle->setText(shown ? QStringLiteral("Hide spiral") : QStringLiteral("Show spiral"));
    copy->setEnabled(shown);
  });
}

// The survey's curve as the main window's scan: Curves mode, the family as the pole, the offset,
// the survey's rotations, then Test, exactly as a person would set them. The window scans at
// most kRotationLimitMax - 1 rotations; a longer survey's scan stops there, and the explorer's
// status bar says so, as the counts then differ.
void RunScanInForm(Form1& form, ExplorerWindow& explorer, CurveFamily family, std::int64_t offset,
                   std::int64_t rotations) {
  const std::int64_t most = kRotationLimitMax - 1;
  form.optCurves->click();
  form.Combo1->setCurrentIndex(static_cast<int>(family));
  form.Combo2->setEditText(QString::number(offset));
  form.Text1->setText(QString::number(std::min(rotations, most)));
  form.Command1->click();
  if (rotations > most) {
    explorer.statusBar()->showMessage(
        QStringLiteral("The main window scans at most %1 rotations; the survey counted %2.")
            .arg(QLocale().toString(static_cast<qlonglong>(most)),
                 QLocale().toString(static_cast<qlonglong>(rotations))));
  }
}

}  // namespace

ExplorerWindow& AttachExplorer(Form1& form) {
  ExplorerWindow& explorer = *(new ExplorerHolder(form))->explorer;
  SpiralView& view = explorer.View();

  // The marks follow the list's rows: a running scan tells the list of its new lines once a
  // frame, so the explorer draws a frame's candidates together.
  QObject::connect(form.resultLines, &QAbstractItemModel::rowsInserted, &view,
                   [&form, &explorer](const QModelIndex&, int first, int) {
                     if (ExplorerShown(explorer)) MarkLinesFrom(form, explorer.View(), first);
                   });
  QObject::connect(form.resultLines, &QAbstractItemModel::modelReset, &view,
                   &SpiralView::ClearCandidates);
  explorer.SetShortSeriesSource(
      [&form] { return QString::fromStdString(form.series.shortSeries); });
  QObject::connect(&form, &Form1::SelectedLinesChanged, &view, [&form, &explorer] {
    if (ExplorerShown(explorer)) explorer.View().SetSelectedLines(form.SelectedLines());
  });
  QObject::connect(&form, &Form1::ScanStarting, &explorer,
                   [&explorer](int rotations) { explorer.SetRotations(rotations); });
  QObject::connect(&form, &Form1::ScanPathChanged, &explorer, [&explorer](const ScanPath& path) {
    if (ExplorerShown(explorer)) explorer.Curves().SetScanCurve(CurveOf(path));
  });
  QObject::connect(&form, &Form1::SpiralViewRequested, &explorer,
                   [&form, &explorer] { ToggleExplorer(form, explorer); });
  QObject::connect(&view, &SpiralView::CandidateClicked, &form, &Form1::SelectLine);
  QObject::connect(
      &explorer.Survey(), &SurveyPane::ScanRequested, &form,
      [&form, &explorer](CurveFamily family, std::int64_t offset, std::int64_t rotations) {
        RunScanInForm(form, explorer, family, offset, rotations);
      });
  QObject::connect(&explorer, &ExplorerWindow::AboutRequested, &form,
                   [&form] { ShowAboutBox(form); });
  AddMenuEntries(form, explorer);
  return explorer;
}

bool ExplorerShown(const ExplorerWindow& explorer) {
  return explorer.isVisible();
}

}  // namespace wendulix
