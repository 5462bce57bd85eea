// Texts and captions of the root meter class: the report captions in both
// forms under the conditions on the meter, the current-value texts and the
// plain report helpers. Texts are compared exactly.

#include "meters/QX61base.h"

#include "tests/meters/BareMeter.h"
#include "tests/meters/OneChannelMeter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The firmware lines the captions tell apart.
enum class Line {
  // The five lines below are what NewMeter(Line) turns into meter fields; the letters in the
  // trailing comments name the caption conditions the cases exercise, and the lines marked "no
  // condition" are those where none of them holds.
  Normal,      // normal firmware outside the 'M' line (condition N)
  Version7,    // modified firmware outside the 'M' line, version 7 (condition V)
  Version6,    // modified firmware outside the 'M' line, version 6 (no condition)
  MoscowLine,  // the 'M' line, not MTE (condition P)
  Mte,         // the 'M' line with MTE firmware (no condition)
};

// Used only to label failure messages; the final return is reached only for a value outside the
// five enumerators.
const char* Name(Line line) {
  switch (line) {
    case Line::Normal: return "normal";
    case Line::Version7: return "modified v7";
    case Line::Version6: return "modified v6";
    case Line::MoscowLine: return "M line";
    case Line::Mte: return "MTE";
  }
  return "?";
}

// Builds a fresh QX61-2 BareMeter and sets the fields that tell the lines apart: Modified and
// Version for the firmware, RegionCode 'M' for the M line, and a nine-byte text in the
// configuration block for the M line and MTE. Normal firmware keeps every field at its zero start.
std::unique_ptr<BareMeter> NewMeter(Line line) {
  auto m = std::make_unique<BareMeter>();
  m->Model = kModelQX61_2;
  switch (line) {
    case Line::Normal: break;
    case Line::Version7:
      m->Modified = 1;
      m->Version = 7;
      break;
    case Line::Version6:
      m->Modified = 1;
      m->Version = 6;
      break;
    case Line::MoscowLine:
      m->RegionCode = 'M';
      m->Version = 5;
      // Nine bytes are copied with no terminator, filling configuration offsets 241 through 249.
      // The M line and MTE rows differ in this text as well as in Modified and Version.
      std::memcpy(&m->Config.Bytes[241], "M2x0 ab05", 9);
      break;
    case Line::Mte:
      m->RegionCode = 'M';
      m->Modified = 1;
      m->Version = 7;
      std::memcpy(&m->Config.Bytes[241], "MTE1 ab07", 9);
      break;
  }
  return m;
}

using Getter = std::function<QString(const QX61base&)>;

// One row per getter, firmware line and volume flag; plain and subs are UTF-8 expectations for
// CaptionForm 0 and CaptionForm 1 of the same meter.
struct CaptionCase {
  const char* name;
  Getter get;
  Line line;
  bool volumes;        // ReportVolumeColumns
  const char* plain;   // CaptionForm 0
  const char* subs;    // CaptionForm 1
};

// Expands to two initializers, the stringified method name and a lambda that calls it, so one use
// fills both name and get of a CaptionCase. For example, GETTER(GetMCaption) gives "GetMCaption"
// and a lambda returning m.GetMCaption().
#define GETTER(op) #op, [](const QX61base& m) { return m.op(); }

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only appear in functions
// returning void. On a failed encoding the test is marked failed and 0 is returned.
TDateTime Date(int y, int mo, int d) {
  TDateTime t = 0;
  EXPECT_TRUE(platform::TryEncodeDate(y, mo, d, t));
  return t;
}

