#pragma once
// The banded report engine's object model: a report owns pages, a page owns
// bands in layout order, a band owns its views (memos, cross tables). The
// builders find objects by name or class, change their texts, fonts and frame
// lines from the report's events while the engine prepares the report, and the
// engine turns the template into prepared pages (PreparedPages.h).
//
// Geometry is in millimetres everywhere; a view's position is relative to its
// band, a band's height is its template height (stretching may grow it).

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class TfrxReport;
class TfrxBand;
class TfrxUserDataSet;
class TfrxPreparedPages;
class TfrxCustomExportFilter;

// ---- Appearance -----------------------------------------------------------

struct TfrxFont {
  QString Name = QStringLiteral("Arial");
  double Size = 8.0;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  QColor Color = Qt::black;

  bool operator==(const TfrxFont&) const = default;
};

// Frame lines of a view, one bit per side.
enum TfrxFrameType : unsigned {
  ftLeft = 1,
  ftRight = 2,
  ftTop = 4,
  ftBottom = 8,
  ftAll = 15,
};

// One pixel of the 96-dpi design grid, the usual width of a grid line.
constexpr double kDefaultFrameWidthMm = 25.4 / 96.0;

struct TfrxFrame {
  unsigned Typ = 0;  // TfrxFrameType bits
  double Width = kDefaultFrameWidthMm;
  QColor Color = Qt::black;

  bool Has(TfrxFrameType side) const { return (Typ & side) != 0; }
  void Set(TfrxFrameType side, bool on) { Typ = on ? (Typ | side) : (Typ & ~unsigned(side)); }
  bool operator==(const TfrxFrame&) const = default;
};

enum class TfrxHAlign { haLeft, haRight, haCenter, haBlock };
enum class TfrxVAlign { vaTop, vaBottom, vaCenter };

// How a view grows when its text needs more room than its height.
enum class TfrxStretchMode {
  smDontStretch,
  smActualHeight,  // grows to its text
  smMaxHeight,     // grows to its text, then down as far as its band grows:
                   // the room the band had below it stays (a row under a
                   // table's captions, say)
};

// ---- Components -----------------------------------------------------------

// Every object of a report: a name, a parent, owned children in stored order.
class TfrxComponent {
public:
  explicit TfrxComponent(TfrxComponent* parent = nullptr);
  virtual ~TfrxComponent();
  TfrxComponent(const TfrxComponent&) = delete;
  TfrxComponent& operator=(const TfrxComponent&) = delete;

  // The class names the templates and builders test ("TfrxMemoView" ...).
  virtual QString ClassName() const { return QStringLiteral("TfrxComponent"); }
  // True for this class name or that of any base class.
  virtual bool InheritsFrom(const QString& className) const;

  const QString& Name() const { return name_; }
  void SetName(const QString& name) { name_ = name; }
  TfrxComponent* Parent() const { return parent_; }
  TfrxReport* Report() const;

  // Children in stored order.
  const std::vector<std::unique_ptr<TfrxComponent>>& Objects() const { return children_; }
  // Takes ownership; returns the child for chaining.
  template <class T>
  T* Add(std::unique_ptr<T> child) {
    T* raw = child.get();
    AdoptChild(std::move(child));
    return raw;
  }
  // This object's descendants, depth first in stored order.
  std::vector<TfrxComponent*> AllObjects() const;
  // The descendant with this exact name, or null.
  TfrxComponent* FindObject(const QString& name) const;
  // The descendants of this class (or derived from it), in stored order.
  std::vector<TfrxComponent*> FindObjectsOfClass(const QString& className) const;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

private:
  void AdoptChild(std::unique_ptr<TfrxComponent> child);

  QString name_;
  TfrxComponent* parent_ = nullptr;
  std::vector<std::unique_ptr<TfrxComponent>> children_;
  bool visible_ = true;
};

// A printable object on a band.
class TfrxView : public TfrxComponent {
public:
  using TfrxComponent::TfrxComponent;
  QString ClassName() const override { return QStringLiteral("TfrxView"); }
  bool InheritsFrom(const QString& className) const override;

  double Left = 0, Top = 0, Width = 0, Height = 0;  // mm, relative to the band
  TfrxFrame& Frame() { return frame_; }
  const TfrxFrame& Frame() const { return frame_; }
  QColor Fill;  // invalid: transparent

private:
  TfrxFrame frame_;
};

