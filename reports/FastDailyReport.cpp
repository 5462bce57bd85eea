/*
 * Fills a daily statement template through report events: the engine asks GetValue for each field
 * by name, and each request for DateLab moves on by one row through RowStep. The days from
 * dateFrom_ to dateTo_ are grouped into blocks, each followed by a totals row. In subtotal mode 1
 * a block ends on a Sunday; otherwise it ends every seven days. The constructor counts the rows
 * the engine must print; BeginDoc and RowStep then walk that sequence, while the meter builds each
 * day's and each block's figures.
 */
#include "reports/FastDailyReport.h"

#include "common/Uses.h"
#include "platform/Format.h"
#include "reports/StatementPeers.h"

#include <cmath>

namespace {

using platform::TDateTime;

// DayOfWeek numbers the week from Sunday = 1.
constexpr int kSunday = 1;
constexpr int kBlockDays = 7;
const QString kTotalsText = QStringLiteral("Итого");
// The day column's memo as the engine leaves it once it printed "Итого":
// one line, kept with its line break.
const QString kTotalsMemoText = QStringLiteral("Итого\r\n");

// "=" or "+" before a consumption text, nothing when the text is blank.
QString Marked(QChar mark, const QString& text) {
  // For example " 12.5 " gives "=12.5" with '=', and a blank or space-only text gives an empty
  // string.
  const QString trimmed = platform::Trim(text);
  return trimmed.isEmpty() ? QString() : mark + trimmed;
}

}  // namespace

const TStatementBuilder::FieldRules& TFastDailyReport::DailyFields() {
  using T = ReportTexts;
  // Field names answered by the daily statement, each mapped to its ReportTexts members and added
  // to the shared rules; ItDMLab and ItdMLab read the same members, as do TimeLab and
  // TimeMinutLab.
  static const FieldRules rules = SharedFieldRules({
      {u"dMLab", {&T::DMLab, &T::DVLab}},
      {u"ItDMLab", {&T::ItDMLab, &T::ItDVLab}},
      {u"ItdMLab", {&T::ItDMLab, &T::ItDVLab}},
      {u"TimeLab", {&T::TimeLab}},
      {u"TimeMinutLab", {&T::TimeLab}},
  });
  return rules;
}

TFastDailyReport::TFastDailyReport(TDateTime dateFrom, TDateTime dateTo, platform::TfrxReport* report,
                                   platform::TfrxUserDataSet* dataSet, int subtotalMode)
    : TStatementBuilder(report, dataSet), dateFrom_(dateFrom), dateTo_(dateTo), subtotalMode_(subtotalMode) {
  // The stored value event stays: the engine asks it first, this one after.
  report->OnNewGetValue = [this](platform::TfrxComponent*, const QString& name, QVariant& value) {
    GetValue(name, value);
  };
  report->OnBeforePrint = [this](platform::TfrxComponent* sender) { BeforePrint(sender); };
  report->OnBeginDoc = [this](platform::TfrxComponent*) { BeginDoc(); };
  SetTitle();
  dateMemo_ = dynamic_cast<platform::TfrxMemoView*>(report->FindObject(QStringLiteral("DateLab")));

  // Days in the period, inclusive; a fractional difference from times of day rounds up, so the 1st
  // to the 10th gives 10.
  const int days = int(std::ceil(dateTo_ - dateFrom_)) + 1;
  if (subtotalMode_ == 1) {
    int sundays = 0;
    for (TDateTime d = dateFrom_; d <= dateTo_; d += 1) sundays += platform::DayOfWeek(d) == kSunday;
    if (sundays == 0) {
      blockCount_ = 1;
    } else {
      // Each Sunday closes a block, and days after the last Sunday form one more block. For
      // example a Wednesday-to-Tuesday week has one Sunday not at the end, which gives 2 blocks.
      blockCount_ = platform::DayOfWeek(dateTo_) == kSunday ? sundays : sundays + 1;
    }
  } else {
    // Seven-day blocks counted from dateFrom_: 10 days make 2 blocks, and the first ends on day 7.
    blockCount_ = std::max(1, (days + kBlockDays - 1) / kBlockDays);
    blockEnd_ = dateFrom_ + (kBlockDays - 1);
  }
  // One totals row per block is added to the day rows, except when there is a single block; for
  // example 10 days in 2 blocks give 12 rows.
  rowCount_ = blockCount_ == 1 ? days : days + blockCount_;
  currentDay_ = dateFrom_;
}

TFastDailyReport::~TFastDailyReport() = default;

// The row count tells the engine how many data rows to print, and so how often it asks for
// DateLab.
bool TFastDailyReport::Print() { return PrintRows(rowCount_); }

void TFastDailyReport::Preview() { PreviewRows(rowCount_); }

bool TFastDailyReport::Export(platform::TfrxCustomExportFilter* filter) { return ExportRows(filter, rowCount_); }

