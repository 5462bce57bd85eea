/*
 * Draws a busy indicator of twelve dots on a circle. A timer advances frame_ every 80 ms and
 * repaints, and paintEvent draws only while active_ is set. Play and Stop change nothing while no
 * file is set, and SetFileName stops the animation before it takes or drops the name.
 */
#include "platform/forms/Animate.h"

#include "platform/Folders.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace platform {
namespace {

constexpr int kFrameMs = 80;
constexpr int kDots = 12;

}  // namespace

TAnimate::TAnimate(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
  timer_->setInterval(kFrameMs);
  connect(timer_, &QTimer::timeout, this, [this] {
    frame_ = (frame_ + 1) % kDots;
    update();
  });
}

void TAnimate::SetFileName(const QString& path) {
  // Stop runs while the old name is still set, because with an empty name it returns early and
  // would leave the timer running.
  Stop();
  file_name_ = FileExists(path) ? path : QString();
}

void TAnimate::Play() {
  if (!HasFile()) return;
  active_ = true;
  timer_->start();
  update();
}

void TAnimate::Stop() {
  if (!HasFile()) return;
  active_ = false;
  timer_->stop();
  update();
}

void TAnimate::paintEvent(QPaintEvent*) {
  if (!active_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  const double radius = std::min(width(), height()) * 0.35;
  const double dot = std::max(2.0, radius * 0.22);
  // The age is how far each dot lags behind frame_. With frame_ 3, dot 3 has age 0 and alpha 1,
  // and dot 4 has age (3 - 4 + 12) % 12 = 11 and alpha 1/12.
  for (int i = 0; i < kDots; ++i) {
    // The leading dot darkest, the tail fading.
    const int age = (frame_ - i + kDots) % kDots;
    QColor colour = palette().color(QPalette::WindowText);
    colour.setAlphaF(1.0 - age / double(kDots));
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    // Dot 0 sits straight above the centre, and since y grows downward dot 3 sits to the right, so
    // the ring runs clockwise.
    const double angle = 2 * M_PI * i / kDots;
    painter.drawEllipse(centre + QPointF(radius * std::sin(angle), -radius * std::cos(angle)), dot, dot);
  }
}

}  // namespace platform