// A text object. Its text is a list of lines; Text() gives them the way the
// class library's string lists do, each line followed by CR LF, so a memo of
// the one line "Итого" reads "Итого\r\n". Bracketed names ("[QLab]") are
// placeholders that the engine asks the report's value events for.
class TfrxMemoView : public TfrxView {
public:
  using TfrxView::TfrxView;
  QString ClassName() const override { return QStringLiteral("TfrxMemoView"); }
  bool InheritsFrom(const QString& className) const override;

  QString Text() const;
  // Splits at CR LF, LF or CR; a final line break adds no empty line.
  void SetText(const QString& text);
  const QStringList& Lines() const { return lines_; }
  void SetLines(const QStringList& lines) { lines_ = lines; }

  TfrxFont& Font() { return font_; }
  const TfrxFont& Font() const { return font_; }

  TfrxHAlign HAlign = TfrxHAlign::haLeft;
  TfrxVAlign VAlign = TfrxVAlign::vaTop;
  bool WordWrap = true;
  bool AllowExpressions = true;  // false: brackets are plain text
  bool AllowHTMLTags = false;    // <sub>, <sup>, <b>, <i>, <u>
  bool HideZeros = false;        // a value that is the number 0 prints empty
  TfrxStretchMode StretchMode = TfrxStretchMode::smDontStretch;
  double GapX = 0.5, GapY = 0.3;  // inner padding, mm

private:
  QStringList lines_;
  TfrxFont font_;
};

// A memo whose text the engine fills from its own variables only ("[PAGE#]").
class TfrxSysMemoView : public TfrxMemoView {
public:
  using TfrxMemoView::TfrxMemoView;
  QString ClassName() const override { return QStringLiteral("TfrxSysMemoView"); }
  bool InheritsFrom(const QString& className) const override;
};

// A table filled cell by cell while the report is prepared (typically from
// its before-print event). The engine clears its cells before that event,
// sizes the columns to their texts and splits the table over pages: rows
// flow down the pages, and column runs wider than the page follow one
// another.
class TfrxCrossView : public TfrxView {
public:
  using TfrxView::TfrxView;
  QString ClassName() const override { return QStringLiteral("TfrxCrossView"); }
  bool InheritsFrom(const QString& className) const override;

  void ClearCells() { cells_.clear(); }
  // Row and column from 0; the table grows to hold them.
  void AddValue(int row, int column, const QString& text);
  int RowCount() const { return int(cells_.size()); }
  int ColumnCount() const;
  QString Cell(int row, int column) const;

  TfrxFont& Font() { return font_; }
  const TfrxFont& Font() const { return font_; }
  bool AllowHTMLTags = false;
  double MinColumnWidth = 8.0;   // mm
  double MaxColumnWidth = 60.0;  // mm; longer texts wrap
  double RowHeight = 4.5;        // mm, the least; wrapped cells grow
  double GapX = 0.7, GapY = 0.3;

private:
  std::vector<std::vector<QString>> cells_;
  TfrxFont font_;
};

// ---- Bands ------------------------------------------------------------------

enum class TfrxBandKind {
  ReportTitle,
  PageHeader,
  Header,      // column header of a master band
  MasterData,
  Footer,      // totals of a master band, once after its rows
  ReportSummary,
  PageFooter,
  Child,       // printed right after the band that names it
};

class TfrxBand : public TfrxComponent {
public:
  TfrxBand(TfrxBandKind kind, TfrxComponent* parent = nullptr);
  QString ClassName() const override;
  bool InheritsFrom(const QString& className) const override;

  TfrxBandKind Kind() const { return kind_; }
  double Height = 5;  // mm
  // Grow to the tallest stretching view.
  bool Stretched = false;
  // Begin a new page before this band (unless the page is still empty).
  bool StartNewPage = false;
  // Header bands: printed again at the top of every page while its master runs.
  bool ReprintOnNewPage = false;
  // The band printed right after this one (a child band), by name.
  QString ChildName;

private:
  TfrxBandKind kind_;
};

class TfrxMasterData : public TfrxBand {
public:
  explicit TfrxMasterData(TfrxComponent* parent = nullptr) : TfrxBand(TfrxBandKind::MasterData, parent) {}
  // The data set by its user name, looked up among the report's data sets
  // when the report is prepared; DataSet wins when set directly.
  QString DataSetName;
  TfrxUserDataSet* DataSet = nullptr;
  // Rows to print when the band names no data set.
  int RowCount = 0;
};

