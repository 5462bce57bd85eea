#pragma once
// Helpers of the statement builder and output tests: the two template
// holders installed as the program installs them, a meter made current for
// a test, a spy meter that logs the statement calls a builder makes, and
// what a prepared statement shows (prepared objects, or the text of its PDF).

#include "common/MeterModel.h"
#include "meters/CurrentMeter.h"
#include "meters/Qx61normal.h"
#include "meters/ReportTexts.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/report/PreparedPages.h"
#include "reports/ClassicReportsForm.h"
#include "reports/ReportsForm.h"
#include "reports/StatementBuilder.h"
#include "tests/reports/TemplateNames.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace statementtest {

using platform::TDateTime;

inline TDateTime Date(int year, int month, int day) {
  TDateTime d = 0;
  EXPECT_TRUE(platform::TryEncodeDate(year, month, day, d));
  return d;
}

// ReportsFrm and ClassicReportsFrm while this lives.
struct InstalledHolders {
  TReportsFrm current;
  TClassicReportsFrm classic;
  InstalledHolders() {
    ReportsFrm = &current;
    ClassicReportsFrm = &classic;
  }
  ~InstalledHolders() {
    ClassicReportsFrm = nullptr;
    ReportsFrm = nullptr;
  }
};

// `meter` is the current meter while this lives; `Get` reaches it.
template <class M>
class Current {
public:
  explicit Current(std::unique_ptr<M> meter) : meter_(meter.get()) {
    std::unique_ptr<QX61base> owned = std::move(meter);
    EXPECT_TRUE(CurrentMeter.Replace(owned));
  }
  ~Current() { EXPECT_TRUE(CurrentMeter.Clear()); }
  M& Get() const { return *meter_; }
  M* operator->() const { return meter_; }

private:
  M* meter_;
};

// A meter of class M of that model and caption form, number 001234.
template <class M>
std::unique_ptr<M> MakeMeter(std::uint32_t model, std::uint32_t captionForm) {
  auto meter = std::make_unique<M>();
  meter->Model = model;
  meter->CaptionForm = captionForm;
  meter->SetSerialNumber(1234);
  return meter;
}

// Prepares the statement through the preview, which the test closes at once.
void PreviewAndClose(TStatementBuilder& builder);

// A meter of class Base that logs each statement call a builder makes and
// writes its own texts instead of computing them: each field of the report
// text block that the call writes becomes its own name followed by what the
// call stands for. Rows ("QLab 05.03" the day row of 5 March, "QLab
// Итого2:3" the second totals row, counting 3 days since the last
// ClearTotalsRow, "QLab h7" the hour row 7), the statement's totals
// ("ItQLab footer"), the operating-time summary and the period readings
// ("S1QLab summary"), the consumption texts ("QpotrLab consumption").
template <class Base>
class StatementSpy : public Base {
public:
  QStringList calls;
  int daysInTotals = 0;
  int totalsRows = 0;

  void ClearTotals() override { Log(QStringLiteral("ClearTotals")); }
  void BuildDayRow(TDateTime day) override {
    const QString date = platform::FormatDateTime(QStringLiteral("dd.mm"), day);
    Log(QStringLiteral("BuildDayRow ") + date);
    ++daysInTotals;
    Fill(Group::Row, date);
  }
  void BuildTotalsRow() override {
    Log(QStringLiteral("BuildTotalsRow"));
    ++totalsRows;
    Fill(Group::Row, QStringLiteral("Итого%1:%2").arg(totalsRows).arg(daysInTotals));
  }
  void ClearTotalsRow() override {
    Log(QStringLiteral("ClearTotalsRow"));
    daysInTotals = 0;
  }
  void BuildDailyFooter() override {
    Log(QStringLiteral("BuildDailyFooter"));
    Fill(Group::Totals, QStringLiteral("footer"));
  }
  void BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) override {
    Log(QStringLiteral("BuildWorkTimeSummary %1 %2-%3")
            .arg(int(dayMode))
            .arg(platform::FormatDateTime(QStringLiteral("dd.mm"), from),
                 platform::FormatDateTime(QStringLiteral("dd.mm"), to)));
    Fill(Group::Summary, QStringLiteral("summary"));
  }
  void BuildConsumptionTexts() override {
    Log(QStringLiteral("BuildConsumptionTexts"));
    Fill(Group::Consumption, QStringLiteral("consumption"));
  }
  void BuildHourStatistics(TDateTime day) override {
    Log(QStringLiteral("BuildHourStatistics ") + platform::FormatDateTime(QStringLiteral("dd.mm"), day));
  }
  void FormatHourSummary() override {
    Log(QStringLiteral("FormatHourSummary"));
    Fill(Group::Totals, QStringLiteral("footer"));
  }
  void BuildDayWorkTimeSummary(TDateTime day) override {
    Log(QStringLiteral("BuildDayWorkTimeSummary ") + platform::FormatDateTime(QStringLiteral("dd.mm"), day));
    Fill(Group::Summary, QStringLiteral("summary"));
  }
  void FormatHourRow(int hour) override {
    Log(QStringLiteral("FormatHourRow %1").arg(hour));
    Fill(Group::Row, QStringLiteral("h%1").arg(hour));
  }

private:
  // The report text block's fields in their four groups, in declaration
  // order: summary, row, totals, consumption.
  enum class Group { Summary, Row, Totals, Consumption };
  static Group GroupOf(const char* name) {
    static const auto firstOf = [](const char* first) {
      int i = 0;
      for (const ReportTextField& f : ReportTextFields()) {
        if (qstrcmp(f.Name, first) == 0) return i;
        ++i;
      }
      return -1;
    };
    static const int row = firstOf("QLab"), totals = firstOf("ItQLab"), consumption = firstOf("QpotrLab");
    const int i = firstOf(name);
    return i >= consumption ? Group::Consumption : i >= totals ? Group::Totals : i >= row ? Group::Row : Group::Summary;
  }
  void Log(const QString& call) { calls << call; }
  void Fill(Group group, const QString& what) {
    for (const ReportTextField& f : ReportTextFields())
      if (GroupOf(f.Name) == group) this->ReportTextBlock.*(f.Field) = QString::fromLatin1(f.Name) + u' ' + what;
  }
};

// The prepared objects of a report, page by page, top to bottom.
inline std::vector<const platform::TfrxPreparedObject*> Objects(const platform::TfrxReport& report,
                                                               const QString& name) {
  std::vector<const platform::TfrxPreparedObject*> out;
  for (const platform::TfrxPreparedPage& page : report.PreparedPages().Pages())
    for (const platform::TfrxPreparedObject& o : page.Objects)
      if (o.Name == name) out.push_back(&o);
  return out;
}

inline QStringList Texts(const platform::TfrxReport& report, const QString& name) {
  QStringList out;
  for (const platform::TfrxPreparedObject* o : Objects(report, name)) out << o->Text;
  return out;
}

// The one text of that name; the test fails unless there is exactly one.
inline QString Text(const platform::TfrxReport& report, const QString& name) {
  const QStringList texts = Texts(report, name);
  EXPECT_EQ(texts.size(), 1) << name.toStdString();
  return texts.value(0);
}

// The objects printed in the same row as `o` (same page, same top).
std::vector<const platform::TfrxPreparedObject*> RowOf(const platform::TfrxReport& report,
                                                      const platform::TfrxPreparedObject* o);

// The report written as PDF and read back by pdftotext (layout kept).
QString PdfText(const QString& pdfFile);

}  // namespace statementtest
