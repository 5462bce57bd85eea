#pragma once
// TFastHourReport: fills one hourly statement template from the current
// meter for one day, and prints, previews or exports it. The window makes
// one builder per output and deletes it afterwards.
//
// When the engine begins the document the meter builds the day's hourly
// statistics, the totals texts and the day's operating-time summary; each of
// the 24 rows then asks for its hour when the engine reads the row's HourLab,
// so every template has HourLab evaluated before the row's other names.

#include "reports/StatementBuilder.h"

class TFastHourReport : public TStatementBuilder {
public:
  static constexpr int kHourRows = 24;

  TFastHourReport(platform::TDateTime reportDate, platform::TfrxReport* report, platform::TfrxUserDataSet* dataSet);
  ~TFastHourReport() override;

  bool Print() override;
  void Preview() override;
  bool Export(platform::TfrxCustomExportFilter* filter) override;

  // Dashes in the t3 columns; set by the output for the QX-61/3 make-up
  // schemes from the window's check box.
  bool BlankT3 = false;

  platform::TDateTime ReportDate() const { return reportDate_; }

private:
  static const FieldRules& HourFields();
  void BeginDoc();
  void GetValue(const QString& varName, QVariant& value);
  void BeforePrint(platform::TfrxComponent* sender);

  platform::TDateTime reportDate_;
};
