#pragma once
// One meter object of every class that has file operations, filled with
// known values: settings, configuration block, current values and records
// in every store the class writes. Every value follows a formula that
// datafile/golden_files.py repeats independently (keep the two in step);
// each record field is set by name, in the order of its file offset, so
// that a field written to the wrong offset shows in the golden files.

#include "meters/Qx61modif.h"
#include "meters/Qx61modif06.h"
#include "meters/Qx61modif07.h"
#include "meters/Qx61modifm02.h"
#include "meters/Qx61modifm401_00.h"
#include "meters/Qx61normal.h"
#include "meters/Qx61normalm02.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace samples {

struct Family {
  std::string name;
  std::function<std::unique_ptr<QX61Normal>()> make;
  std::uint32_t model;
  std::int32_t version;
  bool mLine;
  std::size_t hourSize;  // bytes per hourly record in a file (all arrays)
  std::size_t daySize;
};

template <class T>
std::unique_ptr<QX61Normal> Make() {
  return std::make_unique<T>();
}

// Classes by their data-file layout: (32, 36), (64, 68), (52, 52), (84, 84).
inline const std::vector<Family>& Families() {
  static const std::vector<Family> families = {
      {"normal", Make<QX61Normal>, 2, 0, false, 32, 36},
      {"modif", Make<QX61Modif>, 3, 3, false, 64, 68},
      {"modif06", Make<QX61Modif06>, 2, 6, false, 64, 68},
      {"modif07", Make<QX61Modif07>, 6, 7, false, 64, 68},
      {"normalm02", Make<QX61NormalM02>, 3, 2, true, 52, 52},
      {"modifm02", Make<QX61ModifM02>, 4, 4, true, 84, 84},
      {"modifm401", Make<QX61ModifM401_00>, 3, 0, true, 84, 84},
  };
  return families;
}

inline const Family* FindFamily(const std::string& name) {
  for (const Family& f : Families())
    if (f.name == name) return &f;
  return nullptr;
}

// Value k (in offset order) of record r; the extension records add 50.
inline float V(std::uint32_t r, int k) { return float(r * 100 + k) + 0.5f; }
inline double HourStamp(std::uint32_t r) { return 44000.0 + (r + 1) / 24.0; }
inline double DayStamp(std::uint32_t r) { return 44000.0 + r; }
inline double EventStamp(std::uint32_t r) { return 44000.25 + r; }
inline std::uint32_t EventCode(std::uint32_t r) { return 0x80 | ((0x10 + r) & 0x7F); }

inline HourRecord SampleHour(std::uint32_t r) {
  HourRecord h;
  h.DateTime = HourStamp(r);
  h.Pipe1 = V(r, 0);
  h.T1 = V(r, 1);
  h.T2 = V(r, 2);
  h.Heat = V(r, 3);
  h.Pipe2 = V(r, 4);
  h.T3 = V(r, 5);
  return h;
}

inline DayRecord SampleDay(std::uint32_t r) {
  DayRecord d;
  d.DateTime = DayStamp(r);
  d.Heat = V(r, 0);
  d.Pipe1 = V(r, 1);
  d.T1 = V(r, 2);
  d.T2 = V(r, 3);
  d.Power = V(r, 4);
  d.Pipe2 = V(r, 5);
  d.T3 = V(r, 6);
  return d;
}

inline ModifExtRecord SampleExt(std::uint32_t r) {
  ModifExtRecord e;
  e.P1 = V(r, 50);
  e.P2 = V(r, 51);
  e.Pipe1 = V(r, 52);
  e.Pipe2 = V(r, 53);
  e.Channel1 = V(r, 54);
  e.Channel2 = V(r, 55);
  e.WorkTime = V(r, 56);
  e.Ep = V(r, 57);
  return e;
}

// The fields both 'M' line records share, offsets 0 to 47.
template <class Record>
Record SampleMCommon(double stamp, std::uint32_t r) {
  Record m;
  m.DateTime = stamp;
  m.Pipe1 = V(r, 0);
  m.Pipe2 = V(r, 1);
  m.T1 = V(r, 2);
  m.T2 = V(r, 3);
  m.T3 = V(r, 4);
  m.Heat = V(r, 5);
  m.Time32 = V(r, 6);
  m.TmaxHours = V(r, 7);
  m.TminHours = V(r, 8);
  m.TdtHours = V(r, 9);
  return m;
}