// Built once on first call and shared by reference. The lambdas capture nothing, so the table
// holds no state between tests. The hour counts fit counting days inclusively with a partial day
// rounded up: March 1 to 31 is 31 × 24 = 744, and March 1 to March 1 plus half a day is 2 × 24 =
// 48.
const std::vector<CaptionCase>& CaptionCases() {
  using L = Line;
  static const std::vector<CaptionCase> cases = {
      {GETTER(GetMCaption), L::Normal, false, "Расход теплоносителя,\r\nМ, тонн",
       "Расход теплоносителя,\r\nМ, тонн"},
      {GETTER(GetMCaption), L::Normal, true, "Расход теплоносителя,\r\nV, м3",
       "Расход теплоносителя,\r\nV, м3"},
      {GETTER(GetM1Caption), L::Normal, false, "Под. труб.\r\nM<sub>1</sub>", "Под. труб.\r\nM<sub>1</sub>"},
      {GETTER(GetM1Caption), L::Normal, true, "Под. труб.\r\nV<sub>1</sub>", "Под. труб.\r\nV<sub>1</sub>"},
      {GETTER(GetM2Caption), L::Normal, false, "Обр. труб.\r\nM<sub>2</sub>", "Обр. труб.\r\nM<sub>2</sub>"},
      {GETTER(GetM2Caption), L::Normal, true, "Обр. труб.\r\nV<sub>2</sub>", "Обр. труб.\r\nV<sub>2</sub>"},
      {GETTER(GetM3Caption), L::Normal, true, "Подп.\r\nM<sub>3</sub>", "Подп.\r\nM<sub>3</sub>"},
      {GETTER(GetDiffCaption), L::Normal, false, "Разность\r\nM<sub>1</sub>-M<sub>2</sub>",
       "Разность\r\nM<sub>1</sub>-M<sub>2</sub>"},
      {GETTER(GetDiffCaption), L::Normal, true, "Разность\r\nV<sub>1</sub>-V<sub>2</sub>",
       "Разность\r\nV<sub>1</sub>-V<sub>2</sub>"},
      {GETTER(GetDiffLegend), L::Normal, false,
       "  Разность показаний на трубопроводах абонента dM=M1-M2, т;",
       "  Разность показаний на трубопроводах абонента dM=M<sub>1</sub>-M<sub>2</sub>, т;"},
      {GETTER(GetDiffLegend), L::Normal, true,
       "  Разность показаний на трубопроводах абонента dV=V1-V2, м3;",
       "  Разность показаний на трубопроводах абонента dV=V<sub>1</sub>-V<sub>2</sub>, м³;"},
      {GETTER(GetE2Caption), L::Normal, false, "Eгвс,\r\nГКал", "E<sub>гвс</sub>,\r\nГКал"},
      {GETTER(GetE2ItogiText), L::Normal, false, " ", " "},
      {GETTER(GetM1ItogiText), L::Normal, false, "  Масса в подающем трубопроводе, т",
       "Масса в подающем трубопроводе, т"},
      {GETTER(GetM1ItogiText), L::Normal, true, "  Расход теплоносителя в подающем трубопроводе, м3",
       "Расход теплоносителя в подающем трубопроводе, м³"},
      {GETTER(GetM2ItogiText), L::Normal, false, "  Масса в обратном трубопроводе, т",
       "Масса в обратном трубопроводе, т"},
      {GETTER(GetM2ItogiText), L::Normal, true, "  Расход теплоносителя в обратном трубопроводе, м3",
       "Расход теплоносителя в обратном трубопроводе, м³"},
      {GETTER(GetM3ItogiText), L::Normal, false, "  Расход на подпиточном трубопроводе",
       "  Расход на подпиточном трубопроводе"},
      {GETTER(GetTprogCaption), L::Normal, false, "tпрог =", "t<sub>прог</sub> ="},
      {"GetMassColumnCaption(0)", [](const QX61base& m) { return m.GetMassColumnCaption(0); },
       L::Normal, true, "M1(тонн)", "M1(тонн)"},
      {"GetMassColumnCaption(1)", [](const QX61base& m) { return m.GetMassColumnCaption(1); },
       L::Normal, true, "M2(тонн)", "M2(тонн)"},
      {GETTER(GetExtraColumnCaption), L::Normal, false, "??", "??"},
      {GETTER(GetM3ColumnCaption), L::Normal, false, "??", "??"},
      {"GetAllHoursText(March)",
       [](const QX61base& m) { return m.GetAllHoursText(Date(2021, 3, 1), Date(2021, 3, 31)); },
       L::Mte, false, "744 =", "744 ="},
      {"GetAllHoursText(half a day)",
       [](const QX61base& m) { return m.GetAllHoursText(Date(2021, 3, 1), Date(2021, 3, 1) + 0.5); },
       L::Normal, false, "48 =", "48 ="},
      {"GetAllHoursText(March)",
       [](const QX61base& m) { return m.GetAllHoursText(Date(2021, 3, 1), Date(2021, 3, 31)); },
       L::Version7, false, "", ""},
      {GETTER(GetPeriodCaption), L::Version6, false, "Т<sub>отч.пер</sub>=", "Т<sub>отч.пер</sub>="},
      {GETTER(GetPeriodCaption), L::Version7, false, "", ""},
      {GETTER(GetTimeWorkCaption), L::Normal, false, "Время работы теплосистемы, ч",
       "Время работы теплосчётчика в течение суток, ч"},
      {GETTER(GetTrabCaption), L::Normal, false, "Tраб+", "T<sub>раб</sub>+"},
      {GETTER(GetTrabCaption), L::Version7, false, "Tнараб+", "T<sub>нараб</sub>+"},
      {GETTER(GetHourPeriodCaption), L::MoscowLine, false, "Т<sub>отч.пер</sub>=",
       "Т<sub>отч.пер</sub>="},
      {GETTER(GetHourPeriodCaption), L::Version7, false, "", ""},
      {GETTER(GetTminCaption), L::Normal, false, "Tmin+", "T<sub>min</sub>+"},
      {GETTER(GetTmaxCaption), L::Normal, false, "Tmax+", "T<sub>max</sub>+"},
      {GETTER(GetT4Caption), L::Normal, false, "Tош", "T<sub>ош</sub>"},
      {GETTER(GetT4Caption), L::MoscowLine, false, "Tdt+", "T<sub>dt</sub>+"},
      {GETTER(GetT4Caption), L::Version7, false, "Tdt+", "T<sub>dt</sub>+"},
      {GETTER(GetT5Caption), L::Normal, false, "Tdt", "T<sub>dt</sub>"},
      {GETTER(GetT5Caption), L::Version6, false, "Tош", "T<sub>ош</sub>"},
      {GETTER(GetTnopowerCaption), L::MoscowLine, false, "Tэп", "T<sub>эп</sub>"},
      {GETTER(GetTnopowerCaption), L::Mte, false, "", ""},
      {GETTER(GetTnopowerCaption), L::Normal, false, "", ""},
      {GETTER(GetQItogiText), L::Normal, false, "  Количество тепловой энергии, Гкал",
       "Тепловая энергия, Гкал"},
      {GETTER(GetTimeWorkHoursText), L::Normal, false, "  Время нараб, Тнараб, час",
       "Время нормальной работы T<sub>раб</sub>, ч"},
      {GETTER(GetTimeWorkMinutesText), L::Normal, false, "  Время нараб, Тнараб, мин",
       "Время нормальной работы T<sub>раб</sub>, мин"},
      {GETTER(GetTimeNotworkHoursText), L::Normal, false, "  Время неработы Тнер=Тmax+Тmin+Tош, час",
       "Время неработы Т<sub>нер</sub>=Т<sub>max</sub>+Т<sub>min</sub>+T<sub>ош</sub>, ч"},
      {GETTER(GetTimeNotworkHoursText), L::Version7, false, "  Время неработы Tош, час",
       "Время неработы T<sub>ош</sub>, ч"},
      {GETTER(GetTimeNotworkHoursText), L::MoscowLine, false,
       "  Время неработы Тнер=Тmax+Тmin+Tdt+Tош, час",
       "Время неработы Т<sub>нер</sub>=Т<sub>max</sub>+Т<sub>min</sub>+T<sub>dt</sub>+T<sub>ош</sub>, ч"},
      {GETTER(GetTimeNotworkMinutesText), L::Normal, false,
       "  Время неработы Тнер=Тmax+Тmin+Tош, мин",
       "Время неработы Т<sub>нер</sub>=Т<sub>max</sub>+Т<sub>min</sub>+T<sub>ош</sub>, мин"},
      {GETTER(GetTimeNotworkMinutesText), L::Version7, false, "  Время неработы Tош, мин",
       "Время неработы T<sub>ош</sub>, мин"},
      // Neither V nor N: the form with subscripts ends in ", ч".
      {GETTER(GetTimeNotworkMinutesText), L::MoscowLine, false,
       "  Время неработы Тнер=Тmax+Тmin+Tdt+Tош, мин",
       "Время неработы Т<sub>нер</sub>=Т<sub>max</sub>+Т<sub>min</sub>+T<sub>dt</sub>+T<sub>ош</sub>, ч"},
      {GETTER(GetPlusDMCaption), L::Normal, false, "+ΔM", "+ΔM"},
      {GETTER(GetPlusDMCaption), L::Normal, true, "+ΔV", "+ΔV"},
      {GETTER(GetMinusDMCaption), L::Normal, false, "-ΔM", "-ΔM"},
      {GETTER(GetMinusDMCaption), L::Normal, true, "-ΔV", "-ΔV"},
      {GETTER(GetDMCaption), L::Normal, false, "ΔM", "ΔM"},
      {GETTER(GetDMCaption), L::Normal, true, "ΔV", "ΔV"},
      {GETTER(GetM4Caption), L::Normal, false, "Vгв, м³", "Vгв, м³"},
      {GETTER(GetMassPerHourCaption), L::Normal, false, "Масса теплоносителя за час, М, тонн",
       "Масса теплоносителя за час, М, тонн"},
      {GETTER(GetMassPerHourCaption), L::Normal, true, "Расход теплоносителя за час, V, м³",
       "Расход теплоносителя за час, V, м³"},
      {GETTER(GetM4ItogiText), L::Normal, false, "Объем горячей воды с температурой <40°C, м³",
       "Объем горячей воды с температурой <40°C, м³"},
      {GETTER(GetQ1ColumnCaption), L::Normal, false, "Q1(м³/ч)", "Q1(м³/ч)"},
      {GETTER(GetQ2ColumnCaption), L::Normal, false, "Q2(м³/ч)", "Q2(м³/ч)"},
  };
  return cases;
}

