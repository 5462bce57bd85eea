// The names TReportsFrm gives the export files and prepared reports, and its
// image filter writing one picture of every page.

#include "meters/CurrentMeter.h"
#include "meters/Qx61normal.h"
#include "reports/ReportsForm.h"
#include "tests/reports/TemplateNames.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace platform;

namespace {

// Tests how TReportsFrm builds statement base names from the current meter's serial number and
// address, which file names it sets on its export filters and prepared reports, and how its JPEG
// filter writes a whole prepared report. In the name tests, a CurrentMeterWith installs a meter in
// CurrentMeter for the length of a scope, and the holder is then asked for names while that meter
// is current. Date encodes a calendar date and records a test failure if encoding fails. The last
// test prepares the daily template and checks the size and resolution of the single image the
// filter writes.
TDateTime Date(int year, int month, int day) {
  TDateTime d = 0;
  EXPECT_TRUE(TryEncodeDate(year, month, day, d));
  return d;
}

// A meter with this number and address is the current one while it lives.
class CurrentMeterWith {
public:
  // Builds a QX61Normal with the given serial number and address and passes it to
  // CurrentMeter.Replace. The destructor's Clear removes it, so an instance declared inside a loop
  // body is cleared before the next iteration installs another.
  CurrentMeterWith(int number, const QString& address) {
    std::unique_ptr<QX61base> meter = std::make_unique<QX61Normal>();
    meter->SetSerialNumber(number);
    meter->Address = address;
    EXPECT_TRUE(CurrentMeter.Replace(meter));
  }
  ~CurrentMeterWith() { EXPECT_TRUE(CurrentMeter.Clear()); }
};

// One address with the base names expected for serial 1234 on 5 March 2024. The daily name carries
// the month name and year, and the hourly name carries the date as dd.MM.yyyy.
struct AddressCase {
  const char* label;
  QString address;
  QString daily;   // for 5 March 2024
  QString hourly;
};

TEST(ReportsFormNames, StatementBaseNamesCarryAnAddressThatCannotLeadElsewhere) {
  const AddressCase cases[] = {
      {"default address", QStringLiteral("  "), "001234 за Март 2024", "001234 за 05.03.2024"},
      {"empty", QString(), "001234 за Март 2024", "001234 за 05.03.2024"},
      {"control characters only", QStringLiteral("\t\r\n "), "001234 за Март 2024", "001234 за 05.03.2024"},
      {"plain", QStringLiteral("ул. Садовая, 5"), "ул. Садовая, 5,001234 за Март 2024",
       "ул. Садовая, 5,001234 за 05.03.2024"},
      // Tested trimmed, written as it stands.
      {"blanks around", QStringLiteral("  ул. Садовая, 5 "), "  ул. Садовая, 5 ,001234 за Март 2024",
       "  ул. Садовая, 5 ,001234 за 05.03.2024"},
      {"slash", QStringLiteral("пр. Мира 1/3"), "пр. Мира 1_3,001234 за Март 2024",
       "пр. Мира 1_3,001234 за 05.03.2024"},
      {"a way up", QStringLiteral("../..\\etc"), ".._.._etc,001234 за Март 2024", ".._.._etc,001234 за 05.03.2024"},
      {"refused characters", QStringLiteral("a:b*c?d\"e<f>g|h\ti\x7fj"), "a_b_c_d_e_f_g_h_i_j,001234 за Март 2024",
       "a_b_c_d_e_f_g_h_i_j,001234 за 05.03.2024"},
  };
  // One holder serves every case, so the test relies on the names following the meter installed in
  // each iteration rather than any state kept in the holder.
  TReportsFrm holder;
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Declared inside the loop so that its destructor clears CurrentMeter before the next case
    // installs its own meter.
    CurrentMeterWith meter(1234, c.address);
    EXPECT_EQ(holder.DailyReportBaseName(Date(2024, 3, 5)), c.daily);
    EXPECT_EQ(holder.HourReportBaseName(Date(2024, 3, 5)), c.hourly);
  }
}

// Serial 77 is padded to "000077", and the blank address leaves out the address part. Daily names
// use the full month name and the year of the given date, so 31 December 2023 gives "Декабрь
// 2023".
TEST(ReportsFormNames, MonthNameIsTheFullOneOfEachMonth) {
  TReportsFrm holder;
  CurrentMeterWith meter(77, QStringLiteral("  "));
  EXPECT_EQ(holder.DailyReportBaseName(Date(2023, 12, 31)), "000077 за Декабрь 2023");
  EXPECT_EQ(holder.DailyReportBaseName(Date(2024, 5, 1)), "000077 за Май 2024");
  EXPECT_EQ(holder.HourReportBaseName(Date(2024, 12, 31)), "000077 за 31.12.2024");
}