void TFastDailyReport::TransferToZelt(TDateTime dateFrom, TDateTime dateTo) {
  ZeltExportWindow* window = CurrentZeltExportWindow();
  if (!window) return;
  window->SetPeriod(dateFrom, dateTo);
  window->ShowModal();
}

// Resets the per-document state at the start of every run: the summary is due again and the
// meter's totals are cleared.
void TFastDailyReport::BeginDoc() {
  summaryBuilt_ = false;
  if (QX61base* m = Meter()) {
    m->ReportInProgress = true;
    m->ClearTotals();
  }
}

// Returns the text of the next row's day column. A pending totals row is emitted first, bold, once
// the meter has built its figures; otherwise the next day's row is built and the day advances. The
// checks after a day decide whether a totals row follows it: after a Sunday in mode 1 when there
// is more than one block, and after the period's last day. In the seven-day mode, a block's last
// day also sets the next block's end seven days later.
QString TFastDailyReport::RowStep() {
  QX61base* m = Meter();
  if (totalsPending_) {
    totalsPending_ = false;
    if (m) m->BuildTotalsRow();
    SetRowBold(true);
    return kTotalsText;
  }
  SetRowBold(false);
  if (m) m->BuildDayRow(currentDay_);
  const QString text = platform::DateToStr(currentDay_);
  if (subtotalMode_ == 1) {
    if (platform::DayOfWeek(currentDay_) == kSunday && blockCount_ > 1) {
      totalsPending_ = true;
    } else if (currentDay_ == dateTo_) {
      totalsPending_ = true;
    }
  } else if (currentDay_ == blockEnd_) {
    totalsPending_ = true;
    blockEnd_ = currentDay_ + kBlockDays;
  } else if (currentDay_ == dateTo_) {
    totalsPending_ = true;
  }
  currentDay_ += 1;
  return text;
}

void TFastDailyReport::CloseBlockIfTotalsRow() {
  // Runs while the last column of a row is asked; when the day memo shows the totals text, the
  // block is over and the meter's totals row is cleared for the next block. It does nothing when
  // the template has no DateLab memo.
  if (Meter() && dateMemo_ && dateMemo_->Text() == kTotalsMemoText) Meter()->ClearTotalsRow();
}

