// The hourly and daily grids of every meter family: which layout a meter
// gets, its columns, captions and widths, which cells a layout leaves empty,
// and that a meter shown after another keeps nothing of it.

#include "tests/viewer/GridCaptions.h"
#include "tests/viewer/ViewerMeters.h"
#include "viewer/GridLayouts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using viewertest::Captions;
using viewertest::Make;
using viewertest::MeterSpec;

// The MeterSpec values below build one meter per family; the tables further down tie each to a
// layout, column counts and captions, so changing a field here changes what several tests expect.
const MeterSpec kNormal{Make<QX61Normal>, 2};
const MeterSpec kModif5{Make<QX61Modif>, 2, 5, false, 1};
const MeterSpec kModif6{Make<QX61Modif06>, 2, 6, false, 1};
const MeterSpec kModif7{Make<QX61Modif07>, 2, 7, false, 1};
const MeterSpec kNormalM{Make<QX61NormalM02>, 3, 2, true, 0};
const MeterSpec kModifMNoThird{Make<QX61ModifM02>, 3, 4, true, 1, 0, 0, 0x10};
const MeterSpec kModifMThird{Make<QX61ModifM02>, 3, 4, true, 1, 0, 1, 0x10};
const MeterSpec kModifMThirdBit5{Make<QX61ModifM02>, 3, 4, true, 1, 0, 1, 0x30};
const MeterSpec kModif411{Make<QX61ModifM401_00>, 3, 4, true, 1, 0, 1, 0x10};
const MeterSpec kMte{Make<QX61ModifM02>, 3, 5, true, 1, 0, 0, 0x10, "MTE1 0000"};
// Scheme 8 (code 0x00): no extra column; no QX-61/3A.
const MeterSpec kQX613Plain{Make<QX613Close>, 4, 4, true, 1, 0, 1, 0x10, " 44    04"};
// The QX-61/3 line keeps the 'M' records without the region line too.
const MeterSpec kQX613NoRegion{Make<QX613Close>, 4, 4, false, 1, 0, 1, 0x10, " 44    04"};
// Scheme 3 (code 0x44), variant '5' from version 4: volumes, the extra
// column and dT.
const MeterSpec kQX613A{Make<QX613Open>, 4, 4, true, 1, 0, 1, 0x54, " 451   04"};
// The adapter variants repeat the M spec with one more field set; AdapterM still expects the
// NormalM02 layout.
const MeterSpec kAdapterM{Make<QX61NormalM02>, 3, 2, true, 1, 1};
// With the "MTE1 0000" text added, this adapter meter is expected to fall back to the Standard
// layout, as kMte falls back from ModifM02 to StandardModif.
const MeterSpec kAdapterMte{Make<QX61NormalM02>, 3, 2, true, 1, 1, 0, 0x10, "MTE1 0000"};
// Expected to get no layout at all: zero columns and an empty caption text in both grids.
const MeterSpec kSource4{Make<QX61Normal>, 2, 0, false, 0, 4};

// Caption rows in the form Captions() returns. The modified and M tables are built by appending
// fragments that start with '|' to a base row, so each count is the base count plus the
// fragment's.
const QString kStandardHour = QStringLiteral("№|Дата|Время|Q1(м³/ч)|Q2(м³/ч)|t1(°С)|t2(°С)|t3(°С)|P (Мкал/ч)");
const QString kStandardDay = QStringLiteral("№|Дата|E (Гкал)|Q1(м³/ч)|Q2(м³/ч)|t1(°С)|t2(°С)|t3(°С)|P (Мкал/ч)");
const QString kModifFlows = QStringLiteral("|p1(МПа)|p2(МПа)|Q1(т/ч)|Q2(т/ч)|M1(тонн)|M2(тонн)|Т нараб (ч)");
const QString kModifVolumes = QStringLiteral("|p1(МПа)|p2(МПа)|V1 (м³)|V2 (м³)|M1(тонн)|M2(тонн)|Т нараб (ч)");
// Thirteen hourly M captions; kMDay has twelve because it has no Время column.
const QString kMHour = QStringLiteral("№|Дата|Время|E (Гкал)|M1(тонн)|M2(тонн)|t1(°С)|t2(°С)|t3(°С)|Траб(ч)|Tmin(ч)|Tmax(ч)|Tdt (ч)");
const QString kMDay = QStringLiteral("№|Дата|E (Гкал)|M1(тонн)|M2(тонн)|t1(°С)|t2(°С)|t3(°С)|Т нараб (ч)|Tmin(ч)|Tmax(ч)|Tdt (ч)");
const QString kMFlows = QStringLiteral("|p1(МПа)|p2(МПа)|Q1(м³/ч)|Q2(м³/ч)");

