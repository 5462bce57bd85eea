#pragma once
// Meters whose statements difference integrator readings (the 'M' line's
// two classes) or read an hour's own values (modification 07), written from
// one "true" account of each hour: what flowed, the heat, the operating
// time. The writers make the stamps as the decoders do, so that the exact
// lookups find them, and keep every processing message posted.

#include "meters/Qx61modif07.h"
#include "meters/Qx61modifm02.h"
#include "meters/Qx61normalm02.h"
#include "meters/StatementValues.h"
#include "platform/DateTime.h"

#include "tests/meters/StatementFixture.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <memory>
#include <type_traits>
#include <vector>

namespace readingtest {

using platform::TDateTime;
using statementtest::Posted;

// One hour as it really was.
struct TrueHour {
  float m1 = 2.0f, m2 = 1.8f;  // t
  float v1 = 2.05f, v2 = 1.82f;  // m³
  float heat = 0.06f;            // Gcal
  float work = 1.0f;             // operating hours
  float tmin = 0.0f, tmax = 0.0f, tdt = 0.0f;
  float t1 = 80.0f, t2 = 50.0f;
};

using Profile = std::function<TrueHour(TDateTime day, int hour)>;

inline TrueHour Plain(TDateTime, int) { return TrueHour{}; }

// The readings at the end of an hour (or a day): running sums from a start,
// kept in double so that only the stored single values round.
struct Readings {
  double m1 = 1000.0, m2 = 900.0, v1 = 1020.0, v2 = 910.0;
  double heat = 500.0;  // Gcal
  double work = 100.0;  // operating-time counter, hours
  void Add(const TrueHour& h, double share = 1.0) {
    m1 += share * h.m1;
    m2 += share * h.m2;
    v1 += share * h.v1;
    v2 += share * h.v2;
    heat += share * h.heat;
    work += share * h.work;
  }
  // Every counter started again from 0 together.
  void Restart() { m1 = m2 = v1 = v2 = heat = work = 0.0; }
  // Hour `h` of `day`, its counters started again at each of `restarts`
  // that falls within it.
  void AddHour(const TrueHour& h, TDateTime start, const std::vector<TDateTime>& restarts) {
    constexpr double kHour = 1.0 / 24.0;
    double done = 0.0;  // the share of the hour counted so far
    for (const TDateTime at : restarts) {
      if (!(at > start && at < start + kHour)) continue;
      const double share = (at - start) / kHour;
      Add(h, share - done);
      Restart();
      done = share;
    }
    Add(h, 1.0 - done);
  }
};

using Texts = std::vector<std::pair<std::string, std::string>>;

// Each named text field as expected.
inline void ExpectTexts(const ReportTexts& block, const Texts& texts) {
  ReportTexts copy = block;
  for (const auto& [name, text] : texts) {
    const QString* field = copy.Find(QString::fromStdString(name));
    ASSERT_NE(field, nullptr) << name;
    EXPECT_EQ(field->toStdString(), text) << name;
  }
}

inline TDateTime HourAt(TDateTime day, int hour) { return day + (hour * 3600) / 86400.0; }

// Limits wide enough that no reading of these tests rolls over by accident.
inline void SetWideLimits(QX61base& m) {
  m.HeatLimit = 1.0e6f;
  m.HeatLimitGcal = 1.0e6f;
  m.HeatPerHourMax = 10.0f;
  m.VolumeLimit = 1.0e6f;
  m.QmaxPerHour = 100.0f;
}

template <class Meter>
struct Fixture : statementtest::MeterWithMessages<Meter> {
  using statementtest::MeterWithMessages<Meter>::posted;

  explicit Fixture(std::uint32_t model = 2) : statementtest::MeterWithMessages<Meter>(model) {
    SetWideLimits(*this->meter);
  }

