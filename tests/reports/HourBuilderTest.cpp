// The hourly statement builder: 24 hour rows, each reading the texts of its
// own hour; the integrator table's captions of each style; the fourth and
// fifth times of the operating-time line; the titles of both builders.

#include "meters/lines/Rw58normal.h"
#include "reports/FastDailyReport.h"
#include "reports/FastHourReport.h"
#include "tests/reports/StatementTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using namespace statementtest;

namespace {

using HeatSpy = StatementSpy<QX61Normal>;
using LiquidSpy = StatementSpy<RW58Normal>;

TEST(HourBuilder, TwentyFourRowsEachWithTheTextsOfItsHour) {
  InstalledHolders holders;
  QStringList hours, rowTexts, calls = {"BuildHourStatistics 05.03", "FormatHourSummary", "BuildDayWorkTimeSummary 05.03"};
  for (int h = 0; h < 24; ++h) {
    hours << QString::number(h + 1);
    rowTexts << QStringLiteral("T1Lab h%1").arg(h);
    calls << QStringLiteral("FormatHourRow %1").arg(h);
  }
  struct Case {
    const char* label;
    bool liquid;
    std::uint32_t captionForm;
    TfrxReport* report;
    TfrxUserDataSet* rows;
  };
  const Case cases[] = {
      {"current", false, 1, holders.current.frxHourRpt, &holders.current.frxUserHoursDataSet},
      {"classic", false, 0, holders.classic.frxHourRpt, &holders.classic.frxUserHoursDataSet},
      {"liquid", true, 1, holders.current.frxHourRW58Report, &holders.current.frxUserHoursDataSet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The data set offered more rows before.
    c.rows->RangeEndCount = 31;
    QStringList made;
    if (c.liquid) {
      // Each spy type needs its own branch. The call log is copied into made before the block
      // ends, because the Current holder and its meter are destroyed at the closing brace.
      Current<LiquidSpy> meter(MakeMeter<LiquidSpy>(kModelRW5801, c.captionForm));
      TFastHourReport builder(Date(2021, 3, 5), c.report, c.rows);
      PreviewAndClose(builder);
      made = meter->calls;
    } else {
      Current<HeatSpy> meter(MakeMeter<HeatSpy>(kModelQX61_2, c.captionForm));
      TFastHourReport builder(Date(2021, 3, 5), c.report, c.rows);
      PreviewAndClose(builder);
      made = meter->calls;
    }
    // The whole call list is compared in order. The three day-level calls come first, then
    // FormatHourRow 0 through 23, so any extra, missing or reordered call fails the case.
    EXPECT_EQ(made, calls);
    // Hour labels count from 1 while the row texts are indexed from 0: the row labelled "1" reads
    // "T1Lab h0" and the row labelled "24" reads "T1Lab h23".
    EXPECT_EQ(Texts(*c.report, QStringLiteral("HourLab")), hours);
    EXPECT_EQ(Texts(*c.report, QStringLiteral("T1Lab")), rowTexts);
    // The totals read the texts made when the document began.
    EXPECT_EQ(Text(*c.report, QStringLiteral("ItT1Lab")), "ItT1Lab footer");
  }
}

TEST(HourBuilder, IntegratorTableCaptionsOfEachStyle) {
  InstalledHolders holders;
  struct Case {
    const char* label;
    std::uint32_t captionForm;
    TfrxReport* report;
    TfrxUserDataSet* rows;
    const char* heat;
    const char* workTime;
    const char* notWorking;
  };
  // Classic captions state minutes. Current captions state hours and keep their <sub> markup as
  // raw text in the memo, so the comparison includes the tags.
  const Case cases[] = {
      // Minutes, blanks in front cut off.
      {"classic", 0, holders.classic.frxHourRpt, &holders.classic.frxUserHoursDataSet,
       "Количество тепловой энергии, Гкал", "Время нараб, Тнараб, мин", "Время неработы Тнер=Тmax+Тmin+Tош, мин"},
      {"current", 1, holders.current.frxHourRpt, &holders.current.frxUserHoursDataSet, "Тепловая энергия, Гкал",
       "Время нормальной работы T<sub>раб</sub>, ч",
       "Время неработы Т<sub>нер</sub>=Т<sub>max</sub>+Т<sub>min</sub>+T<sub>ош</sub>, ч"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Current<QX61Normal> meter(MakeMeter<QX61Normal>(kModelQX61_2, c.captionForm));
    TFastHourReport builder(Date(2021, 3, 5), c.report, c.rows);
    PreviewAndClose(builder);
    EXPECT_EQ(Text(*c.report, QStringLiteral("QItogiMemo")), c.heat);
    EXPECT_EQ(Text(*c.report, QStringLiteral("TimeWorkItogiMemo")), c.workTime);
    EXPECT_EQ(Text(*c.report, QStringLiteral("TimeNotworkItogiMemo")), c.notWorking);
  }
}

// T5 is shown for the normal firmware outside the 'M' line: then T4 is the
// errors' time as it stands; otherwise the fourth column takes the dT time
// with a "+", and the fifth column loses its left line.
TEST(HourBuilder, FourthTimeHasAPlusExactlyWhenTheFifthIsHidden) {
  InstalledHolders holders;
  struct Case {
    const char* label;
    std::uint32_t modified;
    const char* t4;
    const char* t5;
    bool t5Line;
  };
  // With modified firmware the two columns swap sources. T4Lab shows the T5 summary followed by
  // "+" ("T5Lab summary+"), and T5Lab shows the T4 summary.
  const Case cases[] = {
      {"normal firmware, T5 shown", 0, "T4Lab summary", "T5Lab summary", true},
      {"modified firmware, T5 hidden", 1, "T5Lab summary+", "T4Lab summary", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Current<HeatSpy> meter(MakeMeter<HeatSpy>(kModelQX61_2, 1));
    // Modified is set after the meter is made and before the builder is constructed, so the
    // builder reads the value for the case.
    meter->Modified = c.modified;
    TFastHourReport builder(Date(2021, 3, 5), holders.current.frxHourRpt, &holders.current.frxUserHoursDataSet);
    PreviewAndClose(builder);
    const TfrxReport& r = *holders.current.frxHourRpt;
    EXPECT_EQ(Text(r, QStringLiteral("T4Lab")), c.t4);
    EXPECT_EQ(Text(r, QStringLiteral("T5Lab")), c.t5);
    // Both the caption and the value objects are checked on every prepared page where they appear,
    // not only on the first.
    for (const char* name : {"T5Caption", "T5Lab"})
      for (const TfrxPreparedObject* o : Objects(r, QString::fromLatin1(name)))
        EXPECT_EQ(o->Frame.Has(ftLeft), c.t5Line) << name;
  }
}

TEST(HourBuilder, BlankThirdTemperaturePrintsDashes) {
  InstalledHolders holders;
  for (bool blank : {false, true}) {
    SCOPED_TRACE(blank);
    // Only this case uses the QX-61/3 model and the ClosePodpit template, which carries a third
    // temperature column and its total.
    Current<HeatSpy> meter(MakeMeter<HeatSpy>(kModelQX61_3, 1));
    TFastHourReport builder(Date(2021, 3, 5), holders.current.frxHourRptClosePodpit,
                            &holders.current.frxUserHoursDataSet);
    // BlankT3 is set between construction and preview. It replaces both the hour rows and the
    // footer total with "----", while false leaves "T3Lab h0" and "ItT3Lab footer".
    builder.BlankT3 = blank;
    PreviewAndClose(builder);
    const QStringList t3 = Texts(*holders.current.frxHourRptClosePodpit, QStringLiteral("T3Lab"));
    // The row count is asserted first so that front() is never read on an empty list.
    ASSERT_EQ(t3.size(), 24);
    EXPECT_EQ(t3.front(), blank ? "----" : "T3Lab h0");
    EXPECT_EQ(Text(*holders.current.frxHourRptClosePodpit, QStringLiteral("ItT3Lab")),
              blank ? "----" : "ItT3Lab footer");
  }
}

TEST(StatementTitles, ByMeterKindAndCaptionForm) {
  InstalledHolders holders;
  struct Case {
    std::uint32_t model;
    std::uint32_t captionForm;
    const char* title;
  };
  // The title follows the model number and captionForm, not the meter's class. The RW58 models are
  // made as QX61Normal here and still get the liquid titles.
  const Case cases[] = {
      {kModelQX61_2, 1, "Ведомость учёта потреблённой тепловой энергии в водяной системе теплоснабжения"},
      {kModelQX61_2, 0, "ОТЧЁТНАЯ ВЕДОМОСТЬ ЗА ПОТРЕБЛЁННОЕ ТЕПЛО И ТЕПЛОНОСИТЕЛЬ"},
      {kModelRW5802, 1, "Отчетная ведомость учёта жидкости"},
      {kModelRW5801, 0, "ОТЧЁТНАЯ ВЕДОМОСТЬ УЧЁТА ЖИДКОСТИ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Current<QX61Normal> meter(MakeMeter<QX61Normal>(c.model, c.captionForm));
    TFastHourReport hourly(Date(2021, 3, 5), holders.current.frxHourRpt, &holders.current.frxUserHoursDataSet);
    // No preview is run here, so both Title() and ReportOptions.Name must already be set when the
    // builder is constructed.
    EXPECT_EQ(hourly.Title(), c.title);
    EXPECT_EQ(holders.current.frxHourRpt->ReportOptions.Name, c.title);
    // The daily builder is made while the hourly one still lives, and both must report the same
    // title for the same meter.
    TFastDailyReport daily(Date(2021, 3, 5), Date(2021, 3, 6), holders.current.frxDailyRpt,
                           &holders.current.frxUserDailyDataSet, 0);
    EXPECT_EQ(daily.Title(), c.title);
    EXPECT_EQ(holders.current.frxDailyRpt->ReportOptions.Name, c.title);
  }
}

// A reading or a file load cannot replace the meter while a builder lives.
TEST(StatementBuilders, HoldTheMeterWhileTheyLive) {
  InstalledHolders holders;
  // Factories are used so that each builder is constructed only after the meter for its loop pass
  // is installed.
  const std::function<std::unique_ptr<TStatementBuilder>()> builders[] = {
      [&] {
        return std::make_unique<TFastHourReport>(Date(2021, 3, 5), holders.current.frxHourRpt,
                                                 &holders.current.frxUserHoursDataSet);
      },
      [&] {
        return std::make_unique<TFastDailyReport>(Date(2021, 3, 5), Date(2021, 3, 6), holders.current.frxDailyRpt,
                                                  &holders.current.frxUserDailyDataSet, 0);
      },
  };
  for (const auto& make : builders) {
    Current<QX61Normal> meter(MakeMeter<QX61Normal>(kModelQX61_2, 1));
    std::unique_ptr<TStatementBuilder> builder = make();
    std::unique_ptr<QX61base> other = std::make_unique<QX61Normal>();
    // Replace must refuse while a builder exists, and the installed meter must stay the one this
    // pass made.
    EXPECT_FALSE(CurrentMeter.Replace(other));
    EXPECT_EQ(CurrentMeter.get(), &meter.Get());
    // Destroying the builder must release the meter, so IsBusy turns false.
    builder.reset();
    EXPECT_FALSE(CurrentMeter.IsBusy());
  }
}

}  // namespace
