// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the window shows fits its place in the font the window is drawn in: each caption,
// each entry of either combo box in every mode and unit, the widest contents of the text
// fields, and each field of the widest result lines in its column, the last one inside the
// list. CTest runs this program once per screen scale factor.

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyleOption>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <vector>

#include "core/scan/run_summary.h"
#include "tests/ui/window/window_test_support.h"
#include "ui/window/column_heading.h"
#include "ui/window/main_window.h"
#include "ui/window/result_list_model.h"

using wendulix::Form1;

namespace {

// The Curves scan whose last line is the widest any scan of 29,999 rotations writes: the last
// rotation has the longest numbers of the first three columns (" 29999 , ", the squares
// 899940001 and 900000000, the pronic 899970000), and its candidate, the pronic plus this
// offset, is 2147483647, the largest a line can carry, since a larger one leaves the 32-bit
// range the primality test takes. It is prime, so it carries the mark, and its square root is
// the longest one too.
constexpr char kWidestOffset[] = "1247513647";
const QString kWidestLine = QStringLiteral(
    " 29999 , \t 899940001 - 900000000 , \t899970000 , \t2147483647 : P , \t46340.95");

// A line whose fields are too short to reach the next stop, so each is drawn at its own stop.
const QString kShortFieldsLine = QStringLiteral("a\tb\tc\td\te");

// The widest sentence a scan of at most 30,001 rotations can leave in the status strip: unity
// named apart and both counts of five digits.
const QString kWidestSummary =
    QString::fromStdString(wendulix::SummarySentence(true, true, 10'001, 20'000, true, 30'001));

// The percentage the alignment write-back leaves for any ray within one turn (two digits before
// the point) and the largest rotation count a scan takes.
const QString kWidestPercentage = QStringLiteral("25.00");
const QString kWidestRotations = QStringLiteral("29999");

// Pins the application font the window derives its own from, so that the figures are those of
// the font and not of the machine; fails unless the machine has it.
bool PinApplicationFont(const QString& family) {
  QFont font(family);
  font.setStyleHint(QFont::SansSerif, QFont::NoFontMerging);
  QApplication::setFont(font);
  return QFontInfo(font).family() == family;
}

QSizeF TextSize(const QFont& font, const QString& text) {
  return QFontMetricsF(font).size(Qt::TextShowMnemonic, text);
}

QString Describe(const QString& control, const QString& text, QSizeF needed, QSizeF room) {
  return QStringLiteral("%1 \"%2\": needs %3 x %4, has %5 x %6")
      .arg(control, text)
      .arg(needed.width())
      .arg(needed.height())
      .arg(room.width())
      .arg(room.height());
}

// Where each kind of control draws its text, as its style lays it out.

QRectF LabelRoom(const QLabel& label) {
  const int margin = label.margin();
  return QRectF(label.contentsRect()).adjusted(margin, margin, -margin, -margin);
}

QRectF ButtonRoom(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(&button)) contents = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(&button)) contents = QStyle::SE_RadioButtonContents;
  return button.style()->subElementRect(contents, &option, &button);
}

// A picked entry is drawn a pixel in from either side of the field left of the arrow.
QRectF ComboRoom(const QComboBox& combo) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  option.frame = combo.hasFrame();
  return QRectF(combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, &combo))
      .adjusted(1, 0, -1, 0);
}

// A line edit scrolls its text aside once the text and the pixel after it, where the cursor
// stands, outgrow the field inside the frame, the text margins and the two pixels QLineEdit
// keeps on either side.
QString LineEditMisfit(const QString& control, const QLineEdit& edit, const QString& text) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QRectF line =
      QRectF(edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit))
          .marginsRemoved(edit.textMargins())
          .adjusted(2, 0, -2, 0);
  const QFontMetricsF metrics(edit.font());
  const QSizeF needed(std::round(metrics.horizontalAdvance(text)) + 1, metrics.height());
  if (needed.width() <= line.width() && needed.height() <= line.height()) return {};
  return Describe(control, text, needed, line.size());
}

QString Misfit(const QString& control, const QSizeF& needed, const QRectF& room,
               const QString& text) {
  if (needed.width() <= room.width() && needed.height() <= room.height()) return {};
  return Describe(control, text, needed, room.size());
}

// The heading is drawn word by word: each word ends before the next begins, the last inside
// the label.
QStringList HeadingMisfits(const wendulix::ColumnHeading& heading) {
  const QStringList words = heading.text().split(u' ', Qt::SkipEmptyParts);
  const QList<qreal> lefts = heading.WordLefts();
  const QFontMetricsF metrics(heading.font());
  QStringList misfits;
  for (qsizetype i = 0; i < words.size(); ++i) {
    const qreal end = i + 1 < words.size() ? lefts[i + 1] : heading.contentsRect().width();
    const qreal width = metrics.horizontalAdvance(words[i]);
    if (lefts[i] + width > end) {
      misfits.append(Describe(heading.objectName(), words[i], {width, metrics.height()},
                              {end - lefts[i], qreal(heading.contentsRect().height())}));
    }
  }
  return misfits;
}

