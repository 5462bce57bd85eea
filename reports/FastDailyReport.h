#pragma once
// TFastDailyReport: fills one daily statement template from the current
// meter for a period of days, and prints, previews or exports it, or hands
// the period to the ZELT statement export. The window makes one builder per
// output and deletes it afterwards; one builder prepares its report once.
//
// The master band prints one row per day and, when the period has more than
// one block of days, an "Итого" row after each block. Blocks are calendar
// weeks ending on Sundays (subtotal mode 1) or runs of 7 days from the
// period's start (any other mode). The "Итого" rows are bold.
//
// While the engine prepares the report the meter is asked, in this order:
// ClearTotals at the start; per row BuildDayRow for the next day, or
// BuildTotalsRow for an "Итого" row and ClearTotalsRow once that row is
// answered; BuildDailyFooter before the totals band; BuildWorkTimeSummary
// for the period once (a liquid meter's runs with its totals band, everyone
// else's with the summary band); BuildConsumptionTexts at the consumption
// block.

#include "reports/StatementBuilder.h"

class TFastDailyReport : public TStatementBuilder {
public:
  // `subtotalMode` is the main window's setting DAILYITOG.
  TFastDailyReport(platform::TDateTime dateFrom, platform::TDateTime dateTo, platform::TfrxReport* report,
                   platform::TfrxUserDataSet* dataSet, int subtotalMode);
  ~TFastDailyReport() override;

  bool Print() override;
  void Preview() override;
  bool Export(platform::TfrxCustomExportFilter* filter) override;
  // Gives the period to the ZELT export window (StatementPeers.h) and shows
  // it modally; the report is not prepared.
  void TransferToZelt(platform::TDateTime dateFrom, platform::TDateTime dateTo);

  // Dashes in the t3 columns; set by the output for the QX-61/3 make-up
  // schemes from the window's check box.
  bool BlankT3Column = false;

  platform::TDateTime DateFrom() const { return dateFrom_; }
  platform::TDateTime DateTo() const { return dateTo_; }
  int BlockCount() const { return blockCount_; }
  // Days, plus one "Итого" row per block when there is more than one.
  int RowCount() const { return rowCount_; }

private:
  static const FieldRules& DailyFields();
  void BeginDoc();
  void GetValue(const QString& varName, QVariant& value);
  void BeforePrint(platform::TfrxComponent* sender);
  // The next row: a day's, or the "Итого" row of the block just ended.
  QString RowStep();
  // Once the "Итого" row is fully answered, the next block starts from zero.
  void CloseBlockIfTotalsRow();
  void BuildWorkTimeSummaryOnce();

  platform::TDateTime dateFrom_;
  platform::TDateTime dateTo_;
  int subtotalMode_;
  bool totalsPending_ = false;
  platform::TDateTime currentDay_ = 0;
  int blockCount_ = 1;
  int rowCount_ = 0;
  platform::TDateTime blockEnd_ = 0;
  // The operating-time summary has run in this preparation.
  bool summaryBuilt_ = false;
  platform::TfrxMemoView* dateMemo_ = nullptr;
};
