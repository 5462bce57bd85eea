/*
 * Builds the stay-on-top progress window and turns MeterDatabase's progress callbacks into calls
 * on it: Show picks a busy or stepped bar, ShowStep sets caption and position, and Close hides the
 * window.
 */
#include "meterdb/forms/DBProgress.h"

#include "meterdb/forms/FormControls.h"

#include <QProgressBar>

TDBProgressFrm* DBProgressFrm = nullptr;

namespace {

const QString kCaption = QStringLiteral("Открытие базы данных...");
// A stepped bar that was given no range of its own.
constexpr int kDefaultRange = 100;

}  // namespace

TDBProgressFrm::TDBProgressFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("DBProgressFrm"));
  setWindowTitle(kCaption);
  setFixedSize(327, 37);
  ProgressBar = Named<QProgressBar>("ProgressBar", this);
  ProgressBar->setGeometry(8, 10, 311, 16);
  ProgressBar->setTextVisible(false);
  // A 0..0 range makes the bar a busy indicator.
  ProgressBar->setRange(0, 0);  // running
}

void TDBProgressFrm::ShowStep(const QString& caption, int position) {
  setWindowTitle(caption);
  if (position >= 0) ProgressBar->setValue(position);
  repaint();
}

// Busy while running; otherwise a range of 0..max. A negative max keeps the current range unless
// it is busy, which becomes 0..100 (kDefaultRange).
void TDBProgressFrm::ShowPhase(bool running, int max) {
  if (running)
    ProgressBar->setRange(0, 0);
  else if (max >= 0)
    ProgressBar->setRange(0, max);
  else if (ProgressBar->maximum() == 0)
    ProgressBar->setRange(0, kDefaultRange);
  show();
  repaint();
}

DBProgressCallbacks TDBProgressFrm::Callbacks(std::function<void(int)> set_counter_count) {
  DBProgressCallbacks c;
  // The lambdas capture this, so the window must outlive any use of the returned callbacks.
  c.Show = [this](bool running, int max) { ShowPhase(running, max); };
  c.ShowStep = [this](const QString& caption, int position) { ShowStep(caption, position); };
  c.Close = [this] { hide(); };
  c.SetCounterCount = std::move(set_counter_count);
  return c;
}
