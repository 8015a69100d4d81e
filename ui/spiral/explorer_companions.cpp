// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/explorer_companions.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStatusBar>
#include <QWidget>
#include <utility>
#include <vector>

#include "ui/spiral/curve_list_file.h"
#include "ui/spiral/curve_map_window.h"
#include "ui/spiral/curve_names.h"
#include "ui/spiral/curve_table_model.h"
#include "ui/spiral/explorer_window.h"
#include "ui/spiral/law_plot.h"
#include "ui/spiral/race_plot.h"
#include "ui/spiral/survey_pane.h"
#include "ui/spiral/survey_plot.h"

namespace wendulix {
namespace {

// Opens the explorer's extra windows on demand and moves curve lists between its table and JSON
// files. Each window is made on the first request, parented to the explorer and kept in a pointer
// that is null until then, so later requests reuse the same one. The data comes from the
// explorer's curves table and survey pane; curves picked in the map or the survey plot go back
// through ExplorerWindow::TakeCurve. A finished survey refreshes whichever of the survey and law
// plots exist.
const QString kCurveListFilter = QStringLiteral("Curve lists (*.json)");

// A window of its own, its life tied to the explorer's.
template <typename Window>
Window* OwnWindow(ExplorerWindow& explorer, const QString& title) {
  // The parent deletes the window along with the explorer; Qt::Window keeps it a separate
  // top-level window despite that parent.
  auto* window = new Window(&explorer);
  window->setWindowFlag(Qt::Window);
  window->setWindowTitle(title);
  return window;
}

void ShowInFront(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace

ExplorerCompanions::ExplorerCompanions(ExplorerWindow& explorer)
    : QObject(&explorer), explorer_(explorer) {
  connect(&explorer.Survey(), &SurveyPane::Finished, this, &ExplorerCompanions::UpdateSurveyPlots);
}

void ExplorerCompanions::OpenCurveMap() {
  if (!curveMap_) {
    curveMap_ = new CurveMapWindow(&explorer_);
    connect(curveMap_, &CurveMapWindow::CurveChosen, &explorer_, &ExplorerWindow::TakeCurve);
  }
  curveMap_->Open(explorer_.Curves().Rotations());
}

void ExplorerCompanions::ShowSurveyPlot() {
  if (!surveyPlot_) {
    surveyPlot_ = OwnWindow<SurveyPlot>(explorer_, QStringLiteral("Survey plot"));
    connect(surveyPlot_, &SurveyPlot::OutlierChosen, &explorer_, [this](const SurveyRow& row) {
      explorer_.TakeCurve({ExplorerCurveName(row.curve), row.curve, row.curve});
    });
    // Surveys that finished before this window existed never reached it, so it takes the present
    // rows once here; UpdateSurveyPlots() brings the later ones.
    surveyPlot_->SetRows(explorer_.Survey().Rows());
  }
  ShowInFront(*surveyPlot_);
}

void ExplorerCompanions::ShowLawPlot() {
  if (!lawPlot_) {
    lawPlot_ = OwnWindow<LawPlot>(explorer_, QStringLiteral("Law plot"));
    lawPlot_->SetRows(explorer_.Survey().Rows());
  }
  ShowInFront(*lawPlot_);
}

void ExplorerCompanions::UpdateSurveyPlots() {
  if (surveyPlot_) surveyPlot_->SetRows(explorer_.Survey().Rows());
  if (lawPlot_) lawPlot_->SetRows(explorer_.Survey().Rows());
}

void ExplorerCompanions::ShowRacePlot() {
  if (!racePlot_) racePlot_ = OwnWindow<RacePlot>(explorer_, QStringLiteral("Race plot"));
  const CurveTableModel& curves = explorer_.Curves();
  std::vector<RaceCurve> race;
  for (int row = 0; row < curves.rowCount(); ++row) {
    // A row may hold no curve, and a ray has no quadratic to race; such rows and the hidden ones
    // are left out.
    const auto& curve = curves.CurveAt(row);
    if (curve && curve->curve && curves.Shown(row))
      race.push_back({curve->name, *curve->curve, curves.Colour(row)});
  }
  // The race is a copy taken at each call: later changes to the table reach the plot only when it
  // is asked for again.
  racePlot_->Race(std::move(race), curves.Rotations());
  ShowInFront(*racePlot_);
}

void ExplorerCompanions::OpenCurveList() {
  const QString path = QFileDialog::getOpenFileName(&explorer_, QStringLiteral("Open curve list"),
                                                    {}, kCurveListFilter);
  if (path.isEmpty()) return;
  // The qualifier is needed: inside the class the plain name finds this member function, not the
  // free one.
  const OpenedCurveList opened = wendulix::OpenCurveList(path);
  // A failed read returns before SetListedCurves(), so the table keeps the curves it had.
  if (!opened.problem.isEmpty()) {
    QMessageBox::warning(&explorer_, QStringLiteral("Open curve list"), opened.problem);
    return;
  }
  SetListedCurves(explorer_.Curves(), opened.curves);
  explorer_.ShowCurvesTab();
}

void ExplorerCompanions::SaveCurveList() {
  const QString path =
      QFileDialog::getSaveFileName(&explorer_, QStringLiteral("Save curve list"),
                                   QStringLiteral("curves.json"), kCurveListFilter);
  if (path.isEmpty()) return;
  const QString failure = wendulix::SaveCurveList(path, ListedCurvesOf(explorer_.Curves()));
  if (failure.isEmpty()) {
    explorer_.statusBar()->showMessage(QStringLiteral("Saved %1").arg(path), 5000);
  } else {
    QMessageBox::warning(&explorer_, QStringLiteral("Save curve list"), failure);
  }
}

}  // namespace wendulix
