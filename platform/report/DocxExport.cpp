// Word documents (WordprocessingML in a zip package): each page is a section
// of its own size and orientation; its blocks of boxes are tables with fixed
// column widths, rows at least as tall as the report's, merged cells where a
// box spans grid lines.

#include "platform/report/ExportFilters.h"
#include "platform/report/OfficeLayout.h"
#include "platform/report/XmlBuilder.h"
#include "platform/report/ZipWriter.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace platform {
namespace {

using namespace officeexport;

// Bound to the w: prefix on the document's root element.
const char* const kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char* const kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A frame line in eighths of a point, within Word's 2..96.
int BorderSize(double mm) { return std::clamp(int(std::lround(Points(mm) * 8)), 2, 96); }

// Word gives font sizes in half points. The result is at least 2, so 0.4 pt gives lround(0.8) = 1,
// which is raised to 2.
int HalfPoints(double points) { return std::max(2, int(std::lround(points * 2))); }

// haBlock becomes Word's "both"; haLeft and any value not listed fall through to "left".
const char* Justification(TfrxHAlign a) {
  switch (a) {
    case TfrxHAlign::haRight: return "right";
    case TfrxHAlign::haCenter: return "center";
    case TfrxHAlign::haBlock: return "both";
    case TfrxHAlign::haLeft: break;
  }
  return "left";
}

// vaTop and any value not listed give "top".
const char* VerticalAlignment(TfrxVAlign a) {
  switch (a) {
    case TfrxVAlign::vaCenter: return "center";
    case TfrxVAlign::vaBottom: return "bottom";
    case TfrxVAlign::vaTop: break;
  }
  return "top";
}

// Writes word/document.xml through one XmlBuilder. Each page is planned into blocks by
// PlanPageFlow, each block becomes a table, and spacer paragraphs separate the blocks and end the
// sections. Every method opens and closes its elements in Start/End pairs, so each must close
// exactly what it opened.
class DocumentWriter {
public:
  QByteArray Document(const TfrxPreparedPages& pages) {
    x_.Declaration();
    x_.Start("w:document");
    x_.Attr("xmlns:w", kWordNs);
    x_.Attr("xmlns:r", kRelNs);
    x_.Start("w:body");
    const auto& all = pages.Pages();
    for (std::size_t i = 0; i < all.size(); ++i) {
      // The flow gives the page's margins, its blocks, and the space before each block.
      const PageFlow flow = PlanPageFlow(all[i]);
      for (std::size_t b = 0; b < flow.blocks.size(); ++b) {
        // The first block gets no spacer and sits on the page's top margin; each later block is
        // preceded by an exact-height paragraph of its spaceBefore.
        if (b > 0) Spacer(flow.spaceBefore[b], nullptr);
        Table(flow.blocks[b], flow.margins);
      }
      // A page ends with the paragraph that carries its section; the last
      // section's properties close the body.
      if (i + 1 < all.size()) {
        // The lambda runs inside the spacer's pPr, after its spacing and run properties.
        Spacer(kSpacerMinMm, [&] { SectionProperties(all[i], flow.margins); });
      } else {
        Spacer(kSpacerMinMm, nullptr);
        SectionProperties(all[i], flow.margins);
      }
    }
    // With no pages, the body holds only one spacer paragraph and no section properties.
    if (all.empty()) Spacer(kSpacerMinMm, nullptr);
    // Closes w:body, then w:document.
    x_.End();
    x_.End();
    return x_.Bytes();
  }

private:
  // F is either a callable that adds elements to the paragraph's properties, or std::nullptr_t; if
  // constexpr keeps nullptr from ever being called.
  template <class F>
  void Spacer(double mm, const F& inPPr) {
    x_.Start("w:p");
    x_.Start("w:pPr");
    // At least 20 twips (one point). The rule "exact" makes the paragraph exactly this tall,
    // whatever its marks.
    Spacing(std::max(20, Twips(mm)), "exact");
    TinyRunProperties();
    if constexpr (!std::is_same_v<F, std::nullptr_t>) inPPr();
    x_.End();
    x_.End();
  }

