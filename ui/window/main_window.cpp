// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <array>

#include "core/scan/run_summary.h"
#include "ui/window/access_keys.h"
#include "ui/window/clipboard_keys.h"
#include "ui/window/column_heading.h"
#include "ui/window/field_keys.h"
#include "ui/window/mode_presets.h"
#include "ui/window/result_line_delegate.h"
#include "ui/window/result_list_model.h"
#include "ui/window/run_control.h"
#include "ui/window/twips_layout.h"
#include "ui/window/window_icon.h"

namespace wendulix {
namespace {

constexpr qreal kWindowFontPoints = 8;
constexpr qreal kSeriesFontPoints = 7.47;

constexpr int kClientWidthTwips = 5850;
constexpr int kClientHeightTwips = 7358;

// Its blanks stand the headings over the list's columns.
constexpr char kColumnHeading[] =
    "Rotation:        Perfect Square:                Pronic:                                  "
    "              Square Root:";
static_assert(sizeof kColumnHeading - 1 == 115);

// The widest texts the fields and the list hold, which the layout makes room for.
// The alignment write-back leaves the percentage of a ray within one turn: two digits before
// the point.
constexpr char kWidestPercentage[] = "25.00";
// The last rotation a scan walks has the longest numbers of the first three columns; the largest
// candidate a line can carry is the largest 32-bit integer, which the primality test takes, and
// it is a prime, marked; its square root is the longest too. Curves, "Pronic +", offset
// 1247513647 and 29999 rotations end with this line.
constexpr char kWidestResultLine[] =
    " 29999 , \t 899940001 - 900000000 , \t899970000 , \t2147483647 : P , \t46340.95";

template <typename Label = QLabel>
Label* PlaceLabel(TwipsLayout& layout, QWidget* container, const char* name, const Twips& place,
                  const QString& caption) {
  auto* label = layout.Place<Label>(container, name, place);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setText(caption);
  return label;
}

// The system's sans serif at the size the layout was drawn for.
QFont WindowFont() {
  QFont font = QApplication::font();
  font.setPointSizeF(kWindowFontPoints);
  return font;
}

// The widest summary a scan of at most 30,001 rotations writes: unity named apart and both counts
// of five digits.
QString WidestSummary() {
  return QString::fromStdString(SummarySentence(true, true, 10'001, 20'000, true, 30'001));
}

}  // namespace

Form1::Form1() : framePacer(*this), scanOutput(*this) {
  setFont(WindowFont());
  setWindowTitle(QString::fromLatin1(kProgramTitle));
  setWindowIcon(WindowIcon());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  CreateControls();
  SetTabOrder();
  ConnectClipboardCommands(*this);
  ConnectFieldKeys(*this);
  ConnectRunControl(*this);
  ConnectModeSelection(*this);
  ConnectAccessKeys(*this);
  StartUp();
}

Form1::~Form1() {
  // Every handler works on the whole form, but Qt destroys the controls only after this body
  // and they may still signal then (a combo box losing the focus as the window goes). From here
  // on nothing reaches the handlers.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
  QApplication::instance()->disconnect(this);
}

void Form1::CreateControls() {
  TwipsLayout layout;

  // Frame1 only groups its children: no border, no caption. It reaches past the window's right
  // edge, which shows nothing.
  Frame1 = layout.Place<QFrame>(this, "Frame1", {120, 0, 6120, 1455});
  Frame1->setFrameShape(QFrame::NoFrame);
  Frame3 = layout.Place<QGroupBox>(Frame1, "Frame3", {1080, 0, 3495, 1095});

  Labe3 = PlaceLabel(layout, Frame1, "Labe3", {50, 120, 700, 255}, QStringLiteral("&Rotations"));
  Text1 = layout.Place<QLineEdit>(Frame1, "Text1", {50, 360, 735, 335});
  Text1->setText(QStringLiteral("1000"));
  Labe3->setBuddy(Text1);

  Label1 = PlaceLabel(layout, Frame3, "Label1", {960, 285, 420, 255}, {});
  Combo1 = layout.Place<QComboBox>(Frame3, "Combo1", {1440, 240, 1000, 315});
  Label1->setBuddy(Combo1);
  Label2 = PlaceLabel(layout, Frame3, "Label2", {960, 690, 420, 255}, {});
  Combo2 = layout.Place<QComboBox>(Frame3, "Combo2", {1440, 640, 1000, 315});
  Combo2->setEditable(true);
  // The field takes any text; the presets are only offered, never completed or added to.
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  Combo2->setCompleter(nullptr);
  Label2->setBuddy(Combo2);

  lbTolerance = PlaceLabel(layout, Frame3, "lbTolerance", {2630, 170, 735, 195},
                           QStringLiteral("&Alignment"));
  txTolerance = layout.Place<QLineEdit>(Frame3, "txTolerance", {2640, 410, 450, 315});
  txTolerance->setText(QStringLiteral("0.10"));
  lbTolerance->setBuddy(txTolerance);
  lbPercent = PlaceLabel(layout, Frame3, "lbPercent", {3150, 470, 150, 255}, QStringLiteral("%"));
  ckAuto = layout.Place<QCheckBox>(Frame3, "ckAuto", {2640, 750, 735, 255});
  ckAuto->setText(QStringLiteral("Auto"));
  ckAuto->setChecked(true);

  ckPrime = layout.Place<QCheckBox>(Frame1, "ckPrime", {4725, 240, 800, 255});
  ckPrime->setText(QStringLiteral("&Prime"));
  ckPrime->setChecked(true);
  ckComposite = layout.Place<QCheckBox>(Frame1, "ckComposite", {4725, 600, 800, 255});
  ckComposite->setText(QStringLiteral("&Comp."));
  ckComposite->setChecked(true);

  auto* heading = PlaceLabel<ColumnHeading>(layout, Frame1, "Label4", {0, 1200, 5603, 260},
                                            QString::fromLatin1(kColumnHeading));
  Label4 = heading;
  // Label5 stands, opaque, in the heading's blanks over the column of listed numbers.
  Label5 = PlaceLabel(layout, Frame1, "Label5", {3570, 1200, 832, 260}, QStringLiteral("Series:"));
  QFont seriesFont = font();
  seriesFont.setPointSizeF(kSeriesFontPoints);
  seriesFont.setBold(true);
  Label5->setFont(seriesFont);
  Label5->setAutoFillBackground(true);

  // The option buttons belong to the window itself, which makes them one group, and lie over
  // the left part of Frame3's box.
  optCurves = layout.Place<QRadioButton>(this, "optCurves", {1130, 285, 975, 255});
  optCurves->setText(QStringLiteral("&Curves"));
  optLines = layout.Place<QRadioButton>(this, "optLines", {1130, 660, 735, 255});
  optLines->setText(QStringLiteral("&Lines"));

  resultLines = new ResultListModel(this);
  List1 = layout.Place<QListView>(this, "List1", {120, 1521, 5655, 4446});
  List1->setModel(resultLines);
  List1->setUniformItemSizes(true);
  List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List1->setDragEnabled(true);
  List1->setDragDropMode(QAbstractItemView::DragOnly);
  List1->setDefaultDropAction(Qt::CopyAction);
  List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  Command2 = layout.Place<QPushButton>(this, "Command2", {240, 6330, 1515, 495});
  Command2->setText(QStringLiteral("Clear"));
  Command3 = layout.Place<QPushButton>(this, "Command3", {2280, 6330, 1335, 495});
  Command3->setText(QStringLiteral("Copy"));
  Command1 = layout.Place<QPushButton>(this, "Command1", {4095, 6330, 1515, 495});
  Command1->setText(QStringLiteral("Test"));
  Command1->setDefault(true);

  // Frame2 reaches past the right and bottom edges: only its top and left border show, a line
  // that sets the status strip apart.
  Frame2 = layout.Place<QGroupBox>(this, "Frame2", {0, 6900, 6255, 525});
  txSummary = layout.Place<QPlainTextEdit>(Frame2, "txSummary", {125, 150, 5650, 195});
  txSummary->setReadOnly(true);
  txSummary->setFrameShape(QFrame::NoFrame);
  txSummary->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txSummary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txSummary->setTabChangesFocus(true);
  txSummary->document()->setDocumentMargin(0);
  QPalette strip = txSummary->palette();
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    strip.setColor(group, QPalette::Base, strip.color(group, QPalette::Button));
  }
  txSummary->setPalette(strip);

  // Every text the window may show, whole: the layout scales until each has room.
  const ModeTexts modeTexts = EveryModeText();
  layout.MakeRoom(*Labe3, {Labe3->text()});
  layout.MakeRoom(*Text1, QString::number(kRotationLimitMax - 1));
  layout.MakeRoom(*Label1, modeTexts.label1);
  layout.MakeRoom(*Combo1, modeTexts.combo1);
  layout.MakeRoom(*Label2, modeTexts.label2);
  layout.MakeRoom(*Combo2, modeTexts.combo2);
  layout.MakeRoom(*lbTolerance, modeTexts.lbTolerance);
  layout.MakeRoom(*txTolerance, QString::fromLatin1(kWidestPercentage));
  layout.MakeRoom(*lbPercent, {lbPercent->text()});
  const QAbstractButton* const buttons[] = {optCurves,   optLines, ckAuto,   ckPrime,
                                            ckComposite, Command1, Command2, Command3};
  for (const QAbstractButton* button : buttons) layout.MakeRoom(*button);
  layout.MakeRoom(*heading);
  layout.MakeRoom(*Label5, {Label5->text()});
  layout.MakeRoom(*List1, QString::fromLatin1(kWidestResultLine));
  layout.MakeRoom(*txSummary, WidestSummary());
  layout.Scale();
  setFixedSize(layout.Pixels(kClientWidthTwips), layout.Pixels(kClientHeightTwips));
  List1->setItemDelegate(new ResultLineDelegate(layout.DialogUnit(), List1));
  heading->SetLastColumn(ResultLineDelegate::kTabStopUnits.back() * layout.DialogUnit());

  // Armed by the arrow-key step in Combo2, it writes the stepped angle back once.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1);
  Timer1->setSingleShot(true);

  List1->setContextMenuPolicy(Qt::CustomContextMenu);
  listMenu = new QMenu(List1);
  connect(List1, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
    if (!listMenu->isEmpty()) listMenu->popup(List1->viewport()->mapToGlobal(at));
  });
  connect(List1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &Form1::SelectedLinesChanged);
}

void Form1::SetTabOrder() {
  const std::array<QWidget*, 14> order{Text1,    Combo1,      Combo2,   txTolerance, ckAuto,
                                       ckPrime,  ckComposite, List1,    Command1,    Command3,
                                       Command2, txSummary,   optLines, optCurves};
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  // Of the two option buttons only the selected one is a Tab stop. Qt sets this itself only
  // once one of them has had the focus.
  const auto stopAtSelectedOption = [this] {
    for (QRadioButton* option : {optCurves, optLines}) {
      option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
  };
  for (QRadioButton* option : {optCurves, optLines}) {
    connect(option, &QRadioButton::toggled, this, stopAtSelectedOption);
  }
  stopAtSelectedOption();
}

void Form1::StartUp() {
  optCurves->setChecked(true);  // its click handling runs the Curves setup
  List1->update();
  Text1->selectAll();
  Text1->setFocus();
}

void Form1::EndProgram() {
  ending_ = true;
  // A message box a scan opened returns at once; that scan then unwinds at its next yield.
  for (QMessageBox* box : findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly)) box->reject();
  QCoreApplication::exit(0);
}

std::vector<int> Form1::SelectedLines() const {
  std::vector<int> lines;
  for (const QModelIndex& line : List1->selectionModel()->selectedIndexes()) {
    lines.push_back(line.row());
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

void Form1::SelectLine(int line) {
  const QModelIndex index = resultLines->index(line);
  if (!index.isValid()) return;
  List1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  List1->scrollTo(index);
}

void Form1::SetToleranceLocked(bool locked) {
  txTolerance->setReadOnly(locked);
  const QPalette system = QApplication::palette(txTolerance);
  const QColor text = locked ? system.color(QPalette::Disabled, QPalette::Text)
                             : system.color(QPalette::Active, QPalette::ButtonText);
  QPalette colours = txTolerance->palette();
  colours.setColor(QPalette::Active, QPalette::Text, text);
  colours.setColor(QPalette::Inactive, QPalette::Text, text);
  txTolerance->setPalette(colours);
}

void Form1::closeEvent(QCloseEvent* event) {
  EndProgram();
  event->accept();
}

void Form1::showEvent(QShowEvent* event) {
  // Not QDialog's, which moves the window to the screen's centre.
  QWidget::showEvent(event);  // NOLINT(bugprone-parent-virtual-call)
}

void Form1::reject() {
  close();
}

}  // namespace wendulix
