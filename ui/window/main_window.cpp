// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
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
#include <cmath>

#include "ui/window/access_keys.h"
#include "ui/window/clipboard_keys.h"
#include "ui/window/column_heading.h"
#include "ui/window/field_keys.h"
#include "ui/window/mode_presets.h"
#include "ui/window/result_line_delegate.h"
#include "ui/window/result_list_model.h"
#include "ui/window/run_control.h"
#include "ui/window/window_icon.h"

namespace wendulix {
namespace {

// The layout is drawn in twips (1/1440 inch) for an 8-point dialog font whose text rows are 13
// pixels high; at 96 dots per inch 15 twips make one pixel. A font with taller rows scales the
// whole layout by one factor, so that every control still holds its text.
constexpr double kTwipsPerPixel = 15;
constexpr double kDrawnRowPixels = 13;
constexpr qreal kWindowFontPoints = 8;
constexpr qreal kSeriesFontPoints = 7.47;

constexpr int kClientWidthTwips = 5850;
constexpr int kClientHeightTwips = 7358;

// Its blanks stand the headings over the list's columns.
constexpr char kColumnHeading[] =
    "Rotation:        Perfect Square:                Pronic:                                  "
    "              Square Root:";
static_assert(sizeof kColumnHeading - 1 == 115);

struct Twips {
  int left;
  int top;
  int width;
  int height;
};

class TwipsLayout {
 public:
  explicit TwipsLayout(const QFont& font)
      : pixelsPerTwip_(std::max(1.0, QFontMetricsF(font).height() / kDrawnRowPixels) /
                       kTwipsPerPixel) {}

  int Pixels(int twips) const { return static_cast<int>(std::lround(twips * pixelsPerTwip_)); }
  QRect Rect(const Twips& place) const {
    return {Pixels(place.left), Pixels(place.top), Pixels(place.width), Pixels(place.height)};
  }