  // Paragraph spacing: none before or after, lines of this height.
  void Spacing(int line, const char* rule) {
    x_.Start("w:spacing");
    x_.Attr("w:before", 0);
    x_.Attr("w:after", 0);
    x_.Attr("w:line", line);
    x_.Attr("w:lineRule", rule);
    x_.End();
  }

  // Run marks of 2 half-points (1 pt), so an empty paragraph's mark does not make its line taller
  // than the spacing set.
  void TinyRunProperties() {
    x_.Start("w:rPr");
    x_.Start("w:sz");
    x_.Attr("w:val", 2);
    x_.End();
    x_.Start("w:szCs");
    x_.Attr("w:val", 2);
    x_.End();
    x_.End();
  }

  // Page size in twips, with width and height kept as the page has them; orientation is only
  // flagged. Header, footer and gutter are zero, and the margins come from PlanPageFlow.
  void SectionProperties(const TfrxPreparedPage& page, const Margins& m) {
    x_.Start("w:sectPr");
    x_.Start("w:pgSz");
    x_.Attr("w:w", Twips(page.Width));
    x_.Attr("w:h", Twips(page.Height));
    if (page.Width > page.Height) x_.Attr("w:orient", "landscape");
    x_.End();
    x_.Start("w:pgMar");
    x_.Attr("w:top", Twips(m.top));
    x_.Attr("w:right", Twips(m.right));
    x_.Attr("w:bottom", Twips(m.bottom));
    x_.Attr("w:left", Twips(m.left));
    x_.Attr("w:header", 0);
    x_.Attr("w:footer", 0);
    x_.Attr("w:gutter", 0);
    x_.End();
    x_.End();
  }

  void Table(const Block& block, const Margins& margins) {
    const Grid grid = BuildGrid(block.items);
    // A block whose grid has no rows writes nothing, not even an empty table.
    if (grid.RowCount() == 0) return;
    // Widths from rounded edges, so that rounding never adds up.
    std::vector<int> xs, ys;
    // Example: edges converting to 0.4, 10.8 and 21.2 twips round to 0, 11 and 21, giving widths
    // 11 and 10 that add up to 21; rounding each 10.4-twip width instead would give 20.
    for (double e : grid.columnEdges) xs.push_back(Twips(e));
    for (double e : grid.rowEdges) ys.push_back(Twips(e));

    x_.Start("w:tbl");
    x_.Start("w:tblPr");
    x_.Start("w:tblW");
    x_.Attr("w:w", xs.back() - xs.front());
    x_.Attr("w:type", "dxa");
    x_.End();
    x_.Start("w:tblInd");
    // The grid's edges are page positions, so the indent is the first edge less the left margin.
    x_.Attr("w:w", xs.front() - Twips(margins.left));
    x_.Attr("w:type", "dxa");
    x_.End();
    x_.Start("w:tblLayout");
    // Fixed layout keeps the gridCol widths instead of fitting the columns to their text.
    x_.Attr("w:type", "fixed");
    x_.End();
    // Zero default cell margins; each cell sets its own from its box's gaps in Cell.
    x_.Start("w:tblCellMar");
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right"}) {
      x_.Start(side);
      x_.Attr("w:w", 0);
      x_.Attr("w:type", "dxa");
      x_.End();
    }
    x_.End();
    x_.End();
    x_.Start("w:tblGrid");
    for (int c = 0; c < grid.ColumnCount(); ++c) {
      x_.Start("w:gridCol");
      x_.Attr("w:w", xs[c + 1] - xs[c]);
      x_.End();
    }
    x_.End();