// Each case gets its own meter, so settings from one row never reach the next. CaptionForm is
// switched on the same object between the two checks, so only the form differs between them.
TEST(MeterCaptions, BothFormsUnderTheirConditions) {
  for (const CaptionCase& c : CaptionCases()) {
    auto m = NewMeter(c.line);
    m->ReportVolumeColumns = c.volumes;
    m->CaptionForm = 0;
    EXPECT_EQ(c.get(*m), QString::fromUtf8(c.plain))
        << c.name << " plain, " << Name(c.line) << (c.volumes ? ", volumes" : "");
    m->CaptionForm = 1;
    EXPECT_EQ(c.get(*m), QString::fromUtf8(c.subs))
        << c.name << " with subscripts, " << Name(c.line) << (c.volumes ? ", volumes" : "");
  }
}

// The expected text is 24 minus HoursAfterLastRecord: 24 − 3 = 21 under normal firmware and 24 − 0
// = 24 on the M line. Modified version 7 gives an empty text. The two forms differ only by the
// space before "=".
TEST(MeterCaptions, HourPeriodTextCountsTheHoursWithRecords) {
  struct Row {
    Line line;
    int missing;
    const char* plain;
    const char* subs;
  };
  const Row rows[] = {
      {Line::Normal, 3, "21 =", "21="},
      {Line::MoscowLine, 0, "24 =", "24="},
      {Line::Version7, 3, "", ""},
  };
  for (const Row& row : rows) {
    auto m = NewMeter(row.line);
    m->HoursAfterLastRecord = row.missing;
    m->CaptionForm = 0;
    EXPECT_EQ(m->GetHourPeriodText(), row.plain) << Name(row.line);
    m->CaptionForm = 1;
    EXPECT_EQ(m->GetHourPeriodText(), row.subs) << Name(row.line);
  }
}

