#pragma once
// Drawing of prepared pages with QPainter: the preview, the printer, PDF and
// JPEG all draw through here, so they show the same layout.

#include "platform/report/PreparedPages.h"

#include <QImage>

class QPainter;

namespace platform {

// Draws the page with its top left corner at the painter's origin, at
// pixelsPerMm device pixels per millimetre. The page's white ground is the
// caller's (a printer has it already).
void DrawPreparedPage(QPainter& painter, const TfrxPreparedPage& page, double pixelsPerMm);

// Whether an image of width × height mm at dpi stays within what a raster
// output allocates (sides and pixel count); checked before every allocation.
bool RasterSizeFits(double widthMm, double heightMm, double dpi);

// The page as an image at dpi dots per inch, on white; a null image when
// the size does not fit.
QImage RenderPageImage(const TfrxPreparedPage& page, double dpi,
                       QImage::Format format = QImage::Format_RGB32);

}  // namespace platform