    for (int r = 0; r < grid.RowCount(); ++r) {
      x_.Start("w:tr");
      x_.Start("w:trPr");
      // cantSplit keeps a row on one page. "atLeast" lets text grow the row but never shrinks it
      // below the report's height, which is at least 1 twip.
      x_.Empty("w:cantSplit");
      x_.Start("w:trHeight");
      x_.Attr("w:val", std::max(1, ys[r + 1] - ys[r]));
      x_.Attr("w:hRule", "atLeast");
      x_.End();
      x_.End();
      for (int c = 0; c < grid.ColumnCount();) {
        // Owner gives the index in grid.cells of the box covering this row and column, or a
        // negative value where no box does.
        const int owner = grid.Owner(r, c);
        if (owner < 0) {
          // Neighbouring free columns merge into one empty cell. Example: owners -1, -1, 3
          // starting at c = 0 give one empty cell of span 2, and the loop goes on at c = 2.
          int end = c + 1;
          while (end < grid.ColumnCount() && grid.Owner(r, end) < 0) ++end;
          EmptyCell(xs[end] - xs[c], end - c);
          c = end;
          continue;
        }
        const GridCell& cell = grid.cells[owner];
        // A box spanning several rows is written in each row it covers, each time with its full
        // column span and width.
        Cell(cell, r, xs[cell.column + cell.columnSpan] - xs[cell.column]);
        // Skipping past the box's span covers each grid column exactly once per row.
        c = cell.column + cell.columnSpan;
      }
      x_.End();
    }
    x_.End();
  }

  // The width and span that open every cell's properties.
  void CellWidth(int width, int span) {
    x_.Start("w:tcW");
    x_.Attr("w:w", width);
    x_.Attr("w:type", "dxa");
    x_.End();
    // gridSpan is written only for spans over one; without it Word takes one column.
    if (span > 1) {
      x_.Start("w:gridSpan");
      x_.Attr("w:val", span);
      x_.End();
    }
  }

  void EmptyCell(int width, int span) {
    x_.Start("w:tc");
    x_.Start("w:tcPr");
    CellWidth(width, span);
    x_.End();
    EmptyParagraph();
    x_.End();
  }

  // An empty paragraph that never makes its row taller.
  void EmptyParagraph() {
    x_.Start("w:p");
    x_.Start("w:pPr");
    Spacing(20, "exact");
    TinyRunProperties();
    x_.End();
    x_.End();
  }

  void Border(const char* side, const TfrxFrame& frame) {
    x_.Start(side);
    x_.Attr("w:val", "single");
    // frame.Width is in millimetres, clamped by BorderSize to Word's range.
    x_.Attr("w:sz", BorderSize(frame.Width));
    x_.Attr("w:space", 0);
    x_.Attr("w:color", HexColor(frame.Color));
    x_.End();
  }

  // Writes one row's part of a box. The box's first row restarts the vertical merge and holds the
  // text; later rows continue the merge with an empty paragraph.
  void Cell(const GridCell& cell, int row, int width) {
    const TfrxPreparedObject& o = *cell.object;
    const bool first = row == cell.row;
    const bool last = row == cell.row + cell.rowSpan - 1;
    x_.Start("w:tc");
    x_.Start("w:tcPr");
    CellWidth(width, cell.columnSpan);
    if (cell.rowSpan > 1) {
      x_.Start("w:vMerge");
      // A vMerge without a value continues the merge from the cell above.
      if (first) x_.Attr("w:val", "restart");
      x_.End();
    }
    const TfrxFrame& f = o.Frame;
    // Top and bottom lines go only on the first and last rows of a merge, left and right on every
    // row, so the merged cell shows one frame.
    const bool top = f.Has(ftTop) && first, bottom = f.Has(ftBottom) && last;
    // A zero-width frame writes no borders, whatever sides it has.
    if (f.Width > 0 && (top || bottom || f.Has(ftLeft) || f.Has(ftRight))) {
      x_.Start("w:tcBorders");
      if (top) Border("w:top", f);
      if (f.Has(ftLeft)) Border("w:left", f);
      if (bottom) Border("w:bottom", f);
      if (f.Has(ftRight)) Border("w:right", f);
      x_.End();
    }
    // An invalid or fully transparent fill writes no shading.
    if (o.Fill.isValid() && o.Fill.alpha() > 0) {
      x_.Start("w:shd");
      x_.Attr("w:val", "clear");
      x_.Attr("w:color", "auto");
      x_.Attr("w:fill", HexColor(o.Fill));
      x_.End();
    }
    if (!o.WordWrap) x_.Empty("w:noWrap");
    x_.Start("w:tcMar");
    // The box's gaps become the cell's margins: GapY top and bottom, GapX left and right.
    const int gapX = Twips(o.GapX), gapY = Twips(o.GapY);
    for (auto [side, value] : {std::pair{"w:top", gapY}, {"w:left", gapX}, {"w:bottom", gapY}, {"w:right", gapX}}) {
      x_.Start(side);
      x_.Attr("w:w", value);
      x_.Attr("w:type", "dxa");
      x_.End();
    }
    x_.End();
    x_.Start("w:vAlign");
    x_.Attr("w:val", VerticalAlignment(o.VAlign));
    x_.End();
    x_.End();
    if (first && !cell.text.isEmpty()) {
      TextParagraph(cell);
    } else {
      EmptyParagraph();
    }
    x_.End();
  }

