#pragma once
// TDBProgressFrm: the small window that shows the meter database's progress
// while it is loaded, saved or converted. It stays on top, has no close
// button, and is repainted at once by ShowStep: the database works in the
// GUI thread and lets no message through meanwhile.

#include "meterdb/MeterDatabase.h"

#include <QDialog>

#include <functional>

class QProgressBar;

class TDBProgressFrm : public QDialog {
  Q_OBJECT

public:
  explicit TDBProgressFrm(QWidget* parent = nullptr);

  // Sets the caption; a position of 0 or more moves the bar; repaints now.
  void ShowStep(const QString& caption, int position);

  // The window as MeterDatabase::Progress drives it; the element count goes
  // to `set_counter_count`.
  DBProgressCallbacks Callbacks(std::function<void(int)> set_counter_count);

  QProgressBar* ProgressBar;

private:
  void ShowPhase(bool running, int max);
};

// The program's instance; null until the program start creates it.
extern TDBProgressFrm* DBProgressFrm;
