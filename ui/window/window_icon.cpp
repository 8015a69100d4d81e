#include "ui/window/window_icon.h"

#include <QImage>
#include <QPixmap>
#include <cmath>
#include <numbers>

namespace wendulix {
namespace {

constexpr int kSide = 16;
constexpr double kCentre = 7.5;

// The classic 16-colour palette, with the black entry standing in for the transparent
// background the icon mask gives.
enum Colour : uint { kClear = 0, kNavy = 4, kRed = 9 };
const QList<QRgb> kPalette{
    qRgba(0, 0, 0, 0),   qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

void Plot(QImage& image, double x, double y, Colour colour) {
  const int column = static_cast<int>(std::lround(kCentre + x));
  const int row = static_cast<int>(std::lround(kCentre - y));
  if (image.valid(column, row)) image.setPixel(column, row, colour);
}

}  // namespace

QIcon WindowIcon() {
  QImage image(kSide, kSide, QImage::Format_Indexed8);
  image.setColorTable(kPalette);
  image.fill(kClear);

  // Every number n sits at radius sqrt(n) and sqrt(n) turns round: in the turn angle t the
  // spiral is r = t, scaled here so that two and a half turns fill the icon.
  constexpr double kTurns = 2.5;
  constexpr double kScale = (kSide / 2.0 - 0.5) / kTurns;
  for (double turns = 0; turns <= kTurns; turns += 1.0 / 256) {
    const double angle = 2 * std::numbers::pi * turns;
    Plot(image, kScale * turns * std::cos(angle), kScale * turns * std::sin(angle), kNavy);
  }
  // The 0 degree ray, on which the perfect squares lie.
  for (double r = 0; r <= kSide / 2.0; r += 0.5) Plot(image, r, 0, kRed);

  return QIcon(QPixmap::fromImage(image));
}

}  // namespace wendulix