// T4Lab and T5Lab get distinct texts so the rows can tell which field each getter returns. Under
// normal firmware each getter returns its own field. Under every other line shown the two are
// exchanged, and ShowT5 is true only for normal firmware.
TEST(MeterCaptions, FourthAndFifthTimesSwapUnderNormalFirmware) {
  struct Row {
    Line line;
    const char* t4;
    const char* t5;
    bool showT5;
    bool showTnopower;
  };
  const Row rows[] = {
      {Line::Normal, "3.000", "1.0", true, false},
      {Line::Version7, "1.0", "3.000", false, false},
      {Line::MoscowLine, "1.0", "3.000", false, true},
      {Line::Mte, "1.0", "3.000", false, false},
  };
  // ShowTnopower is true only on the M line without MTE firmware, which matches the Tnopower
  // caption rows where only that line gets a text.
  for (const Row& row : rows) {
    auto m = NewMeter(row.line);
    m->ReportTextBlock.T4Lab = QStringLiteral("3.000");  // other non-operating time
    m->ReportTextBlock.T5Lab = QStringLiteral("1.0");    // Tdt time
    EXPECT_EQ(m->GetT4ValueText(), row.t4) << Name(row.line);
    EXPECT_EQ(m->GetT5ValueText(), row.t5) << Name(row.line);
    EXPECT_EQ(m->ShowT5(), row.showT5) << Name(row.line);
    EXPECT_EQ(m->ShowTnopower(), row.showTnopower) << Name(row.line);
  }
}

