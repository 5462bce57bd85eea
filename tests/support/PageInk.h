#pragma once
// How much of a drawn page is ink: the share of its pixels darker than mid
// grey. A statement page with text and grid lines lies well between an empty
// page and one drawn black.

#include <QImage>

namespace testsupport {

inline double InkShare(const QImage& image) {
  if (image.isNull()) return 0;
  long dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 160) ++dark;
  return double(dark) / (double(image.width()) * image.height());
}

}  // namespace testsupport
