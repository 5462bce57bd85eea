/*
 * Watches every event in the application for the first paint of any widget inside one window. It
 * then queues a zero-delay callback that prints the steady clock in nanoseconds and ends the
 * message loop with code 0. The watch is the window's child, so it is destroyed with the window,
 * and done_ keeps the report to a single one.
 */
#include "platform/forms/FirstPaintExit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace platform {

namespace {

class FirstPaintWatch : public QObject {
public:
  explicit FirstPaintWatch(QWidget* window) : QObject(window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Non-widget objects are let through before the cast below. Returning false never swallows the
    // event, so every paint still happens.
    if (event->type() != QEvent::Paint || done_ || !watched->isWidgetType()) return false;
    if (static_cast<QWidget*>(watched)->window() != window_) return false;
    done_ = true;
    // Queued: the paint and its flush to the screen end first.
    QTimer::singleShot(0, [] {
      const auto now = std::chrono::steady_clock::now().time_since_epoch();
      std::printf("first-paint-ns %lld\n",
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
    return false;
  }

private:
  QPointer<QWidget> window_;
  bool done_ = false;
};

}  // namespace

void ExitAfterFirstPaintWhenAsked(QWidget* window) {
  if (!window || !qEnvironmentVariableIsSet("KELVOR_EXIT_AFTER_FIRST_PAINT")) return;
  QCoreApplication::instance()->installEventFilter(new FirstPaintWatch(window));
}

}  // namespace platform
