// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/explorer_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/spiral/curve_table_model.h"
#include "ui/spiral/curves_pane.h"
#include "ui/spiral/departure_legend.h"
#include "ui/spiral/departure_shading.h"
#include "ui/spiral/explorer_placement.h"
#include "ui/spiral/picture_export.h"
#include "ui/spiral/spiral_view.h"
#include "ui/spiral/survey_pane.h"
#include "ui/spiral/table_text.h"

namespace wendulix {
namespace {

const QString kTitle = QStringLiteral("Wendulix Explorer");
constexpr QSize kWantedSize(1100, 760);
constexpr QSize kSmallestSize(560, 420);
// The contrast slider's steps: a quarter of a doubling each, from kLeastContrast to
// kMostContrast.
constexpr int kContrastStepsPerDoubling = 4;
const QString kLookUpSite = QStringLiteral("https://oeis.org/search");

int ContrastStep(double contrast) {
  return static_cast<int>(std::lround(std::log2(contrast) * kContrastStepsPerDoubling));
}

}  // namespace

ExplorerWindow::ExplorerWindow(QWidget* parent)
    : QMainWindow(parent),
      view_(new SpiralView),
      curves_(new CurveTableModel(this)),
      curvesPane_(new CurvesPane(*curves_)),
      survey_(new SurveyPane),
      legend_(new DepartureLegend(*view_)),
      tabs_(new QTabWidget),
      splitter_(new QSplitter) {
  setWindowTitle(kTitle);
  setObjectName(QStringLiteral("explorer"));
  view_->setObjectName(QStringLiteral("spiralView"));
  view_->setMinimumSize(200, 200);
  view_->setFocusPolicy(Qt::StrongFocus);

  auto* picture = new QWidget;
  auto* pictureLayout = new QVBoxLayout(picture);
  pictureLayout->setContentsMargins(0, 0, 0, 0);
  pictureLayout->addWidget(view_, 1);
  pictureLayout->addWidget(legend_);
  tabs_->addTab(curvesPane_, QStringLiteral("&Curves"));
  tabs_->addTab(survey_, QStringLiteral("S&urvey"));
  splitter_->addWidget(picture);
  splitter_->addWidget(tabs_);
  // The picture is what the window is for: it starts with two thirds of the width, and all the
  // room a larger or full-screen window gains goes to it.
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  splitter_->setSizes({2 * kWantedSize.width() / 3, kWantedSize.width() / 3});
  setCentralWidget(splitter_);
  CreateActions();
  resize(kWantedSize);

  connect(curves_, &QAbstractItemModel::dataChanged, this, &ExplorerWindow::UpdateCurves);
  connect(curves_, &QAbstractItemModel::rowsInserted, this, &ExplorerWindow::UpdateCurves);
  connect(curves_, &QAbstractItemModel::rowsRemoved, this, &ExplorerWindow::UpdateCurves);
  connect(curvesPane_->Table()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &ExplorerWindow::UpdateCurves);
  connect(curvesPane_->Table()->horizontalHeader(), &QHeaderView::sectionResized, this,
          &ExplorerWindow::FitCurvesTable);
  connect(survey_, &SurveyPane::CurveChosen, this, [this](const ExplorerCurve& curve) {
    curvesPane_->Table()->selectRow(curves_->AddCurve(curve));
  });
  UpdateCurves();
}

void ExplorerWindow::FitCurvesTable() {
  // The figures of a curve are what its row is for: when they grow wider than the table, the
  // side of the curves takes the room from the picture, up to half the window, rather than hide
  // the last columns behind a scroll bar. The header is as long as its columns together; a table
  // that already fits stays as wide as it is.
  if (!isVisible()) return;  // the frames are measured on the laid-out window
  const QTableView* table = curvesPane_->Table();
  const int frames = tabs_->width() - table->viewport()->width();
  const int wanted = table->horizontalHeader()->length() + frames;
  const QList<int> sizes = splitter_->sizes();
  const int total = sizes[0] + sizes[1];
  const int side = std::min(wanted, total / 2);
  if (side > sizes[1]) splitter_->setSizes({total - side, side});
}

void ExplorerWindow::CreateActions() {
  QToolBar* tools = addToolBar(QStringLiteral("Explorer"));
  tools->setObjectName(QStringLiteral("explorerTools"));
  tools->setMovable(false);

  save_ =
      tools->addAction(QStringLiteral("Save picture\u2026"), this, &ExplorerWindow::SavePicture);
  save_->setShortcut(QKeySequence::Save);
  copyPicture_ = tools->addAction(QStringLiteral("Copy picture"), this, [this] {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(view_->Picture());
  });
  copyPicture_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  // Ctrl+C in a table copies the whole table, not the one cell an item view would.
  copyTable_ = tools->addAction(QStringLiteral("Copy table"), this, [this] {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(TableText());
  });
  copyTable_->setShortcut(QKeySequence::Copy);
  lookUp_ = tools->addAction(QStringLiteral("Look up in OEIS"), this, [this] {
    const QString address = LookUpAddress();
    if (address.isEmpty()) {
      statusBar()->showMessage(QStringLiteral("Run a scan first: it gives the numbers to look up."),
                               5000);
    } else if (!QDesktopServices::openUrl(QUrl(address))) {
      statusBar()->showMessage(QStringLiteral("No web browser opened %1").arg(address), 5000);
    }
  });
  lookUp_->setToolTip(
      QStringLiteral("Search the integer-sequence encyclopedia for the scan's first numbers"));
  tools->addSeparator();
  labels_ = tools->addAction(QStringLiteral("Labels"));
  labels_->setCheckable(true);
  labels_->setChecked(true);
  labels_->setToolTip(QStringLiteral("Numbers beside their dots when zoomed in"));
  connect(labels_, &QAction::toggled, view_, &SpiralView::SetLabelsShown);

  contrast_ = new QSlider(Qt::Horizontal);
  contrast_->setRange(ContrastStep(kLeastContrast), ContrastStep(kMostContrast));
  contrast_->setValue(0);
  contrast_->setMaximumWidth(140);
  contrast_->setToolTip(QStringLiteral("Contrast of the shading"));
  auto* contrastLabel = new QLabel(QStringLiteral("Co&ntrast "));
  contrastLabel->setBuddy(contrast_);
  tools->addWidget(contrastLabel);
  tools->addWidget(contrast_);
  connect(contrast_, &QSlider::valueChanged, view_, [this](int step) {
    view_->SetContrast(std::exp2(static_cast<double>(step) / kContrastStepsPerDoubling));
  });
  tools->addSeparator();

  fullScreen_ = tools->addAction(QStringLiteral("Full screen"));
  fullScreen_->setCheckable(true);
  fullScreen_->setShortcut(QKeySequence(Qt::Key_F11));
  connect(fullScreen_, &QAction::toggled, this, [this](bool full) {
    if (full) {
      showFullScreen();
    } else {
      showNormal();
    }
  });
  // F2 hides the explorer from inside it as from the main window.
  auto* hide = new QAction(QStringLiteral("Hide"), this);
  hide->setShortcut(QKeySequence(Qt::Key_F2));
  connect(hide, &QAction::triggered, this, &QWidget::close);
  addAction(hide);
}

void ExplorerWindow::SetRotations(std::int64_t rotations) {
  view_->SetRotations(rotations);
  curves_->SetRotations(rotations);
  survey_->SetRotations(rotations);
}

void ExplorerWindow::SetShortSeriesSource(std::function<QString()> source) {
  shortSeries_ = std::move(source);
}

QString ExplorerWindow::LookUpAddress() const {
  // The series as the scan writes it, "0,2,6,12,20,": the encyclopedia takes the numbers with
  // commas between them. The query is encoded, whatever the text holds.
  QString numbers = shortSeries_ ? shortSeries_().trimmed() : QString();
  while (numbers.endsWith(QLatin1Char(','))) numbers.chop(1);
  if (numbers.isEmpty()) return {};
  QUrl address(kLookUpSite);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("q"), numbers);
  address.setQuery(query);
  return address.toString(QUrl::FullyEncoded);
}

