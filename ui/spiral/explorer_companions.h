// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace wendulix {

class CurveMapWindow;
class ExplorerWindow;
class LawPlot;
class RacePlot;
class SurveyPlot;
struct ExplorerCurve;

// The explorer's windows beside the picture: the curve map, the plots of the survey, the race and
// the law, and the curve lists kept in files. Each is made the first time it is asked for, and
// every curve chosen in one of them joins the explorer's curves table.
class ExplorerCompanions : public QObject {
  Q_OBJECT

 public:
  explicit ExplorerCompanions(ExplorerWindow& explorer);

  void OpenCurveMap();
  // The survey's rows against their offsets, and against their expectations.
  void ShowSurveyPlot();
  void ShowLawPlot();
  // The shown curves of the table, each count over its expectation along the rotations drawn.
  void ShowRacePlot();
  // Ask for a file; a list that cannot be read or written is said in a message box.
  void OpenCurveList();
  void SaveCurveList();

  // Made by the calls above; null before.
  CurveMapWindow* CurveMap() const { return curveMap_; }
  SurveyPlot* SurveyPlotWindow() const { return surveyPlot_; }
  RacePlot* RacePlotWindow() const { return racePlot_; }
  LawPlot* LawPlotWindow() const { return lawPlot_; }

 private:
  // The plots follow each finished survey once they are open.
  void UpdateSurveyPlots();

  ExplorerWindow& explorer_;
  CurveMapWindow* curveMap_ = nullptr;
  SurveyPlot* surveyPlot_ = nullptr;
  RacePlot* racePlot_ = nullptr;
  LawPlot* lawPlot_ = nullptr;
};

}  // namespace wendulix