// Without a third channel the text is a single space, whatever DependentSystem holds. With one,
// DependentSystem picks between the dependent and the independent wording.
TEST(MeterCaptions, SystemTypeNeedsAThirdChannel) {
  const struct {
    std::uint32_t hasChannel3;
    std::uint32_t dependent;
    const char* text;
  } rows[] = {{0, 1, " "}, {1, 1, "(ЗАВИСИМАЯ)"}, {1, 0, "(НЕЗАВИСИМАЯ)"}};
  for (const auto& row : rows) {
    auto m = NewMeter(Line::Normal);
    m->HasChannel3 = row.hasChannel3;
    m->DependentSystem = row.dependent;
    EXPECT_EQ(m->GetSystemTypeText(), QString::fromUtf8(row.text));
  }
  EXPECT_FALSE(NewMeter(Line::Normal)->HasColdWaterTemp());
}

// ---- Current-value texts ----

void SetKnownCurrent(QX61base& m) {
  // ASSERT inside this void helper returns only from the helper; the calling test goes on with the
  // clock left unset and reports the failure.
  TDateTime time = 0;
  ASSERT_TRUE(platform::TryEncodeTime(14, 30, 5, 0, time));
  // The date and the time fraction are added to give a single TDateTime value, which the date and
  // time texts later split into "27.07.2021" and "14:30:05".
  m.Current.Clock = Date(2021, 7, 27) + time;
  // WorkTime is in seconds, as the expectations show: 7200 is printed as 2 hours.
  m.Current.WorkTime = 7200.0f;
  // Flows are multiplied by 3600 in the texts: 0.001 becomes "3.600" and Q2's 0.0005 becomes
  // "1.800".
  m.Current.Q1 = 0.001f;
  m.Current.Q2 = 0.0005f;
  m.Current.T1 = 70.4f;
  m.Current.T2 = 40.0f;
  m.Current.T3 = 5.6f;
  m.Current.DT = 30.4f;
  m.Current.P = 100.0f;
  m.Current.E = 1000.0f;
  m.Current.V1 = 123.4f;
  m.Current.V2 = 45.6f;
  m.Current.P1 = 0.6f;
  m.Current.P2 = 0.3f;
  m.Current.M3 = 12.3f;
}

// Each texts entry is either the value's text or "----" where the model, modification flag, status
// byte and channel-3 flag leave the value out.
struct ValueCase {
  const char* label;
  std::uint32_t model;
  std::uint32_t modified;
  std::uint8_t status;
  std::uint32_t hasChannel3;
  // Q2, T1, T2, T3, V2, p1, p2, M3
  const char* texts[8];
};

