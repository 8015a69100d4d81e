// Writes the window's own 16 x 16 icon as a PNG, so that the menu entry shows the very pixels the
// window's title bar does: the icon is drawn in code, and this is its only export.
//   wendulix-export-icon FILE.png
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "ui/window/window_icon.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: wendulix-export-icon FILE.png\n", stderr);
    return 64;  // EX_USAGE
  }
  // Pixmaps need a GUI application; the build runs this on the offscreen platform.
  QGuiApplication application(argc, argv);
  constexpr int kSide = 16;
  // The icon's own few colours, kept as a palette so the file stays a 16-colour image.
  const QImage image = wendulix::WindowIcon()
                           .pixmap(kSide, kSide)
                           .toImage()
                           .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  if (image.size() != QSize(kSide, kSide) || !image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "wendulix-export-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
