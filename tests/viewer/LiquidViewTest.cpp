// The liquid meters' page of the viewer: list, panel and both grid layouts
// of RW58 meters of either firmware, with current values that differ from
// one another so that a value in the wrong place shows.

#include "meters/CurrentMeter.h"
#include "meters/lines/Rw58modif.h"
#include "tests/viewer/CaseNames.h"
#include "tests/viewer/GridCaptions.h"
#include "tests/viewer/ViewerMeters.h"
#include "viewer/forms/SementsView.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

namespace {

using viewertest::Captions;
using viewertest::Make;
using viewertest::MeterSpec;

// Builds an RW58 meter of either firmware, installs it as the shared CurrentMeter and shows it in
// a TSegViewFrm. It then checks the view's captions, its list of current values, its fixed panel,
// and its hourly and daily grids against the meter's own text getters. The current values are
// chosen to differ from one another, and the test checks that they do, so a value shown in the
// wrong place cannot match. TearDown clears CurrentMeter after every case. Column widths are
// checked against the view's font, as wide as a sample text or the widest cell.
struct LiquidCase {
  const char* what;
  MeterSpec meter;
  std::uint32_t hours;
  // Captions expected for the two pressure rows and labels.
  const char16_t* p1Caption;
  const char16_t* p2Caption;
  const char16_t* pressureUnit;
  // Every caption of the hourly grid in one string, separated by "|".
  const char16_t* hourCaptions;
  const char16_t* dayCaptions;
  const char16_t* hourDateSample;  // the hourly date column's width
};

void PrintTo(const LiquidCase& c, std::ostream* os) { *os << c.what; }

// Both specs build through Make with the named meter class. The other fields go to BuildMeter as
// they stand.
const MeterSpec kNormal{Make<RW58Normal>, 6, 0, false, 0, 0, 0, 0x10, " 5     00"};
const MeterSpec kModified{Make<RW58Modif>, 6, 5, false, 1, 0, 0, 0x10, " 5     05"};

class LiquidView : public ::testing::TestWithParam<LiquidCase> {
protected:
  // The shared meter must be cleared so that the next case starts without one.
  void TearDown() override { ASSERT_TRUE(CurrentMeter.Clear()); }
};

TEST_P(LiquidView, ListPanelAndGridsOfTheMeter) {
  const LiquidCase& c = GetParam();
  QWidget parent;
  // Owned by parent as a Qt child, so it is destroyed at the end of the test.
  auto* view = new TSegViewFrm(&parent);
  // c.hours hourly records. The daily grid is then expected to have 3 rows, its caption and two
  // records.
  std::unique_ptr<QX61Normal> built = viewertest::BuildMeter(c.meter, c.hours, 2, 0);
  CurrentValues& v = built->Current;
  v.Clock = 44000.5;
  v.WorkTime = 1234;
  v.V1 = 11.5f, v.V2 = 22.5f, v.Q1 = 0.001f, v.Q2 = 0.002f;
  v.T1 = 31.25f, v.T2 = 32.25f, v.T3 = 33.25f, v.P1 = 0.41f, v.P2 = 0.42f;
  // Shown as Ду2 "80", beside Ду1's "50".
  built->SetDn2(80);
  // Replace takes a pointer to the base class, so the built meter is moved into one first.
  std::unique_ptr<QX61base> next = std::move(built);
  ASSERT_TRUE(CurrentMeter.Replace(next));
  view->ShowMeterData();
  // The expectations read the installed meter, so they compare the view with what it was given.
  const QX61base& m = *CurrentMeter;

  EXPECT_TRUE(view->Panel1->isHidden());
  EXPECT_FALSE(view->RWDevicesPanel->isHidden());
  EXPECT_EQ(view->WMP1CaptionLab->text(), QString::fromUtf16(c.p1Caption));
  EXPECT_EQ(view->WMP2CaptionLab->text(), QString::fromUtf16(c.p2Caption));
  EXPECT_EQ(view->WMP1UnitsLab->text(), QString::fromUtf16(c.pressureUnit));
  EXPECT_EQ(view->WMP2UnitsLab->text(), QString::fromUtf16(c.pressureUnit));

  const QString unit = QString::fromUtf16(c.pressureUnit);
  struct Row {
    QString caption, value, unit;
  };
  // Rows of CurrentsList from row 1: caption in column 0, value in 1, unit in 2.
  const Row expected[] = {
      {"Информация о приборе:", "", ""},
      {"Номер", m.SerialText, ""},
      {"Тип прибора", m.GetModelName(), ""},
      {"Номер абонента", m.SubscriberNumber, ""},
      {"Конфигурация", m.GetVersionText(), ""},
      {"Ду1", "50", "мм"},
      {"Q1max", m.GetQmaxText(), "м³/ч"},
      {"Q1min", m.GetQminText(), "м³/ч"},
      {"Ду2", "80", "мм"},
      {"Q2max", m.GetQ2maxText(), "м³/ч"},
      {"Q2min", m.GetQ2minText(), "м³/ч"},
      {"K1", m.GetK1Text(), ""},
      {"K2", m.GetK2Text(), ""},
      {"K3", m.GetK3Text(), ""},
      {"K4", m.GetK4Text(), ""},
      {"Kt", m.GetKtText(), ""},
      {"Текущие параметры:", "", ""},
      {"Дата", m.GetClockDateText(), ""},
      {"Время", m.GetClockTimeText(), ""},
      {"Наработка", m.GetOperatingHoursText(), "час"},
      {"V1–объем жидкости суммарным итогом", m.GetV1Text(), "м³"},
      {"V2–объем жидкости суммарным итогом", m.GetV2Text(), "м³"},
      {"Q1-Расход жидкости в одном трубопроводе", m.GetQ1Text(), "м³/ч"},
      {"Q2-Расход жидкости в другом трубопроводе", m.GetQ2Text(), "м³/ч"},
      {"t1-Температура жидкости в одном трубопроводе", m.GetT1Text(), "°С"},
      {"t2-Температура жидкости в другом трубопроводе", m.GetT2Text(), "°С"},
      {"t3-Температура жидкости в третьем трубопроводе", m.GetT3Text(), "°С"},
      {QString::fromUtf16(c.p1Caption), m.GetP1Text(), unit},
      {QString::fromUtf16(c.p2Caption), m.GetP2Text(), unit},
  };
  // One row more than expected, because the loop starts at row 1.
  ASSERT_EQ(view->CurrentsList->RowCount(), int(std::size(expected)) + 1);
  for (int i = 0; i < int(std::size(expected)); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(view->CurrentsList->Cells(0, i + 1), expected[i].caption);
    EXPECT_EQ(view->CurrentsList->Cells(1, i + 1), expected[i].value);
    EXPECT_EQ(view->CurrentsList->Cells(2, i + 1), expected[i].unit);
  }
  // 16 is the position of "Текущие параметры:" in expected, which is grid row 17.
  EXPECT_EQ(view->CurrentsHeaderIndex, 16);
  // The current values differ, so each shows in its own place only.
  const QStringList values = {m.GetV1Text(), m.GetV2Text(), m.GetQ1Text(), m.GetQ2Text(), m.GetT1Text(),
                              m.GetT2Text(), m.GetT3Text(), m.GetP1Text(), m.GetP2Text()};
  // The set is as large as the list only if no two texts are equal.
  EXPECT_EQ(QSet<QString>(values.begin(), values.end()).size(), values.size()) << values.join(' ').toStdString();

  const std::pair<QLabel*, QString> panel[] = {
      {view->WMTypeText, m.GetModelName()}, {view->WMConfigText, m.GetVersionText()},
      {view->WMDY1Lab, "50"},               {view->WMGmaxText, m.GetQmaxText()},
      {view->WMGminText, m.GetQminText()},  {view->WMAbonentText, m.SubscriberNumber},
      {view->WMDateText, m.GetClockDateText()}, {view->WMTimeText, m.GetClockTimeText()},
      {view->WMCountText, m.GetOperatingHoursText()}, {view->WMV1Text, m.GetV1Text()},
      {view->WMV2Text, m.GetV2Text()},      {view->WMQ1Text, m.GetQ1Text()},
      {view->WMQ2Text, m.GetQ2Text()},      {view->WMT1Text, m.GetT1Text()},
      {view->WMT2Text, m.GetT2Text()},      {view->WMT3Text, m.GetT3Text()},
      {view->WMP1Text, m.GetP1Text()},      {view->WMP2Text, m.GetP2Text()},
  };
  // The label's object name tells which label failed.
  for (const auto& [label, text] : panel) EXPECT_EQ(label->text(), text) << label->objectName().toStdString();

  EXPECT_EQ(Captions(*view->HourGrid), QString::fromUtf16(c.hourCaptions));
  EXPECT_EQ(Captions(*view->SutkiGrid), QString::fromUtf16(c.dayCaptions));
  EXPECT_EQ(view->HourGrid->RowCount(), int(c.hours) + 1);
  // Without hourly records the grid is its caption row alone, and that row is not fixed.
  EXPECT_EQ(view->HourGrid->FixedRows(), c.hours > 0 ? 1 : 0);
  EXPECT_EQ(view->SutkiGrid->RowCount(), 3);
  // Row 2 is numbered "2" and shows daily record 1, so row r shows record r−1.
  EXPECT_EQ(view->SutkiGrid->Cells(0, 2), QStringLiteral("2"));
  EXPECT_EQ(view->SutkiGrid->Cells(1, 2), m.GetDayDateText(1));
  const QFontMetrics metrics(view->font());
  // A column is as wide as its sample, or as its widest text where that is
  // wider (the modified firmware's hourly dates): nothing is cut.
  const auto fitted = [&](const TStringGridModel& grid, int col, const QString& sample) {
    int width = metrics.horizontalAdvance(sample);
    // Starts at row 1, so the caption row never widens a column.
    for (int row = 1; row < grid.RowCount(); ++row) width = std::max(width, metrics.horizontalAdvance(grid.Cells(col, row)));
    return width;
  };
  // Plus 5 pixels of margin. For the modified firmware a wider date text in the grid wins over its
  // sample.
  EXPECT_EQ(view->HourGrid->ColWidths(1), fitted(*view->HourGrid, 1, QString::fromUtf16(c.hourDateSample)) + 5);
  EXPECT_EQ(view->SutkiGrid->ColWidths(1), metrics.horizontalAdvance(QStringLiteral("00.00.9999")) + 5);
  EXPECT_EQ(view->SutkiGrid->ColWidths(0), metrics.horizontalAdvance(QStringLiteral("9999")) + 5);
  // Volumes are integrator readings: as wide as the integrator's limit (or
  // a reading wider than it).
  int volumeColumns = 0;
  for (const TStringGridModel* grid : {view->HourGrid, view->SutkiGrid}) {
    for (int col = 0; col < grid->ColCount(); ++col) {
      // Only the volume columns are checked here, found by caption prefix. The normal hourly grid
      // has none.
      if (!grid->Cells(col, 0).startsWith(QStringLiteral("V1 (м³)")) && !grid->Cells(col, 0).startsWith(QStringLiteral("V2 (м³)")))
        continue;
      ++volumeColumns;
      // Plus 10 pixels, where the date columns get 5.
      EXPECT_EQ(grid->ColWidths(col), fitted(*grid, col, m.GetVolumeLimitText()) + 10) << col;
    }
  }
  // The daily grid has V1 and V2 in both firmwares, and the modified hourly grid adds two more.
  EXPECT_GE(volumeColumns, 2);
}

// "without hourly records" uses the normal meter with 0 hours: the same captions, but an hourly
// grid of one unfixed row.
INSTANTIATE_TEST_SUITE_P(
    Firmwares, LiquidView,
    ::testing::Values(
        LiquidCase{"normal", kNormal, 3, u"Р1 – первый входной параметр", u"Р2 – второй входной параметр", u"-",
                   u"№|Дата|Время|Q1(м³/ч)|Q2(м³/ч)|t1(°С)|t2(°С)|  p1  |  p2  ",
                   u"№|Дата|Т нараб (ч)|Q1(м³/ч)|Q2(м³/ч)|t1(°С)|t2(°С)|V1 (м³)|V2 (м³)", u"00.00.9999"},
        LiquidCase{"modified", kModified, 3, u"P1-давление в одном трубопроводе",
                   u"P1-давление в другом трубопроводе", u"МПa",
                   u"№|Дата|Время|Q1(м³/ч)|Q2(м³/ч)|t1(°С)|t2(°С)|t3(°С)|p1(МПа)|p2(МПа)|V1 (м³)|V2 (м³)|M1(тонн)|M2(тонн)|Т нараб (ч)",
                   u"№|Дата|Q1(м³/ч)|Q2(м³/ч)|t1(°С)|t2(°С)|t3(°С)|p1(МПа)|p2(МПа)|V1 (м³)|V2 (м³)|M1(тонн)|M2(тонн)|Т нараб (ч)",
                   u"00.00.2020"},
        LiquidCase{"without hourly records", kNormal, 0, u"Р1 – первый входной параметр",
                   u"Р2 – второй входной параметр", u"-",
                   u"№|Дата|Время|Q1(м³/ч)|Q2(м³/ч)|t1(°С)|t2(°С)|  p1  |  p2  ",
                   u"№|Дата|Т нараб (ч)|Q1(м³/ч)|Q2(м³/ч)|t1(°С)|t2(°С)|V1 (м³)|V2 (м³)", u"00.00.9999"}),
    viewertest::CaseName());

}  // namespace