// Every row starts from the same current values, so only the four fields set below decide which
// texts turn into dashes.
TEST(MeterCurrentTexts, ValuesOrDashesByModel) {
  const ValueCase cases[] = {
      {"QX-61/1", 1, 0, 0x10, 0, {"----", "70.4", "40.0", "----", "----", "----", "----", "----"}},
      {"QX-61/2 modified with channel 3", 2, 1, 0x10, 1,
       {"1.800", "70.4", "40.0", "5.6", "45.6", "0.60", "0.30", "12.3"}},
      {"QX-61/2M T3 off", 3, 0, 0x10, 0,
       {"1.800", "70.4", "40.0", "----", "45.6", "----", "----", "----"}},
      {"RW5801 modified, no t1", 5, 1, 0x40, 0,
       {"----", "----", "40.0", "5.6", "----", "0.60", "0.30", "----"}},
      {"RW5802 normal", 6, 0, 0x43, 0,
       {"1.800", "70.4", "40.0", "----", "45.6", "0.60", "0.30", "----"}},
  };
  for (const ValueCase& c : cases) {
    auto m = NewMeter(Line::Normal);
    SetKnownCurrent(*m);
    m->Model = c.model;
    m->Modified = c.modified;
    m->StatusByte = c.status;
    m->HasChannel3 = c.hasChannel3;
    // The order of this array matches both names and ValueCase::texts. A reordering there would
    // compare each getter against another value's expectation.
    const QString actual[8] = {m->GetQ2Text(), m->GetT1Text(), m->GetT2Text(), m->GetT3Text(),
                               m->GetV2Text(), m->GetP1Text(), m->GetP2Text(), m->GetChannel3Text()};
    const char* names[8] = {"Q2", "T1", "T2", "T3", "V2", "p1", "p2", "M3"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(actual[i], c.texts[i]) << c.label << ' ' << names[i];

    // The values every model shows.
    EXPECT_EQ(m->GetClockDateText(), "27.07.2021") << c.label;
    EXPECT_EQ(m->GetClockTimeText(), "14:30:05") << c.label;
    EXPECT_EQ(m->GetClock(), m->Current.Clock) << c.label;
    // 7200 s divided by 3600 gives 2 hours, printed with five decimals.
    EXPECT_EQ(m->GetOperatingHoursText(), "2.00000") << c.label;
    EXPECT_EQ(m->GetQ1Text(), "3.600") << c.label;
    EXPECT_EQ(m->GetDTText(), "30.4") << c.label;
    EXPECT_EQ(m->GetPowerText(), "85.98") << c.label;
    EXPECT_EQ(m->GetHeatText(), "859.85") << c.label;
    EXPECT_EQ(m->GetV1Text(), "123.4") << c.label;
  }
}

// ---- Report helpers ----

TEST(MeterReadingTexts, VolumeMarkAndSecondPipe) {
  // region is 0 or 'M' and is written to RegionCode. oneChannel picks the OneChannelMeter subclass
  // instead of BareMeter.
  struct Row {
    const char* label;
    std::uint32_t model;
    std::uint32_t region;
    std::int32_t version;
    bool volumes;
    bool oneChannel;
    std::uint32_t channel2Off;
    const char* mass1;
    const char* mass2;
    const char* note;
  };
  // The rows show a trailing quote mark and the cubic-metre note outside the M line and on M line
  // version 7, unless volume columns are on. With one pipe, Channel2Off alone decides whether the
  // second mass is dashed. With two pipes, the second mass is shown despite it.
  const Row rows[] = {
      {"outside the M line", 2, 0, 5, false, false, 1, "123.400\"", "45.600\"", "\"-Значение в кубометрах"},
      {"volume columns", 2, 0, 5, true, false, 1, "123.400", "45.600", ""},
      {"M line v5", 2, 'M', 5, false, false, 1, "123.400", "45.600", ""},
      {"M line v7", 2, 'M', 7, false, false, 1, "123.400\"", "45.600\"", "\"-Значение в кубометрах"},
      {"QX-61/1", 1, 'M', 5, false, false, 1, "123.400", "----", ""},
      {"QX-61/3 one pipe, channel 2 off", 4, 'M', 5, false, true, 1, "123.400", "----", ""},
      {"QX-61/3 one pipe, channel 2 on", 4, 'M', 5, false, true, 0, "123.400", "45.600", ""},
      {"QX-61/3 two pipes, channel 2 off", 4, 'M', 5, false, false, 1, "123.400", "45.600", ""},
  };
  for (const Row& row : rows) {
    // Both types are held through a base pointer, so the getters below run through the same calls
    // whichever subclass was chosen.
    std::unique_ptr<QX61base> m =
        row.oneChannel ? std::unique_ptr<QX61base>(std::make_unique<OneChannelMeter>())
                       : std::unique_ptr<QX61base>(std::make_unique<BareMeter>());
    SetKnownCurrent(*m);
    m->Model = row.model;
    m->RegionCode = row.region;
    m->Version = row.version;
    m->ReportVolumeColumns = row.volumes;
    m->Channel2Off = row.channel2Off;
    EXPECT_EQ(m->GetMass1ReadingText(), QString::fromUtf8(row.mass1)) << row.label;
    EXPECT_EQ(m->GetMass2ReadingText(), QString::fromUtf8(row.mass2)) << row.label;
    EXPECT_EQ(m->GetCubicMetresNote(), QString::fromUtf8(row.note)) << row.label;
  }
}

TEST(MeterReadingTexts, ReadingTimeHeatAndOperatingTime) {
  auto m = NewMeter(Line::Normal);
  SetKnownCurrent(*m);
  // The time uses a hyphen and is separated from the date by CR LF, so in the report cell it sits
  // on a line above the date.
  EXPECT_EQ(m->GetReadingTimeText(), "14-30\r\n27.07.2021");
  EXPECT_EQ(m->GetHeatReadingText(), "859.846");
  EXPECT_EQ(m->GetWorkTimeReadingText(), "2.000");
  EXPECT_EQ(m->GetEmptyCellText(), "----");
}

// Each row counts whole days, first and last included, with a partial last day rounded up:
// February 1 to 28 gives 28 × 24 = 672. Equal dates still give 24, and modified version 7 firmware
// gives an empty text.
TEST(MeterReadingTexts, PeriodHoursRoundUpToWholeDays) {
  struct Row {
    Line line;
    TDateTime first;
    TDateTime last;
    const char* text;
  };
  const Row rows[] = {
      {Line::Normal, Date(2021, 3, 1), Date(2021, 3, 31), "744"},
      {Line::Normal, Date(2021, 3, 1), Date(2021, 3, 1) + 0.5, "48"},
      {Line::Normal, Date(2021, 3, 1), Date(2021, 3, 1), "24"},
      {Line::Version6, Date(2021, 2, 1), Date(2021, 2, 28), "672"},
      {Line::Version7, Date(2021, 3, 1), Date(2021, 3, 31), ""},
  };
  for (const Row& row : rows) {
    auto m = NewMeter(row.line);
    EXPECT_EQ(m->GetPeriodHoursText(row.first, row.last), row.text) << Name(row.line);
  }
}

// All writes go to one meter, so each reading reflects whatever bytes are present at that moment.
// The three writes at offset 13 each replace the previous DTmin bytes.
TEST(MeterReadingTexts, CoefficientsAndDTminFromTheConfiguration) {
  auto m = NewMeter(Line::Normal);
  // Overwrites bytes in the configuration block starting at the given offset; the block keeps its
  // size.
  auto put = [&m](std::size_t at, std::vector<std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), m->Config.Bytes.begin() + at);
  };
  put(4, {0x88, 0x16, 0x00, 0x00});    // Kt × 100 = 150
  put(96, {0x81, 0x00, 0x00, 0x00});   // K1 1
  put(104, {0x80, 0x00, 0x00, 0x00});  // K2 0.5
  put(112, {0x82, 0x20, 0x00, 0x00});  // K3 2.5
  put(120, {0x81, 0x80, 0x00, 0x00});  // K4 −1
  put(13, {0xFF, 0x38});
  EXPECT_EQ(m->GetKtText(), "1.50");
  EXPECT_EQ(m->GetK1Text(), "1.0000");
  EXPECT_EQ(m->GetK2Text(), "0.5000");
  EXPECT_EQ(m->GetK3Text(), "2.5000");
  EXPECT_EQ(m->GetK4Text(), "-1.0000");
  // GetConfigFloatText reads the same slot as GetK3Text but prints one decimal, "2.5", where the
  // coefficient getter prints four.
  EXPECT_EQ(m->GetConfigFloatText(112, 10, 1), "2.5");
  EXPECT_EQ(m->GetDTminText(), "-2.0");
  put(13, {0x01, 0x2C});
  EXPECT_EQ(m->GetDTminText(), "3.0");
  put(13, {0x00, 0x96});  // 150 hundredths: not cut to whole degrees
  EXPECT_EQ(m->GetDTminText(), "1.5");
}