// A multi-line box shows its text whole when the text takes one row and the row fits.
QString StatusStripMisfit(const QPlainTextEdit& strip, const QString& text) {
  QPlainTextEdit& box = const_cast<QPlainTextEdit&>(strip);
  const QString before = box.toPlainText();
  box.setPlainText(text);
  const QTextBlock block = box.document()->firstBlock();
  const qreal rowHeight = box.document()->documentLayout()->blockBoundingRect(block).height();
  const int rows = block.layout()->lineCount();
  box.setPlainText(before);
  const QSizeF room = box.viewport()->size();
  if (rows == 1 && rowHeight <= room.height()) return {};
  return Describe(strip.objectName(), text,
                  {QFontMetricsF(strip.font()).horizontalAdvance(text), rowHeight}, room);
}

// Every named control's text as it stands, and every entry of the combo boxes.
QStringList Misfits(const Form1& form) {
  QStringList misfits;
  const auto add = [&misfits](const QString& misfit) {
    if (!misfit.isEmpty()) misfits.append(misfit);
  };
  for (const QWidget* control : form.findChildren<QWidget*>()) {
    const QString name = control->objectName();
    if (name.isEmpty()) continue;  // the parts Qt builds controls from
    if (const auto* heading = qobject_cast<const wendulix::ColumnHeading*>(control)) {
      misfits.append(HeadingMisfits(*heading));
    } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
      add(Misfit(name, TextSize(label->font(), label->text()), LabelRoom(*label), label->text()));
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
      add(Misfit(name, TextSize(button->font(), button->text()), ButtonRoom(*button),
                 button->text()));
    } else if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
      for (int entry = 0; entry < combo->count(); ++entry) {
        const QString text = combo->itemText(entry);
        add(combo->isEditable()
                ? LineEditMisfit(name, *combo->lineEdit(), text)
                : Misfit(name, TextSize(combo->font(), text), ComboRoom(*combo), text));
      }
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
      add(LineEditMisfit(name, *edit, edit->text()));
    } else if (const auto* strip = qobject_cast<const QPlainTextEdit*>(control)) {
      add(StatusStripMisfit(*strip, kWidestSummary));
    }
  }
  return misfits;
}

// Every state the mode setups leave the captions and lists in: Curves, and Lines with each
// angle unit, Auto on and off.
QStringList MisfitsInEveryMode(Form1& form) {
  QStringList misfits;
  form.optCurves->click();
  misfits.append(Misfits(form));
  form.optLines->click();
  for (int unit = 0; unit < form.Combo1->count(); ++unit) {
    form.Combo1->setCurrentIndex(unit);
    for (const bool automatic : {true, false}) {
      form.ckAuto->setChecked(automatic);
      misfits.append(Misfits(form));
    }
  }
  misfits.removeDuplicates();
  return misfits;
}

// A paint engine that keeps each text drawn and where its baseline begins, and draws nothing.
class TextRecorder : public QPaintDevice, private QPaintEngine {
 public:
  struct DrawnText {
    QPointF at;
    QString text;
  };

  explicit TextRecorder(QSize size) : QPaintEngine(AllFeatures), size_(size) {}

  std::vector<DrawnText> drawn;

  QPaintEngine* paintEngine() const override { return const_cast<TextRecorder*>(this); }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(metric);
    }
  }

 private:
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & DirtyTransform) transform_ = state.transform();
  }
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    drawn.push_back({transform_.map(at), item.text()});
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawRects(const QRectF*, int) override {}
  void drawLines(const QLineF*, int) override {}
  void drawPath(const QPainterPath&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  Type type() const override { return User; }

  QSize size_;
  QTransform transform_;
};

// The fields of one line as List1's delegate draws them in the given row of the list.
std::vector<TextRecorder::DrawnText> DrawnFields(const QListView& list, const QModelIndex& line,
                                                 const QRect& row) {
  QStyleOptionViewItem option;
  option.initFrom(&list);
  option.rect = row;
  option.font = list.font();
  option.widget = &list;
  TextRecorder recorder(list.viewport()->size());
  QPainter painter(&recorder);
  list.itemDelegate()->paint(&painter, option, line);
  painter.end();
  return recorder.drawn;
}

}  // namespace

class LayoutFitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void everyTextFitsItsControl_data();
  void everyTextFitsItsControl();
  void widestLinesKeepTheirColumns_data();
  void widestLinesKeepTheirColumns();

 private:
  void fonts();
};

void LayoutFitTest::initTestCase() {
  // The scale factor CTest sets is the one the window is drawn at.
  const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
  Form1 form;
  QCOMPARE(form.devicePixelRatioF(), scale.isEmpty() ? 1.0 : scale.toDouble());
}