void ExplorerWindow::ShowBeside(const QWidget& mainWindow) {
  if (!placed_) {
    const QScreen* screen = mainWindow.screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kWantedSize);
    const QRect frame =
        ExplorerPlacement(available, mainWindow.frameGeometry(), kWantedSize, kSmallestSize);
    resize(frame.size());
    move(frame.topLeft());
    placed_ = true;
  }
  show();
  raise();
  activateWindow();
}

QString ExplorerWindow::TableText() const {
  if (tabs_->currentWidget() == survey_) return TabSeparatedText(survey_->SortedRows());
  return TabSeparatedText(*curves_);
}

void ExplorerWindow::ShowCurvesTab() {
  tabs_->setCurrentWidget(curvesPane_);
}

void ExplorerWindow::ShowSurveyTab() {
  tabs_->setCurrentWidget(survey_);
}

void ExplorerWindow::SavePicture() {
  const QString pngFilter = QStringLiteral("PNG image (*.png)");
  const QString svgFilter = QStringLiteral("SVG image (*.svg)");
  QString filter = pngFilter;
  QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Save picture"), QStringLiteral("spiral.png"),
      pngFilter + QStringLiteral(";;") + svgFilter, &filter);
  if (path.isEmpty()) return;
  const bool svg =
      filter == svgFilter || path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
  QString failure;
  if (svg) {
    failure = SaveSvg(*view_, path);
  } else {
    bool chosen = false;
    const int side = QInputDialog::getInt(
        this, QStringLiteral("Save picture"), QStringLiteral("Longest side in pixels:"),
        std::max(view_->width(), view_->height()), 16, kLargestSavedSide, 100, &chosen);
    if (!chosen) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    failure = SavePng(*view_, path, side);
    QApplication::restoreOverrideCursor();
  }
  if (failure.isEmpty()) {
    statusBar()->showMessage(QStringLiteral("Saved %1").arg(path), 5000);
  } else {
    QMessageBox::warning(this, kTitle, failure);
  }
}

void ExplorerWindow::UpdateCurves() {
  const QModelIndex current = curvesPane_->Table()->currentIndex();
  view_->SetCurves(curves_->Strokes(current.isValid() ? current.row() : -1));
}

}  // namespace wendulix
