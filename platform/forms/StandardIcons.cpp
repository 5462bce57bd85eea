#include "platform/forms/StandardIcons.h"

#include <QApplication>
#include <QPixmap>

namespace platform {

QIcon StandardIcon(QStyle::StandardPixmap which, int size) {
  QIcon icon = QApplication::style()->standardIcon(which);
  const QSize wanted(size, size);
  if (icon.isNull() || icon.actualSize(wanted) == wanted) return icon;
  // Drawn from the largest picture the style has, down or up.
  QSize largest = icon.actualSize(QSize(256, 256));
  for (const QSize& available : icon.availableSizes())
    if (available.width() > largest.width()) largest = available;
  icon.addPixmap(icon.pixmap(largest).scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return icon;
}

}  // namespace platform
