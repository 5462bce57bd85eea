// Preparation of a report: the begin-document event, then for each template
// page its before-print event and its bands, in layout order, which become
// prepared pages. Each band instance is expanded first (its before-print
// event, then for each view in stored order the view's before-print event and
// its placeholders left to right through the two value events), then measured
// and placed; a band that does not fit goes to the next page, after the page
// footer of the old page and the headers of the new one. Expansion is never
// repeated for a band that moves.

#include "platform/Application.h"
#include "platform/report/PreparedPages.h"
#include "platform/report/ReportObjects.h"
#include "platform/report/ReportText.h"

#include <algorithm>
#include <map>
#include <optional>

namespace platform {
namespace {

// Tolerance in millimetres for position and fit comparisons, so a slice that ends exactly on the
// limit is not pushed to the next page by rounding.
constexpr double kEps = 1e-6;
// Column runs of a cross table that is wider than the page follow one
// another with this much space between them.
constexpr double kCrossRunGapMm = 3.0;
// A data set that keeps saying it has more rows stops here.
constexpr int kMaxOpenEndedRows = 1000000;

// Only numeric types holding 0 count as zero: a text "0" or a bool false is not hidden by
// HideZeros.
bool IsNumericZero(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
      return v.toDouble() == 0.0;
    default:
      return false;
  }
}

QString ValueText(const QVariant& v, bool hideZeros) {
  if (!v.isValid() || v.isNull()) return {};
  if (hideZeros && IsNumericZero(v)) return {};
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
    return QString::number(v.toDouble(), 'g', 15);
  return v.toString();
}

// A piece of a band instance that is placed as a whole: a band is one slice,
// a band holding a cross table is split into one slice per table row.
struct Slice {
  // The slice's height in millimetres; placing it moves the page cursor down by this much.
  double height = 0;
  std::vector<TfrxPreparedObject> objects;  // y relative to the slice's top
};

using BandInstance = std::vector<Slice>;

// Holds the state of one preparation pass: the template page being laid out, the open prepared
// page, the vertical cursor and the master band's current header and line number.
class Engine {
public:
  Engine(TfrxReport& report, TfrxPreparedPages& out) : report_(report), out_(out) {}

  void Run() {
    if (report_.OnBeginDoc) report_.OnBeginDoc(&report_);
    for (TfrxReportPage* page : report_.Pages()) RunPage(*page);
  }

private:
  // ---- Pages ----

  void RunPage(TfrxReportPage& page) {
    // Limit, Append and StartPage read page_, so it must be set before the first page is started.
    page_ = &page;
    pageHeaders_.clear();
    pageFooters_.clear();
    const std::vector<TfrxBand*> bands = page.Bands();
    for (TfrxBand* b : bands) {
      if (b->Kind() == TfrxBandKind::PageHeader) pageHeaders_.push_back(b);
      if (b->Kind() == TfrxBandKind::PageFooter) pageFooters_.push_back(b);
    }
    // Room kept free at the page's bottom for the footers: two footers of 5 and 7 mm on portrait
    // A4 with a 10 mm margin give Limit() = 297 - 10 - 12 = 275.
    footerHeight_ = 0;
    for (TfrxBand* b : pageFooters_) footerHeight_ += b->Height;

    // Once per template page, before its first band.
    if (report_.OnBeforePrint) report_.OnBeforePrint(&page);
    // The first page is opened before the title, so the title follows the page headers.
    StartPage();
    for (TfrxBand* b : bands)
      if (b->Kind() == TfrxBandKind::ReportTitle) ShowBand(*b);
    // Each master band is run by its index, because its header and footer are found by their
    // places next to it.
    for (std::size_t i = 0; i < bands.size(); ++i)
      if (bands[i]->Kind() == TfrxBandKind::MasterData) RunMaster(bands, i);
    for (TfrxBand* b : bands)
      if (b->Kind() == TfrxBandKind::ReportSummary) ShowBand(*b);
    EndPage();
    page_ = nullptr;
  }

  // The lowest y a body slice may reach on the current page.
  double Limit() const { return page_->PageHeight() - page_->BottomMargin - footerHeight_; }

  void StartPage() {
    current_ = TfrxPreparedPage{};
    current_.Width = page_->PageWidth();
    current_.Height = page_->PageHeight();
    current_.Landscape = page_->Orientation == TfrxPrinterOrientation::poLandscape;
    y_ = page_->TopMargin;
    hasBody_ = false;
    pageOpen_ = true;
    // Headers are expanded again on every page, so a [PAGE#] in them shows the new page's number.
    for (TfrxBand* b : pageHeaders_) PlaceOnPage(Expand(*b));
    if (activeHeader_ && activeHeader_->ReprintOnNewPage) PlaceOnPage(Expand(*activeHeader_));
    // Headers do not count as body: Place then puts even a slice taller than the page on this page
    // instead of opening new pages forever.
    hasBody_ = false;
  }

