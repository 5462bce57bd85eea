// The yardstick of the start-up benchmark: a bare Qt main window of the
// program's first size, ended after its first paint as the program is.

#include "platform/forms/FirstPaintExit.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(902, 603);
  platform::ExitAfterFirstPaintWhenAsked(&window);
  window.show();
  return app.exec();
}
