#pragma once
// A meter whose statement operations write given texts into its
// ReportTextBlock, so that the export's fillers can be checked against
// known texts. Records which operations the export asked for, in order.

#include "tests/meters/BareMeter.h"

#include "platform/Format.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

class CannedMeter : public BareMeter {
public:
  // Field name of ReportTexts -> text. In a day text, "{day}" becomes the
  // day's date ("dd.mm.yyyy").
  using Texts = std::map<QString, QString>;
  Texts DayTexts;
  Texts FooterTexts;
  Texts SummaryTexts;
  float SummaryPeriodHeat = 0.0f;  // PeriodHeatGcal after the summary
  bool ColdWaterMeasured = false;   // HasColdWaterTemp
  bool KeepsVolumes = true;         // StatementHasVolumes

  std::vector<std::string> Calls;
  std::vector<TDateTime> Days;

  CannedMeter() {
    Model = 1;
    SetSerialNumber(1234);
  }

  void ClearTotals() override { Calls.push_back("ClearTotals"); }
  void BuildDayRow(TDateTime day) override {
    Calls.push_back("BuildDayRow");
    Days.push_back(day);
    Apply(DayTexts, platform::FormatDateTime(QStringLiteral("dd.mm.yyyy"), day));
  }
  void BuildDailyFooter() override {
    Calls.push_back("BuildDailyFooter");
    Apply(FooterTexts, QString());
  }
  void BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) override {
    Calls.push_back(dayMode ? "BuildWorkTimeSummary(day)" : "BuildWorkTimeSummary");
    summary_from = from;
    summary_to = to;
    Apply(SummaryTexts, QString());
    PeriodHeatGcal = SummaryPeriodHeat;
  }
  bool HasColdWaterTemp() const override { return ColdWaterMeasured; }
  bool StatementHasVolumes() const override { return KeepsVolumes; }

  TDateTime summary_from = 0;
  TDateTime summary_to = 0;

private:
  void Apply(const Texts& texts, const QString& day) {
    for (const auto& [name, text] : texts) {
      QString* field = ReportTextBlock.Find(name);
      if (!field) throw std::invalid_argument("no report text " + name.toStdString());
      *field = QString(text).replace(QStringLiteral("{day}"), day);
    }
  }
};
