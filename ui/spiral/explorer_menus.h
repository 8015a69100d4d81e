// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAction;

namespace wendulix {

class DotsMenu;
class ExplorerWindow;

// Every action of the explorer, each in its menu with its key shown beside it.
struct ExplorerActions {
  // File
  QAction* savePicture = nullptr;
  QAction* exportTable = nullptr;
  QAction* openCurveList = nullptr;
  QAction* saveCurveList = nullptr;
  QAction* close = nullptr;
  // Edit
  QAction* copyTable = nullptr;
  QAction* copyPicture = nullptr;
  QAction* lookUp = nullptr;
  // View
  QAction* fullScreen = nullptr;
  QAction* labels = nullptr;
  QAction* scanMarks = nullptr;
  DotsMenu* dots = nullptr;
  QAction* zoomIn = nullptr;
  QAction* zoomOut = nullptr;
  QAction* wholeRange = nullptr;
  QAction* moreContrast = nullptr;
  QAction* lessContrast = nullptr;
  QAction* curveMap = nullptr;
  QAction* surveyPlot = nullptr;
  QAction* racePlot = nullptr;
  QAction* lawPlot = nullptr;
  // Curves
  QAction* addCurve = nullptr;
  QAction* removeCurve = nullptr;
  // Survey
  QAction* runSurvey = nullptr;
  QAction* cancelSurvey = nullptr;
  // Help
  QAction* keys = nullptr;
  QAction* about = nullptr;
};

// The explorer's menu bar: File, Edit, View, Curves, Survey and Help.
ExplorerActions AddExplorerMenus(ExplorerWindow& explorer);

// What Help > Keys lists: every menu entry's key, then the keys of the picture and the panes.
QString ExplorerKeysText(const ExplorerActions& actions);

}  // namespace wendulix
