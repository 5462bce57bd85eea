// The protocol's parts over a canned meter: records, sums, counters,
// readings, header and channels, and the templates they are filled into.

#include "tests/export/ZeltFixture.h"

#include "platform/Exception.h"

#include <functional>
#include <map>

using platform::XmlNode;
using namespace zelttest;

namespace {

// Two channels and empty data parts: the smallest page that exports, used where only the filled
// values matter.
const QByteArray kEmptyData = kTwoChannels + "<AV_DATA><RECORDS/><RECORDS_SUM/><WORKCOUNTERS/><TOTALS/></AV_DATA>";

// Meter set-ups of the rules below.
void Qx613(CannedMeter& m, std::uint8_t scheme_code, bool channel3_on) {
  // The status byte is the scheme code with 0x10 added by OR, so 0x28 gives 0x38. Channel3Off is
  // the opposite of channel3_on.
  m.Model = 4;
  m.StatusByte = static_cast<std::uint8_t>(0x10 | scheme_code);
  m.Channel3Off = channel3_on ? 0 : 1;
}

// The inherited fixture covers 1 to 3 March, so an export has three records.
class ZeltProtocolTest : public ZeltTest {};

TEST_F(ZeltProtocolTest, RecordsHoldTheElementsOfTheirType) {
  const struct {
    int type;
    QStringList names;
  } cases[] = {
      {kZeltTE, {"Time", "Q", "Q2", "T1", "T2", "Thv", "G1", "G2", "dGminus", "dGplus", "V1", "V2", "dVminus", "dVplus",
                 "V3", "G3", "P1", "P2", "P3", "Tnar"}},
      {kZeltCO, {"Time", "Q", "T1", "T2", "G1", "G2", "dGminus", "dGplus", "V1", "V2", "dVminus", "dVplus", "P1", "P2",
                 "Tnar"}},
      {kZeltGVS, {"Time", "Q", "T1", "T2", "Thv", "G1", "G2", "dGminus", "dGplus", "V1", "V2", "dVminus", "dVplus",
                  "P1", "P2", "Tnar"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Whatever the template held in RECORDS goes.
    Export(c.type, Page(kTwoChannels + "<AV_DATA><RECORDS><RECORD><Q>old</Q></RECORD>text</RECORDS></AV_DATA>"));
    const XmlNode records = Data("RECORDS");
    ASSERT_EQ(records.ChildNodeCount(), 3);
    for (const XmlNode& record : records.ChildElements()) {
      EXPECT_EQ(record.Name(), QStringLiteral("RECORD"));
      EXPECT_EQ(Names(record), c.names);
      for (const XmlNode& element : record.ChildElements()) {
        // Only Tnar carries ERRORS next to VALUE.
        const QStringList expected = element.Name() == QLatin1String("Tnar") ? QStringList{"VALUE", "ERRORS"}
                                                                              : QStringList{"VALUE"};
        EXPECT_EQ(Names(element), expected) << element.Name().toStdString();
      }
    }
  }
}

// What goes into each pipe, third-channel, make-up heat and cold-water
// element of a record, of the sum and of both readings. A stem names the
// source field: "M1" is M1Lab in a record, ItM1Lab in the sum, S1M1Lab and
// S2M1Lab in the readings; "" is the empty text; "=x" is the text x.
TEST_F(ZeltProtocolTest, MeterKindsChooseTheirTexts) {
  using Setup = std::function<void(CannedMeter&, ZeltExportRequest&)>;
  const QString programmed = QStringLiteral("=15.0");  // a zero configuration block: Tprog 15 °C
  // The base map fills the mass columns from the M fields and leaves the volume columns empty.
  // Most cases change a few keys with `with`.
  const std::map<QString, QString> masses = {{"G1", "M1"}, {"G2", "M2"}, {"dGminus", "MinusDM"}, {"dGplus", "PlusDM"},
                                             {"V1", ""},   {"V2", ""},   {"dVminus", ""},        {"dVplus", ""}};
  // base is taken by value, so each case gets its own copy with the listed keys overwritten.
  auto with = [](std::map<QString, QString> base, std::map<QString, QString> changes) {
    for (const auto& [k, v] : changes) base[k] = v;
    return base;
  };
  const struct {
    const char* what;
    Setup setup;
    std::map<QString, QString> expected;
  } cases[] = {
      {"a QX-61/1", [](CannedMeter&, ZeltExportRequest&) {},
       with(masses, {{"Q2", ""}, {"Thv", programmed}, {"V3", ""}, {"G3", ""}})},
      {"the cold-water temperature measured",
       [](CannedMeter& m, ZeltExportRequest&) { m.ColdWaterMeasured = true; },
       with(masses, {{"Q2", ""}, {"Thv", "T3"}, {"V3", ""}, {"G3", ""}})},
      {"a make-up third channel, make-up heat shown",
       [](CannedMeter& m, ZeltExportRequest& r) {
         // Per the case names, this scheme with channel 3 on fills G3 from M3 and fills Q2 from E2
         // only when ShowEp is set.
         Qx613(m, 0x28, true);
         r.ShowEp = true;
       },
       with(masses, {{"Q2", "E2"}, {"Thv", programmed}, {"V3", ""}, {"G3", "M3"}})},
      {"a make-up third channel, make-up heat not shown",
       [](CannedMeter& m, ZeltExportRequest&) { Qx613(m, 0x28, true); },
       with(masses, {{"Q2", ""}, {"Thv", programmed}, {"V3", ""}, {"G3", "M3"}})},
      {"a make-up third channel counting volume",
       [](CannedMeter& m, ZeltExportRequest& r) {
         // This scheme moves M3 into V3 instead of G3.
         Qx613(m, 0x6E, true);
         r.ShowEp = true;
       },
       with(masses, {{"Q2", "E2"}, {"Thv", programmed}, {"V3", "M3"}, {"G3", ""}})},
      {"a third channel without make-up",
       [](CannedMeter& m, ZeltExportRequest& r) {
         Qx613(m, 0x26, true);
         r.ShowEp = true;
       },
       with(masses, {{"Q2", ""}, {"Thv", programmed}, {"V3", ""}, {"G3", "M3"}})},
      {"the third channel switched off",
       [](CannedMeter& m, ZeltExportRequest& r) {
         // With the same scheme and the third channel switched off, both V3 and G3 stay empty.
         Qx613(m, 0x28, false);
         r.ShowEp = true;
       },
       with(masses, {{"Q2", ""}, {"Thv", programmed}, {"V3", ""}, {"G3", ""}})},
      {"an open system with make-up in tonnes (volume captions ignored)",
       [](CannedMeter& m, ZeltExportRequest&) {
         // For this model VolumeCaptions has no effect and the masses stay in the G columns.
         m.Model = 2;
         m.Modified = 1;
         m.VolumeCaptions = true;
       },
       with(masses, {{"Q2", ""}, {"Thv", programmed}, {"V3", ""}, {"G3", ""}})},
      {"an open system with make-up in volumes",
       [](CannedMeter& m, ZeltExportRequest&) {
         m.Model = 2;
         m.Modified = 1;
         // ReportVolumeColumns empties the G columns and fills the V columns from the V fields.
         m.ReportVolumeColumns = true;
       },
       {{"Q2", ""}, {"Thv", programmed}, {"V3", ""}, {"G3", ""}, {"G1", ""}, {"G2", ""}, {"dGminus", ""},
        {"dGplus", ""}, {"V1", "V1"}, {"V2", "V2"}, {"dVminus", "MinusDV"}, {"dVplus", "PlusDV"}}},
      {"an open system with make-up in volumes whose statements keep none: the masses",
       [](CannedMeter& m, ZeltExportRequest&) {
         m.Model = 2;
         m.Modified = 1;
         m.ReportVolumeColumns = true;
         // When KeepsVolumes is false, the volume request falls back to the masses.
         m.KeepsVolumes = false;
       },
       with(masses, {{"Q2", ""}, {"Thv", programmed}, {"V3", ""}, {"G3", ""}})},
      {"volume captions (the statement's volume choice ignored)",
       [](CannedMeter& m, ZeltExportRequest&) {
         // VolumeCaptions puts the mass texts into the V columns and empties the G columns,
         // whatever ReportVolumeColumns says.
         Qx613(m, 0x02, false);
         m.VolumeCaptions = true;
         m.ReportVolumeColumns = false;
       },
       {{"Q2", ""}, {"Thv", programmed}, {"V3", ""}, {"G3", ""}, {"G1", ""}, {"G2", ""}, {"dGminus", ""},
        {"dGplus", ""}, {"V1", "M1"}, {"V2", "M2"}, {"dVminus", "MinusDM"}, {"dVplus", "PlusDM"}}},
  };
  // Maps a stem to the expected text: "" gives empty, "=15.0" gives "15.0", and "M1" with the
  // prefix "It" gives "ItM1Lab".
  auto text = [](const QString& stem, const QString& prefix) {
    if (stem.isEmpty()) return QString();
    if (stem.startsWith(QLatin1Char('='))) return stem.mid(1);
    return prefix + stem + QStringLiteral("Lab");
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new meter per case, because setups change meter fields. ShowEp is reset because the
    // request is shared across cases.
    NewMeter();
    request.ShowEp = false;
    c.setup(meter, request);
    Export(kZeltTE, Page(kEmptyData));
    const XmlNode record = Data("RECORDS").ChildElements().at(0);
    const XmlNode sum = Data("RECORDS_SUM");
    const QList<XmlNode> totals = Data("TOTALS").ChildElements();
    ASSERT_EQ(totals.size(), 2);
    for (const auto& [element, stem] : c.expected) {
      EXPECT_EQ(record.FindChild(element).FindChild(QStringLiteral("VALUE")).Text(), text(stem, QString()))
          << "record " << element.toStdString();
      EXPECT_EQ(sum.FindChild(element).Text(), text(stem, QStringLiteral("It"))) << "sum " << element.toStdString();
      if (element == QLatin1String("Thv") || element.startsWith(QLatin1Char('d'))) continue;  // not read out
      for (int i = 0; i < 2; ++i) {
        const XmlNode reading = totals[i].FindChild(element);
        // An empty Q2 is left out of the readings altogether rather than written empty.
        if (element == QLatin1String("Q2") && stem.isEmpty()) {
          EXPECT_TRUE(reading.IsNull()) << "reading Q2";
          continue;
        }
        // The first TOTAL takes the S1 fields and the second the S2 fields.
        EXPECT_EQ(reading.Text(), text(stem, i == 0 ? QStringLiteral("S1") : QStringLiteral("S2")))
            << "reading " << i << " " << element.toStdString();
      }
    }
  }
}

TEST_F(ZeltProtocolTest, RecordsCarryTheDayAndItsTexts) {
  // The test expects {day} replaced by each record's own date, so each record must be read after
  // its own day row is built.
  meter.DayTexts[QStringLiteral("QLab")] = QStringLiteral("Q {day}");
  Export(kZeltCO, Page(kEmptyData));
  const QList<XmlNode> records = Data("RECORDS").ChildElements();
  ASSERT_EQ(records.size(), 3);
  const char* days[] = {"01.03.2024", "02.03.2024", "03.03.2024"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(records[i].FindChild(QStringLiteral("Time")).Text(), QString::fromLatin1(days[i]));
    EXPECT_EQ(records[i].FindChild(QStringLiteral("Q")).Text(), QStringLiteral("Q ") + QString::fromLatin1(days[i]));
    const XmlNode tnar = records[i].FindChild(QStringLiteral("Tnar"));
    EXPECT_EQ(tnar.FindChild(QStringLiteral("VALUE")).Text(), QStringLiteral("TimeLab"));
    EXPECT_EQ(tnar.FindChild(QStringLiteral("ERRORS")).Text(), QStringLiteral("ErrorMarks"));
  }
}

// Only the exact no-data text is blanked, and not everywhere.
TEST_F(ZeltProtocolTest, NoDataBecomesEmptyWhereTheRulesSay) {
  // Only the exact text "----" is touched. "-----" and the padded forms stay. Tnar's VALUE keeps
  // "----", while the sum keeps Q's "----" but blanks T1.
  meter.DayTexts[QStringLiteral("QLab")] = QStringLiteral("----");
  meter.DayTexts[QStringLiteral("T1Lab")] = QStringLiteral("-----");
  meter.DayTexts[QStringLiteral("T2Lab")] = QStringLiteral(" ----");
  meter.DayTexts[QStringLiteral("TimeLab")] = QStringLiteral("----");
  meter.DayTexts[QStringLiteral("ErrorMarks")] = QString();
  meter.FooterTexts[QStringLiteral("ItQLab")] = QStringLiteral("----");
  meter.FooterTexts[QStringLiteral("ItT1Lab")] = QStringLiteral("----");
  meter.FooterTexts[QStringLiteral("ItT2Lab")] = QStringLiteral("---- ");
  meter.SummaryTexts[QStringLiteral("S1QLab")] = QStringLiteral("----");
  meter.SummaryTexts[QStringLiteral("TrabLab")] = QStringLiteral("----");
  Export(kZeltCO, Page(kEmptyData));

  const XmlNode record = Data("RECORDS").ChildElements().at(0);
  auto value = [&record](const char* name) {
    return record.FindChild(QString::fromLatin1(name)).FindChild(QStringLiteral("VALUE")).Text();
  };
  EXPECT_EQ(value("Q"), QString());
  EXPECT_EQ(value("T1"), QStringLiteral("-----"));
  EXPECT_EQ(value("T2"), QStringLiteral(" ----"));
  EXPECT_EQ(value("Tnar"), QStringLiteral("----"));
  const XmlNode errors = record.FindChild(QStringLiteral("Tnar")).FindChild(QStringLiteral("ERRORS"));
  // ERRORS is still written when its text is empty.
  EXPECT_FALSE(errors.IsNull());
  EXPECT_EQ(errors.Text(), QString());

  const XmlNode sum = Data("RECORDS_SUM");
  EXPECT_EQ(sum.FindChild(QStringLiteral("Q")).Text(), QStringLiteral("----"));
  EXPECT_EQ(sum.FindChild(QStringLiteral("T1")).Text(), QString());
  EXPECT_EQ(sum.FindChild(QStringLiteral("T2")).Text(), QStringLiteral("---- "));
  EXPECT_EQ(Data("TOTALS").ChildElements().at(0).FindChild(QStringLiteral("Q")).Text(), QString());
  // The second work counter takes TrabLab, whose "----" is blanked.
  EXPECT_EQ(Data("WORKCOUNTERS").ChildElements().at(1).FindChild(QStringLiteral("VALUE")).Text(), QString());
}

// The template's own children come first, in its order and with duplicates. The missing elements
// follow in the type's order. With a mass third channel G3 comes before V3; otherwise V3 comes
// first.
TEST_F(ZeltProtocolTest, TheSumKeepsTheTemplatesOrderAndAddsWhatItLacks) {
  const struct {
    const char* what;
    int type;
    std::function<void(CannedMeter&)> setup;
    QByteArray sum;  // the template's RECORDS_SUM content
    QStringList names;
  } cases[] = {
      {"TE, no third channel", kZeltTE, [](CannedMeter&) {}, "",
       {"Q", "Q2", "T1", "T2", "V3", "G3", "G1", "G2", "dGminus", "dGplus", "dVminus", "dVplus", "V1", "V2", "Thv",
        "P1", "P2", "P3", "Tnar"}},
      {"TE, third channel in mass", kZeltTE, [](CannedMeter& m) { Qx613(m, 0x28, true); }, "",
       {"Q", "Q2", "T1", "T2", "G3", "V3", "G1", "G2", "dGminus", "dGplus", "dVminus", "dVplus", "V1", "V2", "Thv",
        "P1", "P2", "P3", "Tnar"}},
      {"TE, third channel in volume", kZeltTE, [](CannedMeter& m) { Qx613(m, 0x6E, true); }, "",
       {"Q", "Q2", "T1", "T2", "V3", "G3", "G1", "G2", "dGminus", "dGplus", "dVminus", "dVplus", "V1", "V2", "Thv",
        "P1", "P2", "P3", "Tnar"}},
      {"CO", kZeltCO, [](CannedMeter&) {}, "",
       {"Q", "T1", "T2", "G1", "G2", "dGminus", "dGplus", "dVminus", "dVplus", "V1", "V2", "P1", "P2", "P3", "Tnar"}},
      {"GVS", kZeltGVS, [](CannedMeter&) {}, "",
       {"Q", "T1", "T2", "G1", "G2", "dGminus", "dGplus", "dVminus", "dVplus", "V1", "V2", "Thv", "P1", "P2", "Tnar"}},
      {"a template with its own order and extras", kZeltTE, [](CannedMeter& m) { Qx613(m, 0x28, true); },
       "<Tnar/><X>keep</X><V3/><G3/><Q/><Q/>",
       {"Tnar", "X", "V3", "G3", "Q", "Q", "Q2", "T1", "T2", "G1", "G2", "dGminus", "dGplus", "dVminus", "dVplus",
        "V1", "V2", "Thv", "P1", "P2", "P3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewMeter();
    c.setup(meter);
    Export(c.type, Page(kTwoChannels + "<AV_DATA><RECORDS_SUM>" + c.sum + "</RECORDS_SUM></AV_DATA>"));
    EXPECT_EQ(Names(Data("RECORDS_SUM")), c.names);
  }
  // Of two children of one name only the first is written; others keep their texts.
  const QList<XmlNode> sum = Data("RECORDS_SUM").ChildElements();
  EXPECT_EQ(sum[1].Text(), QStringLiteral("keep"));
  EXPECT_EQ(sum[4].Text(), QStringLiteral("ItQLab"));
  EXPECT_EQ(sum[5].Text(), QString());
}

TEST_F(ZeltProtocolTest, AGvsSumLeavesTheTemplatesP3) {
  // A hot-water sum fills neither P3 nor Q2, so the template's texts stay.
  Export(kZeltGVS, Page(kTwoChannels + "<AV_DATA><RECORDS_SUM><P3>tmpl</P3><Q2>tmpl</Q2></RECORDS_SUM></AV_DATA>"));
  EXPECT_EQ(Data("RECORDS_SUM").FindChild(QStringLiteral("P3")).Text(), QStringLiteral("tmpl"));
  EXPECT_EQ(Data("RECORDS_SUM").FindChild(QStringLiteral("Q2")).Text(), QStringLiteral("tmpl"));
}

TEST_F(ZeltProtocolTest, ReadingsAreTwoTotalsAtThePeriodsEnds) {
  const struct {
    int type;
    bool makeupHeat;
    QStringList names;
  } cases[] = {
      {kZeltTE, true, {"Time", "Q", "Q2", "G1", "G2", "G3", "V3", "V1", "V2", "Tnar"}},
      {kZeltTE, false, {"Time", "Q", "G1", "G2", "G3", "V3", "V1", "V2", "Tnar"}},
      {kZeltCO, true, {"Time", "Q", "G1", "G2", "V1", "V2", "Tnar"}},
      {kZeltGVS, true, {"Time", "Q", "G1", "G2", "V1", "V2", "Tnar"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Qx613(meter, 0x28, true);
    request.ShowEp = c.makeupHeat;
    // TOTALS starts with whitespace, an old TOTAL, an X element, text and a comment. A node count
    // of 2 proves that every one of them was replaced.
    Export(c.type, Page(kTwoChannels + "<AV_DATA><TOTALS>\n<TOTAL><Q>1</Q></TOTAL><X/>text<!--c--></TOTALS>"
                                       "</AV_DATA>"));
    const XmlNode totals = Data("TOTALS");
    ASSERT_EQ(totals.ChildNodeCount(), 2);
    const QList<XmlNode> both = totals.ChildElements();
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(Names(totals), (QStringList{"TOTAL", "TOTAL"}));
    EXPECT_EQ(Names(both[0]), c.names);
    EXPECT_EQ(Names(both[1]), c.names);
    // The first reading is dated at the period's start, the second at its end.
    EXPECT_EQ(both[0].FindChild(QStringLiteral("Time")).Text(), QStringLiteral("01.03.2024"));
    EXPECT_EQ(both[1].FindChild(QStringLiteral("Time")).Text(), QStringLiteral("03.03.2024"));
    EXPECT_EQ(both[0].FindChild(QStringLiteral("Tnar")).Text(), QStringLiteral("S1TnarLab"));
    EXPECT_EQ(both[1].FindChild(QStringLiteral("Tnar")).Text(), QStringLiteral("S2TnarLab"));
  }
}

TEST_F(ZeltProtocolTest, SevenWorkCounters) {
  Export(kZeltTE, Page(kTwoChannels + "<AV_DATA><WORKCOUNTERS><COUNTER><ID>x</ID></COUNTER></WORKCOUNTERS>"
                                      "</AV_DATA>"));
  const QList<XmlNode> counters = Data("WORKCOUNTERS").ChildElements();
  ASSERT_EQ(counters.size(), 7);
  const QString hours = meter.GetPeriodHoursText(request.DateFrom, request.DateTo);
  const struct {
    QString id, name, value, qvalue;
  } expected[] = {
      {"Twork", "Отч.пер", hours, "12.35"},
      {"Tnar", "Нараб.", "TrabLab", "12.35"},
      {"Tmin", "Gmin", "TminLab", "0.0"},
      {"Tmax", "Gmax", "TmaxLab", "0.0"},
      {"Tdt", "dTmin", meter.GetT4ValueText(), "0.0"},
      {"Tpow", "Эл.пит.", "0.0", "0.0"},
      {"Tother", "Проч.ав.", meter.GetT5ValueText(), "0.0"},
  };
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Names(counters[i]), (QStringList{"ID", "NAME", "VALUE", "QVALUE"}));
    EXPECT_EQ(counters[i].FindChild(QStringLiteral("ID")).Text(), expected[i].id);
    EXPECT_EQ(counters[i].FindChild(QStringLiteral("NAME")).Text(), expected[i].name);
    EXPECT_EQ(counters[i].FindChild(QStringLiteral("VALUE")).Text(), expected[i].value);
    EXPECT_EQ(counters[i].FindChild(QStringLiteral("QVALUE")).Text(), expected[i].qvalue);
  }
  // T4 and T5 must differ, or a swap of Tdt and Tother would pass.
  EXPECT_NE(meter.GetT4ValueText(), meter.GetT5ValueText());
}

// The period's heat: the readings' difference when there is one, else the
// footer's total; the daily statement keeps what the export chose.
TEST_F(ZeltProtocolTest, ThePeriodsHeatCounter) {
  const struct {
    QString difference, footer, first, second;
  } cases[] = {
      {"12.5", "ItQLab", "12.35", "12.35"},
      {"----", " 7.50 ", " 7.50 ", "7.50"},
      {"0", "----", "----", ""},
      {"0.0", "x", "12.35", "12.35"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difference.toStdString());
    meter.SummaryTexts[QStringLiteral("DSQLab")] = c.difference;
    meter.FooterTexts[QStringLiteral("ItQLab")] = c.footer;
    Export(kZeltCO, Page(kEmptyData));
    const QList<XmlNode> counters = Data("WORKCOUNTERS").ChildElements();
    EXPECT_EQ(counters[0].FindChild(QStringLiteral("QVALUE")).Text(), c.first);
    EXPECT_EQ(counters[1].FindChild(QStringLiteral("QVALUE")).Text(), c.second);
    // The daily statement's heat text is whatever the first counter got.
    EXPECT_EQ(meter.ReportTextBlock.QtcLab, c.first);
  }
}

TEST_F(ZeltProtocolTest, ThePassRunsInStatementOrderOverEveryDay) {
  const struct {
    TDateTime from, to;
    int days;
  } cases[] = {
      {Day(2024, 3, 1), Day(2024, 3, 1), 1},
      {Day(2024, 3, 1), Day(2024, 4, 15), 46},
      {Day(2024, 2, 28), Day(2024, 3, 1), 3},
      {Day(2024, 3, 1), Day(2024, 3, 1) + 0.25, 2},  // part of a day counts whole
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days);
    NewMeter();
    request.DateFrom = c.from;
    request.DateTo = c.to;
    Export(kZeltCO, Page(kEmptyData));

    // The pass clears the totals, builds one row per day, then the footer, then the work-time
    // summary, in that order.
    std::vector<std::string> calls = {"ClearTotals"};
    calls.insert(calls.end(), c.days, "BuildDayRow");
    calls.insert(calls.end(), {"BuildDailyFooter", "BuildWorkTimeSummary"});
    EXPECT_EQ(meter.Calls, calls);
    // ReportInProgress is expected still set after the export.
    EXPECT_TRUE(meter.ReportInProgress);
    EXPECT_EQ(meter.summary_from, c.from);
    EXPECT_EQ(meter.summary_to, c.to);
    const QList<XmlNode> records = Data("RECORDS").ChildElements();
    ASSERT_EQ(records.size(), c.days);
    ASSERT_EQ(meter.Days.size(), std::size_t(c.days));
    for (int i = 0; i < c.days; ++i) {
      // Day i of the pass is the start plus i whole days.
      EXPECT_EQ(meter.Days[i], c.from + i);
      EXPECT_EQ(records[i].FindChild(QStringLiteral("Time")).Text(),
                platform::FormatDateTime(QStringLiteral("dd.mm.yyyy"), c.from + i));
    }
  }
}

TEST_F(ZeltProtocolTest, TheHeaderIsFilledInItsOrder) {
  meter.SubscriberNumber = QStringLiteral("A-17");
  // Blank and padded texts go into the header as they are, without trimming.
  meter.Address = QStringLiteral("  ");
  request.Customer = QStringLiteral("ООО Тепло ");
  request.Responsible = QStringLiteral("Иванов");
  request.Phone = QStringLiteral("(812) 555-01-02");
  Export(kZeltCO, Page(kEmptyData));
  const XmlNode header = Header();
  const QStringList names = {"CHANNELS",    "TEMPLATENAME", "PROTOCOLMONTH", "PROTOCOLTYPE", "DATAFROM", "DATATO",
                             "SYSTEM",      "CONSUMER",     "ABONENT",       "ABONENT_ID",   "ADDRESS",  "ADDRESS_ID",
                             "PHONE",       "RESPONSIBLE",  "TYPE",          "SERIAL",       "PRIBOR_ID", "VIRTUAL",
                             "VNAME",       "MODEL",        "SWVER",         "QFORMULA"};
  EXPECT_EQ(Names(header), names);
  const std::pair<const char*, QString> texts[] = {
      {"TEMPLATENAME", "ЦО"},          {"PROTOCOLMONTH", "Март 2024"},        {"PROTOCOLTYPE", "Месячная"},
      {"DATAFROM", "01.03.2024"},      {"DATATO", "03.03.2024"},              {"SYSTEM", "ЦО"},
      {"CONSUMER", "ООО Тепло "},      {"ABONENT", "A-17"},                    {"ABONENT_ID", ""},
      {"ADDRESS", "  "},               {"ADDRESS_ID", ""},                    {"PHONE", "(812) 555-01-02"},
      {"RESPONSIBLE", "Иванов"},       {"TYPE", "QX-61"},                     {"SERIAL", "1234"},
      {"PRIBOR_ID", ""},               {"VIRTUAL", ""},                       {"VNAME", "ЦО/ Вентиляция "},
      {"MODEL", meter.GetModelName()}, {"SWVER", meter.GetVersionText()},     {"QFORMULA", meter.GetHeatFormula()},
  };
  for (const auto& [name, text] : texts)
    EXPECT_EQ(header.FindChild(QString::fromLatin1(name)).Text(), text) << name;
  // A non-empty model name keeps the MODEL check from comparing two empty texts.
  EXPECT_FALSE(meter.GetModelName().isEmpty());
}

TEST_F(ZeltProtocolTest, OnlyGvsSetsTheColdWaterConstant) {
  // The template already holds THVCONST. Only the hot-water type overwrites it, with 15.0.
  const QByteArray page = Page("<AV_HEADER><THVCONST>tmpl</THVCONST><CHANNELS><C/><C/></CHANNELS></AV_HEADER>");
  const struct {
    int type;
    QString expected;
  } cases[] = {{kZeltTE, "tmpl"}, {kZeltCO, "tmpl"}, {kZeltGVS, "15.0"}};
  for (const auto& c : cases) {
    Export(c.type, page);
    EXPECT_EQ(Header().FindChild(QStringLiteral("THVCONST")).Text(), c.expected) << c.type;
  }
  // Without THVCONST in the template, the hot-water type appends it as the header's last child.
  Export(kZeltGVS, Page(kTwoChannels));
  EXPECT_EQ(Names(Header()).constLast(), QStringLiteral("THVCONST"));
}

TEST_F(ZeltProtocolTest, ChannelsByPosition) {
  const struct {
    const char* what;
    QByteArray channels;
    bool third_present;
    QStringList first, third;
  } cases[] = {
      {"two channels", "<A/>\n<B/>", true, {"1", "12.000", "300.0", "50"}, {}},
      {"three, with a third channel", "<A/><B/><C><DU>x</DU></C><D>keep</D>", true, {"1", "12.000", "300.0", "50"},
       {"3", "0.0", "25"}},
      {"three, without a third channel", "<A/><B/><C><DU>x</DU></C>", false, {"1", "12.000", "300.0", "50"}, {"", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewMeter();
    meter.Model = 2;
    meter.Qmax1 = 300.0f;
    meter.Qmax2 = 200.0f;
    meter.Dn1 = 50;
    meter.Dn2 = 40;
    meter.Dn3 = 25;
    meter.HasChannel3 = c.third_present ? 1 : 0;
    // Channels are filled by position: first, second and an optional third. A fourth is kept as it
    // was.
    Export(kZeltTE, Page("<AV_HEADER><CHANNELS>" + c.channels + "</CHANNELS></AV_HEADER>"));
    const QList<XmlNode> channels = Header().FindChild(QStringLiteral("CHANNELS")).ChildElements();
    auto texts = [](const XmlNode& channel) {
      QStringList t;
      for (const XmlNode& e : channel.ChildElements()) t << e.Text();
      return t;
    };
    EXPECT_EQ(Names(channels[0]), (QStringList{"CHANNUMBER", "GMIN", "GMAX", "DU"}));
    EXPECT_EQ(texts(channels[0]), c.first);
    // The second channel's minimum is the meter's text with its spaces trimmed.
    EXPECT_EQ(texts(channels[1]), (QStringList{"2", meter.GetQ2minText().trimmed(), "200.0", "40"}));
    // Only the two-channel case has no third entry; the export must not create one.
    if (c.third.isEmpty()) {
      EXPECT_EQ(channels.size(), 2);
      continue;
    }
    // The template's DU stays first and the missing CHANNUMBER and IMPW are appended after it.
    EXPECT_EQ(Names(channels[2]), (QStringList{"DU", "CHANNUMBER", "IMPW"}));
    EXPECT_EQ(channels[2].FindChild(QStringLiteral("CHANNUMBER")).Text(), c.third[0]);
    EXPECT_EQ(channels[2].FindChild(QStringLiteral("IMPW")).Text(), c.third[1]);
    EXPECT_EQ(channels[2].FindChild(QStringLiteral("DU")).Text(), c.third[2]);
    if (channels.size() > 3) {
      // A channel past the third is kept byte for byte.
      EXPECT_EQ(channels[3].Markup(), QByteArray("<D>keep</D>"));
    }
  }
}

// A one-channel meter's second channel has no figures.
TEST_F(ZeltProtocolTest, ASecondChannelWithoutFiguresIsEmpty) {
  Export(kZeltTE, Page(kTwoChannels));
  const XmlNode second = Header().FindChild(QStringLiteral("CHANNELS")).ChildElements().at(1);
  EXPECT_EQ(second.FindChild(QStringLiteral("GMIN")).Text(), QString());
  EXPECT_EQ(second.FindChild(QStringLiteral("GMAX")).Text(), QString());
  EXPECT_EQ(second.FindChild(QStringLiteral("DU")).Text(), QString());
  // The canned minimum is two spaces, so trimming leaves the second channel's GMIN empty.
  EXPECT_EQ(meter.GetQ2minText(), QStringLiteral("  "));
}

TEST_F(ZeltProtocolTest, MissingProtocolElementsAreCreated) {
  const struct {
    const char* what;
    QByteArray protocol;
  } cases[] = {
      {"no hash, no totals", kTwoChannels + "<AV_DATA><RECORDS/><RECORDS_SUM/><WORKCOUNTERS/></AV_DATA>"},
      {"no data", kTwoChannels},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Missing parts are created in a fixed order: header, data, hash. The data holds four parts,
    // TOTALS gets two readings, and the hash is 32 characters.
    Export(kZeltTE, Page(c.protocol));
    EXPECT_EQ(Names(Protocol()), (QStringList{"AV_HEADER", "AV_DATA", "AV_HASH"}));
    EXPECT_EQ(Names(Protocol().FindChild(QStringLiteral("AV_DATA"))),
              (QStringList{"RECORDS", "RECORDS_SUM", "WORKCOUNTERS", "TOTALS"}));
    EXPECT_EQ(Data("TOTALS").ChildElements().size(), 2);
    EXPECT_EQ(Names(Protocol().FindChild(QStringLiteral("AV_HASH"))), (QStringList{"VENDOR", "VENDOR_SOFT", "HASH"}));
    EXPECT_EQ(Hash().size(), 32);
  }
}

TEST_F(ZeltProtocolTest, TemplatesThatCannotBeFilled) {
  const struct {
    const char* what;
    QByteArray page;
  } cases[] = {
      {"no protocol script", "<html><head><script id=\"other\"/></head></html>"},
      {"the script not under the root's first node", "<html><head/><body><script id=\"AVProtocol\"/></body></html>"},
      {"a comment first in the root", "<html><!--x--><head><script id=\"AVProtocol\"/></head></html>"},
      {"a root without children", "<html/>"},
      {"one channel", Page("<AV_HEADER><CHANNELS>\n<A/>\n</CHANNELS></AV_HEADER>")},
      {"no channels", Page("<AV_HEADER/>")},
      {"a comment among the channels", Page("<AV_HEADER><CHANNELS><!--c--><A/></CHANNELS></AV_HEADER>")},
      {"not well-formed", "<html><head><script id=\"AVProtocol\">&nbsp;</script></head></html>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every page here must fail with platform::Exception rather than produce a statement.
    EXPECT_THROW(Export(kZeltTE, c.page), platform::Exception);
  }
  request.TypeItem = kZeltCO;  // no CO.HTML in the folder
  ZeltExport run(meter, request);
  EXPECT_THROW(run.BuildStatement(), platform::Exception);
}

TEST_F(ZeltProtocolTest, TheShippedTemplatesExport) {
  for (const ZeltStatementType& type : ZeltStatementTypes()) {
    SCOPED_TRACE(type.TemplateFile.toStdString());
    QFile file(SourceFile(QStringLiteral("resources/zelt/") + type.TemplateFile));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The type's position in ZeltStatementTypes(), which is the index that Export and TypeItem
    // take.
    const int item = static_cast<int>(&type - ZeltStatementTypes().data());
    Export(item, file.readAll());
    EXPECT_EQ(Data("RECORDS").ChildElements().size(), 3);
    // Each shipped template's TEMPLATENAME becomes the type's code.
    EXPECT_EQ(Header().FindChild(QStringLiteral("TEMPLATENAME")).Text(), type.TypeCode);
  }
}

}  // namespace