  // The guard turns a second EndPage with no StartPage in between into nothing, so no page is
  // pushed twice.
  void EndPage() {
    if (!pageOpen_) return;
    // The page footer is expanded now, when its page number is known.
    double y = Limit();
    for (TfrxBand* b : pageFooters_) {
      for (const Slice& s : Expand(*b)) {
        Append(s, y);
        y += s.height;
      }
    }
    // current_ is moved out; the next StartPage gives it a fresh value.
    out_.Pages().push_back(std::move(current_));
    pageOpen_ = false;
  }

  void NewPage() {
    EndPage();
    StartPage();
  }

  // Slice objects are relative to the band's left edge and the slice's top; each is copied, then
  // moved by the left margin and y, so the slice itself stays unchanged.
  void Append(const Slice& slice, double y) {
    for (TfrxPreparedObject o : slice.objects) {
      o.Rect.translate(page_->LeftMargin, y);
      current_.Objects.push_back(std::move(o));
    }
  }

  // Headers placed at the top of a page: no fit test, they are the page's start.
  void PlaceOnPage(const BandInstance& instance) {
    for (const Slice& s : instance) {
      Append(s, y_);
      y_ += s.height;
    }
  }

  void Place(const BandInstance& instance) {
    for (const Slice& s : instance) {
      // Each slice is tested on its own, so the rows of a cross table break between pages one by
      // one: with y_ = 270, a limit of 275 and an 8 mm slice, 278 > 275 opens a new page.
      if (hasBody_ && y_ + s.height > Limit() + kEps) NewPage();
      Append(s, y_);
      y_ += s.height;
      hasBody_ = true;
    }
  }

  // ---- Bands ----

  void ShowBand(TfrxBand& band, int depth = 0) {
    // Only a page with body starts over, so a band that asks for a new page never leaves an empty
    // page behind.
    if (band.StartNewPage && hasBody_) NewPage();
    std::optional<BandInstance> instance = ExpandIfVisible(band);
    // An invisible band places nothing and its child chain is not shown either.
    if (!instance) return;
    Place(*instance);
    // Child chains are short; a chain that loops back stops.
    if (!band.ChildName.isEmpty() && depth < 64) {
      // The child is looked up by name over the whole report; a name that finds no band is
      // ignored.
      if (auto* child = dynamic_cast<TfrxBand*>(report_.FindObject(band.ChildName))) {
        if (child != &band) ShowBand(*child, depth + 1);
      }
    }
  }

  // The header is looked for backwards and the footer forwards, each search stopping at the next
  // master band, so neighbouring masters never share them.
  void RunMaster(const std::vector<TfrxBand*>& bands, std::size_t index) {
    auto& master = static_cast<TfrxMasterData&>(*bands[index]);
    // Its header stands right above it, its footer right below it.
    TfrxBand* header = nullptr;
    TfrxBand* footer = nullptr;
    for (std::size_t i = index; i-- > 0;) {
      if (bands[i]->Kind() == TfrxBandKind::MasterData) break;
      if (bands[i]->Kind() == TfrxBandKind::Header) {
        header = bands[i];
        break;
      }
    }
    for (std::size_t i = index + 1; i < bands.size(); ++i) {
      if (bands[i]->Kind() == TfrxBandKind::MasterData) break;
      if (bands[i]->Kind() == TfrxBandKind::Footer) {
        footer = bands[i];
        break;
      }
    }
    // A data set set directly wins over the name; without any data set, RowCount gives the number
    // of rows.
    TfrxUserDataSet* ds = master.DataSet ? master.DataSet : report_.FindDataSet(master.DataSetName);
    const bool openEnded = ds && ds->RangeEnd == TfrxRangeEnd::reLast;
    int count = ds ? (openEnded ? kMaxOpenEndedRows : ds->RangeEndCount) : master.RowCount;
    // Counted sets end only at count; an open-ended set also asks OnCheckEOF, which receives eof
    // false, and without a handler eof stays true, so such a set prints no row.
    auto atEnd = [&](int row) {
      if (row >= count) return true;
      if (!openEnded) return false;
      bool eof = !ds->OnCheckEOF;
      if (ds->OnCheckEOF) ds->OnCheckEOF(eof);
      return eof;
    };
    // The record is set before the first check so an EOF handler sees row 0.
    if (ds) ds->SetRecNo(0);
    // An empty data set prints neither header nor footer.
    if (atEnd(0)) return;

    // The header is shown before activeHeader_ is set, so a page break it causes itself does not
    // print it twice.
    if (header) ShowBand(*header);
    activeHeader_ = header;
    for (int row = 0;; ++row) {
      if (ds) ds->SetRecNo(row);
      // The record number is set before the check, so the handler judges the row about to print.
      if (row > 0 && atEnd(row)) break;
      // [LINE#] counts from 1: the third row prints 3.
      line_ = row + 1;
      ShowBand(master);
    }
    // Reset so a [LINE#] in the footer prints 0.
    line_ = 0;
    if (footer) ShowBand(*footer);
    // Cleared only after the footer, so a page break inside the footer still repeats the header.
    activeHeader_ = nullptr;
  }

