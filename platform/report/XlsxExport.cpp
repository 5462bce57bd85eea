// Excel workbooks through libxlsxwriter: every page on one worksheet, one
// below the other with a page break before each; the boxes laid on one grid,
// so the columns are shared by all pages.

#include "platform/File.h"
#include "platform/report/ExportFilters.h"
#include "platform/report/OfficeLayout.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {
namespace {

using namespace officeexport;

// Excel's limits.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxCellText = 32767;
constexpr int kMaxSheetName = 31;
// Row heights are clamped to at most this many points when the rows are sized further down.
constexpr double kMaxRowPoints = 409;

// Column widths are in pixels of a 96-dpi screen, which Excel prints at
// that size.
int Pixels(double mm) { return int(std::lround(mm / kMmPerInch * 96.0)); }

// Only the 24 RGB bits are kept, so alpha never reaches the workbook; pure black masks to 0 and is
// sent as the library's black code instead.
lxw_color_t Color(const QColor& c) {
  const lxw_color_t rgb = lxw_color_t(c.rgb() & 0xFFFFFF);
  // 0 means "no colour" to libxlsxwriter; black has a code of its own.
  return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;
}

// The frame width is converted to points: up to 1 pt gives a thin line, up to 2 pt a medium one,
// anything wider a thick one. For example, 1.5 pt is medium.
uint8_t BorderStyle(const TfrxFrame& frame) {
  const double points = Points(frame.Width);
  if (points <= 1.0) return LXW_BORDER_THIN;
  if (points <= 2.0) return LXW_BORDER_MEDIUM;
  return LXW_BORDER_THICK;
}

// haLeft and any value not listed fall through to left alignment; haBlock becomes justified text.
uint8_t HorizontalAlignment(TfrxHAlign a) {
  switch (a) {
    case TfrxHAlign::haRight: return LXW_ALIGN_RIGHT;
    case TfrxHAlign::haCenter: return LXW_ALIGN_CENTER;
    case TfrxHAlign::haBlock: return LXW_ALIGN_JUSTIFY;
    case TfrxHAlign::haLeft: break;
  }
  return LXW_ALIGN_LEFT;
}

// vaTop and any value not listed fall through to top alignment.
uint8_t VerticalAlignment(TfrxVAlign a) {
  switch (a) {
    case TfrxVAlign::vaCenter: return LXW_ALIGN_VERTICAL_CENTER;
    case TfrxVAlign::vaBottom: return LXW_ALIGN_VERTICAL_BOTTOM;
    case TfrxVAlign::vaTop: break;
  }
  return LXW_ALIGN_VERTICAL_TOP;
}

// Excel's paper codes of the usual sizes; 0 is the printer's default.
uint8_t PaperCode(const TfrxPreparedPage& page) {
  // Sides are compared as short and long, so portrait and landscape match the same entry. A
  // landscape 297 × 210 page matches {210, 297} and gets code 9.
  const double shortSide = std::min(page.Width, page.Height);
  const double longSide = std::max(page.Width, page.Height);
  struct Paper {
    double shortSide, longSide;
    uint8_t code;
  };
  static const Paper kPapers[] = {{210, 297, 9}, {297, 420, 8}, {148, 210, 11}, {215.9, 279.4, 1},
                                  {215.9, 355.6, 5}};
  // Each side must lie within 1 mm of a listed size, and the first entry that matches wins.
  for (const Paper& p : kPapers)
    if (std::abs(p.shortSide - shortSide) < 1 && std::abs(p.longSide - longSide) < 1) return p.code;
  return 0;
}

// A sheet name Excel accepts: no []:*?/\ and at most 31 characters.
QString SheetName(const QString& reportName) {
  // The text is simplified before and after the forbidden characters become spaces, so runs of
  // them collapse into one blank. For example, "Sales: Q1/Q2" becomes "Sales Q1 Q2". The result is
  // cut to 31 characters only after that.
  QString name = CleanText(reportName).simplified();
  for (QChar bad : {u'[', u']', u':', u'*', u'?', u'/', u'\\'}) name.replace(bad, u' ');
  name = name.simplified().left(kMaxSheetName);
  // A leading apostrophe is blanked and then removed by the trim below; a trailing one is chopped.
  if (name.startsWith(u'\'')) name[0] = u' ';
  if (name.endsWith(u'\'')) name.chop(1);
  name = name.trimmed();
  return name.isEmpty() ? QStringLiteral("Лист1") : name;
}

// Shares one workbook format among all cells and runs that build the same key, so each distinct
// combination adds one format to the workbook. The map holds the library's pointers; they are used
// only while the workbook is open.
class FormatCache {
public:
  explicit FormatCache(lxw_workbook* workbook) : workbook_(workbook) {}

