/*
 * Turns memo text into positioned, styled runs and draws them. ParseMarkup splits the text on
 * newlines, and ParseLine turns each line's tags into Runs. When wrapping, SplitWords groups the
 * runs into words with trailing blanks, and LayoutText feeds them to a LineBuilder, which measures
 * through the per-thread font cache in Entry and commits finished lines into a Layout. DrawLayout
 * then places those lines in a rectangle by alignment.
 */
#include "platform/report/ReportText.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform::reporttext {
namespace {

// Tag name → which style flag it switches.
bool* StyleFlag(Style& style, const QString& tag) {
  if (tag == QLatin1String("sub")) return &style.sub;
  if (tag == QLatin1String("sup")) return &style.sup;
  if (tag == QLatin1String("b")) return &style.bold;
  if (tag == QLatin1String("i")) return &style.italic;
  if (tag == QLatin1String("u")) return &style.underline;
  return nullptr;
}

std::vector<Run> ParseLine(const QString& line, bool html) {
  std::vector<Run> runs;
  // Every line starts from a plain Style, so a tag left open ends with its line.
  Style style;
  QString buffer;
  // The buffer merges into the previous run when the style is unchanged: "a<b></b>b" gives one
  // plain run "ab".
  auto flush = [&] {
    if (buffer.isEmpty()) return;
    if (!runs.empty() && runs.back().style == style) {
      runs.back().text += buffer;
    } else {
      runs.push_back({buffer, style});
    }
    buffer.clear();
  };
  const int n = int(line.size());
  for (int i = 0; i < n; ++i) {
    const QChar c = line[i];
    if (html && c == u'<') {
      // The longest tag we know is "</sub>"; look no further.
      const int close = line.indexOf(u'>', i + 1);
      // For "</sub>" close - i is 5. A '>' further away, or none at all, leaves the '<' as
      // ordinary text.
      if (close > i && close - i <= 6) {
        QString body = line.mid(i + 1, close - i - 1).toLower();
        bool closing = false;
        if (body.startsWith(u'/') || body.startsWith(u'\\')) {
          closing = true;
          body.remove(0, 1);
        }
        Style next = style;
        // An unknown tag name falls through, so the whole "<...>" is kept as characters. A closing
        // tag for a flag already off just sets it false and is consumed.
        if (bool* flag = StyleFlag(next, body)) {
          *flag = !closing;
          // A subscript and a superscript exclude each other.
          if (!closing && body == QLatin1String("sub")) next.sup = false;
          if (!closing && body == QLatin1String("sup")) next.sub = false;
          flush();
          style = next;
          // With i set to close, the loop's ++i resumes after the '>'.
          i = close;
          continue;
        }
      }
    }
    buffer += c;
  }
  flush();
  return runs;
}

// Metrics are asked for very often while a report is laid out.
struct FontKey {
  QString family;
  int pixelSize;
  bool bold, italic, underline;
  bool operator==(const FontKey&) const = default;
};
size_t qHash(const FontKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.family, k.pixelSize, k.bold, k.italic, k.underline);
}

struct FontEntry {
  QFont font;
  QFontMetricsF metrics;
};