TEST(ReportsFormNames, OnlyAPreviewAddsEachFiltersExtension) {
  TReportsFrm holder;
  CurrentMeterWith meter(1234, QStringLiteral("Дом 2"));
  // The six filters and the extension each one should gain when a preview sets the names.
  const std::pair<TfrxCustomExportFilter*, QString> filters[] = {
      {&holder.frxDOCXExport1, ".docx"}, {&holder.frxRTFExport1, ".rtf"}, {&holder.frxXLSXExport1, ".xlsx"},
      {&holder.frxODSExport1, ".ods"},   {&holder.frxJPEGExport1, ".jpg"}, {&holder.frxPDFExport, ".pdf"},
  };
  struct Case {
    const char* label;
    std::function<void()> set;
    QString name;
    bool withExt;
  };
  // A preview sets every filter's FileName to the base name plus that filter's extension. Print or
  // export sets the bare base name.
  const Case cases[] = {
      {"daily preview", [&] { holder.SetDailyExportFileNames(true, Date(2024, 3, 5)); },
       "Дом 2,001234 за Март 2024", true},
      {"daily print or export", [&] { holder.SetDailyExportFileNames(false, Date(2024, 3, 5)); },
       "Дом 2,001234 за Март 2024", false},
      {"hourly preview", [&] { holder.SetHourExportFileNames(true, Date(2024, 3, 5)); },
       "Дом 2,001234 за 05.03.2024", true},
      {"hourly print or export", [&] { holder.SetHourExportFileNames(false, Date(2024, 3, 5)); },
       "Дом 2,001234 за 05.03.2024", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // All cases run in order on the same holder, so each non-preview case also shows that the
    // extension left by the preview before it is replaced, not kept.
    c.set();
    for (const auto& [filter, ext] : filters) EXPECT_EQ(filter->FileName, c.name + (c.withExt ? ext : QString()));
  }
}

TEST(ReportsFormNames, GridWorkbooksPreparedReportsAndTheErrorsStatement) {
  TReportsFrm holder;
  CurrentMeterWith meter(1234, QStringLiteral("Дом 2"));
  TfrxReport report;

  // With ShowDialog on, SetHourXlsxFileName produces "<serial> часовая <period>.xlsx". With it
  // off, the daily name that follows gets no extension.
  holder.frxXLSXExport1.ShowDialog = true;
  holder.SetHourXlsxFileName(QStringLiteral("за 05.03.2024"));
  EXPECT_EQ(holder.frxXLSXExport1.FileName, "001234 часовая за 05.03.2024.xlsx");
  holder.frxXLSXExport1.ShowDialog = false;
  holder.SetDailyXlsxFileName(QStringLiteral("с 01.03.2024 по 05.03.2024"));
  EXPECT_EQ(holder.frxXLSXExport1.FileName, "001234 суточная с 01.03.2024 по 05.03.2024");
  EXPECT_EQ(holder.frxPDFExport.FileName, ".pdf");

  // The passport name uses only the serial. The prepared report gets ".fp3", and every filter
  // returned by ExportFilters() gets the bare name.
  holder.SetPassportFileNames(&report);
  EXPECT_EQ(report.FileName, "Паспорт прибора 001234.fp3");
  for (TfrxCustomExportFilter* filter : holder.ExportFilters()) EXPECT_EQ(filter->FileName, "Паспорт прибора 001234");

  // The errors statement name spans the period as "с <from> по <to>", with both dates in
  // dd.MM.yyyy form.
  holder.SetErrorsFileNames(&report, Date(2024, 2, 28), Date(2024, 3, 5));
  const QString errors = QStringLiteral("001234 ведомость учёта ошибок с 28.02.2024 по 05.03.2024");
  EXPECT_EQ(report.FileName, errors + ".fp3");
  for (TfrxCustomExportFilter* filter : holder.ExportFilters()) EXPECT_EQ(filter->FileName, errors);
}

TEST(ReportsFormFilters, ImageExportIsOnePictureOfAllPagesAt200Dpi) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TReportsFrm holder;
  // One day's row, then the summary on a page of its own.
  holder.frxUserDailyDataSet.RangeEndCount = 1;
  TfrxReport* report = holder.frxDailyRpt;
  ASSERT_TRUE(report->PrepareReport());
  // With one row and the summary on its own page, the daily template prepares to two pages. The
  // height check below depends on that count.
  ASSERT_EQ(report->PreparedPages().Count(), 2);

  holder.frxJPEGExport1.FileName = dir.filePath(QStringLiteral("ведомость.jpg"));
  ASSERT_TRUE(report->Export(&holder.frxJPEGExport1));
  // A single file in the directory shows that the filter writes one picture for the whole report
  // rather than one per page.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ведомость.jpg"});
  const QImage image(holder.frxJPEGExport1.FileName);
  ASSERT_FALSE(image.isNull());
  // 200 dpi over 25.4 mm per inch is about 7.874 px/mm. The 297 mm page width gives
  // lround(2338.58) = 2339 px, and each 210 mm page height gives lround(1653.54) = 1654 px, so two
  // pages stacked should be 3308 px high.
  const double pxPerMm = 200 / 25.4;
  EXPECT_EQ(image.width(), std::lround(297 * pxPerMm));
  EXPECT_EQ(image.height(), 2 * std::lround(210 * pxPerMm));
  // Multiplying dots per metre by 0.0254 converts back to dots per inch. The half-dot tolerance
  // absorbs the rounding of 200 dpi (about 7874.02 dots per metre) to an integer.
  EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 200, 0.5);
}

}  // namespace
