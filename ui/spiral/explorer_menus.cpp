// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/explorer_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <initializer_list>
#include <utility>

#include "ui/spiral/curves_pane.h"
#include "ui/spiral/dots_menu.h"
#include "ui/spiral/explorer_companions.h"
#include "ui/spiral/explorer_window.h"
#include "ui/spiral/spiral_view.h"
#include "ui/spiral/survey_pane.h"

namespace wendulix {
namespace {

// Builds the explorer's menu bar and lists its keys as text. AddExplorerMenus() makes the actions,
// connects them to the explorer, its picture, its panes or its companion windows, and returns the
// pointers, which the explorer keeps while the menus own the actions. It has to run after the
// explorer's view and companions exist, since it takes references to both at once.
// ExplorerKeysText() later reads texts and shortcuts back from those same actions, so a key
// changed in the menus changes in the help as well.
QAction* AddEntry(QMenu* menu, const QString& text, const QKeySequence& key = {}) {
  QAction* action = menu->addAction(text);
  if (!key.isEmpty()) action->setShortcut(key);
  return action;
}

QAction* AddTick(QMenu* menu, const QString& text, const QKeySequence& key = {}) {
  QAction* action = AddEntry(menu, text, key);
  action->setCheckable(true);
  // Ticked before the caller connects anything, so no slot hears of it; the starting state of
  // whatever the entry controls has to agree with the tick.
  action->setChecked(true);
  return action;
}

}  // namespace

ExplorerActions AddExplorerMenus(ExplorerWindow& explorer) {
  ExplorerActions actions;
  QMenuBar* bar = explorer.menuBar();
  SpiralView& view = explorer.View();

  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  actions.savePicture =
      AddEntry(file, QStringLiteral("&Save picture\u2026"), QKeySequence(Qt::CTRL | Qt::Key_S));
  actions.exportTable = AddEntry(file, QStringLiteral("&Export table as CSV\u2026"),
                                 QKeySequence(Qt::CTRL | Qt::Key_E));
  file->addSeparator();
  actions.openCurveList =
      AddEntry(file, QStringLiteral("&Open curve list\u2026"), QKeySequence(Qt::CTRL | Qt::Key_O));
  actions.saveCurveList = AddEntry(file, QStringLiteral("Save curve &list\u2026"),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  file->addSeparator();
  // Escape and F2 close it too, as F2 hides it from the main window; the menu shows the first.
  actions.close = AddEntry(file, QStringLiteral("&Close"));
  // The entry was added without a key because AddEntry() can set only one; setShortcuts() takes
  // the whole list.
  actions.close->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_F2)});
  QObject::connect(actions.savePicture, &QAction::triggered, &explorer,
                   &ExplorerWindow::SavePicture);
  QObject::connect(actions.exportTable, &QAction::triggered, &explorer,
                   &ExplorerWindow::ExportTable);
  QObject::connect(actions.close, &QAction::triggered, &explorer, &QWidget::close);
  ExplorerCompanions& companions = explorer.Companions();
  QObject::connect(actions.openCurveList, &QAction::triggered, &companions,
                   &ExplorerCompanions::OpenCurveList);
  QObject::connect(actions.saveCurveList, &QAction::triggered, &companions,
                   &ExplorerCompanions::SaveCurveList);

  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  // Ctrl+C copies the whole table in front, not the one cell an item view would.
  actions.copyTable = AddEntry(edit, QStringLiteral("&Copy table"), QKeySequence::Copy);
  actions.copyPicture = AddEntry(edit, QStringLiteral("Copy &picture"),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  edit->addSeparator();
  // Stays enabled without a scan: LookUp() then says in the status bar that one has to run first.
  actions.lookUp = AddEntry(edit, QStringLiteral("&Look up in OEIS"));
  actions.lookUp->setStatusTip(
      QStringLiteral("Search the integer-sequence encyclopedia for the scan's first numbers"));
  // Which table is copied is settled at the click: CopyTable() takes the survey's if its tab is in
  // front, else the curves'.
  QObject::connect(actions.copyTable, &QAction::triggered, &explorer, &ExplorerWindow::CopyTable);
  QObject::connect(actions.copyPicture, &QAction::triggered, &explorer,
                   &ExplorerWindow::CopyPicture);
  QObject::connect(actions.lookUp, &QAction::triggered, &explorer, &ExplorerWindow::LookUp);

  QMenu* show = bar->addMenu(QStringLiteral("&View"));
  actions.fullScreen = AddTick(show, QStringLiteral("&Full screen"), QKeySequence(Qt::Key_F11));
  // AddTick() ticks its entry, but the window does not start full screen. The tick goes before
  // SetFullScreen() is connected, as that would call showNormal() and show the window while it is
  // still being built.
  actions.fullScreen->setChecked(false);
  show->addSeparator();
  actions.labels = AddTick(show, QStringLiteral("&Labels"), QKeySequence(Qt::CTRL | Qt::Key_L));
  actions.labels->setStatusTip(QStringLiteral("Numbers beside their dots when zoomed in"));
  actions.scanMarks =
      AddTick(show, QStringLiteral("Scan &marks"), QKeySequence(Qt::CTRL | Qt::Key_M));
  actions.scanMarks->setStatusTip(
      QStringLiteral("The scan's numbers marked and the selected lines ringed"));
  // addMenu() takes no ownership of the menu, so the explorer is made its parent; it is also the
  // parentWidget() over which the menu's number dialog opens.
  actions.dots = new DotsMenu(view, &explorer);
  show->addMenu(actions.dots);
  show->addSeparator();
  actions.zoomIn = AddEntry(show, QStringLiteral("Zoom &in"), QKeySequence::ZoomIn);
  actions.zoomOut = AddEntry(show, QStringLiteral("Zoom &out"), QKeySequence::ZoomOut);
  actions.wholeRange =
      AddEntry(show, QStringLiteral("&Whole range"), QKeySequence(Qt::CTRL | Qt::Key_0));
  show->addSeparator();
  actions.moreContrast = AddEntry(show, QStringLiteral("&More contrast"),
                                  QKeySequence(Qt::CTRL | Qt::Key_BracketRight));
  actions.lessContrast = AddEntry(show, QStringLiteral("Le&ss contrast"),
                                  QKeySequence(Qt::CTRL | Qt::Key_BracketLeft));
  show->addSeparator();
  actions.curveMap =
      AddEntry(show, QStringLiteral("Curve m&ap"), QKeySequence(Qt::CTRL | Qt::Key_K));
  actions.curveMap->setStatusTip(
      QStringLiteral("Every curve of a family as a column, coloured by its primes against chance"));
  actions.surveyPlot = AddEntry(show, QStringLiteral("Sur&vey plot"));
  actions.racePlot = AddEntry(show, QStringLiteral("&Race plot"));
  actions.lawPlot = AddEntry(show, QStringLiteral("La&w plot"));
  QObject::connect(actions.curveMap, &QAction::triggered, &companions,
                   &ExplorerCompanions::OpenCurveMap);
  QObject::connect(actions.surveyPlot, &QAction::triggered, &companions,
                   &ExplorerCompanions::ShowSurveyPlot);
  QObject::connect(actions.racePlot, &QAction::triggered, &companions,
                   &ExplorerCompanions::ShowRacePlot);
  QObject::connect(actions.lawPlot, &QAction::triggered, &companions,
                   &ExplorerCompanions::ShowLawPlot);
  QObject::connect(actions.fullScreen, &QAction::toggled, &explorer,
                   &ExplorerWindow::SetFullScreen);
  QObject::connect(actions.labels, &QAction::toggled, &view, &SpiralView::SetLabelsShown);
  QObject::connect(actions.scanMarks, &QAction::toggled, &view, &SpiralView::SetScanMarksShown);
  QObject::connect(actions.zoomIn, &QAction::triggered, &view, [&view] { view.StepZoom(true); });
  QObject::connect(actions.zoomOut, &QAction::triggered, &view, [&view] { view.StepZoom(false); });
  QObject::connect(actions.wholeRange, &QAction::triggered, &view, &SpiralView::ShowWholeRange);
  // StepContrast() moves the slider, which keeps to its range and passes the value to the view.
  // One step is a quarter of a doubling, so four steps double the contrast.
  QObject::connect(actions.moreContrast, &QAction::triggered, &explorer,
                   [&explorer] { explorer.StepContrast(1); });
  QObject::connect(actions.lessContrast, &QAction::triggered, &explorer,
                   [&explorer] { explorer.StepContrast(-1); });

  QMenu* curves = bar->addMenu(QStringLiteral("&Curves"));
  actions.addCurve =
      AddEntry(curves, QStringLiteral("&Add curve"), QKeySequence(Qt::CTRL | Qt::Key_N));
  actions.removeCurve =
      AddEntry(curves, QStringLiteral("&Remove curve"), QKeySequence(Qt::Key_Delete));
  // The survey's tab may be in front, so the curves' tab is brought forward first and the user
  // sees the pane that the curve is added from.
  QObject::connect(actions.addCurve, &QAction::triggered, &explorer, [&explorer] {
    explorer.ShowCurvesTab();
    explorer.CurvesPanel().AddInputCurve();
  });
  QObject::connect(actions.removeCurve, &QAction::triggered, &explorer,
                   [&explorer] { explorer.CurvesPanel().RemoveCurrentCurve(); });

  QMenu* survey = bar->addMenu(QStringLiteral("&Survey"));
  actions.runSurvey =
      AddEntry(survey, QStringLiteral("&Run survey"), QKeySequence(Qt::CTRL | Qt::Key_R));
  actions.cancelSurvey =
      AddEntry(survey, QStringLiteral("&Cancel survey"), QKeySequence(Qt::CTRL | Qt::Key_Period));
  QObject::connect(actions.runSurvey, &QAction::triggered, &explorer, [&explorer] {
    explorer.ShowSurveyTab();
    explorer.Survey().Run();
  });
  QObject::connect(actions.cancelSurvey, &QAction::triggered, &explorer,
                   [&explorer] { explorer.Survey().Cancel(); });

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  actions.keys = AddEntry(help, QStringLiteral("&Keys"), QKeySequence(Qt::Key_F1));
  actions.about = AddEntry(help, QStringLiteral("&About Wendulix"));
  QObject::connect(actions.keys, &QAction::triggered, &explorer, &ExplorerWindow::ShowKeys);
  // A signal joined to a signal: the explorer only passes the request on, and AttachExplorer()
  // connects it to the main window's About box.
  QObject::connect(actions.about, &QAction::triggered, &explorer, &ExplorerWindow::AboutRequested);
  return actions;
}

