// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/mode_presets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <array>
#include <iterator>
#include <memory>
#include <span>
#include <string_view>

#include "core/numbers/number_text.h"
#include "core/numbers/scan_failure.h"
#include "core/scan/scan_settings.h"
#include "ui/window/main_window.h"
#include "ui/window/run_control.h"

namespace wendulix {
namespace {

using Entries = std::span<const std::string_view>;

// Combo1's entries, in the order of the scan's families and units: their positions are what
// the scan reads.
constexpr auto kCurveFamilies = [] {
  std::array<std::string_view, kCurveFamilyCount> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kCurveFamilyTable[i].windowName;
  return names;
}();
constexpr std::string_view kAngleUnits[] = {"Degrees", "Radians", "Fractions"};
static_assert(std::size(kAngleUnits) == kAngleUnitCount);

// Combo2's presets, offered only: the user may type any text. The lists are as the program has
// always offered them, "57" without "23" among the offsets and "57.25", "68.75", "158.75" and
// "237.25" among the degrees included.
constexpr std::string_view kOffsetPresets[] = {
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "13", "17", "19", "29",
    "31", "37", "41", "43", "47", "53", "57", "59", "61", "67", "71", "73", "79", "83", "89", "97"};
constexpr std::string_view kDegreePresets[] = {
    "0",     "11.25",  "22.5",  "33.75",  "45",    "57.25",  "67.5",  "68.75",  "90",  "112.5",
    "135",   "146.25", "157.5", "158.75", "180",   "191.25", "202.5", "213.75", "225", "237.25",
    "247.5", "258.75", "270",   "281.25", "292.5", "303.75", "315",   "337.5",  "360"};
constexpr std::string_view kRadianPresets[] = {
    "0",       "pi / 12",  "pi / 6",    "pi / 4",    "pi / 3",    "5pi / 12",  "pi / 2",
    "7pi /12", "2pi / 3",  "3pi / 4",   "5pi / 6",   "11pi / 12", "pi",        "13pi / 12",
    "7pi / 6", "5pi / 4",  "4pi / 3",   "17pi / 12", "3pi / 2",   "19pi / 12", "5pi / 3",
    "7pi / 4", "11pi / 6", "23pi / 12", "2pi"};
constexpr std::string_view kFractionPresets[] = {
    "0",       "1 / 32",  "1 / 16",  "3 / 32",  "1 / 8",   "5 / 32",  "3 / 16",
    "7 / 32",  "1 / 4",   "9 / 32",  "5 / 16",  "11 / 32", "3 / 8",   "13 / 32",
    "7 / 16",  "15 / 32", "1 / 2",   "17 / 32", "9 / 16",  "19 / 32", "5 / 8",
    "21 / 32", "11 / 16", "23 / 32", "3 / 4",   "25 / 32", "13 / 16", "27 / 32",
    "7 / 8",   "29 / 32", "15 / 16", "31 / 32", "1"};

// The captions each mode gives the labels of Combo1 and Combo2, and those of the alignment field
// with Auto on and off.
constexpr QLatin1String kPoleCaption("&Pole");
constexpr QLatin1String kScaleCaption("&Scale");
constexpr QLatin1String kOffsetCaption("&Offset");
constexpr QLatin1String kAngleCaption("&Angle");
constexpr QLatin1String kAlignmentCaption("&Alignment");
constexpr QLatin1String kToleranceCaption("&Tolerance");

// The Degrees clamp keeps a typed angle within one turn.
constexpr double kFullTurnDegrees = 360;

// Replaces a combo box's entries and leaves none selected (an editable one with an empty text),
// without raising its handling: the caller's selection of an entry raises it as a pick would.
QString Text(std::string_view entry) {
  return QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size()));
}

void ReplaceEntries(QComboBox& combo, Entries entries) {
  const QSignalBlocker quiet(combo);
  combo.clear();
  for (const std::string_view entry : entries) combo.addItem(Text(entry));
  combo.setCurrentIndex(-1);
}

void AppendTexts(QStringList& texts, Entries entries) {
  for (const std::string_view entry : entries) texts.append(Text(entry));
}

Entries PresetsFor(const Form1& form) {
  if (form.optCurves->isChecked()) return kOffsetPresets;
  const int entry = form.Combo1->currentIndex();
  if (entry < 0) return {};
  switch (AngleUnitAt(entry)) {
    case AngleUnit::Degrees:
      return kDegreePresets;
    case AngleUnit::Radians:
      return kRadianPresets;
    case AngleUnit::Fractions:
      return kFractionPresets;
  }
  return {};
}