  // The cell's own format: font of its (uniform) style, alignment, frame,
  // fill, and the number of decimals of a numeric cell (-1: text).
  lxw_format* Cell(const TfrxPreparedObject& o, const reporttext::Style& style, int decimals) {
    const TfrxFrame& f = o.Frame;
    // Frame sides count only when the frame has a width, and the type is masked to the four side
    // flags.
    const unsigned sides = f.Width > 0 ? f.Typ & ftAll : 0;
    const bool fill = o.Fill.isValid() && o.Fill.alpha() > 0;
    // Border colour and style join the key only when some side is drawn, and the fill colour only
    // when the fill is visible. Cells that differ only in an undrawn border or an invisible fill
    // therefore share one format.
    const QString key = FontKey(o.Font, style) + QStringLiteral("|%1|%2|%3|%4|%5|%6")
                                                     .arg(int(o.HAlign))
                                                     .arg(int(o.VAlign))
                                                     .arg(sides)
                                                     .arg(sides ? HexColor(f.Color) + QString::number(BorderStyle(f))
                                                                : QString())
                                                     .arg(fill ? HexColor(o.Fill) : QString())
                                                     .arg(decimals);
    auto found = formats_.find(key);
    if (found != formats_.end()) return found->second;
    lxw_format* format = workbook_add_format(workbook_);
    SetFont(format, o.Font, style);
    format_set_align(format, HorizontalAlignment(o.HAlign));
    format_set_align(format, VerticalAlignment(o.VAlign));
    // Line breaks in a text show only in wrapping cells.
    format_set_text_wrap(format);
    struct Side {
      TfrxFrameType side;
      void (*line)(lxw_format*, uint8_t);
      void (*color)(lxw_format*, lxw_color_t);
    };
    // Pairs each frame-side flag with the library setters for that side's line and colour, so one
    // loop can handle all four sides.
    static const Side kSides[] = {{ftLeft, format_set_left, format_set_left_color},
                                  {ftRight, format_set_right, format_set_right_color},
                                  {ftTop, format_set_top, format_set_top_color},
                                  {ftBottom, format_set_bottom, format_set_bottom_color}};
    for (const Side& s : kSides) {
      if (!(sides & s.side)) continue;
      s.line(format, BorderStyle(f));
      s.color(format, Color(f.Color));
    }
    if (fill) {
      format_set_pattern(format, LXW_PATTERN_SOLID);
      format_set_bg_color(format, Color(o.Fill));
    }
    if (decimals >= 0) {
      // Zero decimals give the pattern "0", and two give "0.00".
      const QByteArray pattern = decimals == 0 ? QByteArray("0") : "0." + QByteArray(decimals, '0');
      format_set_num_format(format, pattern.constData());
    }
    formats_.emplace(key, format);
    return format;
  }

  // A font alone, for the runs of a rich text.
  lxw_format* Run(const TfrxFont& font, const reporttext::Style& style) {
    // The prefix keeps run formats apart from cell formats in the same map.
    const QString key = QStringLiteral("run|") + FontKey(font, style);
    auto found = formats_.find(key);
    if (found != formats_.end()) return found->second;
    lxw_format* format = workbook_add_format(workbook_);
    SetFont(format, font, style);
    formats_.emplace(key, format);
    return format;
  }

private:
  // Bold, italic and underline combine the font's flags with the run style's flags. The script
  // field is 1 for subscript, 2 for superscript and 0 for neither; subscript wins when both are
  // set.
  static QString FontKey(const TfrxFont& font, const reporttext::Style& style) {
    return QStringLiteral("%1|%2|%3%4%5|%6|%7")
        .arg(font.Name)
        .arg(font.Size)
        .arg(font.Bold || style.bold)
        .arg(font.Italic || style.italic)
        .arg(font.Underline || style.underline)
        .arg(HexColor(font.Color))
        .arg(style.sub ? 1 : style.sup ? 2 : 0);
  }

  // The font colour is set only when it is valid and not black, so black text keeps the default
  // font colour.
  static void SetFont(lxw_format* format, const TfrxFont& font, const reporttext::Style& style) {
    format_set_font_name(format, font.Name.toUtf8().constData());
    format_set_font_size(format, font.Size);
    if (font.Bold || style.bold) format_set_bold(format);
    if (font.Italic || style.italic) format_set_italic(format);
    if (font.Underline || style.underline) format_set_underline(format, LXW_UNDERLINE_SINGLE);
    if (font.Color.isValid() && font.Color != QColor(Qt::black)) format_set_font_color(format, Color(font.Color));
    if (style.sub) format_set_font_script(format, LXW_FONT_SUBSCRIPT);
    if (style.sup) format_set_font_script(format, LXW_FONT_SUPERSCRIPT);
  }