// Each line is the keys, a tab and the description. ShowKeys() splits the text at line ends and
// each line at its first tab, so the keys may hold neither, and a description no line end.
QString ExplorerKeysText(const ExplorerActions& actions) {
  QStringList lines;
  // Listed by hand in menu order, so an entry newly given a key has to be added here too. Entries
  // without a key, such as the look-up and the survey plot, are left out.
  for (const QAction* action :
       {actions.savePicture, actions.exportTable,  actions.openCurveList, actions.saveCurveList,
        actions.close,       actions.copyTable,    actions.copyPicture,   actions.fullScreen,
        actions.labels,      actions.scanMarks,    actions.zoomIn,        actions.zoomOut,
        actions.wholeRange,  actions.moreContrast, actions.lessContrast,  actions.curveMap,
        actions.addCurve,    actions.removeCurve,  actions.runSurvey,     actions.cancelSurvey,
        actions.keys}) {
    QStringList keys;
    // shortcuts() returns every key, not just the one the menu shows: on Windows or Linux the
    // close entry gives "Ctrl+W, Esc, F2".
    for (const QKeySequence& key : action->shortcuts()) {
      keys.append(key.toString(QKeySequence::NativeText));
    }
    // Both texts go into one arg() call, which fills the places in a single pass, so a % in the
    // keys is never taken for a place. The & that marks the menu letter is dropped: "Le&ss
    // contrast" becomes "Less contrast".
    lines.append(QStringLiteral("%1\t%2").arg(keys.join(QStringLiteral(", ")),
                                              action->text().remove(QLatin1Char('&'))));
  }
  // No action above carries these keys, so they are written out here and have to be kept in step
  // with the widgets by hand.
  for (const auto& [keys, what] : std::initializer_list<std::pair<const char*, const char*>>{
           {"+, -, wheel", "zoom the picture in and out"},
           {"Arrows, drag", "move the picture"},
           {"Home, double-click", "the whole range again"},
           {"Tab, Shift+Tab", "the next or the last pane or field; arrows move in a table"},
           {"Enter", "in the offset or a, b, c: add the curve"}}) {
    lines.append(QStringLiteral("%1\t%2").arg(QLatin1String(keys), QString::fromUtf8(what)));
  }
  // join() puts no line end after the last line, where it would give ShowKeys() an empty row.
  return lines.join(QLatin1Char('\n'));
}

}  // namespace wendulix
