/*
 * Implements the report object tree: each component owns its children and sets their parent when
 * it adopts them, and lookups walk the tree depth first in stored order. Class tests chain up
 * through the base classes' InheritsFrom, so a name matches its own class and every class above
 * it. Memos keep their text as a line list that Text and SetText convert, cross tables keep ragged
 * rows that grow on demand, pages give their bands and their sizes by orientation, and the report
 * lists data sets it does not own next to the prepared pages it owns.
 */
#include "platform/report/ReportObjects.h"

#include "platform/report/PreparedPages.h"

#include <QRegularExpression>

#include <algorithm>

namespace platform {

// ---- TfrxComponent ----------------------------------------------------------

TfrxComponent::TfrxComponent(TfrxComponent* parent) : parent_(parent) {}

TfrxComponent::~TfrxComponent() = default;

bool TfrxComponent::InheritsFrom(const QString& className) const {
  return className == QLatin1String("TfrxComponent");
}

// Walks up to the root; null when the root is not a report.
TfrxReport* TfrxComponent::Report() const {
  const TfrxComponent* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<TfrxReport*>(const_cast<TfrxComponent*>(c));
}

void TfrxComponent::AdoptChild(std::unique_ptr<TfrxComponent> child) {
  // The parent is set here whatever the child was constructed with.
  child->parent_ = this;
  children_.push_back(std::move(child));
}

// Each child comes before its own descendants: a page holding a band holding a memo yields page,
// band, memo.
std::vector<TfrxComponent*> TfrxComponent::AllObjects() const {
  std::vector<TfrxComponent*> out;
  for (const auto& child : children_) {
    out.push_back(child.get());
    std::vector<TfrxComponent*> below = child->AllObjects();
    out.insert(out.end(), below.begin(), below.end());
  }
  return out;
}

// Only descendants are searched; with duplicate names the first in depth-first order wins.
TfrxComponent* TfrxComponent::FindObject(const QString& name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (TfrxComponent* found = child->FindObject(name)) return found;
  }
  return nullptr;
}

std::vector<TfrxComponent*> TfrxComponent::FindObjectsOfClass(const QString& className) const {
  std::vector<TfrxComponent*> out;
  // Uses the virtual class test, so asking for "TfrxView" also finds memos and cross tables.
  for (TfrxComponent* c : AllObjects())
    if (c->InheritsFrom(className)) out.push_back(c);
  return out;
}

// ---- Views ------------------------------------------------------------------

bool TfrxView::InheritsFrom(const QString& className) const {
  return className == QLatin1String("TfrxView") || TfrxComponent::InheritsFrom(className);
}

bool TfrxMemoView::InheritsFrom(const QString& className) const {
  return className == QLatin1String("TfrxMemoView") ||
         className == QLatin1String("TfrxCustomMemoView") || TfrxView::InheritsFrom(className);
}

QString TfrxMemoView::Text() const {
  QString out;
  // Every line, the last included, ends with CR LF; no lines give an empty text.
  for (const QString& line : lines_) {
    out += line;
    out += QStringLiteral("\r\n");
  }
  return out;
}

void TfrxMemoView::SetText(const QString& text) {
  lines_.clear();
  if (text.isEmpty()) return;
  static const QRegularExpression kBreak(QStringLiteral("\r\n|\n|\r"));
  // "a\nb\n" splits into "a", "b", "" and the last is dropped, giving two lines; "a\n\n" keeps one
  // empty line after "a".
  lines_ = text.split(kBreak);
  // "a\r\n" is one line, as in a string list.
  if (text.endsWith(u'\n') || text.endsWith(u'\r')) lines_.removeLast();
}

bool TfrxSysMemoView::InheritsFrom(const QString& className) const {
  return className == QLatin1String("TfrxSysMemoView") || TfrxMemoView::InheritsFrom(className);
}

bool TfrxCrossView::InheritsFrom(const QString& className) const {
  return className == QLatin1String("TfrxCrossView") ||
         className == QLatin1String("TfrxCustomCrossView") || TfrxView::InheritsFrom(className);
}