  // The font face is set for all four script ranges. Bold, italic and underline are on when either
  // the box's font or the run's style sets them.
  void RunProperties(const TfrxFont& font, const reporttext::Style& style) {
    x_.Start("w:rPr");
    x_.Start("w:rFonts");
    for (const char* a : {"w:ascii", "w:hAnsi", "w:cs", "w:eastAsia"}) x_.Attr(a, font.Name);
    x_.End();
    if (font.Bold || style.bold) x_.Empty("w:b");
    if (font.Italic || style.italic) x_.Empty("w:i");
    // Black and invalid colours write no w:color element.
    if (font.Color.isValid() && font.Color != QColor(Qt::black)) {
      x_.Start("w:color");
      x_.Attr("w:val", HexColor(font.Color));
      x_.End();
    }
    for (const char* tag : {"w:sz", "w:szCs"}) {
      x_.Start(tag);
      x_.Attr("w:val", HalfPoints(font.Size));
      x_.End();
    }
    if (font.Underline || style.underline) {
      x_.Start("w:u");
      x_.Attr("w:val", "single");
      x_.End();
    }
    // When both sub and sup are set, sub wins.
    if (style.sub || style.sup) {
      x_.Start("w:vertAlign");
      x_.Attr("w:val", style.sub ? "subscript" : "superscript");
      x_.End();
    }
    x_.End();
  }

  void TextParagraph(const GridCell& cell) {
    const TfrxPreparedObject& o = *cell.object;
    x_.Start("w:p");
    x_.Start("w:pPr");
    // Text paragraphs use automatic line spacing of 240 instead of the exact spacing of empty
    // ones.
    Spacing(240, "auto");
    x_.Start("w:jc");
    x_.Attr("w:val", Justification(o.HAlign));
    x_.End();
    // The paragraph mark takes the box's font with a default style.
    RunProperties(o.Font, {});
    x_.End();
    const auto lines = TextLines(cell.text, o.AllowHTMLTags);
    for (std::size_t l = 0; l < lines.size(); ++l) {
      // Each line after the first is opened by a run holding only a w:br, in the box's plain font.
      if (l > 0) {
        x_.Start("w:r");
        RunProperties(o.Font, {});
        x_.Empty("w:br");
        x_.End();
      }
      for (const reporttext::Run& run : lines[l]) {
        // Empty runs write no w:r at all.
        if (run.text.isEmpty()) continue;
        x_.Start("w:r");
        RunProperties(o.Font, run.style);
        // Tabs become w:tab elements between w:t pieces, and empty pieces are skipped: "a\t\tb"
        // gives t, tab, tab, t.
        const QStringList parts = run.text.split(u'\t');
        for (qsizetype p = 0; p < parts.size(); ++p) {
          if (p > 0) x_.Empty("w:tab");
          if (parts[p].isEmpty()) continue;
          x_.Start("w:t");
          // Without xml:space="preserve", leading and trailing spaces in the piece could be
          // dropped.
          x_.Attr("xml:space", "preserve");
          x_.Text(parts[p]);
          x_.End();
        }
        x_.End();
      }
    }
    x_.End();
  }

