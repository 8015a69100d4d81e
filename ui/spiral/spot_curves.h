// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/curves/parallel_work.h"
#include "core/spiral/curves_near_spot.h"
#include "ui/spiral/background_work.h"
#include "ui/spiral/curve_table_model.h"

class QMenu;

namespace wendulix {

class SpiralView;

// A curve through a clicked spot, with how far its primes over the rotations drawn depart from
// what chance expects of it: (primes - expected) / sqrt(expected). A ray has no figures.
struct SpotCurve {
  ExplorerCurve curve;
  std::int64_t primes = 0;
  long double expected = 0;
  std::optional<long double> ratio = {};
  std::optional<double> departure = {};
};

// The family curves counted over rotations 0 to `rotations` (the table's range), ranked by their
// departure, the richest first; curves that cannot be counted there are left out.
std::vector<SpotCurve> RateSpotCurves(const std::vector<QuadraticCurve>& curves,
                                      std::int64_t rotations, const WorkControl& control = {});

// "Pronic + 41: 11,977 primes, 3,989.3 expected, ratio 3.00, departure +126.5".
QString SpotCurveText(const SpotCurve& curve);

// A plain click on the view lists the curves through the spot in a small menu there: the family
// curves passing within a few pixels of it, ranked by departure, and the ray through it. They
// are found and counted off the window's thread; choosing one asks for it in the curves table.
class SpotCurveList : public QObject {
  Q_OBJECT

 public:
  explicit SpotCurveList(SpiralView* view);

  // The list of the last click, once it has come.
  const std::vector<SpotCurve>& Listed() const { return listed_; }
  QMenu* Menu() const { return menu_; }

 signals:
  // The list of a click has come and the menu shows it.
  void Shown();
  void CurveChosen(const wendulix::ExplorerCurve& curve);

 private:
  void List(QPointF at);
  void Show(std::vector<SpotCurve> listed, QPointF at);

  SpiralView* view_;
  QMenu* menu_;
  BackgroundWork work_;
  std::vector<SpotCurve> listed_;
};

}  // namespace wendulix