// One parameter row per meter family: the expected layout, the column count of each grid, and
// their caption texts.
struct LayoutCase {
  const char* label;
  MeterSpec meter;
  ArchiveLayout layout;
  int hourColumns;
  int dayColumns;
  QString hourCaptions;
  QString dayCaptions;
};

// Lets gtest show the label instead of raw bytes when a parameter appears in failure output.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.label; }

class ArchiveGridLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ArchiveGridLayouts, ChoiceColumnCountsAndCaptions) {
  const LayoutCase& c = GetParam();
  const auto meter = viewertest::BuildMeter(c.meter);
  // Only the layout choice is checked here; the grids are then filled on their own.
  EXPECT_EQ(ChooseArchiveLayout(*meter), c.layout);

  TStringGridModel hour, day;
  // CodePointWidth stands in for the grid font's width measure; widths are not checked in this
  // suite.
  FillArchiveGrids(hour, day, *meter, viewertest::CodePointWidth);
  EXPECT_EQ(hour.ColCount(), c.hourColumns);
  EXPECT_EQ(day.ColCount(), c.dayColumns);
  EXPECT_EQ(Captions(hour), c.hourCaptions);
  EXPECT_EQ(Captions(day), c.dayCaptions);
  // A None layout builds no columns, so there are no rows or cells to check.
  if (c.layout == ArchiveLayout::None) return;
  // One row per record under the caption row, numbered from 1.
  EXPECT_EQ(hour.RowCount(), 4);
  // The default meter is expected to hold three hourly and two daily records, one row each under
  // the caption row.
  EXPECT_EQ(day.RowCount(), 3);
  EXPECT_EQ(hour.FixedRows(), 1);
  // Column 0 holds the row number, so the third record's row reads "3".
  EXPECT_EQ(hour.Cells(0, 3), QStringLiteral("3"));
  // The date column must show the meter's own date text for the same record, with record 0 in grid
  // row 1.
  EXPECT_EQ(hour.Cells(1, 1), meter->GetHourDateText(0));
  EXPECT_EQ(day.Cells(1, 2), meter->GetDayDateText(1));
}

