// Rich text documents, laid out as the Word export: a section per page, a
// table per block of boxes, empty paragraphs of exact height between them.
// The file is 7-bit: Cyrillic and every other non-ASCII character goes out
// as \uN with a Windows-1251 fallback byte.

#include "platform/Cp1251.h"
#include "platform/File.h"
#include "platform/report/ExportFilters.h"
#include "platform/report/OfficeLayout.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace platform {

namespace officeexport {

QByteArray RtfText(const QString& text) {
  // Unicode to Windows-1251 for the upper half of the code page.
  static const QHash<char16_t, char> kCp1251 = [] {
    QHash<char16_t, char> table;
    for (int b = 0x80; b <= 0xFF; ++b) {
      const char byte = char(b);
      const QString decoded = Cp1251ToText(std::string_view(&byte, 1));
      if (decoded.size() == 1) table.insert(decoded[0].unicode(), byte);
    }
    return table;
  }();
  static const char kHex[] = "0123456789abcdef";
  const QString clean = CleanText(text);
  QByteArray out;
  out.reserve(clean.size() * 2);
  for (qsizetype i = 0; i < clean.size(); ++i) {
    const char16_t u = clean[i].unicode();
    if (u == u'\\' || u == u'{' || u == u'}') {
      out += '\\';
      out += char(u);
    } else if (u == u'\t') {
      out += "\\tab ";
    } else if (u >= 0x20 && u < 0x7F) {
      out += char(u);
    } else if (u < 0x20 || u == 0x7F) {
      continue;
    } else {
      out += "\\u";
      out += QByteArray::number(int(static_cast<int16_t>(u)));
      const auto fallback = kCp1251.constFind(u);
      if (fallback != kCp1251.constEnd()) {
        const auto b = static_cast<unsigned char>(*fallback);
        out += "\\'";
        out += kHex[b >> 4];
        out += kHex[b & 15];
      } else {
        out += '?';
      }
    }
  }
  return out;
}

}  // namespace officeexport

namespace {

using namespace officeexport;

// \fs counts half-points, so 10 pt gives 20; anything below 1 pt becomes 2.
int HalfPoints(double points) { return std::max(2, int(std::lround(points * 2))); }

// A frame line in twips, within RTF's 1..75.
int BorderTwips(double mm) { return std::clamp(Twips(mm), 1, 75); }

const char* Justification(TfrxHAlign a) {
  switch (a) {
    case TfrxHAlign::haRight: return "\\qr";
    case TfrxHAlign::haCenter: return "\\qc";
    case TfrxHAlign::haBlock: return "\\qj";
    case TfrxHAlign::haLeft: break;
  }
  return "\\ql";
}

const char* VerticalAlignment(TfrxVAlign a) {
  switch (a) {
    case TfrxVAlign::vaCenter: return "\\clvertalc";
    case TfrxVAlign::vaBottom: return "\\clvertalb";
    case TfrxVAlign::vaTop: break;
  }
  return "\\clvertalt";
}

QByteArray Number(long long n) { return QByteArray::number(n); }

class RtfWriter {
public:
  explicit RtfWriter(bool autoSize) : autoSize_(autoSize) {}

