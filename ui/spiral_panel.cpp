#include "ui/spiral_panel.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QRadioButton>
#include <algorithm>
#include <string>
#include <vector>

#include "core/checked_math.h"
#include "core/number_text.h"
#include "core/primality.h"
#include "core/scan_failure.h"
#include "core/scan_settings.h"
#include "core/spiral_guide.h"
#include "ui/main_window.h"
#include "ui/result_list_model.h"
#include "ui/spiral_view.h"

namespace wendulix {
namespace {

// What a result line lists: its candidate, the digits its fourth field begins with, and whether
// the scan found it prime. Read once for every line a scan writes, so it looks no further.
struct ListedCandidate {
  std::int32_t n = 0;
  bool prime = false;
};

ListedCandidate CandidateOfLine(QStringView line) {
  qsizetype tab = -1;
  for (int field = 1; field <= 3; ++field) {
    tab = line.indexOf(u'\t', tab + 1);
    if (tab < 0) return {};
  }
  const qsizetype first = tab + 1;
  qsizetype end = first;
  while (end < line.size() && line[end].isDigit()) ++end;
  const std::int32_t n = line.sliced(first, end - first).toInt();
  // The line marks a prime only when composites are listed beside it ("2 : P , "), and never
  // unity; any other candidate is tested again, which is quick for most composites.
  return {n, line.sliced(end).startsWith(u" : P") || IsPrime(n)};
}

// The ray or curve the scan would follow, read from the inputs as the scan reads them; none
// where the scan would fail on them.
SpiralGuide CurrentGuide(const Form1& form) {
  const std::string text = form.Combo2->currentText().toStdString();
  try {
    if (form.optLines->isChecked()) {
      // Auto decides how the candidates align, not where the ray runs: read without it.
      const RayAngle ray = ParseRayAngle(AngleUnitAt(form.Combo1->currentIndex()), text,
                                         /*autoAlignment=*/false, ".");
      return SpiralRay{ray.turnFraction.ToDouble()};
    }
    const int family = form.Combo1->currentIndex();
    if (family < 0 || family > static_cast<int>(CurveFamily::SquareMinus)) return {};
    const DecimalValue offset = DecimalValue::FromDouble(ParseLeadingNumber(text)).Floor();
    return SpiralCurve{static_cast<CurveFamily>(family), offset.ToDouble()};
  } catch (const ScanFailure&) {
    return {};
  }
}

std::vector<int> SelectedLines(const QListView& list) {
  std::vector<int> lines;
  for (const QModelIndex& line : list.selectionModel()->selectedIndexes()) {
    lines.push_back(line.row());
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

void SelectLine(Form1& form, int line) {
  const QModelIndex index = form.resultLines->index(line);
  if (!index.isValid()) return;
  form.List1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  form.List1->scrollTo(index);
}

// The picture exactly as the panel shows it; the program writes it nowhere else.
void CopyPicture(const Form1& form) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) {
    clipboard->setImage(form.spiralView->Picture());
  }
}

// The result list's context menu. "Copy picture" copies what the panel shows, so it waits until
// the panel is shown.
void ConnectContextMenu(Form1& form) {
  form.List1->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* menu = new QMenu(form.List1);
  QAction* toggle = menu->addAction(QString());
  QAction* copy = menu->addAction(QStringLiteral("Copy picture"));
  QObject::connect(toggle, &QAction::triggered, &form, [&form] { ToggleSpiralPanel(form); });
  QObject::connect(copy, &QAction::triggered, &form, [&form] { CopyPicture(form); });
  QObject::connect(
      form.List1, &QWidget::customContextMenuRequested, menu,
      [&form, menu, toggle, copy](QPoint at) {
        const bool shown = SpiralPanelShown(form);
        toggle->setText(shown ? QStringLiteral("Hide spiral") : QStringLiteral("Show spiral"));
        copy->setEnabled(shown);
        menu->popup(form.List1->viewport()->mapToGlobal(at));
      });
}

// Brings the marks up to the lines the list shows, from the given line on.
void MarkLinesFrom(Form1& form, int first) {
  for (int line = first; line < form.resultLines->rowCount(); ++line) {
    const ListedCandidate candidate = CandidateOfLine(form.resultLines->LineAt(line));
    form.spiralView->AppendCandidate(candidate.n, candidate.prime);
  }
}

}  // namespace

void ConnectSpiralPanel(Form1& form) {
  SpiralView& view = *form.spiralView;
  // The marks follow the list's rows: a running scan tells the list of its new lines once a
  // frame, so the panel draws a frame's candidates together.
  QObject::connect(form.resultLines, &QAbstractItemModel::rowsInserted, &form,
                   [&form](const QModelIndex&, int first, int) {
                     if (SpiralPanelShown(form)) MarkLinesFrom(form, first);
                   });
  QObject::connect(form.resultLines, &QAbstractItemModel::modelReset, &view,
                   &SpiralView::ClearCandidates);
  QObject::connect(form.List1->selectionModel(), &QItemSelectionModel::selectionChanged, &form,
                   [&form] {
                     if (SpiralPanelShown(form)) {
                       form.spiralView->SetSelectedLines(SelectedLines(*form.List1));
                     }
                   });
  QObject::connect(&view, &SpiralView::CandidateClicked, &form,
                   [&form](int line) { SelectLine(form, line); });
  ConnectContextMenu(form);
}

bool SpiralPanelShown(const Form1& form) {
  return !form.spiralView->isHidden();
}

// Hidden, the panel keeps only the range and follows nothing else, so that a scan pays nothing
// for it; showing it brings its guide, marks and rings up to date with the window.
void ToggleSpiralPanel(Form1& form) {
  SpiralView& view = *form.spiralView;
  // The panel stands right of the controls, a square as tall as the window.
  const int controlsWidth = view.x();
  if (view.isHidden()) {
    form.setFixedSize(controlsWidth + view.width(), form.height());
    view.ClearCandidates();
    MarkLinesFrom(form, 0);
    view.SetSelectedLines(SelectedLines(*form.List1));
    view.SetGuide(CurrentGuide(form));
    view.show();
  } else {
    view.hide();
    view.ClearCandidates();
    view.SetGuide({});
    form.setFixedSize(controlsWidth, form.height());
  }
}

void ShowScanRange(Form1& form) {
  // The scan has just read this text without failing, so reading it again cannot fail either. A
  // negative count walks no rotation but rotation 0.
  const std::int32_t typed = RoundToInt32(ParseLeadingNumber(form.Text1->text().toStdString()));
  form.spiralView->SetRotations(std::clamp(typed, 0, kRotationLimitMax - 1));
}

void ShowCurrentGuide(Form1& form) {
  if (SpiralPanelShown(form)) form.spiralView->SetGuide(CurrentGuide(form));
}

}  // namespace wendulix
