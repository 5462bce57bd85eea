#pragma once
// Doubles of the hourly and daily statement windows that record what the
// viewer hands them and answer their day and period from the last call.

#include "reports/StatementWindows.h"

#include <utility>
#include <vector>

namespace viewertest {

class RecordingHourWindow : public HourStatementWindow {
public:
  std::vector<platform::TDateTime> Dates;
  void ShowForMeter() override {}
  void SetDate(platform::TDateTime day) override { Dates.push_back(day); }
  platform::TDateTime ReportDate() const override { return Dates.empty() ? 0.0 : Dates.back(); }
  QWidget* Window() override { return nullptr; }
};

class RecordingDailyWindow : public DailyStatementWindow {
public:
  std::vector<std::pair<platform::TDateTime, platform::TDateTime>> Periods;  // (from, to)
  void ShowForMeter() override {}
  void SetPeriod(platform::TDateTime from, platform::TDateTime to) override { Periods.emplace_back(from, to); }
  platform::TDateTime PeriodStart() const override { return Periods.empty() ? 0.0 : Periods.back().first; }
  platform::TDateTime PeriodEnd() const override { return Periods.empty() ? 0.0 : Periods.back().second; }
  QWidget* Window() override { return nullptr; }
};

}  // namespace viewertest
