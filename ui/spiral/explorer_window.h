// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>

class QAction;
class QSlider;
class QSplitter;
class QTabWidget;

namespace wendulix {

class CurveTableModel;
class CurvesPane;
class DepartureLegend;
class SpiralView;
class SurveyPane;

// The explorer: the spiral picture in a window of its own with the curves over it, the curves
// table, the survey, the shading's legend and contrast, and export. It knows nothing of the main
// window; explorer_link feeds it the scan.
class ExplorerWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit ExplorerWindow(QWidget* parent = nullptr);

  SpiralView& View() const { return *view_; }
  CurveTableModel& Curves() const { return *curves_; }
  CurvesPane& CurvesPanel() const { return *curvesPane_; }
  SurveyPane& Survey() const { return *survey_; }
  DepartureLegend& Legend() const { return *legend_; }

  // The range drawn, counted and offered to the survey.
  void SetRotations(std::int64_t rotations);
  // Where "Look up in OEIS" reads the scan's short series, as the scan last left it.
  void SetShortSeriesSource(std::function<QString()> source);
  // The address the lookup opens, empty when there is nothing to look up.
  QString LookUpAddress() const;
  // Opens beside the main window (ExplorerPlacement) the first time, where it was afterwards.
  void ShowBeside(const QWidget& mainWindow);

  // The curves or the survey's table, whichever is in front, as tab-separated text.
  QString TableText() const;
  void ShowCurvesTab();
  void ShowSurveyTab();

  QAction* SaveAction() const { return save_; }
  QAction* CopyPictureAction() const { return copyPicture_; }
  QAction* CopyTableAction() const { return copyTable_; }
  QAction* LookUpAction() const { return lookUp_; }
  QAction* LabelsAction() const { return labels_; }
  QAction* FullScreenAction() const { return fullScreen_; }
  QSlider* ContrastSlider() const { return contrast_; }

  // Asks for a file and writes the picture there; nothing is written unless the user names it.
  void SavePicture();

 private:
  void CreateActions();
  void UpdateCurves();
  void FitCurvesTable();

  SpiralView* view_;
  CurveTableModel* curves_;
  CurvesPane* curvesPane_;
  SurveyPane* survey_;
  DepartureLegend* legend_;
  QTabWidget* tabs_;
  QSplitter* splitter_;
  QSlider* contrast_ = nullptr;
  QAction* save_ = nullptr;
  QAction* copyPicture_ = nullptr;
  QAction* copyTable_ = nullptr;
  QAction* lookUp_ = nullptr;
  QAction* labels_ = nullptr;
  QAction* fullScreen_ = nullptr;
  std::function<QString()> shortSeries_;
  bool placed_ = false;
};

}  // namespace wendulix