// The expected marks keep a fixed order, with '<', '>', 'T', '#' and 'E' as in the "all kinds"
// row, and each appears only when its condition holds.
TEST(MeterReadingTexts, ErrorMarksOfADay) {
  struct Row {
    const char* label;
    float tmin, tmax, noWork, tdt, other;
    float argument;
    const char* marks;
    // Rows with eight initializers take this default. Identical inputs printed to 2 or to 3 digits
    // give different marks, because the comparison is made at the printed precision.
    int digits = 3;  // of the row's printed times
  };
  // 23 h 40 min from a counter near 20,500 h (a float's step there is
  // 1/512 h) beside 20 min without mains power.
  const float counted = 20551.6667f - 20528.0f;
  // Twenty minutes expressed in hours, one third, which a float cannot hold exactly either.
  const float mainsOff = 1200.0f / 3600.0f;
  const Row rows[] = {
      {"nothing", 0, 0, 5, 0, 0, 5, ""},
      {"Tmax and Tdt", 0, 0.5f, 5, 1, 0, 5, ">T"},
      {"all kinds in order", 1, 1, 5, 1, 1, 2, "<>T#E"},
      {"unexplained time", 0, 0, 5, 0, 0, 4, "E"},
      {"unexplained, not above other errors", 0, 0, 5, 0, 2, 3, "#"},
      {"unexplained within 0.001 h", 0, 0, 5, 0, 0, 4.9995f, ""},
      {"argument above the non-operating time", 0, 0, 2, 0, 0, 5, ""},
      {"float noise below the printed hundredths", 0, 0, 24, 0, mainsOff, counted, "#", 2},
      {"the same at thousandths: 0.334 against 0.333", 0, 0, 24, 0, mainsOff, counted, "#E", 3},
      {"a difference the hundredths show", 0, 0, 24, 0, mainsOff, 23.65f, "#E", 2},
      {"unexplained 0.004 h printed 0.00", 0, 0, 24, 0, 0, 23.996f, "", 2},
  };
  // Each row uses a fresh meter.
  for (const Row& row : rows) {
    auto m = NewMeter(Line::Normal);
    // ErrorMarks starts as "stale", so rows that expect "" show that BuildErrorMarks replaces the
    // field rather than leaving or extending the old text.
    m->ReportTextBlock.ErrorMarks = QStringLiteral("stale");
    m->DayTminHours = row.tmin;
    m->DayTmaxHours = row.tmax;
    m->DayNoWorkHours = row.noWork;
    m->DayTdtHours = row.tdt;
    m->DayOtherErrHours = row.other;
    m->BuildErrorMarks(row.argument, row.digits);
    EXPECT_EQ(m->ReportTextBlock.ErrorMarks, row.marks) << row.label;
  }
}