// ---- Pages ------------------------------------------------------------------

enum class TfrxPrinterOrientation { poPortrait, poLandscape };

class TfrxReportPage : public TfrxComponent {
public:
  using TfrxComponent::TfrxComponent;
  QString ClassName() const override { return QStringLiteral("TfrxReportPage"); }
  bool InheritsFrom(const QString& className) const override;

  // A4 unless set otherwise; the sizes are those of portrait paper.
  double PaperWidth = 210, PaperHeight = 297;
  TfrxPrinterOrientation Orientation = TfrxPrinterOrientation::poPortrait;
  double LeftMargin = 10, RightMargin = 10, TopMargin = 10, BottomMargin = 10;

  double PageWidth() const;   // by orientation
  double PageHeight() const;
  double ContentWidth() const { return PageWidth() - LeftMargin - RightMargin; }

  std::vector<TfrxBand*> Bands() const;
};

// ---- Data sets --------------------------------------------------------------

enum class TfrxRangeEnd { reLast, reCount };

// Rows are counted; the values come from the report's events. Not owned by
// the report: the template holder keeps its data sets.
class TfrxUserDataSet {
public:
  explicit TfrxUserDataSet(QString userName = {}) : UserName(std::move(userName)) {}

  QString UserName;
  TfrxRangeEnd RangeEnd = TfrxRangeEnd::reCount;
  int RangeEndCount = 0;
  // reLast: asked before each row whether the data are at their end.
  std::function<void(bool& eof)> OnCheckEOF;

  // The current row, from 0, while the master band prints.
  int RecNo() const { return rec_no_; }
  void SetRecNo(int recNo) { rec_no_ = recNo; }

private:
  int rec_no_ = 0;
};

// ---- The report -------------------------------------------------------------

// The value of a bracketed name: null prints nothing; texts print as they
// are, numbers in their shortest form.
using TfrxGetValueEvent = std::function<void(const QString& varName, QVariant& value)>;
using TfrxNewGetValueEvent =
    std::function<void(TfrxComponent* sender, const QString& varName, QVariant& value)>;
using TfrxBeforePrintEvent = std::function<void(TfrxComponent* sender)>;
using TfrxNotifyEvent = std::function<void(TfrxComponent* sender)>;

struct TfrxReportOptions {
  QString Name;  // the document name: window title, PDF title, print job
};

class TfrxReport : public TfrxComponent {
public:
  TfrxReport();
  ~TfrxReport() override;
  QString ClassName() const override { return QStringLiteral("TfrxReport"); }
  bool InheritsFrom(const QString& className) const override;

  TfrxReportOptions ReportOptions;
  // The name offered when the prepared report is saved (".fp3").
  QString FileName;

  // The engine calls OnGetValue, then OnNewGetValue, for each placeholder.
  TfrxGetValueEvent OnGetValue;
  TfrxNewGetValueEvent OnNewGetValue;
  // Before each template page (sender: the page), each band instance
  // (sender: the band) and each of its views.
  TfrxBeforePrintEvent OnBeforePrint;
  TfrxNotifyEvent OnBeginDoc;

  std::vector<TfrxReportPage*> Pages() const;

  // The data sets the report lists (not owned).
  void AddDataSet(TfrxUserDataSet* dataSet);
  const std::vector<TfrxUserDataSet*>& DataSets() const { return data_sets_; }
  TfrxUserDataSet* FindDataSet(const QString& userName) const;

  // Prepares the report from its template. With clearLastReport false the
  // new pages follow those prepared before. False when a handler threw (the
  // exception went to the application's exception box) or the template has
  // no page.
  bool PrepareReport(bool clearLastReport = true);
  TfrxPreparedPages& PreparedPages() { return *prepared_; }
  const TfrxPreparedPages& PreparedPages() const { return *prepared_; }

  // Prepares the report and shows it in the modal preview.
  void ShowReport();
  // Shows the pages prepared last in the modal preview.
  void ShowPreparedReport();
  // Prints the prepared pages through the print dialog; false when cancelled
  // or the printer failed.
  bool Print();
  // Writes the prepared pages through an export filter.
  bool Export(TfrxCustomExportFilter* filter);

private:
  std::vector<TfrxUserDataSet*> data_sets_;
  std::unique_ptr<TfrxPreparedPages> prepared_;
};

}  // namespace platform