// The name generator uses each label as the test name, so labels must be unique and made only of
// letters, digits and underscores. Worked count for QX613AExtraAndDT: 13 hourly base captions plus
// 9 appended makes 22, and 12 plus 9 makes 21 daily.
INSTANTIATE_TEST_SUITE_P(
    Families, ArchiveGridLayouts,
    ::testing::Values(
        LayoutCase{"Normal", kNormal, ArchiveLayout::Standard, 9, 9, kStandardHour, kStandardDay},
        LayoutCase{"ModifiedV5", kModif5, ArchiveLayout::StandardModif, 16, 16, kStandardHour + kModifFlows,
                   kStandardDay + kModifFlows},
        LayoutCase{"ModifiedV6", kModif6, ArchiveLayout::StandardModif, 17, 17,
                   kStandardHour + kModifVolumes + "|Ep(Гкал)", kStandardDay + kModifVolumes + "|Ep(Гкал)"},
        LayoutCase{"ModifiedV7", kModif7, ArchiveLayout::StandardModif, 17, 16,
                   kStandardHour + kModifVolumes + "|Ep(Гкал)", kStandardDay + kModifVolumes},
        LayoutCase{"MNormal", kNormalM, ArchiveLayout::NormalM02, 13, 12, kMHour, kMDay},
        LayoutCase{"MModifiedNoThirdChannel", kModifMNoThird, ArchiveLayout::ModifM02, 20, 19,
                   kMHour + kMFlows + "|V1 (м³)|V2 (м³)|Т нараб (ч)", kMDay + kMFlows + "|V1 (м³)|V2 (м³)|Траб(ч)"},
        LayoutCase{"MModifiedThirdChannel", kModifMThird, ArchiveLayout::ModifM02, 20, 19,
                   kMHour + kMFlows + "|Ep(Гкал)|M3(тонн)|Т нараб (ч)", kMDay + kMFlows + "|Ep(Гкал)|M3(тонн)|Траб(ч)"},
        LayoutCase{"MModifiedThirdChannelBit5", kModifMThirdBit5, ArchiveLayout::ModifM02, 20, 19,
                   kMHour + kMFlows + "|V1 (м³)|M3(тонн)|Т нараб (ч)", kMDay + kMFlows + "|V1 (м³)|M3(тонн)|Траб(ч)"},
        LayoutCase{"M411", kModif411, ArchiveLayout::ModifM02, 20, 19,
                   kMHour + kMFlows + "|Ep(Гкал)|M3(тонн)|Т нараб (ч)", kMDay + kMFlows + "|Ep(Гкал)|M3(тонн)|Траб(ч)"},
        LayoutCase{"MModifiedMteFirmware", kMte, ArchiveLayout::StandardModif, 16, 16, kStandardHour + kModifFlows,
                   kStandardDay + kModifFlows},
        LayoutCase{"QX613NoExtraNoDT", kQX613Plain, ArchiveLayout::QX613M, 20, 19,
                   kMHour + "|p1(МПа)|p2(МПа)|p3(МПа)|Q1(м³/ч)|Q2(м³/ч)|Т нараб (ч)|V3 (м³)",
                   kMDay + "|p1(МПа)|p2(МПа)|p3(МПа)|Q1(м³/ч)|Q2(м³/ч)|Траб(ч)|V3 (м³)"},
        LayoutCase{"QX613OutsideRegionM", kQX613NoRegion, ArchiveLayout::QX613M, 20, 19,
                   kMHour + "|p1(МПа)|p2(МПа)|p3(МПа)|Q1(м³/ч)|Q2(м³/ч)|Т нараб (ч)|V3 (м³)",
                   kMDay + "|p1(МПа)|p2(МПа)|p3(МПа)|Q1(м³/ч)|Q2(м³/ч)|Траб(ч)|V3 (м³)"},
        LayoutCase{"QX613AExtraAndDT", kQX613A, ArchiveLayout::QX613M, 22, 21,
                   QStringLiteral("№|Дата|Время|E (Гкал)|V1 (м³)|V2 (м³)|t1(°С)|t2(°С)|t3(°С)|Траб(ч)|Tmin(ч)|Tmax(ч)|Tdt (ч)") +
                       "|p1(МПа)|p2(МПа)|p3(МПа)|Q1(м³/ч)|Q2(м³/ч)|Т нараб (ч)|V3 (м³)|Vгв<40°C|dT °C",
                   QStringLiteral("№|Дата|E (Гкал)|V1 (м³)|V2 (м³)|t1(°С)|t2(°С)|t3(°С)|Т нараб (ч)|Tmin(ч)|Tmax(ч)|Tdt (ч)") +
                       "|p1(МПа)|p2(МПа)|p3(МПа)|Q1(м³/ч)|Q2(м³/ч)|Траб(ч)|V3 (м³)|Vгв<40°C|dT °C"},
        LayoutCase{"AdapterM", kAdapterM, ArchiveLayout::NormalM02, 13, 12, kMHour, kMDay},
        LayoutCase{"AdapterMte", kAdapterMte, ArchiveLayout::Standard, 9, 9, kStandardHour, kStandardDay},
        LayoutCase{"DataSource4", kSource4, ArchiveLayout::None, 0, 0, QString(), QString()}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- widths

struct WidthCase {
  // One column width to check: which grid, which column, the sample text its width comes from, and
  // the margin added to it.
  const char* label;
  MeterSpec meter;
  bool daily;
  int column;
  QString sample;  // empty: the meter's heat limit text
  int margin;
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.label; }

class ArchiveGridWidths : public ::testing::TestWithParam<WidthCase> {};

// Digits as wide as each other, as in the grids' fonts.
int FontLikeWidth(const QString& text) {
  // Every digit is mapped to '0' before measuring, so "2048" is measured as "0000" and any value
  // is as wide as its digit count suggests.
  QString shape = text;
  for (QChar& c : shape)
    if (c.isDigit()) c = u'0';
  return viewertest::CodePointWidth(shape);
}

TEST_P(ArchiveGridWidths, SampleInTheGridFontPlusMargin) {
  const WidthCase& c = GetParam();
  const auto meter = viewertest::BuildMeter(c.meter);
  TStringGridModel hour, day;
  FillArchiveGrids(hour, day, *meter, FontLikeWidth);
  // An empty sample means the width is expected to come from the meter's heat limit text.
  const QString sample = c.sample.isEmpty() ? meter->GetHeatLimitText() : c.sample;
  EXPECT_EQ((c.daily ? day : hour).ColWidths(c.column), FontLikeWidth(sample) + c.margin);
}

// A value wider than the column's sample widens the column instead of
// being cut; narrower ones leave it as the sample makes it.
TEST(ArchiveGrids, AValueWiderThanItsSampleWidensItsColumn) {
  // The three extra arguments shape the records this meter holds.
  const auto meter = viewertest::BuildMeter(kNormal, 3, 0, 0);
  // Column A's sample "00.0" is narrower than the value "12345.678" it gets for r equal to 1, so
  // the value must set the width. Column B's "0000000" is wider than every "12.5" it gets, so the
  // sample sets it.
  const GridColumn columns[] = {
      {nullptr, u"A", u"00.0", 5, [](const QX61base&, int r) { return r == 1 ? QStringLiteral("12345.678") : QStringLiteral("1.5"); }},
      {nullptr, u"B", u"0000000", 10, [](const QX61base&, int) { return QStringLiteral("12.5"); }},
  };
  TStringGridModel grid;
  FillArchiveGrid(grid, *meter, columns, 3, FontLikeWidth);
  EXPECT_EQ(grid.ColWidths(0), FontLikeWidth(QStringLiteral("12345.678")) + 5);
  EXPECT_EQ(grid.ColWidths(1), FontLikeWidth(QStringLiteral("0000000")) + 10);
}

// Several widths come from a caption rather than from their own column's value.
// V5HourlySecondFlow, column 12, is Q2(т/ч) in the hourly captions but is sized on Q1(т/ч).
// QX613DT, column 21, is the last of the 22 hourly columns.
INSTANTIATE_TEST_SUITE_P(
    Columns, ArchiveGridWidths,
    ::testing::Values(WidthCase{"StandardNumber", kNormal, false, 0, "9999", 5},
                      WidthCase{"StandardDate", kNormal, true, 1, "00.00.2020", 5},
                      WidthCase{"StandardQ1OnCaption", kNormal, false, 3, "Q1(м³/ч)", 5},
                      WidthCase{"StandardDailyHeatOnLimit", kNormal, true, 2, "", 10},
                      WidthCase{"V5HourlySecondFlowOnFirstCaption", kModif5, false, 12, "Q1(т/ч)", 5},
                      WidthCase{"V5DailyFlowOnMassCaption", kModif5, true, 11, "M1(тонн)", 5},
                      WidthCase{"MDate", kNormalM, false, 1, "22.22.2012", 10},
                      WidthCase{"MHeatOnLimit", kModifMThird, true, 2, "", 10},
                      WidthCase{"MEpOnVolumeCaption", kModifMThird, false, 17, "V1 (м³)", 5},
                      WidthCase{"MM3OnVolumeCaption", kModifMThird, true, 17, "V2 (м³)", 5},
                      WidthCase{"QX613DailyThirdPipeOnMassCaption", kQX613A, true, 18, "M3(тонн)", 5},
                      WidthCase{"QX613DT", kQX613A, false, 21, "dT °C", 10}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- cells

struct ThirdChannelCase {
  // Checked at hourly columns 17 and 18 and daily 16 and 17, which follow the 13 plus 4 hourly and
  // 12 plus 4 daily M captions.
  const char* label;
  MeterSpec meter;
  // Columns 17 and 18 of the hourly grid and 16 and 17 of the daily one,
  // record 0: Extra 14.5, M3 15.5 in the samples; empty: not written.
  const char* extra;
  const char* m3;
};

void PrintTo(const ThirdChannelCase& c, std::ostream* os) { *os << c.label; }

class ThirdChannelColumns : public ::testing::TestWithParam<ThirdChannelCase> {};

TEST_P(ThirdChannelColumns, ValuesOnlyWhereTheLayoutWritesThem) {
  const ThirdChannelCase& c = GetParam();
  TStringGridModel hour, day;
  // A meter shown first that fills every column: nothing of it may stay.
  FillArchiveGrids(hour, day, *viewertest::BuildMeter(kModifMNoThird), viewertest::CodePointWidth);
  ASSERT_FALSE(hour.Cells(18, 1).isEmpty());

  FillArchiveGrids(hour, day, *viewertest::BuildMeter(c.meter), viewertest::CodePointWidth);
  for (int r = 1; r < hour.RowCount(); ++r) {
    SCOPED_TRACE(r);
    // Only record 0 has known sample values; for later rows, only the hourly extra column is
    // checked, and only when nothing is expected there.
    if (r == 1) {
      EXPECT_EQ(hour.Cells(17, r), QString::fromUtf8(c.extra));
      EXPECT_EQ(hour.Cells(18, r), QString::fromUtf8(c.m3));
      EXPECT_EQ(day.Cells(16, r), QString::fromUtf8(c.extra));
      EXPECT_EQ(day.Cells(17, r), QString::fromUtf8(c.m3));
    } else if (*c.extra == 0) {
      EXPECT_TRUE(hour.Cells(17, r).isEmpty());
    }
  }
}

// ThirdChannelNo411 expects both cells empty even though its captions name Ep and M3, and Bit5
// expects the M3 cell empty under its M3 caption.
INSTANTIATE_TEST_SUITE_P(Cases, ThirdChannelColumns,
                         ::testing::Values(ThirdChannelCase{"NoThirdChannel", kModifMNoThird, "14.500", "15.500"},
                                           ThirdChannelCase{"ThirdChannelBit5", kModifMThirdBit5, "14.500", ""},
                                           ThirdChannelCase{"ThirdChannelNo411", kModifMThird, "", ""},
                                           ThirdChannelCase{"Modification411", kModif411, "14.500", "15.500"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ArchiveGrids, PlainOperationsOfAnotherClassShowNoValue) {
  // Marked modified, but not of the modified firmware's class: its own
  // columns answer, the extension columns cannot.
  MeterSpec spec = kNormal;
  // The modified flag alone is expected to give the 16-column modified layout of 9 standard and 7
  // extension columns.
  spec.modified = 1;
  const auto meter = viewertest::BuildMeter(spec);
  TStringGridModel hour, day;
  FillArchiveGrids(hour, day, *meter, viewertest::CodePointWidth);
  ASSERT_EQ(hour.ColCount(), 16);
  EXPECT_EQ(hour.Cells(3, 1), meter->GetHourQ1Text(0));
  // Hourly column 13 (M1) and daily column 9 (p1) are extension columns; the test expects each of
  // them to read "----" for this meter.
  EXPECT_EQ(hour.Cells(13, 1), QStringLiteral("----"));
  EXPECT_EQ(day.Cells(9, 1), QStringLiteral("----"));
}

TEST(ArchiveGrids, EmptyStoresLeaveAnUnfixedCaptionRow) {
  TStringGridModel hour, day;
  // The QX613A meter first leaves 22 columns and a fixed caption row behind.
  FillArchiveGrids(hour, day, *viewertest::BuildMeter(kQX613A), viewertest::CodePointWidth);
  // A meter with no records must still rebuild the captions to its own 9 columns and drop the
  // fixed row, since a grid with one row cannot keep it fixed.
  FillArchiveGrids(hour, day, *viewertest::BuildMeter(kNormal, 0, 0, 0), viewertest::CodePointWidth);
  EXPECT_EQ(hour.RowCount(), 1);
  EXPECT_EQ(hour.FixedRows(), 0);
  EXPECT_EQ(Captions(hour), kStandardHour);
  EXPECT_EQ(Captions(day), kStandardDay);
}

TEST(ArchiveGrids, RowNumbersHaveNoLeadingZeros) {
  TStringGridModel hour, day;
  // With 2048 as the first count, the hourly grid is expected to hold 2049 rows, the caption row
  // plus one per record.
  FillArchiveGrids(hour, day, *viewertest::BuildMeter(kNormal, 2048, 1, 0), viewertest::CodePointWidth);
  ASSERT_EQ(hour.RowCount(), 2049);
  // Numbers are plain decimal: row 9 reads "9", not padded to the width of "2048".
  EXPECT_EQ(hour.Cells(0, 9), QStringLiteral("9"));
  EXPECT_EQ(hour.Cells(0, 10), QStringLiteral("10"));
  EXPECT_EQ(hour.Cells(0, 2048), QStringLiteral("2048"));
}

}  // namespace
