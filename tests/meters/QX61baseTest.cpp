#include "meters/QX61base.h"

#include "tests/meters/BareMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

// A meter object is large (its event log alone is 16,384 records): tests
// keep it on the heap, as the program does.
std::unique_ptr<BareMeter> NewMeter() { return std::make_unique<BareMeter>(); }

// A meter object before a reading, a catalogue entry, a database record or
// a data file has filled it.
TEST(QX61base, ANewObjectIsAnEmptyMeterOfNoKnownModel) {
  auto m = NewMeter();
  EXPECT_EQ(m->GetModelName(), "??????");
  EXPECT_EQ(m->GetHeatScheme(), 0);
  EXPECT_EQ(m->HourCount.Value(), 0u);
  EXPECT_EQ(m->DayCount.Value(), 0u);
  EXPECT_EQ(m->EventCount.Value(), 0u);
  // No diameter yet: no roll-over limit is known, the limit texts are the widest.
  EXPECT_EQ(m->GetHeatLimitText(), "999999");
  EXPECT_EQ(m->GetVolumeLimitText(), "999999");
  // The third channel's limit is the one of its diameter.
  const float volume3 = m->Volume3Limit;
  m->SetDn3(m->Dn3);
  EXPECT_EQ(m->Volume3Limit, volume3);
  // The address is the one of a meter without a database record.
  auto unrecorded = NewMeter();
  unrecorded->SetAddressFromInfo(nullptr);
  EXPECT_EQ(m->Address, unrecorded->Address);

  // The statements' message texts.
  struct TextRow {
    const char* member;
    QString actual;
    QString expected;
  };
  const TextRow texts[] = {
      {"MsgNoWorkOrErased", m->MsgNoWorkOrErased,
       "Прибор не работал или старые показания были стёрты при очистке сегмента памяти"},
      {"MsgNoDailyData", m->MsgNoDailyData, "Отсутствуют данные суточной статистики на "},
      {"MsgNoHourlyData", m->MsgNoHourlyData, "Отсутствуют данные часовой статистики на "},
      {"MsgMemoryFault", m->MsgMemoryFault,
       "Возможен сбой памяти теплосчетчика или ошибка считывания данных"},
      {"MsgResetHint", m->MsgResetHint,
       "Возможно, показания интегратора были сброшены вручную при настройке теплосчётчика, либо "
       "теплосчётчик неисправен."},
  };
  for (const TextRow& row : texts) EXPECT_EQ(row.actual, row.expected) << row.member;

  // Whole blocks: nothing left over from a previous object in the memory.
  EXPECT_TRUE(std::all_of(m->Config.Bytes.begin(), m->Config.Bytes.end(),
                          [](std::uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::all_of(m->RawCurrent.Bytes.begin(), m->RawCurrent.Bytes.end(),
                          [](std::uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::all_of(m->EventLog.begin(), m->EventLog.end(), [](const EventRecord& e) {
    return e.DateTime == 0.0 && e.Code == 0;
  }));
  EXPECT_TRUE(std::all_of(m->ContractLoads.begin(), m->ContractLoads.end(),
                          [](float v) { return v == 0.0f; }));
  for (const ReportTextField& field : ReportTextFields())
    EXPECT_TRUE((m->ReportTextBlock.*field.Field).isEmpty()) << field.Name;
  EXPECT_EQ(m->ModemReplyLines, nullptr);

  // The answer timer exists from the start, stopped and unbound.
  ASSERT_NE(m->TimeoutTimer, nullptr);
  EXPECT_FALSE(m->TimeoutTimer->Enabled());
  EXPECT_EQ(m->TimeoutTimer->Interval(), 5u);
  EXPECT_FALSE(m->TimeoutTimer->OnTimer());
  EXPECT_FALSE(m->IsBusy());
}

// What a record has not told yet: minimum flows of 4 % of the maximum ones,
// the third channel switched off.
TEST(QX61base, ANewObjectTakesTheUsualSettingsUntilARecordTells) {
  auto m = NewMeter();
  m->Model = kModelQX61_2;
  m->Qmax1 = 50.0f;
  m->Qmax2 = 25.0f;
  EXPECT_EQ(m->GetQminText(), "2.000");
  EXPECT_EQ(m->GetQ2minText(), "1.000");
  m->Model = kModelQX61_3;
  m->HasChannel3 = 1;
  m->Config.Bytes[136] = 0x82;  // a pulse weight of 2.5
  m->Config.Bytes[137] = 0x20;
  EXPECT_EQ(m->GetPulseWeightText(), "");
  m->Channel3Off = 0;
  EXPECT_EQ(m->GetPulseWeightText(), "2.5");
}

// Every callback records what it was raised with, in one list.
struct Recorder {
  std::vector<QString> events;

  void Bind(QX61base& m) {
    m.OnReadFailed = [this](QX61base* s) { Add("ReadFailed", s); };
    m.OnReadDone = [this](QX61base* s) { Add("ReadDone", s); };
    m.OnMessageLine = [this](const QString& t, TextColor c, bool v) { Line("Message", t, c, v); };
    m.OnStatusInfo = [this](const QString& t, TextColor c, bool v) { Line("Status", t, c, v); };
    m.OnProgress = [this](int p) { events.push_back(QString("Progress %1").arg(p)); };
    m.OnLogLine = [this](const QString& t) { events.push_back("Log " + t); };
    m.OnProgressRange = [this](int lo, int hi) {
      events.push_back(QString("Range %1 %2").arg(lo).arg(hi));
    };
    m.OnProcessingStage = [this](int stage, const QString& text, const QString& hint) {
      events.push_back(QString("Stage %1 %2 / %3").arg(stage).arg(text, hint));
    };
    m.OnAnimateStop = [this](QX61base* s) { Add("AnimateStop", s); };
    m.OnAnimatePlay = [this](QX61base* s) { Add("AnimatePlay", s); };
    m.OnMeterTypeDetected = [this](int v) { events.push_back(QString("Type %1").arg(v)); };
    m.OnMeterParamsDetected = [this](int dn, int q1, int q2, float qmax2, float qmax1) {
      events.push_back(QString("Params %1 %2 %3 %4 %5").arg(dn).arg(q1).arg(q2).arg(qmax2).arg(qmax1));
    };
    self = &m;
  }

  QX61base* self = nullptr;

private:
  void Add(const char* name, QX61base* sender) {
    events.push_back(QString(name) + (sender == self ? " self" : " other"));
  }
  void Line(const char* name, const QString& text, TextColor c, bool visible) {
    const char* colour = c == clBlack ? "black" : c == clRed ? "red" : c == clWindowText ? "text" : "?";
    events.push_back(QString("%1 [%2] %3 %4").arg(name, text, colour, visible ? "shown" : "hidden"));
  }
};

struct HelperCase {
  const char* name;
  std::function<void(QX61base&)> call;
  std::vector<QString> raised;  // with every callback set
};

const std::vector<HelperCase>& HelperCases() {
  static const std::vector<HelperCase> cases = {
      {"PostMessageLine", [](QX61base& m) { m.PostMessageLine("Чтение"); },
       {"Message [Чтение] black shown", "Log Чтение"}},
      {"PostLogLine", [](QX61base& m) { m.PostLogLine("строка"); }, {"Log строка"}},
      {"ClearMessageLine", [](QX61base& m) { m.ClearMessageLine(); }, {"Message [] text hidden"}},
      {"PostStatusInfo", [](QX61base& m) { m.PostStatusInfo("Нет ответа", clRed, true); },
       {"Status [Нет ответа] red shown"}},
      {"SetProgressRange", [](QX61base& m) { m.SetProgressRange(0, 300); }, {"Range 0 300"}},
      {"SetProgress", [](QX61base& m) { m.SetProgress(42); }, {"Progress 42"}},
      {"DoAnimatePlay", [](QX61base& m) { m.DoAnimatePlay(); }, {"AnimatePlay self"}},
      {"DoAnimateStop", [](QX61base& m) { m.DoAnimateStop(); }, {"AnimateStop self"}},
      {"DoReadFailed", [](QX61base& m) { m.DoReadFailed(); }, {"ReadFailed self"}},
      {"DoReadDone", [](QX61base& m) { m.DoReadDone(); }, {"ReadDone self"}},
      {"DoMeterParamsDetected", [](QX61base& m) { m.DoMeterParamsDetected(50, 4, 2, 30.5f, 25.0f); },
       {"Params 50 4 2 30.5 25"}},
      {"PostProcessingMessage",
       [](QX61base& m) { m.PostProcessingMessage(4, "Неверное значение", "Возможен сбой"); },
       {"Stage 4 Неверное значение / Возможен сбой"}},
  };
  return cases;
}

TEST(QX61base, EachReportingHelperRaisesItsOwnCallbacksOnly) {
  for (const HelperCase& c : HelperCases()) {
    auto m = NewMeter();
    Recorder r;
    r.Bind(*m);
    c.call(*m);
    EXPECT_EQ(r.events, c.raised) << c.name;
  }
}

TEST(QX61base, UnsetCallbacksAreSkipped) {
  // With no callback at all, every helper simply returns.
  auto bare = NewMeter();
  for (const HelperCase& c : HelperCases()) c.call(*bare);

  // Clearing any one callback drops exactly that callback's events; the
  // helper's other callbacks still come.
  const std::vector<std::pair<const char*, std::function<void(QX61base&)>>> clears = {
      {"ReadFailed", [](QX61base& m) { m.OnReadFailed = nullptr; }},
      {"ReadDone", [](QX61base& m) { m.OnReadDone = nullptr; }},
      {"Message", [](QX61base& m) { m.OnMessageLine = nullptr; }},
      {"Status", [](QX61base& m) { m.OnStatusInfo = nullptr; }},
      {"Progress", [](QX61base& m) { m.OnProgress = nullptr; }},
      {"Log", [](QX61base& m) { m.OnLogLine = nullptr; }},
      {"Range", [](QX61base& m) { m.OnProgressRange = nullptr; }},
      {"Stage", [](QX61base& m) { m.OnProcessingStage = nullptr; }},
      {"AnimateStop", [](QX61base& m) { m.OnAnimateStop = nullptr; }},
      {"AnimatePlay", [](QX61base& m) { m.OnAnimatePlay = nullptr; }},
      {"Params", [](QX61base& m) { m.OnMeterParamsDetected = nullptr; }},
  };
  for (const HelperCase& c : HelperCases()) {
    for (const auto& [prefix, clear] : clears) {
      auto m = NewMeter();
      Recorder r;
      r.Bind(*m);
      clear(*m);
      c.call(*m);
      std::vector<QString> expected;
      for (const QString& e : c.raised)
        if (!e.startsWith(QString(prefix) + " ")) expected.push_back(e);
      EXPECT_EQ(r.events, expected) << c.name << " without On" << prefix;
    }
  }
}

TEST(QX61base, ProgressStaysInsideTheLastRange) {
  struct Case {
    int position;
    int shown;
  };
  auto m = NewMeter();
  Recorder r;
  r.Bind(*m);
  m->SetProgress(5000);  // no range given yet: passed on as it is
  m->SetProgressRange(100, 900);
  for (const Case c : {Case{-5, 100}, Case{100, 100}, Case{450, 450}, Case{900, 900},
                       Case{901, 900}}) {
    m->SetProgress(c.position);
  }
  EXPECT_EQ(r.events, (std::vector<QString>{"Progress 5000", "Range 100 900", "Progress 100",
                                            "Progress 100", "Progress 450", "Progress 900",
                                            "Progress 900"}));
}

TEST(QX61base, RecordCountsNeverPassTheirCapacities) {
  auto m = NewMeter();
  struct Case {
    const char* what;
    RecordCount& count;
    std::int64_t assigned;
    std::uint32_t kept;
  };
  const Case cases[] = {
      {"events from a file announcing 20000", m->EventCount, 20000, 16384},
      {"events at capacity", m->EventCount, 16384, 16384},
      {"events, all bits set", m->EventCount, 0xFFFFFFFFll, 16384},
      {"events below zero", m->EventCount, -1, 0},
      {"hours announcing 2049", m->HourCount, 2049, 2048},
      {"hours inside", m->HourCount, 17, 17},
      {"days announcing 65535", m->DayCount, 65535, 2048},
  };
  for (const Case& c : cases) {
    c.count = c.assigned;
    EXPECT_EQ(c.count.Value(), c.kept) << c.what;
  }

  // count - 1 on an empty store stays 0 instead of wrapping to a full store.
  m->EventCount = 0;
  m->EventCount = m->EventCount - 1;
  EXPECT_EQ(m->EventCount.Value(), 0u);

  // Copying a count keeps the target's own capacity.
  m->EventCount = 10000;
  m->DayCount = m->EventCount;
  EXPECT_EQ(m->DayCount.Value(), 2048u);

  m->HourCount = 2047;
  EXPECT_TRUE(m->HourCount.Add());
  EXPECT_FALSE(m->HourCount.Add());
  EXPECT_EQ(m->HourCount.Value(), 2048u);
}

TEST(QX61base, AddEventStopsAtAFullLog) {
  auto m = NewMeter();
  ASSERT_TRUE(m->AddEvent({1.5, 0x11}));
  EXPECT_EQ(m->EventCount.Value(), 1u);
  EXPECT_EQ(m->EventLog[0].DateTime, 1.5);
  EXPECT_EQ(m->EventLog[0].Code, 0x11u);

  m->EventCount = QX61base::MaxEventRecords - 1;
  EXPECT_TRUE(m->AddEvent({2.0, 0x81}));
  EXPECT_EQ(m->EventLog[QX61base::MaxEventRecords - 1].Code, 0x81u);
  EXPECT_FALSE(m->AddEvent({3.0, 0x22}));
  EXPECT_EQ(m->EventCount.Value(), QX61base::MaxEventRecords);
  EXPECT_EQ(m->EventLog[QX61base::MaxEventRecords - 1].Code, 0x81u);
}

TEST(ReportTexts, EveryFieldHasOneUniqueName) {
  const auto fields = ReportTextFields();
  ASSERT_EQ(fields.size(), 117u);
  std::set<QString> names;
  ReportTexts texts;
  for (const ReportTextField& f : fields) {
    names.insert(QString::fromLatin1(f.Name));
    // Writing through the table reaches the field of that name, and only it.
    texts.*f.Field = QString::fromLatin1(f.Name);
  }
  EXPECT_EQ(names.size(), 117u);
  for (const ReportTextField& f : fields) {
    EXPECT_EQ(texts.*f.Field, QString::fromLatin1(f.Name));
    EXPECT_EQ(texts.Find(QString::fromLatin1(f.Name)), &(texts.*f.Field)) << f.Name;
  }
  EXPECT_EQ(texts.QLab, "QLab");
  EXPECT_EQ(texts.ErrorMarks, "ErrorMarks");
  EXPECT_EQ(texts.Find(u"qlab"), nullptr);  // names match exactly
  EXPECT_EQ(texts.Find(u"GЕbLab"), nullptr);  // the memo's Cyrillic Е is not the field's name
}

}  // namespace