void TFastDailyReport::GetValue(const QString& name, QVariant& value) {
  // Every field starts with NoValueText, so a name left unanswered below keeps it.
  value = NoValueText;
  if (name == QLatin1String("DateLab")) {
    value = RowStep();
    return;
  }
  if (name == QLatin1String("DailyReportTitle")) {
    value = Title();
    return;
  }
  if (name == QLatin1String("FromDateLab")) {
    value = platform::DateToStr(dateFrom_);
    return;
  }
  if (name == QLatin1String("ToDateLab")) {
    value = platform::DateToStr(dateTo_);
    return;
  }
  if (name == QLatin1String("Date1Lab")) {
    // The day before the period starts.
    value = platform::DateToStr(dateFrom_ - 1);
    return;
  }
  if (name == QLatin1String("Date2Lab")) {
    value = platform::DateToStr(dateTo_);
    return;
  }
  QX61base* m = Meter();
  // Without a meter only the period fields above are answered; shared fields are tried before the
  // daily rules.
  if (!m || AnswerSharedValue(name, value)) return;

  const auto rule = DailyFields().constFind(name);
  if (rule != DailyFields().constEnd()) {
    // With BlankT3Column the T3 columns keep NoValueText.
    const bool blank = BlankT3Column && (name == QLatin1String("T3Lab") || name == QLatin1String("ItT3Lab"));
    if (!blank) value = FieldText(*rule);
    // The classic and the liquid templates end their rows with this column.
    if (name == QLatin1String("TimeLab") && (m->IsLiquidMeter() || m->CaptionForm == 0)) CloseBlockIfTotalsRow();
    return;
  }
  if (name == QLatin1String("TimeErrLab")) {
    // Templates with CaptionForm 1 end their rows with this column, so the totals check runs here
    // for them.
    if (m->CaptionForm == 1) {
      value = m->ReportTextBlock.TimeErrLab;
      CloseBlockIfTotalsRow();
    }
    return;
  }

  using Answer = QVariant (*)(TFastDailyReport& b, QX61base& m);
  // Built once, on the first call; each entry answers one field from the meter, and a few also use
  // the report's period.
  static const QHash<QString, Answer> answers = {
      {QStringLiteral("AllHoursLab"),
       [](TFastDailyReport& b, QX61base& m) -> QVariant { return m.GetAllHoursText(b.dateFrom_, b.dateTo_); }},
      {QStringLiteral("AllHoursLab0"), [](TFastDailyReport&, QX61base& m) -> QVariant { return m.GetPeriodCaption(); }},
      // Heat consumption: its texts are made when the block asks its first.
      {QStringLiteral("QpotrLab"),
       [](TFastDailyReport&, QX61base& m) -> QVariant {
         // This call builds the consumption texts that QpotrLab and the fields after it in this
         // table read.
         m.BuildConsumptionTexts();
         return Marked(u'=', m.ReportTextBlock.QpotrLab);
       }},
      {QStringLiteral("QtcLab"), [](TFastDailyReport&, QX61base& m) -> QVariant { return Marked(u'+', m.ReportTextBlock.QtcLab); }},
      {QStringLiteral("QgminLab"), [](TFastDailyReport&, QX61base& m) -> QVariant { return Marked(u'+', m.ReportTextBlock.QgminLab); }},
      {QStringLiteral("QgmaxLab"), [](TFastDailyReport&, QX61base& m) -> QVariant { return Marked(u'+', m.ReportTextBlock.QgmaxLab); }},
      {QStringLiteral("QerrLab"), [](TFastDailyReport&, QX61base& m) -> QVariant { return Marked(u'+', m.ReportTextBlock.QerrLab); }},
      {QStringLiteral("QtvLab"), [](TFastDailyReport&, QX61base& m) -> QVariant { return Marked(u'+', m.ReportTextBlock.QtvLab); }},
      {QStringLiteral("QutLab"), [](TFastDailyReport&, QX61base& m) -> QVariant { return m.ReportTextBlock.QutLab; }},
      // The readings at reading time.
      {QStringLiteral("DateCLab"), [](TFastDailyReport&, QX61base& m) -> QVariant { return m.GetReadingTimeText(); }},
      {QStringLiteral("RQLab"), [](TFastDailyReport&, QX61base& m) -> QVariant { return m.GetHeatReadingText(); }},
      {QStringLiteral("RM1Lab"), [](TFastDailyReport&, QX61base& m) -> QVariant { return m.GetMass1ReadingText(); }},
      {QStringLiteral("RM2Lab"), [](TFastDailyReport&, QX61base& m) -> QVariant { return m.GetMass2ReadingText(); }},
      {QStringLiteral("RM3Lab"), [](TFastDailyReport&, QX61base& m) -> QVariant { return m.GetChannel3Text(); }},
      {QStringLiteral("RTrabLab"), [](TFastDailyReport&, QX61base& m) -> QVariant { return m.GetWorkTimeReadingText(); }},
      {QStringLiteral("InKubLab"), [](TFastDailyReport&, QX61base& m) -> QVariant { return m.GetCubicMetresNote(); }},
      {QStringLiteral("RS1Lab"), [](TFastDailyReport&, QX61base& m) -> QVariant { return platform::FixedText(m.Current.V1, 10, 1); }},
      {QStringLiteral("RS2Lab"),
       [](TFastDailyReport&, QX61base& m) -> QVariant {
         // A one-channel meter leaves the second volume reading as NoValueText.
         return m.IsOneChannel() ? NoValueText : platform::FixedText(m.Current.V2, 10, 1);
       }},
      {QStringLiteral("RTnarLab"),
       [](TFastDailyReport&, QX61base& m) -> QVariant { return platform::FixedText(m.Current.WorkTime, 10, 3); }},
  };
  const auto it = answers.constFind(name);
  if (it != answers.constEnd()) value = (*it)(*this, *m);
  // RTerrLab, RQ1Lab, RQ2Lab, RV1Lab, RV2Lab, RM1minusM2Lab, RV1minusV2Lab
  // and any name not known here keep "----".
}

// Builds the work-time summary at most once per document; BeginDoc makes it due again.
void TFastDailyReport::BuildWorkTimeSummaryOnce() {
  if (summaryBuilt_ || !Meter()) return;
  summaryBuilt_ = true;
  Meter()->BuildWorkTimeSummary(false, dateFrom_, dateTo_);
}

// Band hooks: the footer builds the daily totals, the summary band builds the work-time summary,
// and the caption memos take their texts from the meter. Shared captions are handled before the
// memo-specific ones.
void TFastDailyReport::BeforePrint(platform::TfrxComponent* sender) {
  QX61base* m = Meter();
  if (!m) return;
  const QString& name = sender->Name();
  if (name == QLatin1String("Footer1")) {
    m->BuildDailyFooter();
    // A liquid meter's totals band shows the summary's figures; its summary
    // band is empty and must not post the summary's messages again.
    if (m->IsLiquidMeter()) BuildWorkTimeSummaryOnce();
    return;
  }
  if (name == QLatin1String("TRabReportSummary")) {
    BuildWorkTimeSummaryOnce();
    return;
  }
  if (SetSharedCaption(sender, false)) return;
  auto* memo = dynamic_cast<platform::TfrxMemoView*>(sender);
  if (!memo) return;
  if (name == QLatin1String("MCaptMemo")) {
    memo->SetText(m->GetMCaption());
  } else if (name == QLatin1String("dMCaptionLab")) {
    memo->SetText(m->GetDiffCaption());
  }
}