  QByteArray Document(const TfrxPreparedPages& pages, const QString& author) {
    // Registered first, Arial gets index 0, which matches \deff0 in the header.
    Font(QStringLiteral("Arial"));  // the default font, \f0
    QByteArray body;
    const auto& all = pages.Pages();
    // The body is written before the header because Font and Color fill fonts_ and colors_ while
    // it is being written.
    for (std::size_t i = 0; i < all.size(); ++i) {
      const PageFlow flow = PlanPageFlow(all[i]);
      // From the second page on, \sect closes the previous section, so each page starts a new
      // section.
      if (i > 0) body += "\\sect";
      body += "\\sectd\\sbkpage" + Section(all[i], flow.margins) + '\n';
      for (std::size_t b = 0; b < flow.blocks.size(); ++b) {
        if (b > 0) body += Spacer(flow.spaceBefore[b]);
        body += Table(flow.blocks[b], flow.margins);
      }
      body += Spacer(kSpacerMinMm);
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\uc1\n{\\fonttbl";
    for (int f = 0; f < int(fonts_.size()); ++f)
      out += "{\\f" + Number(f) + "\\fswiss\\fcharset204 " + RtfText(fonts_[f]) + ";}";
    // The bare ';' is entry 0, the automatic colour, which is why Color returns its position plus
    // one.
    out += "}\n{\\colortbl;";
    for (const QColor& c : colors_)
      out += "\\red" + Number(c.red()) + "\\green" + Number(c.green()) + "\\blue" + Number(c.blue()) + ';';
    out += "}\n{\\info";
    if (!pages.Name.isEmpty()) out += "{\\title " + RtfText(pages.Name) + '}';
    if (!author.isEmpty()) out += "{\\author " + RtfText(author) + '}';
    out += "}\n";
    if (!all.empty()) {
      const Margins m = ContentMargins(all.front());
      // Document-wide paper size and margins come from the first page; each section then sets its
      // own.
      out += "\\paperw" + Number(Twips(all.front().Width)) + "\\paperh" + Number(Twips(all.front().Height)) +
             "\\margl" + Number(Twips(m.left)) + "\\margr" + Number(Twips(m.right)) + "\\margt" +
             Number(Twips(m.top)) + "\\margb" + Number(Twips(m.bottom / 2)) + '\n';
    }
    out += body;
    out += "}\n";
    return out;
  }

private:
  int Font(const QString& name) {
    // Names match exactly, so "Arial" and "arial" get separate entries.
    const auto it = std::find(fonts_.begin(), fonts_.end(), name);
    if (it != fonts_.end()) return int(it - fonts_.begin());
    fonts_.push_back(name);
    return int(fonts_.size()) - 1;
  }

  // Index in the colour table; 0 is the reader's automatic colour.
  int Color(const QColor& color) {
    // Alpha is dropped and an invalid colour becomes black; the first colour added returns 1.
    const QColor c = color.isValid() ? color.toRgb() : QColor(Qt::black);
    const QColor opaque(c.red(), c.green(), c.blue());
    const auto it = std::find(colors_.begin(), colors_.end(), opaque);
    if (it != colors_.end()) return int(it - colors_.begin()) + 1;
    colors_.push_back(opaque);
    return int(colors_.size());
  }

  static QByteArray Section(const TfrxPreparedPage& page, const Margins& m) {
    QByteArray s = "\\pgwsxn" + Number(Twips(page.Width)) + "\\pghsxn" + Number(Twips(page.Height));
    if (page.Width > page.Height) s += "\\lndscpsxn";
    s += "\\marglsxn" + Number(Twips(m.left)) + "\\margrsxn" + Number(Twips(m.right)) + "\\margtsxn" +
         Number(Twips(m.top)) + "\\margbsxn" + Number(Twips(m.bottom));
    return s;
  }

  // An empty paragraph of exactly this height.
  static QByteArray Spacer(double mm) {
    // A negative \sl gives exact line spacing, here at least 20 twips. The \fs2 font keeps the
    // empty paragraph's text from making it taller.
    return "\\pard\\plain\\sb0\\sa0\\sl-" + Number(std::max(20, Twips(mm))) + "\\slmult0\\fs2\\par\n";
  }

  QByteArray Border(const char* side, const TfrxFrame& frame) {
    return QByteArray(side) + "\\brdrs\\brdrw" + Number(BorderTwips(frame.Width)) + "\\brdrcf" +
           Number(Color(frame.Color));
  }

  QByteArray Table(const Block& block, const Margins& margins) {
    const Grid grid = BuildGrid(block.items);
    QByteArray out;
    std::vector<int> xs, ys;
    for (double e : grid.columnEdges) xs.push_back(Twips(e));
    for (double e : grid.rowEdges) ys.push_back(Twips(e));
    // Grid edges are positions on the page, and subtracting the left margin makes \trleft and
    // \cellx relative to the text area.
    const int shift = Twips(margins.left);

    for (int r = 0; r < grid.RowCount(); ++r) {
      QByteArray definition = "\\trowd\\trgaph0\\trleft" + Number(xs.front() - shift);
      // With AutoSize off, each row gets its grid height as \trrh, at least 1 twip. With AutoSize
      // on, rows follow their text.
      if (!autoSize_) definition += "\\trrh" + Number(std::max(1, ys[r + 1] - ys[r]));
      definition += "\\trpaddl0\\trpaddr0\\trpaddt0\\trpaddb0\\trpaddfl3\\trpaddfr3\\trpaddft3\\trpaddfb3";
      QByteArray contents;
      for (int c = 0; c < grid.ColumnCount();) {
        const int owner = grid.Owner(r, c);
        int end = c + 1;
        // A stretch of columns that no object owns becomes one empty cell with a 1 pt paragraph.
        if (owner < 0) {
          while (end < grid.ColumnCount() && grid.Owner(r, end) < 0) ++end;
          definition += "\\clvertalt\\cellx" + Number(xs[end] - shift);
          contents += "\\pard\\plain\\intbl\\sb0\\sa0\\sl-20\\slmult0\\fs2\\cell\n";
          c = end;
          continue;
        }
        const GridCell& cell = grid.cells[owner];
        end = cell.column + cell.columnSpan;
        const TfrxPreparedObject& o = *cell.object;
        // Rows of a vertical span are merged with \clvmgf and \clvmrg. The top border goes only on
        // the first row and the bottom border only on the last, so the merged cell shows one
        // frame.
        const bool first = r == cell.row, last = r == cell.row + cell.rowSpan - 1;
        if (cell.rowSpan > 1) definition += first ? "\\clvmgf" : "\\clvmrg";
        definition += VerticalAlignment(o.VAlign);
        const TfrxFrame& f = o.Frame;
        if (f.Width > 0) {
          if (f.Has(ftTop) && first) definition += Border("\\clbrdrt", f);
          if (f.Has(ftLeft)) definition += Border("\\clbrdrl", f);
          if (f.Has(ftBottom) && last) definition += Border("\\clbrdrb", f);
          if (f.Has(ftRight)) definition += Border("\\clbrdrr", f);
        }
        if (o.Fill.isValid() && o.Fill.alpha() > 0) definition += "\\clcbpat" + Number(Color(o.Fill));
        if (!o.WordWrap) definition += "\\clNoWrap";
        definition += "\\cellx" + Number(xs[end] - shift);
        // Only the first row of a span holds the text; the following rows get an empty tiny
        // paragraph.
        contents += first ? CellText(cell) : QByteArray("\\pard\\plain\\intbl\\sb0\\sa0\\sl-20\\slmult0\\fs2");
        contents += "\\cell\n";
        c = end;
      }
      out += definition + '\n' + contents + "\\row\n";
    }
    return out;
  }

  QByteArray RunFormat(const TfrxFont& font, const reporttext::Style& style) {
    QByteArray f = "\\f" + Number(Font(font.Name)) + "\\fs" + Number(HalfPoints(font.Size));
    if (font.Bold || style.bold) f += "\\b";
    if (font.Italic || style.italic) f += "\\i";
    if (font.Underline || style.underline) f += "\\ul";
    // Black is left out, so the text uses the reader's automatic colour, index 0.
    if (font.Color.isValid() && font.Color != QColor(Qt::black)) f += "\\cf" + Number(Color(font.Color));
    if (style.sub) f += "\\sub";
    if (style.sup) f += "\\super";
    return f;
  }

  QByteArray CellText(const GridCell& cell) {
    const TfrxPreparedObject& o = *cell.object;
    // The paragraph is based on the object's font, and each run then sets its own format inside a
    // group.
    QByteArray out = QByteArray("\\pard\\plain\\intbl\\sb0\\sa0") + Justification(o.HAlign) + RunFormat(o.Font, {});
    const auto lines = TextLines(cell.text, o.AllowHTMLTags);
    for (std::size_t l = 0; l < lines.size(); ++l) {
      // The memo's lines are separated by \line within one paragraph, not by new paragraphs.
      if (l > 0) out += "\\line";
      for (const reporttext::Run& run : lines[l]) {
        if (run.text.isEmpty()) continue;
        out += '{' + RunFormat(o.Font, run.style) + ' ' + RtfText(run.text) + '}';
      }
    }
    return out;
  }

  bool autoSize_;
  std::vector<QString> fonts_;
  std::vector<QColor> colors_;
};

}  // namespace

bool TfrxRTFExport::WritePages(const TfrxPreparedPages& pages, const QString& fileName) {
  if (pages.Count() == 0) return false;
  const QByteArray rtf = RtfWriter(AutoSize).Document(pages, Creator);
  return WriteWholeFile(fileName, rtf);
}

}  // namespace platform
