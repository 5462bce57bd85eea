#include "platform/forms/StandardIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>

namespace platform {

namespace {

QIcon StyleIcon(QStyle::StandardPixmap which, int size) {
  QIcon icon = QApplication::style()->standardIcon(which);
  const QSize wanted(size, size);
  if (size <= 0 || icon.isNull() || icon.actualSize(wanted) == wanted) return icon;
  // Drawn from the largest picture the style has, down or up.
  QSize largest = icon.actualSize(QSize(256, 256));
  for (const QSize& available : icon.availableSizes())
    if (available.width() > largest.width()) largest = available;
  icon.addPixmap(icon.pixmap(largest).scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return icon;
}

// Hands every request to the style's icon, made at the first one. The
// style's icon is asked with a device pixel ratio of 1: the QIcon holding
// this engine has applied the ratio already.
class StandardIconEngine : public QIconEngine {
public:
  StandardIconEngine(QStyle::StandardPixmap pixmap, int size) : pixmap_(pixmap), size_(size) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return pixmap(size, mode, state).size();
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, 1.0, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  QString iconName() override { return Icon().name(); }
  bool isNull() override { return false; }  // the style has every standard icon
  QString key() const override { return QStringLiteral("KelvorStandardIcon"); }
  QIconEngine* clone() const override { return new StandardIconEngine(*this); }

private:
  const QIcon& Icon() {
    if (!made_) {
      icon_ = StyleIcon(pixmap_, size_);
      made_ = true;
    }
    return icon_;
  }

  QStyle::StandardPixmap pixmap_;
  int size_;
  bool made_ = false;
  QIcon icon_;
};

}  // namespace

QIcon StandardIcon(QStyle::StandardPixmap pixmap, int size) {
  return QIcon(new StandardIconEngine(pixmap, size));
}

}  // namespace platform
