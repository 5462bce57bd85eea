// OpenDocument spreadsheets: a sheet per page (or all pages on one), each a
// grid of the page's boxes with column widths and row heights in mm, merged
// cells, cell styles for font, alignment, frame and fill, spans for <sub>,
// and a page style per page size, orientation and margins.

#include "platform/report/ExportFilters.h"
#include "platform/report/OfficeLayout.h"
#include "platform/report/XmlBuilder.h"
#include "platform/report/ZipWriter.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {
namespace {

using namespace officeexport;

// Used twice: as the uncompressed first zip entry and as the media type of the manifest's root
// entry.
const char* const kMimeType = "application/vnd.oasis.opendocument.spreadsheet";

// Both content.xml and styles.xml open with these same prefixes, so either part can use any of the
// style, table, text or number elements.
void DeclareNamespaces(XmlBuilder& x) {
  x.Attr("xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0");
  x.Attr("xmlns:style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0");
  x.Attr("xmlns:text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0");
  x.Attr("xmlns:table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0");
  x.Attr("xmlns:fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
  x.Attr("xmlns:number", "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");
  x.Attr("office:version", "1.2");
}

// Colours are written as '#' followed by HexColor's digits in lower case.
QString Colour(const QColor& c) { return u'#' + HexColor(c).toLower(); }

// Maps the report's horizontal alignment to fo:text-align values; haLeft, and any value the switch
// does not list, ends up as "start".
const char* TextAlign(TfrxHAlign a) {
  switch (a) {
    case TfrxHAlign::haRight: return "end";
    case TfrxHAlign::haCenter: return "center";
    case TfrxHAlign::haBlock: return "justify";
    case TfrxHAlign::haLeft: break;
  }
  return "start";
}

// Same mapping for vertical alignment; vaTop and any unlisted value end up as "top".
const char* VerticalAlign(TfrxVAlign a) {
  switch (a) {
    case TfrxVAlign::vaCenter: return "middle";
    case TfrxVAlign::vaBottom: return "bottom";
    case TfrxVAlign::vaTop: break;
  }
  return "top";
}

// One sheet: its grid, the page whose size and margins it prints with, and
// the rows before which a new page begins.
struct Sheet {
  QString name;
  Grid grid;
  const TfrxPreparedPage* page = nullptr;
  // Filled only for the single sheet: the indexes of the grid rows where the second and later
  // pages begin.
  std::vector<int> breakRows;
};

// Content must run before Styles: writing the tables is what fills masters_, which Styles then
// turns into page layouts and master pages.
class SpreadsheetWriter {
public:
  explicit SpreadsheetWriter(bool background) : background_(background) {}

  // The body goes into its own builder first, because the automatic styles are only collected
  // while the tables are written, yet they must come before the body in the document.
  QByteArray Content(const std::vector<Sheet>& sheets) {
    XmlBuilder body;
    body.Start("office:body");
    body.Start("office:spreadsheet");
    for (const Sheet& s : sheets) Table(body, s);
    body.End();
    body.End();

    XmlBuilder x;
    x.Declaration();
    x.Start("office:document-content");
    DeclareNamespaces(x);
    x.Start("office:automatic-styles");
    x.Raw(styles_.Bytes());
    x.End();
    x.Raw(body.Bytes());
    x.End();
    return x.Bytes();
  }

  // Page layouts and master pages, one per distinct page set-up, in the
  // order the sheets first used them.
  QByteArray Styles() const {
    // Styles.xml holds one default cell style (Arial 8pt, Russian) and, for each entry of masters_
    // at index i, a page layout "pm(i+1)" and a master page "mp(i+1)" that refers to it.
    XmlBuilder x;
    x.Declaration();
    x.Start("office:document-styles");
    DeclareNamespaces(x);
    x.Start("office:styles");
    x.Start("style:default-style");
    x.Attr("style:family", "table-cell");
    x.Start("style:text-properties");
    x.Attr("fo:font-family", "Arial");
    x.Attr("fo:font-size", "8pt");
    x.Attr("fo:language", "ru");
    x.Attr("fo:country", "RU");
    x.End();
    x.End();
    x.End();
    x.Start("office:automatic-styles");
    for (std::size_t i = 0; i < masters_.size(); ++i) {
      const Master& m = masters_[i];
      x.Start("style:page-layout");
      x.Attr("style:name", QStringLiteral("pm%1").arg(i + 1));
      x.Start("style:page-layout-properties");
      x.AttrMm("fo:page-width", m.width);
      x.AttrMm("fo:page-height", m.height);
      // Orientation follows from the sizes alone: 297 by 210 is landscape; a square page counts as
      // portrait.
      x.Attr("style:print-orientation", m.width > m.height ? "landscape" : "portrait");
      x.AttrMm("fo:margin-top", m.margins.top);
      x.AttrMm("fo:margin-bottom", m.margins.bottom);
      x.AttrMm("fo:margin-left", m.margins.left);
      x.AttrMm("fo:margin-right", m.margins.right);
      x.End();
      x.End();
    }
    x.End();
    x.Start("office:master-styles");
    for (std::size_t i = 0; i < masters_.size(); ++i) {
      x.Start("style:master-page");
      x.Attr("style:name", QStringLiteral("mp%1").arg(i + 1));
      x.Attr("style:page-layout-name", QStringLiteral("pm%1").arg(i + 1));
      x.End();
    }
    x.End();
    x.End();
    return x.Bytes();
  }

private:
  struct Master {
    double width, height;
    Margins margins;
  };

  // The style of this name, written to the automatic styles the first time.
  template <class F>
  QString Style(std::map<QString, QString>& known, const QString& key, const QString& prefix, const F& write) {
    // Each key gets one name, made of the prefix and the map's size plus one at the time, so the
    // first cell style is "ce1", the next "ce2"; write runs only for a new key, so styles_ gets
    // each style once.
    auto found = known.find(key);
    if (found != known.end()) return found->second;
    const QString name = prefix + QString::number(known.size() + 1);
    known.emplace(key, name);
    write(name);
    return name;
  }

  // Looks for a master with exactly the same page size and margins, comparing the doubles for
  // equality, and appends one when none matches; the table style is keyed by that master's name,
  // so sheets with the same set-up share one table style.
  QString TableStyle(const TfrxPreparedPage& page) {
    Margins m = ContentMargins(page);
    // Room for rows a little taller than the report's.
    m.right /= 2;
    // Halved like the right margin: a 20 mm bottom margin is written as 10 mm.
    m.bottom /= 2;
    std::size_t index = 0;
    while (index < masters_.size()) {
      const Master& k = masters_[index];
      if (k.width == page.Width && k.height == page.Height && k.margins.left == m.left &&
          k.margins.top == m.top && k.margins.right == m.right && k.margins.bottom == m.bottom)
        break;
      ++index;
    }
    // An index equal to the size means no match; the new master lands at that index, so "mp(index
    // + 1)" below names it either way.
    if (index == masters_.size()) masters_.push_back({page.Width, page.Height, m});
    const QString master = QStringLiteral("mp%1").arg(index + 1);
    return Style(tableStyles_, master, QStringLiteral("ta"), [&](const QString& name) {
      styles_.Start("style:style");
      styles_.Attr("style:name", name);
      styles_.Attr("style:family", "table");
      styles_.Attr("style:master-page-name", master);
      styles_.Start("style:table-properties");
      styles_.Attr("table:display", "true");
      styles_.Attr("style:writing-mode", "lr-tb");
      styles_.End();
      styles_.End();
    });
  }

  // Widths are keyed in thousandths, so 25.0004 and 25.0001 both give the key "25000" and share
  // the style, which then carries the first width seen.
  QString ColumnStyle(double width) {
    const QString key = QString::number(std::round(width * 1000));
    return Style(columnStyles_, key, QStringLiteral("co"), [&](const QString& name) {
      styles_.Start("style:style");
      styles_.Attr("style:name", name);
      styles_.Attr("style:family", "table-column");
      styles_.Start("style:table-column-properties");
      styles_.Attr("fo:break-before", "auto");
      styles_.AttrMm("style:column-width", width);
      styles_.End();
      styles_.End();
    });
  }

  QString RowStyle(double height, bool pageBreak) {
    // The key also tells whether a page break comes before the row: a 5-unit row gives "5000p"
    // with a break and "5000a" without, so the two get separate styles.
    const QString key = QString::number(std::round(height * 1000)) + (pageBreak ? u'p' : u'a');
    return Style(rowStyles_, key, QStringLiteral("ro"), [&](const QString& name) {
      styles_.Start("style:style");
      styles_.Attr("style:name", name);
      styles_.Attr("style:family", "table-row");
      styles_.Start("style:table-row-properties");
      styles_.AttrMm("style:row-height", height);
      styles_.Attr("fo:break-before", pageBreak ? "page" : "auto");
      // Keeps the height taken from the report, so the spreadsheet does not fit the row to its
      // text.
      styles_.Attr("style:use-optimal-row-height", "false");
      styles_.End();
      styles_.End();
    });
  }

  // One number style per count of decimals; min-integer-digits 1 shows 0.5 with its leading zero.
  QString NumberStyle(int decimals) {
    return Style(numberStyles_, QString::number(decimals), QStringLiteral("N"), [&](const QString& name) {
      styles_.Start("number:number-style");
      styles_.Attr("style:name", name);
      styles_.Start("number:number");
      styles_.Attr("number:decimal-places", decimals);
      styles_.Attr("number:min-integer-digits", 1);
      styles_.End();
      styles_.End();
    });
  }

  // The font's bold, italic and underline are combined with the run style's; an invalid or black
  // font colour is left out, so the default colour applies.
  void TextProperties(XmlBuilder& x, const TfrxFont& font, const reporttext::Style& style) {
    x.Start("style:text-properties");
    x.Attr("fo:font-family", font.Name);
    x.Attr("fo:font-size", QString::number(font.Size) + QStringLiteral("pt"));
    if (font.Bold || style.bold) x.Attr("fo:font-weight", "bold");
    if (font.Italic || style.italic) x.Attr("fo:font-style", "italic");
    if (font.Underline || style.underline) {
      x.Attr("style:text-underline-style", "solid");
      x.Attr("style:text-underline-width", "auto");
      x.Attr("style:text-underline-color", "font-color");
    }
    if (font.Color.isValid() && font.Color != QColor(Qt::black)) x.Attr("fo:color", Colour(font.Color));
    x.End();
  }

  // The key packs every property the style writes below (font, colour, flags, alignment, frame,
  // fill, number style, gaps and wrapping), so cells that look the same share one "ce" style.
  QString CellStyle(const TfrxPreparedObject& o, int decimals) {
    const TfrxFrame& f = o.Frame;
    // A frame of width 0 or less counts as no sides at all, so its type and colour then stay out
    // of the key and every border is written as "none".
    const unsigned sides = f.Width > 0 ? f.Typ & ftAll : 0;
    // A fill is written only when Background is on and the colour is valid and not fully
    // transparent.
    const bool fill = background_ && o.Fill.isValid() && o.Fill.alpha() > 0;
    const QString dataStyle = decimals >= 0 ? NumberStyle(decimals) : QString();
    const QString key = QStringLiteral("%1|%2|%3|%4%5%6|%7|%8|%9")
                            .arg(o.Font.Name)
                            .arg(o.Font.Size)
                            .arg(HexColor(o.Font.Color))
                            .arg(o.Font.Bold)
                            .arg(o.Font.Italic)
                            .arg(o.Font.Underline)
                            .arg(int(o.HAlign) * 10 + int(o.VAlign))
                            .arg(sides ? QStringLiteral("%1/%2/%3").arg(sides).arg(f.Width).arg(HexColor(f.Color))
                                       : QString())
                            .arg((fill ? HexColor(o.Fill) : QString()) + u'|' + dataStyle +
                                 QStringLiteral("|%1/%2/%3").arg(o.GapX).arg(o.GapY).arg(o.WordWrap));
    return Style(cellStyles_, key, QStringLiteral("ce"), [&](const QString& name) {
      styles_.Start("style:style");
      styles_.Attr("style:name", name);
      styles_.Attr("style:family", "table-cell");
      if (!dataStyle.isEmpty()) styles_.Attr("style:data-style-name", dataStyle);
      styles_.Start("style:table-cell-properties");
      // The border width is rounded to three decimals: 0.26458 is written as "0.265mm".
      const QString line = QStringLiteral("%1mm solid %2")
                               .arg(std::round(f.Width * 1000) / 1000)
                               .arg(Colour(f.Color));
      const std::pair<TfrxFrameType, const char*> borders[] = {
          {ftLeft, "fo:border-left"}, {ftRight, "fo:border-right"}, {ftTop, "fo:border-top"},
          {ftBottom, "fo:border-bottom"}};
      // Every side is named, with "none" for the sides the frame leaves out.
      for (const auto& [side, attribute] : borders)
        styles_.Attr(attribute, (sides & side) ? line : QStringLiteral("none"));
      if (fill) styles_.Attr("fo:background-color", Colour(o.Fill));
      styles_.Attr("style:vertical-align", VerticalAlign(o.VAlign));
      styles_.Attr("fo:wrap-option", o.WordWrap ? "wrap" : "no-wrap");
      styles_.AttrMm("fo:padding-left", o.GapX);
      styles_.AttrMm("fo:padding-right", o.GapX);
      styles_.AttrMm("fo:padding-top", o.GapY);
      styles_.AttrMm("fo:padding-bottom", o.GapY);
      // The alignment below holds only with a fixed source.
      styles_.Attr("style:text-align-source", "fix");
      styles_.End();
      styles_.Start("style:paragraph-properties");
      styles_.Attr("fo:text-align", TextAlign(o.HAlign));
      styles_.End();
      // An empty run style is passed, so the cell style carries only the font's own bold, italic
      // and underline.
      TextProperties(styles_, o.Font, {});
      styles_.End();
    });
  }

  // A span style: only what the run adds to its cell's font.
  QString SpanStyle(const reporttext::Style& s) {
    // The key is the five flags in order; the cell's font is not part of it, since the span only
    // adds to that font.
    const QString key = QStringLiteral("%1%2%3%4%5").arg(s.sub).arg(s.sup).arg(s.bold).arg(s.italic).arg(s.underline);
    return Style(spanStyles_, key, QStringLiteral("T"), [&](const QString& name) {
      styles_.Start("style:style");
      styles_.Attr("style:name", name);
      styles_.Attr("style:family", "text");
      styles_.Start("style:text-properties");
      if (s.sub) styles_.Attr("style:text-position", "sub 58%");
      if (s.sup) styles_.Attr("style:text-position", "super 58%");
      if (s.bold) styles_.Attr("fo:font-weight", "bold");
      if (s.italic) styles_.Attr("fo:font-style", "italic");
      if (s.underline) {
        styles_.Attr("style:text-underline-style", "solid");
        styles_.Attr("style:text-underline-width", "auto");
        styles_.Attr("style:text-underline-color", "font-color");
      }
      styles_.End();
      styles_.End();
    });
  }

  // Text of a paragraph: blanks after the first of a run, and at the start
  // of the paragraph, are written as <text:s>, tabs as <text:tab>.
  static void OdfText(XmlBuilder& x, const QString& text, bool& atStart) {
    // XML blanks in ODF text collapse, so a run of n blanks is written as one plain blank and n -
    // 1 blanks as text:s, or as n of them at the start; "a   b" gives "a " then text:s with text:c
    // 2 then "b". AtStart carries over between runs of one paragraph.
    QString plain;
    auto flush = [&] {
      if (!plain.isEmpty()) x.Text(plain);
      plain.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
      const QChar c = text[i];
      if (c == u'\t') {
        flush();
        x.Empty("text:tab");
        atStart = false;
        ++i;
        continue;
      }
      if (c != u' ') {
        plain += c;
        atStart = false;
        ++i;
        continue;
      }
      qsizetype n = 0;
      while (i + n < text.size() && text[i + n] == u' ') ++n;
      i += n;
      if (!atStart) {
        plain += u' ';
        --n;
      }
      if (n > 0) {
        flush();
        x.Start("text:s");
        if (n > 1) x.Attr("text:c", int(n));
        x.End();
      }
      atStart = false;
    }
    flush();
  }

  // Writes one column element per grid column, then each row cell by cell: runs of empty grid
  // cells become one repeated cell, a merged cell is written in its top row with covered cells
  // after it, and covered cells fill its span in the rows below.
  void Table(XmlBuilder& x, const Sheet& sheet) {
    const Grid& grid = sheet.grid;
    x.Start("table:table");
    x.Attr("table:name", sheet.name);
    x.Attr("table:style-name", TableStyle(*sheet.page));
    for (int c = 0; c < grid.ColumnCount(); ++c) {
      x.Start("table:table-column");
      x.Attr("table:style-name", ColumnStyle(grid.ColumnWidth(c)));
      x.End();
    }
    // A grid without columns still gets one column, and below one cell per row and one row, so an
    // empty page still gives a table with one column, row and cell.
    if (grid.ColumnCount() == 0) {
      x.Empty("table:table-column");
    }
    for (int r = 0; r < grid.RowCount(); ++r) {
      x.Start("table:table-row");
      // A linear search of the break rows for every row; only the single sheet has any.
      const bool pageBreak = std::find(sheet.breakRows.begin(), sheet.breakRows.end(), r) != sheet.breakRows.end();
      x.Attr("table:style-name", RowStyle(grid.RowHeight(r), pageBreak));
      for (int c = 0; c < grid.ColumnCount();) {
        const int owner = grid.Owner(r, c);
        int end = c + 1;
        if (owner < 0) {
          while (end < grid.ColumnCount() && grid.Owner(r, end) < 0) ++end;
          x.Start("table:table-cell");
          if (end - c > 1) x.Attr("table:number-columns-repeated", end - c);
          x.End();
        } else {
          const GridCell& cell = grid.cells[owner];
          // The loop then carries on right after the merged cell's span.
          end = cell.column + cell.columnSpan;
          if (cell.row == r) {
            Cell(x, cell);
            // A cell spanning 3 columns is followed by one covered cell repeated 2 times.
            if (cell.columnSpan > 1) {
              x.Start("table:covered-table-cell");
              if (cell.columnSpan > 2) x.Attr("table:number-columns-repeated", cell.columnSpan - 1);
              x.End();
            }
          } else {
            // In the rows a merged cell covers below its top, its whole span is covered: span 3
            // gives a covered cell repeated 3 times.
            x.Start("table:covered-table-cell");
            if (cell.columnSpan > 1) x.Attr("table:number-columns-repeated", cell.columnSpan);
            x.End();
          }
        }
        c = end;
      }
      if (grid.ColumnCount() == 0) x.Empty("table:table-cell");
      x.End();
    }
    if (grid.RowCount() == 0) {
      x.Start("table:table-row");
      x.Empty("table:table-cell");
      x.End();
    }
    x.End();
  }

  void Cell(XmlBuilder& x, const GridCell& cell) {
    const TfrxPreparedObject& o = *cell.object;
    // A cell can be a number only when its text is one line with no inline styling; anything else
    // is written as a string.
    const auto lines = TextLines(cell.text, o.AllowHTMLTags);
    reporttext::Style uniform;
    const bool plainStyle = UniformStyle(lines, uniform) && uniform == reporttext::Style{};
    const QString plain = reporttext::PlainText(CleanText(cell.text), o.AllowHTMLTags);
    double number = 0;
    int decimals = -1;
    // ParseNumber may set decimals even when the other conditions fail, so it is reset to -1; the
    // cell style's number format depends on it.
    if (!(plainStyle && lines.size() == 1 && ParseNumber(plain, number, decimals))) decimals = -1;

    x.Start("table:table-cell");
    x.Attr("table:style-name", CellStyle(o, decimals));
    if (cell.columnSpan > 1) x.Attr("table:number-columns-spanned", cell.columnSpan);
    if (cell.rowSpan > 1) x.Attr("table:number-rows-spanned", cell.rowSpan);
    // A number keeps its text as the value, and the paragraph below shows that same text.
    if (decimals >= 0) {
      x.Attr("office:value-type", "float");
      // The text is a decimal number already, just as the cell shows it.
      x.Attr("office:value", plain);
    } else if (!plain.isEmpty()) {
      x.Attr("office:value-type", "string");
    }
    // A cell with no text gets neither a value type nor a paragraph.
    if (!plain.isEmpty()) {
      // One text:p per line, with atStart reset, so leading blanks of every line are written as
      // text:s.
      for (const auto& line : lines) {
        x.Start("text:p");
        bool atStart = true;
        for (const reporttext::Run& run : line) {
          // Empty runs are skipped, so no empty spans are written.
          if (run.text.isEmpty()) continue;
          if (run.style == reporttext::Style{}) {
            OdfText(x, run.text, atStart);
          } else {
            x.Start("text:span");
            x.Attr("text:style-name", SpanStyle(run.style));
            OdfText(x, run.text, atStart);
            x.End();
          }
        }
        x.End();
      }
    }
    x.End();
  }

  bool background_;
  XmlBuilder styles_;  // automatic styles of the content, as they are first used
  std::map<QString, QString> tableStyles_, columnStyles_, rowStyles_, numberStyles_, cellStyles_, spanStyles_;
  std::vector<Master> masters_;
};

// Formats the time as year-month-dayThour:minute:second, zero-padded, with no fraction and no time
// zone.
QString IsoDateTime(TDateTime t) {
  const DateParts d = DecodeDate(t);
  const TimeParts h = DecodeTime(t);
  auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
  return QStringLiteral("%1-%2-%3T%4:%5:%6")
      .arg(d.year, 4, 10, QLatin1Char('0'))
      .arg(two(d.month), two(d.day), two(h.hour), two(h.minute), two(h.second));
}

// Empty values are left out; the creator fills both the initial and the current creator, and the
// creation date is never empty, so it is always written.
QByteArray Meta(const QString& title, const QString& creator, const QString& language, TDateTime created) {
  XmlBuilder x;
  x.Declaration();
  x.Start("office:document-meta");
  x.Attr("xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0");
  x.Attr("xmlns:meta", "urn:oasis:names:tc:opendocument:xmlns:meta:1.0");
  x.Attr("xmlns:dc", "http://purl.org/dc/elements/1.1/");
  x.Attr("office:version", "1.2");
  x.Start("office:meta");
  auto element = [&](const char* tag, const QString& value) {
    if (value.isEmpty()) return;
    x.Start(tag);
    x.Text(CleanText(value));
    x.End();
  };
  element("dc:title", title);
  element("meta:initial-creator", creator);
  element("dc:creator", creator);
  element("meta:creation-date", IsoDateTime(created));
  element("dc:language", language);
  x.End();
  x.End();
  return x.Bytes();
}

// The root entry "/" carries the spreadsheet media type, followed by the three XML parts; the
// mimetype entry is not listed.
QByteArray Manifest() {
  XmlBuilder x;
  x.Declaration();
  x.Start("manifest:manifest");
  x.Attr("xmlns:manifest", "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
  x.Attr("manifest:version", "1.2");
  x.Start("manifest:file-entry");
  x.Attr("manifest:full-path", "/");
  x.Attr("manifest:version", "1.2");
  x.Attr("manifest:media-type", kMimeType);
  x.End();
  for (const char* part : {"content.xml", "styles.xml", "meta.xml"}) {
    x.Start("manifest:file-entry");
    x.Attr("manifest:full-path", part);
    x.Attr("manifest:media-type", "text/xml");
    x.End();
  }
  x.End();
  return x.Bytes();
}

}  // namespace

bool TfrxODSExport::WritePages(const TfrxPreparedPages& pages, const QString& fileName) {
  // No pages: nothing is written and the export fails.
  if (pages.Count() == 0) return false;
  std::vector<Sheet> sheets;
  // StackPages puts the pages one below the other; each page after the first starts a new printed
  // page at the grid row at its top, and the whole sheet prints with the first page's size and
  // margins.
  if (SingleSheet) {
    const StackedPages stacked = StackPages(pages.Pages());
    Sheet sheet;
    sheet.name = QStringLiteral("Лист1");
    sheet.grid = BuildGrid(stacked.items);
    sheet.page = &pages.Pages().front();
    for (std::size_t i = 1; i < stacked.pageTops.size(); ++i)
      sheet.breakRows.push_back(RowAt(sheet.grid, stacked.pageTops[i]));
    sheets.push_back(std::move(sheet));
  } else {
    for (int i = 0; i < pages.Count(); ++i) {
      Sheet sheet;
      sheet.name = QStringLiteral("Страница %1").arg(i + 1);
      // Each page is stacked on its own, so one grid is built the same way in both modes.
      sheet.grid = BuildGrid(StackPages(std::span(&pages.Pages()[i], 1)).items);
      sheet.page = &pages.Pages()[i];
      sheets.push_back(std::move(sheet));
    }
  }

  SpreadsheetWriter writer(Background);
  // Content before Styles: writing the content is what collects the page set-ups that styles.xml
  // lists.
  const QByteArray content = writer.Content(sheets);
  ZipWriter zip;
  // The media type comes first and uncompressed, so that it can be read at
  // a fixed place.
  zip.Add(QStringLiteral("mimetype"), kMimeType, false);
  zip.Add(QStringLiteral("content.xml"), content);
  zip.Add(QStringLiteral("styles.xml"), writer.Styles());
  zip.Add(QStringLiteral("meta.xml"),
          Meta(pages.Name, Creator, Language, CreationTime == 0 ? Now() : CreationTime));
  zip.Add(QStringLiteral("META-INF/manifest.xml"), Manifest());
  // The export succeeds only when the zip file could be written.
  return zip.Write(fileName);
}

}  // namespace platform
