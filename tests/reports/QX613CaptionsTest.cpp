// The QX-61/3 open system's statements in the volume form (the windows'
// default for it, "в тоннах" cleared): the pipes' captions say volumes, as
// their columns show them, in both template styles; a template that prints
// the masses and the volumes in columns of their own keeps each where it
// stands.

#include "meters/lines/QX613Open.h"
#include "reports/FastDailyReport.h"
#include "reports/FastHourReport.h"
#include "tests/reports/StatementTestSupport.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace statementtest;

namespace {

using OpenSpy = StatementSpy<QX613Open>;

std::unique_ptr<OpenSpy> OpenMeter(std::uint8_t schemeCode, std::uint32_t captionForm, bool volumes) {
  // StatusByte carries the scheme code, and ReportVolumeColumns picks volume columns (true) or
  // mass columns (false). The cases pass 0x06 with the GBC templates, 0x26 with the Ist templates
  // and 0x04 with the XBC1 templates.
  auto meter = MakeMeter<OpenSpy>(kModelQX61_3, captionForm);
  meter->StatusByte = schemeCode;
  meter->ReportVolumeColumns = volumes;
  return meter;
}

TEST(QX613Captions, TheVolumeFormsCaptionsSayVolumes) {
  InstalledHolders holders;
  struct Case {
    const char* label;
    std::uint8_t scheme;
    std::uint32_t captionForm;
    bool daily;
    TfrxReport* report;
    TfrxUserDataSet* rows;
  };
  const Case cases[] = {
      {"hot water, current, hourly", 0x06, 1, false, holders.current.frxHourRptOpenGBC,
       &holders.current.frxUserHoursDataSet},
      {"hot water, classic, hourly", 0x06, 0, false, holders.classic.frxHourRptOpenGBC,
       &holders.classic.frxUserHoursDataSet},
      {"hot water, current, daily", 0x06, 1, true, holders.current.frxDailyRptOpenGBC,
       &holders.current.frxUserDailyDataSet},
      {"source, current, hourly", 0x26, 1, false, holders.current.frxHourRptOpenIst,
       &holders.current.frxUserHoursDataSet},
      {"source, current, daily", 0x26, 1, true, holders.current.frxDailyRptOpenIst,
       &holders.current.frxUserDailyDataSet},
      {"source, classic, hourly", 0x26, 0, false, holders.classic.frxHourRptOpenIst,
       &holders.classic.frxUserHoursDataSet},
  };
  for (const Case& c : cases) {
    // Each template is built twice, first with volume columns and then with mass columns, and the
    // expected captions swap with it.
    for (const bool volumes : {true, false}) {
      SCOPED_TRACE(std::string(c.label) + (volumes ? ", volumes" : ", masses"));
      Current<OpenSpy> meter(OpenMeter(c.scheme, c.captionForm, volumes));
      // The group caption over the pipes has a different object name in the daily and the hourly
      // templates.
      const QString group = c.daily ? QStringLiteral("MCaptMemo") : QStringLiteral("MassPerHourCaptMemo");
      if (c.daily) {
        TFastDailyReport builder(Date(2021, 3, 1), Date(2021, 3, 3), c.report, c.rows, 1);
        PreviewAndClose(builder);
      } else {
        TFastHourReport builder(Date(2021, 3, 5), c.report, c.rows);
        PreviewAndClose(builder);
      }
      // On every page that prints it.
      const auto says = [&](const QString& name, const char* mass, const char* volume) {
        // The lambda asserts that at least one prepared copy of the object exists. It then checks
        // that each copy contains the expected substring, for example "V, м³" in the group caption
        // when volumes are on and "М, т" when they are off.
        const QStringList texts = Texts(*c.report, name);
        EXPECT_FALSE(texts.isEmpty()) << name.toStdString();
        for (const QString& text : texts)
          EXPECT_TRUE(text.contains(QString::fromUtf8(volumes ? volume : mass)))
              << name.toStdString() << ": " << text.toStdString();
      };
      says(group, "М, т", "V, м³");
      says(QStringLiteral("M1CaptionMemo"), "M", "V");
      says(QStringLiteral("M1ItogiMemo"), ", т", ", м³");
      says(QStringLiteral("M2ItogiMemo"), ", т", ", м³");
      // The columns show what the captions say.
      const QString row = Texts(*c.report, QStringLiteral("M1Lab")).value(0);
      EXPECT_TRUE(row.startsWith(volumes ? QStringLiteral("V1Lab") : QStringLiteral("M1Lab"))) << row.toStdString();
    }
  }
}

TEST(QX613Captions, MassesAndVolumesSideBySideStayWhereTheyStand) {
  InstalledHolders holders;
  struct Case {
    const char* label;
    TfrxReport* report;
    TfrxUserDataSet* rows;
  };
  const Case cases[] = {
      {"current", holders.current.frxHourRprtOpenXBC1, &holders.current.frxUserHoursDataSet},
      {"classic", holders.classic.frxHourRptOpenXBC1, &holders.classic.frxUserHoursDataSet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The captionForm is chosen by which holder owns the report: 0 for the classic template, 1 for
    // the current one. Volumes are switched on in both.
    Current<OpenSpy> meter(OpenMeter(0x04, c.report == holders.classic.frxHourRptOpenXBC1 ? 0 : 1, true));
    TFastHourReport builder(Date(2021, 3, 5), c.report, c.rows);
    PreviewAndClose(builder);
    // Even with volumes on, M1Lab keeps its own text and V1Lab its own, because this template
    // prints both in separate columns.
    EXPECT_EQ(Texts(*c.report, QStringLiteral("M1Lab")).value(0), QStringLiteral("M1Lab h0"));
    EXPECT_EQ(Texts(*c.report, QStringLiteral("V1Lab")).value(0), QStringLiteral("V1Lab h0"));
    EXPECT_EQ(Text(*c.report, QStringLiteral("ItM2Lab")), QStringLiteral("ItM2Lab footer"));
  }
}

// The current cold-water templates keep the name of their deviation
// column's caption, DMCaptionMemo, and it names the masses' deviation the
// column shows, in the volume form too.
TEST(QX613Captions, TheColdWaterTemplatesKeepTheirDeviationCaptionsName) {
  InstalledHolders holders;
  struct Case {
    const char* label;
    bool daily;
    TfrxReport* report;
    TfrxUserDataSet* rows;
  };
  const Case cases[] = {
      {"hourly", false, holders.current.frxHourRprtOpenXBC1, &holders.current.frxUserHoursDataSet},
      {"daily", true, holders.current.frxDailyRptOpenXBC1, &holders.current.frxUserDailyDataSet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The object must exist in the template before building; otherwise the text checks below would
    // only see an empty list.
    ASSERT_NE(c.report->FindObject(QStringLiteral("DMCaptionMemo")), nullptr);
    Current<OpenSpy> meter(OpenMeter(0x04, 1, true));
    if (c.daily) {
      TFastDailyReport builder(Date(2021, 3, 1), Date(2021, 3, 3), c.report, c.rows, 1);
      PreviewAndClose(builder);
    } else {
      TFastHourReport builder(Date(2021, 3, 5), c.report, c.rows);
      PreviewAndClose(builder);
    }
    // The caption stays "ΔM" although volume columns are on. Only the first five characters of the
    // first DMLab row are compared, to confirm the column prints the DMLab text.
    EXPECT_EQ(Texts(*c.report, QStringLiteral("DMCaptionMemo")).value(0), QStringLiteral("ΔM"));
    EXPECT_EQ(Texts(*c.report, QStringLiteral("DMLab")).value(0).left(5), QStringLiteral("DMLab"));
  }
}

}  // namespace