void TfrxCrossView::AddValue(int row, int column, const QString& text) {
  // Negative positions are ignored. On an empty table, AddValue(2, 3, "x") makes three rows, with
  // rows 0 and 1 empty and row 2 holding four cells.
  if (row < 0 || column < 0) return;
  if (int(cells_.size()) <= row) cells_.resize(row + 1);
  std::vector<QString>& cells = cells_[row];
  if (int(cells.size()) <= column) cells.resize(column + 1);
  cells[column] = text;
}

int TfrxCrossView::ColumnCount() const {
  std::size_t n = 0;
  // Rows may differ in length; the widest row sets the count.
  for (const auto& row : cells_) n = std::max(n, row.size());
  return int(n);
}

QString TfrxCrossView::Cell(int row, int column) const {
  // Positions outside a row read as empty, so short rows behave as if padded with empty cells.
  if (row < 0 || row >= int(cells_.size())) return {};
  const auto& cells = cells_[row];
  if (column < 0 || column >= int(cells.size())) return {};
  return cells[column];
}

// ---- Bands ------------------------------------------------------------------

TfrxBand::TfrxBand(TfrxBandKind kind, TfrxComponent* parent) : TfrxComponent(parent), kind_(kind) {}

QString TfrxBand::ClassName() const {
  switch (kind_) {
    case TfrxBandKind::ReportTitle: return QStringLiteral("TfrxReportTitle");
    case TfrxBandKind::PageHeader: return QStringLiteral("TfrxPageHeader");
    case TfrxBandKind::Header: return QStringLiteral("TfrxHeader");
    case TfrxBandKind::MasterData: return QStringLiteral("TfrxMasterData");
    case TfrxBandKind::Footer: return QStringLiteral("TfrxFooter");
    case TfrxBandKind::ReportSummary: return QStringLiteral("TfrxReportSummary");
    case TfrxBandKind::PageFooter: return QStringLiteral("TfrxPageFooter");
    case TfrxBandKind::Child: return QStringLiteral("TfrxChild");
  }
  return QStringLiteral("TfrxBand");
}

bool TfrxBand::InheritsFrom(const QString& className) const {
  if (className == ClassName() || className == QLatin1String("TfrxBand")) return true;
  // A master band also answers to "TfrxDataBand".
  if (kind_ == TfrxBandKind::MasterData && className == QLatin1String("TfrxDataBand")) return true;
  return TfrxComponent::InheritsFrom(className);
}

// ---- Pages ------------------------------------------------------------------

bool TfrxReportPage::InheritsFrom(const QString& className) const {
  return className == QLatin1String("TfrxReportPage") || className == QLatin1String("TfrxPage") ||
         TfrxComponent::InheritsFrom(className);
}

double TfrxReportPage::PageWidth() const {
  // Landscape swaps the portrait paper sides.
  return Orientation == TfrxPrinterOrientation::poLandscape ? PaperHeight : PaperWidth;
}

double TfrxReportPage::PageHeight() const {
  return Orientation == TfrxPrinterOrientation::poLandscape ? PaperWidth : PaperHeight;
}

std::vector<TfrxBand*> TfrxReportPage::Bands() const {
  std::vector<TfrxBand*> out;
  for (const auto& child : Objects())
    if (auto* band = dynamic_cast<TfrxBand*>(child.get())) out.push_back(band);
  return out;
}

// ---- Report -----------------------------------------------------------------

TfrxReport::TfrxReport() : prepared_(std::make_unique<TfrxPreparedPages>()) {}

TfrxReport::~TfrxReport() = default;

bool TfrxReport::InheritsFrom(const QString& className) const {
  return className == QLatin1String("TfrxReport") || TfrxComponent::InheritsFrom(className);
}

std::vector<TfrxReportPage*> TfrxReport::Pages() const {
  std::vector<TfrxReportPage*> out;
  for (const auto& child : Objects())
    if (auto* page = dynamic_cast<TfrxReportPage*>(child.get())) out.push_back(page);
  return out;
}

void TfrxReport::AddDataSet(TfrxUserDataSet* dataSet) {
  // Null and already listed data sets are ignored.
  if (dataSet && std::find(data_sets_.begin(), data_sets_.end(), dataSet) == data_sets_.end())
    data_sets_.push_back(dataSet);
}

TfrxUserDataSet* TfrxReport::FindDataSet(const QString& userName) const {
  for (TfrxUserDataSet* d : data_sets_)
    if (d->UserName == userName) return d;
  return nullptr;
}

}  // namespace platform