const FontEntry& Entry(const TfrxFont& f, const Style& s) {
  // There is one cache per thread, and its entries are never removed.
  thread_local QHash<FontKey, FontEntry> cache;
  // 10 pt is 3.528 mm, or 352.8 units, which rounds to pixel size 353; as sub or sup it is 247.
  const double sizeUnits = f.Size * 25.4 / 72.0 * kUnitsPerMm * ((s.sub || s.sup) ? 0.7 : 1.0);
  const FontKey key{f.Name, std::max(1, int(std::lround(sizeUnits))), f.Bold || s.bold,
                    f.Italic || s.italic, f.Underline || s.underline};
  auto it = cache.constFind(key);
  if (it != cache.constEnd()) return *it;
  QFont font;
  // DejaVu Sans is listed second, as the fallback family for characters the substituted font
  // lacks.
  font.setFamilies({SubstituteFamily(f.Name), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(key.pixelSize);
  font.setBold(key.bold);
  font.setItalic(key.italic);
  font.setUnderline(key.underline);
  // Unhinted glyphs without kerning make advances depend on the font alone, so every device breaks
  // lines alike.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return *cache.insert(key, FontEntry{font, QFontMetricsF(font)});
}

// Baseline shift of a sub- or superscript, from the normal font's ascent.
double Shift(const TfrxFont& f, const Style& s) {
  if (!s.sub && !s.sup) return 0;
  // The shift uses the full-size ascent. A subscript moves down by a quarter of it; a superscript
  // moves up by 0.4, which is negative because down is positive.
  const double ascent = Entry(f, Style{}).metrics.ascent();
  return s.sub ? ascent * 0.25 : -ascent * 0.4;
}

struct Piece {
  QString text;
  Style style;
};
// A word: pieces that must stay together, then its trailing blanks.
struct Word {
  std::vector<Piece> pieces;
  QString trailing;
  Style trailingStyle;
};

std::vector<Word> SplitWords(const std::vector<Run>& runs) {
  std::vector<Word> words;
  Word current;
  // After a blank, the next non-blank character closes the current word. Each tab is stored as one
  // space.
  bool inTrailing = false;
  for (const Run& run : runs) {
    for (QChar c : run.text) {
      const bool blank = c == u' ' || c == u'\t';
      if (blank) {
        inTrailing = true;
        current.trailing += u' ';
        current.trailingStyle = run.style;
        continue;
      }
      if (inTrailing) {
        words.push_back(std::move(current));
        current = Word{};
        inTrailing = false;
      }
      // A style change inside a word starts a new piece, so "H<sub>2</sub>O" is one word of three
      // pieces.
      if (current.pieces.empty() || !(current.pieces.back().style == run.style))
        current.pieces.push_back({QString(), run.style});
      current.pieces.back().text += c;
    }
  }
  // A line of nothing but blanks still yields one word with no pieces.
  if (!current.pieces.empty() || !current.trailing.isEmpty()) words.push_back(std::move(current));
  return words;
}

class LineBuilder {
public:
  LineBuilder(const TfrxFont& font, Layout& out) : font_(font), out_(out) {}

  double Width() const { return width_; }
  bool Empty() const { return line_.runs.empty(); }

  void Add(const QString& text, const Style& style) {
    if (text.isEmpty()) return;
    const FontEntry& e = Entry(font_, style);
    LaidRun run;
    run.text = text;
    run.font = e.font;
    run.color = font_.Color;
    // Pending blank width is added only when a run follows, so trailing blanks never count toward
    // width_.
    run.x = width_ + pendingBlank_;
    run.shift = Shift(font_, style);
    width_ = run.x + e.metrics.horizontalAdvance(text);
    pendingBlank_ = 0;
    // The shift enlarges the line: a superscript raises its ascent and a subscript deepens its
    // descent.
    line_.ascent = std::max(line_.ascent, e.metrics.ascent() - run.shift);
    line_.descent = std::max(line_.descent, e.metrics.descent() + run.shift);
    line_.runs.push_back(std::move(run));
  }
  // Blanks count only when something follows them on the line.
  void AddBlank(const QString& blanks, const Style& style) {
    pendingBlank_ += Entry(font_, style).metrics.horizontalAdvance(blanks);
  }
  double PendingBlank() const { return pendingBlank_; }

  // A committed line is at least as tall as the normal font, so an empty text line still takes one
  // line of height. Leading comes from the normal font and is clamped at zero.
  void Commit() {
    const FontEntry& normal = Entry(font_, Style{});
    line_.ascent = std::max(line_.ascent, normal.metrics.ascent());
    line_.descent = std::max(line_.descent, normal.metrics.descent());
    line_.leading = std::max(0.0, normal.metrics.leading());
    line_.width = width_;
    out_.height += line_.Height();
    out_.lines.push_back(std::move(line_));
    line_ = LaidLine{};
    width_ = 0;
    pendingBlank_ = 0;
  }

private:
  const TfrxFont& font_;
  Layout& out_;
  LaidLine line_;
  double width_ = 0;
  double pendingBlank_ = 0;
};

double PiecesWidth(const TfrxFont& font, const std::vector<Piece>& pieces) {
  double w = 0;
  for (const Piece& p : pieces) w += Entry(font, p.style).metrics.horizontalAdvance(p.text);
  return w;
}

}  // namespace

std::vector<std::vector<Run>> ParseMarkup(const QString& text, bool html) {
  std::vector<std::vector<Run>> lines;
  for (const QString& line : text.split(u'\n')) lines.push_back(ParseLine(line, html));
  return lines;
}

QString PlainText(const QString& text, bool html) {
  QStringList out;
  for (const auto& line : ParseMarkup(text, html)) {
    QString s;
    for (const Run& r : line) s += r.text;
    out << s;
  }
  return out.join(u'\n');
}

QString SubstituteFamily(const QString& family) {
  static const struct {
    const char* windows;
    const char* ours;
  } kMap[] = {
      {"arial", "Liberation Sans"},
      {"helvetica", "Liberation Sans"},
      {"times new roman", "Liberation Serif"},
      {"courier new", "Liberation Mono"},
  };
  const QString lower = family.trimmed().toLower();
  for (const auto& m : kMap)
    if (lower == QLatin1String(m.windows)) return QString::fromLatin1(m.ours);
  return family.isEmpty() ? QStringLiteral("Liberation Sans") : family;
}

QFont MakeFont(const TfrxFont& font, const Style& style) { return Entry(font, style).font; }

Layout LayoutText(const QString& text, bool html, const TfrxFont& font, bool wrap, double widthMm) {
  Layout layout;
  // A negative width counts as zero. With wrap on, that puts every character on its own line.
  const double avail = std::max(0.0, widthMm * kUnitsPerMm);
  for (const std::vector<Run>& runs : ParseMarkup(text, html)) {
    LineBuilder line(font, layout);
    if (!wrap) {
      for (const Run& r : runs) line.Add(r.text, r.style);
      line.Commit();
      continue;
    }
    for (const Word& word : SplitWords(runs)) {
      const double w = PiecesWidth(font, word.pieces);
      // A word moves to a new line only if the line already holds something and the word plus the
      // pending blanks would overflow.
      if (!line.Empty() && line.Width() + line.PendingBlank() + w > avail) line.Commit();
      if (line.Empty() && w > avail) {
        // A word wider than the box is broken between characters.
        layout.brokenWords = true;
        for (const Piece& p : word.pieces) {
          const QFontMetricsF& m = Entry(font, p.style).metrics;
          QString chunk;
          for (QChar c : p.text) {
            // The first character of an empty line is always taken, so each line gets at least one
            // character even when that character alone is wider than the box.
            if (!chunk.isEmpty() || !line.Empty()) {
              const double next = line.Width() + m.horizontalAdvance(chunk + c);
              if (next > avail) {
                line.Add(chunk, p.style);
                chunk.clear();
                line.Commit();
              }
            }
            chunk += c;
          }
          line.Add(chunk, p.style);
        }
      } else {
        for (const Piece& p : word.pieces) line.Add(p.text, p.style);
      }
      // Blanks after a word, even a broken one, stay pending on the line that word ended on.
      if (!word.trailing.isEmpty()) line.AddBlank(word.trailing, word.trailingStyle);
    }
    line.Commit();
  }
  return layout;
}

double TextHeightMm(const QString& text, bool html, const TfrxFont& font, bool wrap, double widthMm,
                    double gapX, double gapY) {
  // A 50 mm memo with gapX 2 is laid out 46 mm wide; the height in units is divided by
  // kUnitsPerMm, and 2 * gapY is added.
  const Layout layout = LayoutText(text, html, font, wrap, widthMm - 2 * gapX);
  return layout.height / kUnitsPerMm + 2 * gapY;
}

double TextWidthMm(const QString& text, bool html, const TfrxFont& font, double gapX) {
  const Layout layout = LayoutText(text, html, font, false, 0);
  double w = 0;
  for (const LaidLine& line : layout.lines) w = std::max(w, line.width);
  return w / kUnitsPerMm + 2 * gapX;
}

void DrawLayout(QPainter& painter, const Layout& layout, const QRectF& rectMm, TfrxHAlign hAlign,
                TfrxVAlign vAlign) {
  const QRectF r(rectMm.x() * kUnitsPerMm, rectMm.y() * kUnitsPerMm, rectMm.width() * kUnitsPerMm,
                 rectMm.height() * kUnitsPerMm);
  double y = r.top();
  // When the text is taller than the box, the offset is negative, so centred text overflows both
  // edges equally.
  if (vAlign == TfrxVAlign::vaCenter) y += (r.height() - layout.height) / 2;
  if (vAlign == TfrxVAlign::vaBottom) y += r.height() - layout.height;
  for (const LaidLine& line : layout.lines) {
    double x = r.left();
    if (hAlign == TfrxHAlign::haCenter) x += (r.width() - line.width) / 2;
    if (hAlign == TfrxHAlign::haRight) x += r.width() - line.width;
    // Each line's baseline sits its own ascent below the line's top, and each run adds its shift
    // to that baseline.
    const double baseline = y + line.ascent;
    for (const LaidRun& run : line.runs) {
      painter.setFont(run.font);
      painter.setPen(run.color);
      painter.drawText(QPointF(x + run.x, baseline + run.shift), run.text);
    }
    y += line.Height();
  }
}

}  // namespace platform::reporttext