  std::vector<QString> Texts(int stage) const {
    std::vector<QString> found;
    for (const Posted& p : posted)
      if (p.stage == stage) found.push_back(p.text);
    return found;
  }
};

// ---- The 'M' line: one record per hour stamped at its start, holding the
// readings at the hour's end; daily records holding the readings at the
// day's end. `skip` leaves an hour without a record. ----

template <class Record>
Record MRecord(TDateTime stamp, const Readings& r, const TrueHour& h) {
  Record rec;
  rec.DateTime = stamp;
  rec.Pipe1 = float(r.m1);
  rec.Pipe2 = float(r.m2);
  rec.T1 = h.t1;
  rec.T2 = h.t2;
  rec.Heat = float(r.heat);
  rec.Time32 = h.work;
  rec.TmaxHours = h.tmax;
  rec.TminHours = h.tmin;
  rec.TdtHours = h.tdt;
  return rec;
}

inline void SetExtra(NormalM02ExtRecord&, const Readings&) {}
inline void SetExtra(ModifM02ExtRecord& rec, const Readings& r) {
  rec.Time76 = float(r.work);
  rec.Extra = float(r.v1);
  rec.M3 = float(r.v2);
}

// Hours of `days` days from `first` on (the day before `first` carries
// only its last hour and its daily record, as the starting readings). At
// each of `restarts` every counter starts again from 0.
template <class Meter>
void WriteMLine(Meter& m, TDateTime first, int days, const Profile& truth,
                const std::function<bool(TDateTime, int)>& skip = {},
                const std::vector<TDateTime>& restarts = {}) {
  using Record = typename decltype(m.HourMRecords)::value_type;
  Readings r;
  m.HourCount = 0;
  m.DayCount = 0;
  const auto addHour = [&](const Record& rec) {
    const std::uint32_t k = m.HourCount.Value();
    if (m.HourCount.Add()) m.HourMRecords[k] = rec;
  };
  const auto addDay = [&](TDateTime day, float dayWork, const TrueHour& mean, float tmin,
                          float tmax, float tdt) {
    Record rec = MRecord<Record>(day, r, mean);
    rec.DayCounter() = float(r.work);
    rec.TminHours = tmin;
    rec.TmaxHours = tmax;
    rec.TdtHours = tdt;
    SetExtra(rec, r);
    if constexpr (std::is_same_v<Record, ModifM02ExtRecord>) rec.DayWork() = dayWork;
    const std::uint32_t k = m.DayCount.Value();
    if (m.DayCount.Add()) m.DayMRecords[k] = rec;
  };
  {
    Record rec = MRecord<Record>(HourAt(first - 1.0, 23), r, TrueHour{});
    SetExtra(rec, r);
    addHour(rec);
    addDay(first - 1.0, 24.0f, TrueHour{}, 0.0f, 0.0f, 0.0f);
  }
  for (int d = 0; d < days; ++d) {
    const TDateTime day = first + d;
    float dayWork = 0.0f, tmin = 0.0f, tmax = 0.0f, tdt = 0.0f;
    for (int h = 0; h < 24; ++h) {
      const TrueHour hour = truth(day, h);
      r.AddHour(hour, HourAt(day, h), restarts);
      dayWork += hour.work;
      tmin += hour.tmin;
      tmax += hour.tmax;
      tdt += hour.tdt;
      if (skip && skip(day, h)) continue;
      Record rec = MRecord<Record>(HourAt(day, h), r, hour);
      SetExtra(rec, r);
      addHour(rec);
    }
    addDay(day, dayWork, truth(day, 12), tmin, tmax, tdt);
  }
}

// ---- Modification 07: hourly base and extension records stamped at the
// hour's start holding the hour's own values; daily ones holding the
// integrator readings at the day's end (heat in MWh). ----

inline void WriteModif07(QX61Modif07& m, TDateTime first, int days, const Profile& truth,
                         const std::function<bool(TDateTime, int)>& skip = {}) {
  using statement::kHeatFactor;
  Readings r;
  m.HourCount = 0;
  m.DayCount = 0;
  const auto addDay = [&](TDateTime day, const TrueHour& mean) {
    const std::uint32_t k = m.DayCount.Value();
    if (!m.DayCount.Add()) return;
    m.DayRecords[k] = DayRecord{day, float(r.heat / kHeatFactor), 0.0f, mean.t1, mean.t2,
                                0.0f, 0.0f, 0.0f};
    ModifExtRecord& e = m.DayExtRecords[k];
    e = ModifExtRecord{};
    e.Pipe1 = float(r.v1);
    e.Pipe2 = float(r.v2);
    e.Channel1 = float(r.m1);
    e.Channel2 = float(r.m2);
    e.WorkTime = float(r.work);
  };
  addDay(first - 1.0, TrueHour{});
  for (int d = 0; d < days; ++d) {
    const TDateTime day = first + d;
    for (int h = 0; h < 24; ++h) {
      const TrueHour hour = truth(day, h);
      r.Add(hour);
      if (skip && skip(day, h)) continue;
      const std::uint32_t k = m.HourCount.Value();
      if (!m.HourCount.Add()) continue;
      m.HourRecords[k] = HourRecord{HourAt(day, h), 0.0f, hour.t1, hour.t2, 0.0f, 0.0f, 0.0f};
      ModifExtRecord& e = m.HourExtRecords[k];
      e = ModifExtRecord{};
      e.Pipe1 = hour.v1;
      e.Pipe2 = hour.v2;
      e.Channel1 = hour.m1;
      e.Channel2 = hour.m2;
      e.WorkTime = hour.work;
      e.Ep = float(hour.heat / kHeatFactor);
    }
    addDay(day, truth(day, 12));
  }
}

}  // namespace readingtest
