#pragma once
// Text of report memos: the small markup the templates use (<sub>, <sup>,
// <b>, <i>, <u>), fonts, line layout with word wrap, and drawing. Layout is
// done in device-independent units so that preview, printer, PDF and JPEG
// break lines at the same places.

#include "platform/report/ReportObjects.h"

#include <QFont>
#include <QRectF>

#include <vector>

class QPainter;

namespace platform::reporttext {

struct Style {
  bool sub = false;
  bool sup = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const Style&) const = default;
};

struct Run {
  QString text;
  Style style;
  bool operator==(const Run&) const = default;
};

// One memo text as lines of styled runs. With html off, the text is taken
// as it stands. With html on, the tags above are read case-insensitively;
// "<\sub>" and the like close their tag as "</sub>" does; a tag left open
// ends with its line; a closing tag that is not open is dropped; anything
// else that begins with "<" is plain text ("<40°C").
std::vector<std::vector<Run>> ParseMarkup(const QString& text, bool html);

// Plain text of the markup (the runs joined, lines separated by "\n").
QString PlainText(const QString& text, bool html);

// The family a template's font is drawn with: Arial and the other Windows
// core fonts map to their metric-compatible Liberation fonts.
QString SubstituteFamily(const QString& family);

// Layout units per millimetre: fonts and positions are computed in hundredths
// of a millimetre, whatever the device.
constexpr double kUnitsPerMm = 100.0;

QFont MakeFont(const TfrxFont& font, const Style& style);

struct LaidRun {
  QString text;
  QFont font;
  QColor color;
  double x = 0;      // from the line's start, units
  double shift = 0;  // baseline offset, units, down is positive
};

struct LaidLine {
  std::vector<LaidRun> runs;
  double width = 0;  // without trailing blanks, units
  double ascent = 0;
  double descent = 0;
  double leading = 0;
  double Height() const { return ascent + descent + leading; }
};

struct Layout {
  std::vector<LaidLine> lines;
  double height = 0;  // units
  // A word wider than the box was broken between characters: the box is
  // too narrow for its text, which then reads as cut.
  bool brokenWords = false;
};

// Lays the text out in a box widthMm wide (wrapping when wrap is set).
Layout LayoutText(const QString& text, bool html, const TfrxFont& font, bool wrap, double widthMm);

// Height in mm the text needs in a memo of this width, padding included.
double TextHeightMm(const QString& text, bool html, const TfrxFont& font, bool wrap, double widthMm,
                    double gapX, double gapY);
// Width in mm of the text's widest line without wrapping, padding included.
double TextWidthMm(const QString& text, bool html, const TfrxFont& font, double gapX);

// Draws laid-out text into rectMm; the painter's unit must be 1/kUnitsPerMm mm.
void DrawLayout(QPainter& painter, const Layout& layout, const QRectF& rectMm, TfrxHAlign hAlign,
                TfrxVAlign vAlign);

}  // namespace platform::reporttext