  lxw_workbook* workbook_;
  std::map<QString, lxw_format*> formats_;
};

// The text of a cell as runs joined into fragments of one style each, line
// breaks kept inside the fragments.
std::vector<reporttext::Run> Fragments(const std::vector<std::vector<reporttext::Run>>& lines) {
  std::vector<reporttext::Run> out;
  QString pendingBreaks;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (l > 0) {
      if (out.empty()) pendingBreaks += u'\n';
      else out.back().text += u'\n';
    }
    for (const reporttext::Run& run : lines[l]) {
      if (run.text.isEmpty()) continue;
      if (!out.empty() && out.back().style == run.style) {
        out.back().text += run.text;
      } else {
        out.push_back({pendingBreaks + run.text, run.style});
        pendingBreaks.clear();
      }
    }
  }
  return out;
}

class WorkbookWriter {
public:
  WorkbookWriter(lxw_workbook* workbook, lxw_worksheet* sheet) : sheet_(sheet), formats_(workbook) {}

  // Picks one of four writes for the top-left cell: a number, a blank, a plain string in one
  // format, or a rich string whose fragments each carry their own font. It returns false as soon
  // as the library reports an error.
  bool WriteCell(const GridCell& cell) {
    const TfrxPreparedObject& o = *cell.object;
    const auto lines = TextLines(cell.text, o.AllowHTMLTags);
    reporttext::Style style;
    const bool uniform = UniformStyle(lines, style);
    // The plain text is capped at Excel's per-cell limit before any write.
    const QString plain = reporttext::PlainText(CleanText(cell.text), o.AllowHTMLTags).left(kMaxCellText);
    double number = 0;
    int decimals = -1;
    // A cell is numeric only when it is one line in one style and its text parses. Otherwise
    // decimals goes back to -1, whatever ParseNumber left in it.
    if (!(uniform && lines.size() == 1 && ParseNumber(plain, number, decimals))) decimals = -1;

    // Spans are inclusive: a cell at row 5 with rowSpan 2 covers rows 5 and 6.
    const lxw_row_t r0 = lxw_row_t(cell.row), r1 = lxw_row_t(cell.row + cell.rowSpan - 1);
    const lxw_col_t c0 = lxw_col_t(cell.column), c1 = lxw_col_t(cell.column + cell.columnSpan - 1);
    lxw_format* format = formats_.Cell(o, uniform ? style : reporttext::Style{}, decimals);
    // The merge fills the whole range with the format; the value is then written into its top-left
    // cell.
    if (r1 > r0 || c1 > c0) {
      if (worksheet_merge_range(sheet_, r0, c0, r1, c1, "", format) != LXW_NO_ERROR) return false;
    }
    if (decimals >= 0) return worksheet_write_number(sheet_, r0, c0, number, format) == LXW_NO_ERROR;
    if (plain.isEmpty()) return worksheet_write_blank(sheet_, r0, c0, format) == LXW_NO_ERROR;
    if (uniform) return worksheet_write_string(sheet_, r0, c0, plain.toUtf8().constData(), format) == LXW_NO_ERROR;

    // The rich path is reached only when the styles differ within the cell.
    std::vector<reporttext::Run> fragments = Fragments(lines);
    std::vector<QByteArray> texts;
    std::vector<lxw_rich_string_tuple> tuples;
    texts.reserve(fragments.size());
    tuples.reserve(fragments.size());
    int length = 0;
    for (const reporttext::Run& f : fragments) {
      // The fragments together stay within the cell limit; once the limit is used up, the text is
      // empty and the loop stops.
      const QString text = f.text.left(kMaxCellText - length);
      if (text.isEmpty()) break;
      length += int(text.size());
      // Both vectors are reserved to the fragment count, so these push_backs never reallocate and
      // the data() pointers stored in the tuples stay valid.
      texts.push_back(text.toUtf8());
      tuples.push_back({formats_.Run(o.Font, f.style), texts.back().data()});
    }
    // When fewer than two fragments are left, the cell is written as a plain string in the cell's
    // format.
    if (tuples.size() < 2)
      return worksheet_write_string(sheet_, r0, c0, plain.toUtf8().constData(), format) == LXW_NO_ERROR;
    std::vector<lxw_rich_string_tuple*> list;
    for (lxw_rich_string_tuple& t : tuples) list.push_back(&t);
    // The library reads the fragment list up to a null pointer.
    list.push_back(nullptr);
    return worksheet_write_rich_string(sheet_, r0, c0, list.data(), format) == LXW_NO_ERROR;
  }

private:
  lxw_worksheet* sheet_;
  FormatCache formats_;
};

}  // namespace