 private:
  double pixelsPerTwip_;
};

template <typename Control>
Control* Place(const TwipsLayout& layout, QWidget* container, const char* name,
               const Twips& place) {
  auto* control = new Control(container);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(layout.Rect(place));
  return control;
}

template <typename Label = QLabel>
Label* PlaceLabel(const TwipsLayout& layout, QWidget* container, const char* name,
                  const Twips& place, const QString& caption) {
  auto* label = Place<Label>(layout, container, name, place);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setText(caption);
  return label;
}

// The system's sans serif at the size the layout was drawn for, in its narrow build where it has
// one, as the column heading's blanks and the list's tab stops expect.
QFont WindowFont() {
  QFont font = QApplication::font();
  font.setPointSizeF(kWindowFontPoints);
  font.setStretch(QFont::SemiCondensed);
  return font;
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
  const TwipsLayout layout(font());
  setFixedSize(layout.Pixels(kClientWidthTwips), layout.Pixels(kClientHeightTwips));

  // Frame1 only groups its children: no border, no caption. It reaches past the window's right
  // edge, which shows nothing.
  Frame1 = Place<QFrame>(layout, this, "Frame1", {120, 0, 6120, 1455});
  Frame1->setFrameShape(QFrame::NoFrame);
  Frame3 = Place<QGroupBox>(layout, Frame1, "Frame3", {1080, 0, 3495, 1095});

  Labe3 = PlaceLabel(layout, Frame1, "Labe3", {50, 120, 700, 255}, QStringLiteral("&Rotations"));
  Text1 = Place<QLineEdit>(layout, Frame1, "Text1", {50, 360, 735, 335});
  Text1->setText(QStringLiteral("1000"));
  Labe3->setBuddy(Text1);

  Label1 = PlaceLabel(layout, Frame3, "Label1", {960, 285, 420, 255}, {});
  Combo1 = Place<QComboBox>(layout, Frame3, "Combo1", {1440, 240, 1000, 315});
  Label1->setBuddy(Combo1);
  Label2 = PlaceLabel(layout, Frame3, "Label2", {960, 690, 420, 255}, {});
  Combo2 = Place<QComboBox>(layout, Frame3, "Combo2", {1440, 640, 1000, 315});
  Combo2->setEditable(true);
  // The field takes any text; the presets are only offered, never completed or added to.
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  Combo2->setCompleter(nullptr);
  Label2->setBuddy(Combo2);

  lbTolerance = PlaceLabel(layout, Frame3, "lbTolerance", {2630, 170, 735, 195},
                           QStringLiteral("&Alignment"));
  txTolerance = Place<QLineEdit>(layout, Frame3, "txTolerance", {2640, 410, 450, 315});
  txTolerance->setText(QStringLiteral("0.10"));
  lbTolerance->setBuddy(txTolerance);
  lbPercent = PlaceLabel(layout, Frame3, "lbPercent", {3150, 470, 150, 255}, QStringLiteral("%"));
  ckAuto = Place<QCheckBox>(layout, Frame3, "ckAuto", {2640, 750, 735, 255});
  ckAuto->setText(QStringLiteral("Auto"));
  ckAuto->setChecked(true);

  ckPrime = Place<QCheckBox>(layout, Frame1, "ckPrime", {4725, 240, 800, 255});
  ckPrime->setText(QStringLiteral("&Prime"));
  ckPrime->setChecked(true);
  ckComposite = Place<QCheckBox>(layout, Frame1, "ckComposite", {4725, 600, 800, 255});
  ckComposite->setText(QStringLiteral("&Comp."));
  ckComposite->setChecked(true);

  Label4 = PlaceLabel<ColumnHeading>(layout, Frame1, "Label4", {0, 1200, 5603, 260},
                                     QString::fromLatin1(kColumnHeading));
  // Label5 stands, opaque, in the heading's blanks over the column of listed numbers.
  Label5 = PlaceLabel(layout, Frame1, "Label5", {3570, 1200, 832, 260}, QStringLiteral("Series:"));
  QFont seriesFont = font();
  seriesFont.setPointSizeF(kSeriesFontPoints);
  seriesFont.setBold(true);
  Label5->setFont(seriesFont);
  Label5->setAutoFillBackground(true);

  // The option buttons belong to the window itself, which makes them one group, and lie over
  // the left part of Frame3's box.
  optCurves = Place<QRadioButton>(layout, this, "optCurves", {1130, 285, 975, 255});
  optCurves->setText(QStringLiteral("&Curves"));
  optLines = Place<QRadioButton>(layout, this, "optLines", {1130, 660, 735, 255});
  optLines->setText(QStringLiteral("&Lines"));

  resultLines = new ResultListModel(this);
  List1 = Place<QListView>(layout, this, "List1", {120, 1521, 5655, 4446});
  List1->setModel(resultLines);
  List1->setItemDelegate(new ResultLineDelegate(List1));
  List1->setUniformItemSizes(true);
  List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List1->setDragEnabled(true);
  List1->setDragDropMode(QAbstractItemView::DragOnly);
  List1->setDefaultDropAction(Qt::CopyAction);
  List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  Command2 = Place<QPushButton>(layout, this, "Command2", {240, 6330, 1515, 495});
  Command2->setText(QStringLiteral("Clear"));
  Command3 = Place<QPushButton>(layout, this, "Command3", {2280, 6330, 1335, 495});
  Command3->setText(QStringLiteral("Copy"));
  Command1 = Place<QPushButton>(layout, this, "Command1", {4095, 6330, 1515, 495});
  Command1->setText(QStringLiteral("Test"));
  Command1->setDefault(true);

  // Frame2 reaches past the right and bottom edges: only its top and left border show, a line
  // that sets the status strip apart.
  Frame2 = Place<QGroupBox>(layout, this, "Frame2", {0, 6900, 6255, 525});
  txSummary = Place<QPlainTextEdit>(layout, Frame2, "txSummary", {125, 150, 5650, 195});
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
  QWidget::showEvent(event);  // not QDialog's, which moves the window to the screen's centre
}

void Form1::reject() {
  close();
}

}  // namespace wendulix