void FillPresetList(Form1& form) {
  const Entries presets = PresetsFor(form);
  ReplaceEntries(*form.Combo2, presets);
  if (!presets.empty()) form.Combo2->setCurrentIndex(0);
}

void ApplyAutoState(Form1& form) {
  const bool automatic = form.ckAuto->isChecked();
  form.lbTolerance->setText(automatic ? kAlignmentCaption : kToleranceCaption);
  form.lbTolerance->setEnabled(!automatic);
  form.lbPercent->setEnabled(!automatic);
  form.SetToleranceLocked(automatic);
}

void CurvesSetup(Form1& form) {
  if (!form.optCurves->isChecked()) return;
  form.Label1->setText(kPoleCaption);
  form.Label2->setText(kOffsetCaption);
  form.lbTolerance->setEnabled(false);
  form.SetToleranceLocked(true);
  form.lbPercent->setEnabled(false);
  form.ckAuto->setEnabled(false);
  ReplaceEntries(*form.Combo1, kCurveFamilies);
  form.Combo1->setCurrentIndex(0);
  FillPresetList(form);
}

void LinesSetup(Form1& form) {
  if (!form.optLines->isChecked()) return;
  form.Label1->setText(kScaleCaption);
  form.Label2->setText(kAngleCaption);
  form.ckAuto->setEnabled(true);
  ReplaceEntries(*form.Combo1, kAngleUnits);
  form.Combo1->setCurrentIndex(0);  // its handling fills the degree presets
  FillPresetList(form);
  ApplyAutoState(form);
}

void Combo1Click(Form1& form) {
  if (form.optLines->isChecked()) FillPresetList(form);
  ResetResults(form);
}

void Combo2Change(Form1& form) {
  ResetResults(form);
  if (!DegreesSelected(form)) return;
  double degrees = 0;
  try {
    degrees = ParseLeadingNumber(form.Combo2->currentText().toStdString());
  } catch (const ScanFailure&) {
    // A number beyond any double stays as typed; the scan reports it when it reads the angle.
    return;
  }
  QString clamped;
  if (degrees > kFullTurnDegrees) {
    clamped = QStringLiteral("0");
  } else if (degrees < 0) {
    clamped = QStringLiteral("360");
  } else {
    return;
  }
  form.Combo2->setEditText(clamped);  // runs this handling again, which only resets
  form.Combo2->lineEdit()->selectAll();
}

// An option button's click handling runs whenever it becomes selected, by the user or by the
// program, and on a click at the button already selected, which Qt reports as a click without a
// toggle.
void OnOptionClick(Form1& form, QRadioButton* option, void (*handling)(Form1&)) {
  const auto wasSelected = std::make_shared<bool>(false);
  QObject::connect(option, &QRadioButton::pressed, &form,
                   [option, wasSelected] { *wasSelected = option->isChecked(); });
  QObject::connect(option, &QRadioButton::toggled, &form, [&form, handling](bool selected) {
    if (selected) handling(form);
  });
  QObject::connect(option, &QRadioButton::clicked, &form, [&form, handling, wasSelected] {
    if (*wasSelected) handling(form);
  });
}

}  // namespace

ModeTexts EveryModeText() {
  ModeTexts texts{{kPoleCaption, kScaleCaption},
                  {kOffsetCaption, kAngleCaption},
                  {kAlignmentCaption, kToleranceCaption},
                  {},
                  {}};
  AppendTexts(texts.combo1, kCurveFamilies);
  AppendTexts(texts.combo1, kAngleUnits);
  for (const Entries presets : {Entries(kOffsetPresets), Entries(kDegreePresets),
                                Entries(kRadianPresets), Entries(kFractionPresets)}) {
    AppendTexts(texts.combo2, presets);
  }
  return texts;
}

bool DegreesSelected(const Form1& form) {
  return form.optLines->isChecked() &&
         form.Combo1->currentIndex() == static_cast<int>(AngleUnit::Degrees);
}

void ConnectModeSelection(Form1& form) {
  OnOptionClick(form, form.optCurves, CurvesSetup);
  OnOptionClick(form, form.optLines, LinesSetup);
  QObject::connect(form.ckAuto, &QCheckBox::toggled, &form, [&form] { ApplyAutoState(form); });
  QObject::connect(form.Combo1, &QComboBox::currentIndexChanged, &form,
                   [&form] { Combo1Click(form); });
  QObject::connect(form.Combo2, &QComboBox::currentIndexChanged, &form,
                   [&form] { ResetResults(form); });
  QObject::connect(form.Combo2, &QComboBox::editTextChanged, &form,
                   [&form] { Combo2Change(form); });
}

}  // namespace wendulix