inline NormalM02ExtRecord SampleNormalM(double stamp, std::uint32_t r) {
  NormalM02ExtRecord m = SampleMCommon<NormalM02ExtRecord>(stamp, r);
  m.Spare = {std::uint8_t(r), 1, 2, 3};  // carried, never decoded
  return m;
}

inline ModifM02ExtRecord SampleModifM(double stamp, std::uint32_t r) {
  ModifM02ExtRecord m = SampleMCommon<ModifM02ExtRecord>(stamp, r);
  m.DtRaw = std::uint16_t(1000 + r);
  m.Spare = {std::uint8_t(r), 9};
  m.P1 = V(r, 10);
  m.P2 = V(r, 11);
  m.Q1 = V(r, 12);
  m.Q2 = V(r, 13);
  m.Extra = V(r, 14);
  m.M3 = V(r, 15);
  m.Time76 = V(r, 16);
  m.P3 = V(r, 17);
  return m;
}

// Settings and blocks; the record counts are left alone.
inline void FillSettings(QX61Normal& m, const Family& family) {
  m.Model = family.model;
  m.Version = family.version;
  if (family.mLine) m.RegionCode = 'M';
  m.SetSerialNumber(123456);
  m.DataSource = 2;
  m.StatusByte = 0xA5;
  m.SubscriberNumber = QStringLiteral("Абонент №7");
  m.SetDn(50);
  m.SetQmax(30.5f);
  m.Qmin1Percent = 2;
  m.Dn2 = 40;
  m.Qmax2 = 12.25f;
  m.Qmin2Percent = 3;
  m.ContractLoads = {0.5f, 1.5f, 2.5f, 3.5f, 4.5f};
  m.DependentSystem = 1;
  m.SetDn3(32);
  m.Qmax3 = 2.75f;
  m.ColdWaterTemp = 7;
  m.Channel3Off = 0;
  m.Channel2Off = 1;
  for (std::size_t i = 0; i < m.Config.Bytes.size(); ++i)
    m.Config.Bytes[i] = std::uint8_t((i * 7 + 3) & 0xFF);
  m.Current.Clock = 44000.5;
  float* values[] = {&m.Current.WorkTime, &m.Current.Q1, &m.Current.T1, &m.Current.T2,
                     &m.Current.DT,       &m.Current.P,  &m.Current.E,  &m.Current.V1,
                     &m.Current.T3,       &m.Current.V2, &m.Current.Q2, &m.Current.P1,
                     &m.Current.P2,       &m.Current.M3};
  for (int k = 0; k < 14; ++k) *values[k] = 1.25f * float(k + 1);
}

// Records in every store the class writes: the class's own hourly and daily
// stores (and the extension stores of the modified firmware) and the event
// log.
inline void FillRecords(QX61Normal& m, std::uint32_t hours, std::uint32_t days,
                        std::uint32_t events) {
  auto* modif = dynamic_cast<QX61Modif*>(&m);
  auto* normalM = dynamic_cast<QX61NormalM02*>(&m);
  auto* modifM = dynamic_cast<QX61ModifM02*>(&m);
  for (std::uint32_t r = 0; r < hours; ++r) {
    if (modifM)
      modifM->HourMRecords[r] = SampleModifM(HourStamp(r), r);
    else if (normalM)
      normalM->HourMRecords[r] = SampleNormalM(HourStamp(r), r);
    else
      m.HourRecords[r] = SampleHour(r);
    if (modif && !modifM) modif->HourExtRecords[r] = SampleExt(r);
  }
  for (std::uint32_t r = 0; r < days; ++r) {
    if (modifM)
      modifM->DayMRecords[r] = SampleModifM(DayStamp(r), r);
    else if (normalM)
      normalM->DayMRecords[r] = SampleNormalM(DayStamp(r), r);
    else
      m.DayRecords[r] = SampleDay(r);
    if (modif && !modifM) modif->DayExtRecords[r] = SampleExt(r + 1000);
  }
  for (std::uint32_t r = 0; r < events; ++r) {
    m.EventLog[r].DateTime = EventStamp(r);
    m.EventLog[r].Code = EventCode(r);
  }
  m.HourCount = hours;
  m.DayCount = days;
  m.EventCount = events;
}

// The sample of the golden files: 3 hourly, 2 daily and 4 event records.
inline std::unique_ptr<QX61Normal> SampleMeter(const Family& family, std::uint32_t hours = 3,
                                               std::uint32_t days = 2, std::uint32_t events = 4) {
  std::unique_ptr<QX61Normal> m = family.make();
  FillSettings(*m, family);
  FillRecords(*m, hours, days, events);
  return m;
}

}  // namespace samples
