/*
 * Loads the shipped daily template and gives it a 31-row user data set whose fields are answered
 * the way the statement builder answers them, so a benchmark can prepare and export it.
 */
#pragma once
// The shipped daily template over 31 days, answered like the statement
// builder: what every statement export prepares and writes.

#include "bench/OffscreenMain.h"
#include "platform/report/ReportObjects.h"
#include "platform/report/TemplateLoader.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace benchsample {

// Answers depend only on the current record: DateLab gives the zero-padded day, and other fields
// give 100 + 1.375 per record + the name's length, so record 2 with "QLab" gives 106.750.
inline void Answer(platform::TfrxReport& report, platform::TfrxUserDataSet& days) {
  report.OnNewGetValue = [&days](platform::TfrxComponent*, const QString& name, QVariant& value) {
    if (name == QLatin1String("DateLab")) {
      value = QStringLiteral("%1.01.2024").arg(days.RecNo() + 1, 2, 10, QLatin1Char('0'));
    } else if (name == QLatin1String("DailyReportTitle")) {
      value = QStringLiteral("ОТЧЁТНАЯ ВЕДОМОСТЬ ЗА ПОТРЕБЛЁННОЕ ТЕПЛО И ТЕПЛОНОСИТЕЛЬ");
    } else {
      value = QString::number(100.0 + days.RecNo() * 1.375 + name.size(), 'f', 3);
    }
  };
}

struct Daily {
  Daily() : report(platform::LoadReportTemplate(QStringLiteral(":/reports/current/frxDailyRpt.json"))) {
    days.RangeEndCount = 31;
    report->AddDataSet(&days);
    Answer(*report, days);
  }
  std::unique_ptr<platform::TfrxReport> report;
  // Named like the statement holder's daily data set.
  platform::TfrxUserDataSet days{QStringLiteral("frxUserDailyDataSet")};
};

}  // namespace benchsample