  // Used for page headers and footers, where an invisible band just places nothing.
  BandInstance Expand(TfrxBand& band) {
    std::optional<BandInstance> instance = ExpandIfVisible(band);
    return instance ? std::move(*instance) : BandInstance{};
  }

  std::optional<BandInstance> ExpandIfVisible(TfrxBand& band) {
    // Texts changed during the instance (expansion, handlers) last for it only.
    std::map<TfrxMemoView*, QStringList> saved;
    std::vector<TfrxView*> views;
    for (const auto& child : band.Objects()) {
      if (auto* view = dynamic_cast<TfrxView*>(child.get())) {
        views.push_back(view);
        // Only the band's direct children are saved and expanded.
        if (auto* memo = dynamic_cast<TfrxMemoView*>(view)) saved[memo] = memo->Lines();
      }
    }
    struct Restore {
      std::map<TfrxMemoView*, QStringList>& saved;
      ~Restore() {
        for (auto& [memo, lines] : saved) memo->SetLines(lines);
      }
    } restore{saved};

    if (report_.OnBeforePrint) report_.OnBeforePrint(&band);
    for (TfrxView* view : views) {
      // Cells are cleared before the view's event, so the table holds only what this instance
      // adds.
      if (auto* cross = dynamic_cast<TfrxCrossView*>(view)) cross->ClearCells();
      if (report_.OnBeforePrint) report_.OnBeforePrint(view);
      if (auto* memo = dynamic_cast<TfrxMemoView*>(view)) ExpandMemo(*memo);
    }
    // Visibility is read after the handlers, so a before-print handler can hide the band for this
    // instance.
    if (!band.Visible()) return std::nullopt;
    return Snapshot(band, views);
  }

  void ExpandMemo(TfrxMemoView& memo) {
    const bool system = dynamic_cast<TfrxSysMemoView*>(&memo) != nullptr;
    // System memos are always expanded, even when AllowExpressions is false.
    if (!memo.AllowExpressions && !system) return;
    const QString text = memo.Lines().join(u'\n');
    QString out;
    int i = 0;
    const int n = int(text.size());
    // Each "[" pairs with the next "]": "Total [Sum] EUR" with Sum = 12.5 gives "Total 12.5 EUR",
    // while "[a[b]" asks for the name "a[b". After an unclosed "[" the rest is copied unchanged.
    while (i < n) {
      const int open = text.indexOf(u'[', i);
      if (open < 0) break;
      const int close = text.indexOf(u']', open + 1);
      if (close < 0) break;
      out += text.mid(i, open - i);
      const QString name = text.mid(open + 1, close - open - 1);
      if (name.isEmpty()) {
        // Empty brackets stay as literal text.
        out += QStringLiteral("[]");
      } else {
        out += ValueOf(memo, name, system);
      }
      i = close + 1;
    }
    out += text.mid(i);
    // SetText splits the result into lines again, so a value holding line breaks adds lines.
    memo.SetText(out);
  }

  QString ValueOf(const TfrxMemoView& memo, const QString& name, bool systemOnly) {
    const QString upper = name.trimmed().toUpper();
    // out_ holds only finished pages, so +1 is the page being filled; pages kept from an earlier
    // preparation count as well.
    if (upper == QLatin1String("PAGE#")) return QString::number(out_.Count() + 1);
    if (upper == QLatin1String("LINE#")) return QString::number(line_);
    // In a system memo any other name prints nothing, and the value events are not asked.
    if (systemOnly) return {};
    QVariant value;
    // The events get the name untrimmed; OnNewGetValue sees what OnGetValue left and may replace
    // it.
    if (report_.OnGetValue) report_.OnGetValue(name, value);
    if (report_.OnNewGetValue) report_.OnNewGetValue(&report_, name, value);
    return ValueText(value, memo.HideZeros);
  }