  XmlBuilder x_;
};

// Content types for the package: .rels and .xml by default, with one override for each main part.
// The PartNames must match the paths WritePages gives to ZipWriter.
QByteArray ContentTypes() {
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
         R"(<Default Extension="xml" ContentType="application/xml"/>)"
         R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
         R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
         R"(<Override PartName="/word/settings.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>)"
         R"(<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>)"
         R"(</Types>)";
}

// rId1 points to the main document and rId2 to the core properties.
QByteArray PackageRelationships() {
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
         R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>)"
         R"(</Relationships>)";
}

// Targets resolve relative to word/, next to document.xml.
QByteArray DocumentRelationships() {
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
         R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" Target="settings.xml"/>)"
         R"(</Relationships>)";
}

// Defaults: Arial 8 pt, Russian, paragraphs without spacing; tables
// without borders or cell margins of their own.
QByteArray Styles() {
  // 16 half-points give the 8 pt above. The normal table style zeroes the indent and the cell
  // margins that Table also writes.
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
         R"(<w:docDefaults><w:rPrDefault><w:rPr>)"
         R"(<w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:cs="Arial" w:eastAsia="Arial"/>)"
         R"(<w:sz w:val="16"/><w:szCs w:val="16"/><w:lang w:val="ru-RU"/>)"
         R"(</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>)"
         R"(<w:spacing w:before="0" w:after="0" w:line="240" w:lineRule="auto"/>)"
         R"(</w:pPr></w:pPrDefault></w:docDefaults>)"
         R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
         R"(<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/>)"
         R"(<w:tblPr><w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar>)"
         R"(<w:top w:w="0" w:type="dxa"/><w:left w:w="0" w:type="dxa"/>)"
         R"(<w:bottom w:w="0" w:type="dxa"/><w:right w:w="0" w:type="dxa"/>)"
         R"(</w:tblCellMar></w:tblPr></w:style>)"
         R"(</w:styles>)";
}

// Sets the default tab stop and the compatibility-mode setting.
QByteArray Settings() {
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
         R"(<w:defaultTabStop w:val="708"/>)"
         R"(<w:compat><w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" w:val="15"/></w:compat>)"
         R"(</w:settings>)";
}

// The title goes through CleanText into dc:title; with an empty title the element is left out.
QByteArray CoreProperties(const QString& title) {
  XmlBuilder x;
  x.Declaration();
  x.Start("cp:coreProperties");
  x.Attr("xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
  x.Attr("xmlns:dc", "http://purl.org/dc/elements/1.1/");
  x.Attr("xmlns:dcterms", "http://purl.org/dc/terms/");
  x.Attr("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
  if (!title.isEmpty()) {
    x.Start("dc:title");
    x.Text(CleanText(title));
    x.End();
  }
  x.End();
  return x.Bytes();
}

}  // namespace

// Zero pages write no file and return false. The result is whether ZipWriter could write the whole
// package.
bool TfrxDOCXExport::WritePages(const TfrxPreparedPages& pages, const QString& fileName) {
  if (pages.Count() == 0) return false;
  ZipWriter zip;
  zip.Add(QStringLiteral("[Content_Types].xml"), ContentTypes());
  zip.Add(QStringLiteral("_rels/.rels"), PackageRelationships());
  zip.Add(QStringLiteral("word/document.xml"), DocumentWriter().Document(pages));
  zip.Add(QStringLiteral("word/_rels/document.xml.rels"), DocumentRelationships());
  zip.Add(QStringLiteral("word/styles.xml"), Styles());
  zip.Add(QStringLiteral("word/settings.xml"), Settings());
  zip.Add(QStringLiteral("docProps/core.xml"), CoreProperties(pages.Name));
  return zip.Write(fileName);
}

}  // namespace platform
