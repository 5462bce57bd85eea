// The yardstick of the start-up benchmark: a bare Qt main window placed as
// the program places its own without settings (maximized, 902 x 603 when
// restored), ended after its first paint as the program is.

#include "platform/forms/FirstPaintExit.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(902, 603);
  platform::ExitAfterFirstPaintWhenAsked(&window);
  window.showMaximized();
  return app.exec();
}