bool TfrxXLSXExport::WritePages(const TfrxPreparedPages& pages, const QString& fileName) {
  // An empty report fails before any file is created.
  if (pages.Count() == 0) return false;
  const StackedPages stacked = StackPages(pages.Pages());
  const Grid grid = BuildGrid(stacked.items);
  // A grid past Excel's row or column limits is refused before any file is touched.
  if (grid.RowCount() > kMaxRows || grid.ColumnCount() > kMaxColumns) return false;

  // The library writes by name only: into the new file that File puts in place.
  File file;
  if (!file.Create(fileName)) return false;
  lxw_workbook_options options = {};
  lxw_workbook* workbook = workbook_new_opt(QFile::encodeName(file.WritePath()).constData(), &options);
  if (!workbook) return false;
  // Declared at function scope, so the bytes behind the property pointer last until after
  // workbook_close.
  const QByteArray title = CleanText(pages.Name).toUtf8();
  lxw_doc_properties properties = {};
  properties.title = const_cast<char*>(title.constData());
  workbook_set_properties(workbook, &properties);
  const QByteArray sheetName = SheetName(pages.Name).toUtf8();
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.constData());
  bool ok = sheet != nullptr;

  if (ok) {
    // Orientation, paper, margins and scale all come from the first page only.
    const TfrxPreparedPage& first = pages.Pages().front();
    if (first.Width > first.Height) worksheet_set_landscape(sheet);
    else worksheet_set_portrait(sheet);
    if (const uint8_t paper = PaperCode(first)) worksheet_set_paper(sheet, paper);
    const Margins m = ContentMargins(first);
    // Margins go to the library in inches; the right and bottom margins are halved here, and the
    // printable width below uses the same halved right margin.
    worksheet_set_margins(sheet, m.left / kMmPerInch, m.right / 2 / kMmPerInch, m.top / kMmPerInch,
                          m.bottom / 2 / kMmPerInch);
    // Column widths are stored in characters of the default font (Calibri
    // 11). Excel takes its digit as 7 pixels, other programs as up to 7.45,
    // which makes the sheet about 6% wider there: it prints at a scale at
    // which it fits the page either way (page breaks of our own rule out
    // fitting to the page, which would drop them).
    const double content = grid.columnEdges.empty() ? 0 : grid.columnEdges.back() - grid.columnEdges.front();
    const double printable = first.Width - m.left - m.right / 2;
    if (content > 0) {
      // For example, 190 mm printable and 190 mm of content give floor(100 × 190 / (190 × 7.45 /
      // 7)) = 93%. 150 mm of content works out above 100, so no scale is set.
      const int scale = int(std::floor(100.0 * printable / (content * 7.45 / 7.0)));
      if (scale < 100) worksheet_set_print_scale(sheet, uint16_t(std::clamp(scale, 10, 100)));
    }
    worksheet_gridlines(sheet, LXW_HIDE_ALL_GRIDLINES);

    std::vector<int> xs;
    // Edges are rounded to pixels before the widths are taken as differences, so rounding does not
    // add up across columns. For example, edges at 0, 10.1 and 20.2 mm give 0, 38 and 76 px. A
    // width of 0 is raised to 1 pixel.
    for (double e : grid.columnEdges) xs.push_back(Pixels(e));
    for (int c = 0; ok && c < grid.ColumnCount(); ++c)
      ok = worksheet_set_column_pixels(sheet, lxw_col_t(c), lxw_col_t(c), std::max(1, xs[c + 1] - xs[c]),
                                       nullptr) == LXW_NO_ERROR;
    for (int r = 0; ok && r < grid.RowCount(); ++r)
      ok = worksheet_set_row(sheet, lxw_row_t(r), std::clamp(Points(grid.RowHeight(r)), 0.75, kMaxRowPoints),
                             nullptr) == LXW_NO_ERROR;

    // A break before the first row of every page but the first.
    std::vector<lxw_row_t> breaks;
    // Row 0 and repeats of the previous row are skipped, and the list stops at the library's break
    // limit.
    for (std::size_t i = 1; i < stacked.pageTops.size() && breaks.size() < LXW_BREAKS_MAX; ++i) {
      const auto row = lxw_row_t(RowAt(grid, stacked.pageTops[i]));
      if (row > 0 && (breaks.empty() || breaks.back() != row)) breaks.push_back(row);
    }
    if (ok && !breaks.empty()) {
      // The list passed to the library ends with 0.
      breaks.push_back(0);
      ok = worksheet_set_h_pagebreaks(sheet, breaks.data()) == LXW_NO_ERROR;
    }

    WorkbookWriter writer(workbook, sheet);
    // Writing stops at the first cell that fails.
    for (const GridCell& cell : grid.cells) {
      if (!ok) break;
      ok = writer.WriteCell(cell);
    }
  }
  // The workbook is written (and freed) on closing, whatever came before.
  const lxw_error closed = workbook_close(workbook);
  // File::Close runs only when everything before it succeeded.
  return ok && closed == LXW_NO_ERROR && file.Close();
}

}  // namespace platform
