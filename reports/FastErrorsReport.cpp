/*
 * Builds the errors statement from a copy of the selected event rows. The constructor hooks the
 * engine's value, before-print and begin-document events, then works out every row's marks at once
 * in BuildMarks. GetValue answers each name for the row given by RecNo: a numeric name becomes
 * that code's mark, and anything unknown goes to the shared answers. BeforePrint names the filters
 * and the prepared report once per preparation, and Export puts back the file name its caller gave
 * the filter.
 */
#include "reports/FastErrorsReport.h"

#include "common/Uses.h"
#include "platform/Format.h"
#include "reports/ReportsForm.h"

namespace {

const QString kStartEdge = QStringLiteral("Нач");
const QString kEndEdge = QStringLiteral("Кон");

// Mains off and leaving the counting mode: every open error ends with them.
bool EndsOpenErrors(int code) { return code == 1 || code == 2; }

// The row's code, or 0 when the text is no code with a column.
int CodeOf(const ErrorEventRow& row) {
  int code = 0;
  // Blanks around the code are trimmed. Text such as "12a" or "40" yields 0, and 0 is never stored
  // as a mark because column 0 is unused.
  if (!platform::TryStrToInt(platform::Trim(row.Code), code)) return 0;
  return code >= 1 && code <= TFastErrorsReport::kMaxCode ? code : 0;
}

// A column variable: a decimal number without sign or leading zero.
bool IsCodeName(const QString& name, int& code) {
  // Nine digits at most keep code * 10 within int, since 999999999 fits. A name like "07" or an
  // empty name is no column name and falls through to the shared answers.
  if (name.isEmpty() || name.size() > 9 || name.front() == u'0') return false;
  code = 0;
  for (QChar c : name) {
    if (c < u'0' || c > u'9') return false;
    code = code * 10 + (c.unicode() - u'0');
  }
  return true;
}

}  // namespace

TFastErrorsReport::TFastErrorsReport(platform::TDateTime from, platform::TDateTime to, std::vector<ErrorEventRow> rows,
                                     platform::TfrxReport* report, platform::TfrxUserDataSet* dataSet)
    : TStatementBuilder(report, dataSet), from_(from), to_(to), rows_(std::move(rows)) {
  report->OnNewGetValue = [this](platform::TfrxComponent*, const QString& name, QVariant& value) {
    GetValue(name, value);
  };
  report->OnBeforePrint = [this](platform::TfrxComponent*) { BeforePrint(); };
  report->OnBeginDoc = [this](platform::TfrxComponent*) { BeginDoc(); };
  SetTitle();
  BuildMarks();
}

TFastErrorsReport::~TFastErrorsReport() = default;

bool TFastErrorsReport::Print() { return PrintRows(RowCount()); }

void TFastErrorsReport::Preview() { PreviewRows(RowCount()); }

bool TFastErrorsReport::Export(platform::TfrxCustomExportFilter* filter) {
  // The caller's file name is saved because preparing the report runs BeforePrint, which renames
  // all six filters. BeforePrint writes the saved name back, and clearing exportFilter_ afterwards
  // keeps later prints and previews from doing so.
  exportFilter_ = filter;
  exportFileName_ = filter->FileName;
  const bool done = ExportRows(filter, RowCount());
  exportFilter_ = nullptr;
  return done;
}

QString TFastErrorsReport::StatementTitle() const {
  return Meter() && Meter()->IsLiquidMeter() ? QStringLiteral("Ведомость учета ошибок счётчика жидкости")
                                             : QStringLiteral("Ведомость учета ошибок теплосчётчика");
}

void TFastErrorsReport::BuildMarks() {
  marks_.resize(rows_.size());
  RowMarks state{};
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const QString edge = platform::Trim(rows_[i].Edge);
    const int code = CodeOf(rows_[i]);
    // A start of code 1 or 2 wipes every mark first, so errors still open disappear from the next
    // row on without an end mark. Code 1 or 2 itself is then marked as begun below.
    if (edge == kStartEdge && EndsOpenErrors(code)) state.fill(kNoMark);
    // What began at the previous row goes on; what ended there is over.
    for (Mark& m : state) {
      if (m == kBegan) {
        m = kGoingOn;
      } else if (m == kEnded) {
        m = kNoMark;
      }
    }
    // Trace for code 3: a start row stores kBegan, the next row shows kGoingOn, an end row stores
    // kEnded, and the row after that shows nothing.
    if (code != 0 && edge == kStartEdge) state[code] = kBegan;
    if (code != 0 && edge == kEndEdge) state[code] = kEnded;
    marks_[i] = state;
  }
}

TFastErrorsReport::Mark TFastErrorsReport::MarkAt(int code, int row) const {
  if (row < 0 || row >= RowCount() || code < 0 || code > kMaxCode) return kNoMark;
  return marks_[std::size_t(row)][std::size_t(code)];
}

QString TFastErrorsReport::MarkText(int mark) {
  switch (mark) {
    case kBegan:
      return QStringLiteral("\u02C4");
    case kGoingOn:
      return QStringLiteral("I");
    case kEnded:
      return QStringLiteral("\u02C5");
    default:
      return QString();
  }
}

QString TFastErrorsReport::ErrorDescription(int row) const {
  // Codes are scanned upward, so when 4 and 9 both begin at a row only 4 is described.
  for (int code = 1; code <= kMaxCode; ++code) {
    if (MarkAt(code, row) != kBegan) continue;
    const QString text = Meter() ? Meter()->GetEventText(code) : QString();
    return QString::number(code) + QStringLiteral(" - ") + text;
  }
  return QStringLiteral(" ");
}

// Resetting the flag lets each new preparation name the files once more.
void TFastErrorsReport::BeginDoc() { fileNamesSet_ = false; }

void TFastErrorsReport::BeforePrint() {
  // Every object of the report asks; the names do not change within one
  // preparation.
  if (fileNamesSet_ || !ReportsFrm) return;
  ReportsFrm->SetErrorsFileNames(Report(), from_, to_);
  if (exportFilter_ && !exportFileName_.isEmpty()) exportFilter_->FileName = exportFileName_;
  fileNamesSet_ = true;
}

void TFastErrorsReport::GetValue(const QString& name, QVariant& value) {
  // Names with no answer print NoValueText. RecNo is the 0-based row being printed and is
  // range-checked before rows_ is indexed.
  value = NoValueText;
  const int row = DataSet()->RecNo();
  int code = 0;
  if (name == QLatin1String("ErrorsReportTitle")) {
    value = Title();
  } else if (name == QLatin1String("FromDateLab")) {
    // A period whose dates could not be read prints none, not 30.12.1899.
    if (from_ != 0) value = platform::DateToStr(from_);
  } else if (name == QLatin1String("ToDateLab")) {
    if (to_ != 0) value = platform::DateToStr(to_);
  } else if (name == QLatin1String("DateLab")) {
    if (row >= 0 && row < RowCount()) value = rows_[std::size_t(row)].Date;
  } else if (name == QLatin1String("TimeLab")) {
    if (row >= 0 && row < RowCount()) value = rows_[std::size_t(row)].Time;
  } else if (name == QLatin1String("ErrorDescr")) {
    value = ErrorDescription(row);
  } else if (IsCodeName(name, code)) {
    value = MarkText(MarkAt(code, row));
  } else {
    AnswerSharedValue(name, value);
  }
}
