#include <QApplication>

#include "ui/spiral/spiral_panel.h"
#include "ui/window/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  wendulix::Form1 window;
  wendulix::AttachSpiralPanel(window);
  window.show();
  return QApplication::exec();
}