// The font a minimal Debian shows the window in, and its serif and monospaced faces from the
// same package: one as wide as another, one with digits as wide as its average letter.
void LayoutFitTest::fonts() {
  QTest::addColumn<QString>("family");
  for (const char* family : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"}) {
    QTest::newRow(family) << QString::fromLatin1(family);
  }
}

void LayoutFitTest::everyTextFitsItsControl_data() {
  fonts();
}

void LayoutFitTest::everyTextFitsItsControl() {
  QFETCH(QString, family);
  QVERIFY2(PinApplicationFont(family),
           qPrintable(family + " is missing: install fonts-dejavu-core"));
  Form1 form;
  // The face the window is drawn in is the font's regular one, whatever faces the machine has.
  QCOMPARE(QFontInfo(form.font()).family(), family);
  QCOMPARE(QFontInfo(form.font()).styleName(), QFontInfo(QApplication::font()).styleName());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));

  // The half-turn scan leaves its alignment, 25 percent, in the tolerance field.
  wendulix::testing::PrepareHalfTurnScan(form, QStringLiteral("12"));
  form.Command1->click();
  QCOMPARE(form.txTolerance->text(), kWidestPercentage);
  form.Text1->setText(kWidestRotations);

  const QStringList misfits = MisfitsInEveryMode(form);
  QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
}

void LayoutFitTest::widestLinesKeepTheirColumns_data() {
  fonts();
}

void LayoutFitTest::widestLinesKeepTheirColumns() {
  QFETCH(QString, family);
  QVERIFY2(PinApplicationFont(family),
           qPrintable(family + " is missing: install fonts-dejavu-core"));
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.Combo2->setEditText(QString::fromLatin1(kWidestOffset));
  form.Text1->setText(kWidestRotations);
  form.Command1->click();
  const int lineCount = form.resultLines->LineCount();
  QCOMPARE(lineCount, 30'000);
  QCOMPARE(form.resultLines->LineAt(lineCount - 1), kWidestLine);
  QListView& list = *form.List1;
  QVERIFY(list.verticalScrollBar()->isVisible());  // the lines have the viewport they have

  // The stops, as the delegate draws the short fields at them.
  const QRect row = list.visualRect(form.resultLines->index(0));
  const QStringListModel shortFields({kShortFieldsLine});
  std::vector<qreal> stops;
  for (const auto& field : DrawnFields(list, shortFields.index(0), row))
    stops.push_back(field.at.x());
  QCOMPARE(stops.size(), std::size_t{5});

  // "Series:" stands over the fourth column, that of the listed numbers.
  const QRect series(form.Label5->mapTo(&form, QPoint()), form.Label5->size());
  const auto inWindow = [&](qreal x) {
    return list.viewport()->mapTo(&form, QPoint(qRound(x), 0)).x();
  };
  QVERIFY2(inWindow(stops[3]) <= series.left() && series.right() < inWindow(stops[4]),
           qPrintable(QStringLiteral("Series: %1 to %2, fourth column %3 to %4")
                          .arg(series.left())
                          .arg(series.right())
                          .arg(inWindow(stops[3]))
                          .arg(inWindow(stops[4]))));

  // The widest lines of the scan, one for each column: each of their fields begins at its own
  // stop and ends before the next; the last ends inside the list.
  const QFontMetricsF metrics(list.font());
  std::vector<int> widest(stops.size(), 0);
  std::vector<qreal> widestField(stops.size(), 0);
  for (int line = 0; line < lineCount; ++line) {
    const QStringList fields = form.resultLines->LineAt(line).split(u'\t');
    for (qsizetype i = 0; i < fields.size() && i < qsizetype(stops.size()); ++i) {
      const qreal width = metrics.horizontalAdvance(fields[i]);
      if (width > widestField[std::size_t(i)]) {
        widestField[std::size_t(i)] = width;
        widest[std::size_t(i)] = line;
      }
    }
  }
  QStringList misfits;
  for (const int line : widest) {
    const auto fields = DrawnFields(list, form.resultLines->index(line), row);
    QCOMPARE(fields.size(), stops.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const qreal end = fields[i].at.x() + metrics.horizontalAdvance(fields[i].text);
      const qreal limit = i + 1 < stops.size() ? stops[i + 1] : list.viewport()->width();
      if (fields[i].at.x() != stops[i] || end > limit) {
        misfits.append(QStringLiteral("line %1 field %2 \"%3\": %4 to %5, column %6 to %7")
                           .arg(line)
                           .arg(i + 1)
                           .arg(fields[i].text)
                           .arg(fields[i].at.x())
                           .arg(end)
                           .arg(stops[i])
                           .arg(limit));
      }
    }
  }
  misfits.removeDuplicates();
  QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
}

QTEST_MAIN(LayoutFitTest)
#include "layout_fit_test.moc"
