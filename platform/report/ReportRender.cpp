/*
 * Draws prepared pages with QPainter in layout units of 1/kUnitsPerMm mm. DrawPreparedPage paints
 * each object's fill, then its text clipped to the object and inset by its gaps, then its frame.
 * Objects are drawn in list order, so later ones cover earlier ones. RenderPageImage checks the
 * size with RasterSizeFits, makes a white image carrying the DPI and draws the page into it.
 */
#include "platform/report/ReportRender.h"

#include "platform/report/ReportText.h"

#include <QPainter>

#include <cmath>

namespace platform {
namespace {

using reporttext::kUnitsPerMm;

QRectF Units(const QRectF& mm) {
  return QRectF(mm.x() * kUnitsPerMm, mm.y() * kUnitsPerMm, mm.width() * kUnitsPerMm,
                mm.height() * kUnitsPerMm);
}

void DrawFrame(QPainter& painter, const QRectF& r, const TfrxFrame& frame) {
  // Nothing is drawn when no side bit is set or the width is zero or less; an invalid colour falls
  // back to black.
  if ((frame.Typ & ftAll) == 0 || frame.Width <= 0) return;
  QPen pen(frame.Color.isValid() ? frame.Color : QColor(Qt::black));
  pen.setWidthF(frame.Width * kUnitsPerMm);
  pen.setCapStyle(Qt::SquareCap);
  painter.setPen(pen);
  if (frame.Has(ftLeft)) painter.drawLine(r.topLeft(), r.bottomLeft());
  if (frame.Has(ftRight)) painter.drawLine(r.topRight(), r.bottomRight());
  if (frame.Has(ftTop)) painter.drawLine(r.topLeft(), r.topRight());
  if (frame.Has(ftBottom)) painter.drawLine(r.bottomLeft(), r.bottomRight());
}

}  // namespace

void DrawPreparedPage(QPainter& painter, const TfrxPreparedPage& page, double pixelsPerMm) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // At 300 dpi pixelsPerMm is about 11.81, so one layout unit becomes about 0.118 device pixels.
  painter.scale(pixelsPerMm / kUnitsPerMm, pixelsPerMm / kUnitsPerMm);
  for (const TfrxPreparedObject& o : page.Objects) {
    const QRectF r = Units(o.Rect);
    if (o.Fill.isValid() && o.Fill.alpha() > 0) painter.fillRect(r, o.Fill);
    if (!o.Text.isEmpty()) {
      const QRectF inner = o.Rect.adjusted(o.GapX, o.GapY, -o.GapX, -o.GapY);
      const reporttext::Layout layout =
          reporttext::LayoutText(o.Text, o.AllowHTMLTags, o.Font, o.WordWrap, inner.width());
      painter.save();
      // Intersecting keeps any clip the caller set. Restoring before DrawFrame means the frame
      // lines are not cut by this object's clip.
      painter.setClipRect(r, Qt::IntersectClip);
      reporttext::DrawLayout(painter, layout, inner, o.HAlign, o.VAlign);
      painter.restore();
    }
    DrawFrame(painter, r, o.Frame);
  }
  painter.restore();
}

bool RasterSizeFits(double widthMm, double heightMm, double dpi) {
  // 32767 px is the most a side may have; 120 million pixels take 480 MB in
  // the widest format the outputs draw on.
  constexpr double kMaxSide = 32767;
  constexpr double kMaxPixels = 120e6;
  const double pxPerMm = dpi / 25.4;
  // A4 at 300 dpi gives 2480 × 3508 px, about 8.7 million pixels, which fits; a NaN or infinite
  // dpi fails the isfinite test.
  const double w = std::round(widthMm * pxPerMm), h = std::round(heightMm * pxPerMm);
  return std::isfinite(w) && std::isfinite(h) && w >= 0 && h >= 0 && w <= kMaxSide && h <= kMaxSide &&
         w * h <= kMaxPixels;
}

QImage RenderPageImage(const TfrxPreparedPage& page, double dpi, QImage::Format format) {
  if (!RasterSizeFits(page.Width, page.Height, dpi)) return {};
  const double pxPerMm = dpi / 25.4;
  // The max(1, …) keeps a page of zero width or height from producing a null image.
  QImage image(std::max(1, int(std::lround(page.Width * pxPerMm))),
               std::max(1, int(std::lround(page.Height * pxPerMm))), format);
  image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
  image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
  image.fill(Qt::white);
  QPainter painter(&image);
  DrawPreparedPage(painter, page, pxPerMm);
  return image;
}

}  // namespace platform