// Only model 4 depends on the status byte. Models 1 to 3 give fixed formulas, and models 5 and 6
// give an empty one.
TEST(MeterReadingTexts, HeatFormulaByModelAndScheme) {
  const struct {
    std::uint32_t model;
    std::uint8_t status;
    const char* formula;
  } rows[] = {
      {1, 0x10, "G1(H1-H2)"},
      {2, 0x10, "G1(H1-Hхв)-G2(H2-Hхв)"},
      {3, 0x10, "G1(H1-H2)"},
      {4, 0x30, ""},  // scheme 0
      {4, 0x26, "G1*H1-G2*H2-G3*H3"},
      {4, 0x06, "G1(H1-Hхв)-G2(H2-Hхв)"},
      {4, 0x04, "G1(H1-Hхв)-G2(H2-Hхв)"},
      {4, 0x44, "G1(H1-Hхв)-G2(H2-Hхв)"},
      {4, 0x05, "G1(H1-H3)-G2(H2-H3)"},
      {4, 0x45, "G1(H1-H3)-G2(H2-H3)"},
      {4, 0x29, "G1(H1-H2)"},
      {4, 0x68, "G1(H1-H2)"},
      {4, 0x69, "G1(H1-H2)"},
      {4, 0x02, "G1(H1-H2)"},
      {4, 0x40, "G1(H1-H2)"},
      {4, 0x6E, "G1(H1-Hхв)-G2(H2-Hхв)"},
      {5, 0x10, ""},
      {6, 0x10, ""},
  };
  for (const auto& row : rows) {
    // A fresh meter per row, with only Model and StatusByte changed from the normal-line defaults.
    auto m = NewMeter(Line::Normal);
    m->Model = row.model;
    m->StatusByte = row.status;
    // The status is cast to int because a std::uint8_t is streamed as a character, which would
    // make the failure message unreadable.
    EXPECT_EQ(m->GetHeatFormula(), QString::fromUtf8(row.formula))
        << row.model << " status " << int(row.status);
  }
}

}  // namespace