  // ---- Measuring ----

  BandInstance Snapshot(const TfrxBand& band, const std::vector<TfrxView*>& views) {
    struct Item {
      TfrxPreparedObject object;
      const TfrxMemoView* memo = nullptr;
    };
    std::vector<Item> items;
    // Only the first visible cross table is laid out; other cross tables and views that are not
    // memos are left out.
    const TfrxCrossView* cross = nullptr;
    for (TfrxView* view : views) {
      if (!view->Visible()) continue;
      if (auto* c = dynamic_cast<TfrxCrossView*>(view)) {
        if (!cross) cross = c;
        continue;
      }
      auto* memo = dynamic_cast<TfrxMemoView*>(view);
      if (!memo) continue;
      TfrxPreparedObject o;
      o.Name = memo->Name();
      o.Rect = QRectF(memo->Left, memo->Top, memo->Width, memo->Height);
      o.Text = memo->Lines().join(u'\n');
      o.Font = memo->Font();
      o.HAlign = memo->HAlign;
      o.VAlign = memo->VAlign;
      o.WordWrap = memo->WordWrap;
      o.AllowHTMLTags = memo->AllowHTMLTags;
      o.GapX = memo->GapX;
      o.GapY = memo->GapY;
      o.Frame = memo->Frame();
      o.Fill = memo->Fill;
      items.push_back({std::move(o), memo});
    }

    double height = band.Height;
    // Views are taken top to bottom, so every grown view above a given view is handled before it.
    // Example: A at top 0 and 5 mm tall needs 9 mm (grow 4); B at top 6 under it gets shift 4.
    if (band.Stretched) {
      // Grown views push down the views below them (those they overlap
      // horizontally); the band grows with its lowest view.
      std::vector<std::size_t> order(items.size());
      for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
      std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return items[a].object.Rect.top() < items[b].object.Rect.top();
      });
      std::vector<double> shift(items.size(), 0.0), grow(items.size(), 0.0);
      double origBottom = 0, newBottom = 0;
      for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = order[k];
        const QRectF r = items[i].object.Rect;
        for (std::size_t j = 0; j < items.size(); ++j) {
          const QRectF g = items[j].object.Rect;
          // Views that have not grown (or are not handled yet) push nothing; a grown view pushes
          // only the views it ends above and overlaps horizontally.
          if (grow[j] <= 0 || g.bottom() > r.top() + kEps) continue;
          if (g.right() <= r.left() + kEps || g.left() >= r.right() - kEps) continue;
          shift[i] = std::max(shift[i], shift[j] + grow[j]);
        }
        const TfrxMemoView* memo = items[i].memo;
        if (memo->StretchMode != TfrxStretchMode::smDontStretch) {
          const TfrxPreparedObject& o = items[i].object;
          const double need = reporttext::TextHeightMm(o.Text, o.AllowHTMLTags, o.Font, o.WordWrap,
                                                       r.width(), o.GapX, o.GapY);
          // The text height is measured at the view's own width.
          grow[i] = std::max(0.0, need - r.height());
        }
        origBottom = std::max(origBottom, r.bottom());
        newBottom = std::max(newBottom, r.bottom() + shift[i] + grow[i]);
      }
      // The band grows by how far the lowest bottom moved: a 12 mm band whose views ended at 10
      // and now end at 14 becomes 16 mm.
      height = band.Height + std::max(0.0, newBottom - origBottom);
      // A view under one that stretches to the band's growth (the numbers
      // under a table's captions) moves down with the band's bottom.
      const double bandGrowth = height - band.Height;
      for (std::size_t i = 0; i < items.size(); ++i) {
        const QRectF r = items[i].object.Rect;
        for (const Item& above : items) {
          const QRectF a = above.object.Rect;
          if (above.memo->StretchMode != TfrxStretchMode::smMaxHeight || &above == &items[i]) continue;
          if (a.bottom() > r.top() + kEps || a.right() <= r.left() + kEps || a.left() >= r.right() - kEps) continue;
          shift[i] = std::max(shift[i], bandGrowth);
        }
      }
      // The band also covers every moved and grown view.
      for (std::size_t i = 0; i < items.size(); ++i)
        height = std::max(height, items[i].object.Rect.bottom() + shift[i] + grow[i]);
      for (std::size_t i = 0; i < items.size(); ++i) {
        QRectF& r = items[i].object.Rect;
        // The room between the view and the band's bottom is kept: a view ending at 10 in a 12 mm
        // band that grows to 16 mm is stretched to end at 14.
        const double below = std::max(0.0, band.Height - r.bottom());
        r.translate(0, shift[i]);
        r.setHeight(r.height() + grow[i]);
        if (items[i].memo->StretchMode == TfrxStretchMode::smMaxHeight && r.bottom() < height - below)
          r.setBottom(height - below);
      }
    }

    BandInstance instance;
    Slice main;
    // The main slice ends where the cross table starts; the table's rows follow as their own
    // slices.
    main.height = cross ? std::min(height, cross->Top) : height;
    for (Item& item : items) main.objects.push_back(std::move(item.object));
    instance.push_back(std::move(main));
    if (cross) {
      AppendCross(*cross, instance);
      const double below = height - (cross->Top + cross->Height);
      // The part of the band below the table becomes an empty slice, so its height still counts.
      if (below > kEps) instance.push_back(Slice{below, {}});
    }
    return instance;
  }

  void AppendCross(const TfrxCrossView& cross, BandInstance& instance) {
    const int rows = cross.RowCount();
    const int cols = cross.ColumnCount();
    if (rows == 0 || cols == 0) return;
    // Each column starts at MinColumnWidth and grows to its widest cell, capped at MaxColumnWidth
    // (or at MinColumnWidth if that is larger): cells 5, 20 and 80 mm wide give 60.
    std::vector<double> widths(cols, cross.MinColumnWidth);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        const double w = reporttext::TextWidthMm(cross.Cell(r, c), cross.AllowHTMLTags, cross.Font(),
                                                 cross.GapX);
        widths[c] = std::clamp(w, widths[c], std::max(cross.MinColumnWidth, cross.MaxColumnWidth));
      }
    // At least one column fits in every run, because the first column is always taken.
    const double avail = std::max(cross.MinColumnWidth, page_->ContentWidth() - cross.Left);
    int first = 0;
    while (first < cols) {
      int last = first;
      double runWidth = widths[first];
      while (last + 1 < cols && runWidth + widths[last + 1] <= avail + kEps) runWidth += widths[++last];
      if (first > 0) instance.push_back(Slice{kCrossRunGapMm, {}});
      for (int r = 0; r < rows; ++r) {
        Slice slice;
        // A row is at least RowHeight; cells wrapped at their column's width may make it taller.
        slice.height = cross.RowHeight;
        for (int c = first; c <= last; ++c)
          slice.height =
              std::max(slice.height, reporttext::TextHeightMm(cross.Cell(r, c), cross.AllowHTMLTags,
                                                              cross.Font(), true, widths[c],
                                                              cross.GapX, cross.GapY));
        double x = cross.Left;
        for (int c = first; c <= last; ++c) {
          TfrxPreparedObject o;
          o.Name = cross.Name();
          o.Rect = QRectF(x, 0, widths[c], slice.height);
          o.Text = cross.Cell(r, c);
          o.Font = cross.Font();
          o.VAlign = TfrxVAlign::vaCenter;
          o.AllowHTMLTags = cross.AllowHTMLTags;
          o.GapX = cross.GapX;
          o.GapY = cross.GapY;
          o.Frame = cross.Frame();
          // Every cell is framed on all sides, whatever the table's own frame sides.
          o.Frame.Typ = ftAll;
          slice.objects.push_back(std::move(o));
          x += widths[c];
        }
        instance.push_back(std::move(slice));
      }
      first = last + 1;
    }
  }

  TfrxReport& report_;
  TfrxPreparedPages& out_;
  TfrxReportPage* page_ = nullptr;
  std::vector<TfrxBand*> pageHeaders_, pageFooters_;
  double footerHeight_ = 0;
  TfrxPreparedPage current_;
  bool pageOpen_ = false;
  // The cursor in millimetres from the top edge of the open page.
  double y_ = 0;
  // True once a body slice is on the open page; it decides whether a break or StartNewPage may
  // open a new page.
  bool hasBody_ = false;
  // The header of the master being run, printed again at the top of each new page if it asks to
  // be.
  TfrxBand* activeHeader_ = nullptr;
  // The row number [LINE#] prints, from 1, and 0 outside a master's rows.
  int line_ = 0;
};

}  // namespace

bool TfrxReport::PrepareReport(bool clearLastReport) {
  TfrxPreparedPages& out = *prepared_;
  // The document name is taken even when the template has no page and nothing is prepared.
  if (clearLastReport) out.Clear();
  out.Name = ReportOptions.Name;
  if (Pages().empty()) return false;
  try {
    Engine(*this, out).Run();
  } catch (...) {
    // A throwing handler leaves no pages, including those kept from an earlier preparation.
    out.Clear();
    HandleCurrentException();
    return false;
  }
  return true;
}

}  // namespace platform
