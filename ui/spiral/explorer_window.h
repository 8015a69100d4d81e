// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>

#include "ui/spiral/explorer_menus.h"
#include "ui/spiral/picture_export.h"
#include "ui/spiral/table_text.h"

class QSlider;
class QSplitter;
class QTabWidget;

namespace wendulix {

class CurveTableModel;
class CurvesPane;
class ExplorerCompanions;
struct ExplorerCurve;
class DepartureLegend;
class SpiralView;
class SurveyPane;

// The explorer: the spiral picture in a window of its own with the curves over it, beside it the
// curves table and the survey, in the status bar the shading's legend and contrast, and every
// action in its menus (explorer_menus). It knows nothing of the main window; explorer_link feeds
// it the scan.
class ExplorerWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit ExplorerWindow(QWidget* parent = nullptr);

  SpiralView& View() const { return *view_; }
  CurveTableModel& Curves() const { return *curves_; }
  CurvesPane& CurvesPanel() const { return *curvesPane_; }
  SurveyPane& Survey() const { return *survey_; }
  DepartureLegend& Legend() const { return *legend_; }
  // The curve map, the plots and the curve lists.
  ExplorerCompanions& Companions() const { return *companions_; }

  // The range drawn, counted and offered to the survey.
  void SetRotations(std::int64_t rotations);
  // Where "Look up in OEIS" reads the scan's short series, as the scan last left it.
  void SetShortSeriesSource(std::function<QString()> source);
  // The address the lookup opens, empty when there is nothing to look up.
  QString LookUpAddress() const;
  // Opens beside the main window (ExplorerPlacement) the first time, where it was afterwards.
  void ShowBeside(const QWidget& mainWindow);

  // The curves or the survey's table, whichever is in front, as tab-separated plain numbers.
  QString TableText() const;
  void ShowCurvesTab();
  void ShowSurveyTab();

  const ExplorerActions& Actions() const { return actions_; }
  QSlider* ContrastSlider() const { return contrast_; }
  void StepContrast(int steps);
  void SetFullScreen(bool full);

  void CopyTable() const;
  void CopyPicture() const;
  // Opens the browser on LookUpAddress, or says in the status bar why not.
  void LookUp();
  void ShowKeys();
  // What a saved picture carries under it: the legend, the curves shown and the rotations.
  PictureCaption Caption() const;
  // Asks for a file and writes the picture there; nothing is written unless the user names it.
  void SavePicture();
  // Asks for a file and writes the table in front there as CSV.
  void ExportTable();
  // A curve chosen in a survey, the curve map or a plot joins the curves table, or is selected
  // there when it is in it already.
  void TakeCurve(const wendulix::ExplorerCurve& curve);

 signals:
  void AboutRequested();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateCurves();
  // Once the window manager has framed the window that ShowBeside placed, brings the frame
  // within the screen where it is not.
  void KeepFrameOnScreen();
  // The table in front, with its heading line, as plain numbers.
  PlainTable TableInFront() const;

  SpiralView* view_;
  CurveTableModel* curves_;
  CurvesPane* curvesPane_;
  SurveyPane* survey_;
  DepartureLegend* legend_;
  QTabWidget* tabs_;
  QSplitter* splitter_;
  QSlider* contrast_;
  ExplorerCompanions* companions_;
  ExplorerActions actions_;
  std::function<QString()> shortSeries_;
  bool placed_ = false;
  bool framePending_ = false;  // placed, the frame not yet seen
  bool split_ = false;         // the divider set once for the first showing; the user's after that
};

}  // namespace wendulix
