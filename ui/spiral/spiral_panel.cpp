#include "ui/spiral/spiral_panel.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <variant>

#include "core/spiral/spiral_guide.h"
#include "ui/spiral/spiral_view.h"
#include "ui/window/main_window.h"
#include "ui/window/result_list_model.h"

namespace wendulix {
namespace {

// The scan's ray, or its curve as the quadratic of its family: k² + k or k², plus or minus the
// offset.
SpiralGuide GuideOf(const ScanPath& path) {
  if (const auto* ray = std::get_if<RayPath>(&path)) return SpiralRay{ray->turnFraction};
  const auto* curve = std::get_if<CurvePath>(&path);
  if (!curve) return {};
  switch (curve->family) {
    case CurveFamily::PronicPlus:
      return SpiralCurve{1, 1, curve->offset};
    case CurveFamily::PronicMinus:
      return SpiralCurve{1, 1, -curve->offset};
    case CurveFamily::SquarePlus:
      return SpiralCurve{1, 0, curve->offset};
    case CurveFamily::SquareMinus:
      return SpiralCurve{1, 0, -curve->offset};
  }
  return {};
}

// Brings the marks up to the lines the list shows, from the given line on.
void MarkLinesFrom(const Form1& form, SpiralView& view, int first) {
  for (int line = first; line < form.resultLines->rowCount(); ++line) {
    const ListedCandidate candidate = form.resultLines->CandidateAt(line);
    view.AppendCandidate(candidate.number, candidate.prime);
  }
}

// Hidden, the panel keeps only the range and follows nothing else, so that a scan pays nothing
// for it; showing it brings its guide, marks and rings up to date with the window.
void TogglePanel(Form1& form, SpiralView& view) {
  // The panel stands right of the controls, a square as tall as the window.
  const int controlsWidth = view.x();
  if (view.isHidden()) {
    form.setFixedSize(controlsWidth + view.width(), form.height());
    view.ClearCandidates();
    MarkLinesFrom(form, view, 0);
    view.SetSelectedLines(form.SelectedLines());
    view.SetGuide(GuideOf(form.scanPath));
    view.show();
  } else {
    view.hide();
    view.ClearCandidates();
    view.SetGuide({});
    form.setFixedSize(controlsWidth, form.height());
  }
}

// "Copy picture" copies what the panel shows, so it waits until the panel is shown; the program
// writes the picture nowhere else.
void AddMenuEntries(Form1& form, SpiralView& view) {
  QAction* toggle = form.listMenu->addAction(QString());
  QAction* copy = form.listMenu->addAction(QStringLiteral("Copy picture"));
  QObject::connect(toggle, &QAction::triggered, &view, [&form, &view] { TogglePanel(form, view); });
  QObject::connect(copy, &QAction::triggered, &view, [&view] {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(view.Picture());
  });
  QObject::connect(form.listMenu, &QMenu::aboutToShow, &view, [&view, toggle, copy] {
    const bool shown = SpiralPanelShown(view);
    toggle->setText(shown ? QStringLiteral("Hide spiral") : QStringLiteral("Show spiral"));
    copy->setEnabled(shown);
  });
}

}  // namespace

SpiralView& AttachSpiralPanel(Form1& form) {
  // Outside the window until shown; a child of the form made after its controls, so that it
  // covers what the controls' frames reach past them.
  auto* created = new SpiralView(&form);
  SpiralView& view = *created;
  view.setObjectName(QStringLiteral("spiralView"));
  view.setGeometry(form.width(), 0, form.height(), form.height());
  view.hide();

  // The marks follow the list's rows: a running scan tells the list of its new lines once a
  // frame, so the panel draws a frame's candidates together.
  QObject::connect(form.resultLines, &QAbstractItemModel::rowsInserted, &view,
                   [&form, &view](const QModelIndex&, int first, int) {
                     if (SpiralPanelShown(view)) MarkLinesFrom(form, view, first);
                   });
  QObject::connect(form.resultLines, &QAbstractItemModel::modelReset, &view,
                   &SpiralView::ClearCandidates);
  QObject::connect(&form, &Form1::SelectedLinesChanged, &view, [&form, &view] {
    if (SpiralPanelShown(view)) view.SetSelectedLines(form.SelectedLines());
  });
  QObject::connect(&form, &Form1::ScanStarting, &view, &SpiralView::SetRotations);
  QObject::connect(&form, &Form1::ScanPathChanged, &view, [&view](const ScanPath& path) {
    if (SpiralPanelShown(view)) view.SetGuide(GuideOf(path));
  });
  QObject::connect(&form, &Form1::SpiralViewRequested, &view,
                   [&form, &view] { TogglePanel(form, view); });
  QObject::connect(&view, &SpiralView::CandidateClicked, &form, &Form1::SelectLine);
  AddMenuEntries(form, view);
  return view;
}

bool SpiralPanelShown(const SpiralView& view) {
  return !view.isHidden();
}

}  // namespace wendulix
