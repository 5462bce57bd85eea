#pragma once
// A QX-61/3 meter for the statement tests: its hourly and daily 84-byte
// 'M' records are added field by field through a record builder, stamped
// the way the block decoders stamp them, and the processing messages it
// posts are kept in order.

#include "meters/ArchiveRecords.h"
#include "meters/lines/QX613Base.h"
#include "meters/lines/QX613Close.h"
#include "meters/lines/QX613Open.h"
#include "platform/DateTime.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qx613test {

using platform::TDateTime;

// 1 March 2021.
inline TDateTime Day1() {
  TDateTime d = 0;
  platform::TryEncodeDate(2021, 3, 1, d);
  return d;
}

inline TDateTime At(TDateTime day, int hour) { return day + (hour * 3600) / platform::kSecondsPerDay; }

// One 84-byte record; unset fields are 0.
struct Rec {
  ModifM02ExtRecord r;
  explicit Rec(TDateTime stamp) { r.DateTime = stamp; }
  Rec& Pipes(float m1, float m2) { r.Pipe1 = m1; r.Pipe2 = m2; return *this; }
  Rec& Temps(float t1, float t2, float t3 = 5.0f) { r.T1 = t1; r.T2 = t2; r.T3 = t3; return *this; }
  Rec& Heat(float e) { r.Heat = e; return *this; }
  // Hourly: the hour's operating time (+32) and the counter (+76); daily:
  // the counter (+32) and the day's hours (+76).
  Rec& Work(float at32, float at76) { r.Time32 = at32; r.Time76 = at76; return *this; }
  Rec& Errors(float tmax, float tmin, float tdt) { r.TmaxHours = tmax; r.TminHours = tmin; r.TdtHours = tdt; return *this; }
  Rec& Pressures(float p1, float p2, float p3) { r.P1 = p1; r.P2 = p2; r.P3 = p3; return *this; }
  Rec& Extra(float e) { r.Extra = e; return *this; }
  Rec& M3(float m) { r.M3 = m; return *this; }
};

struct Posted {
  int stage;
  QString text;
  QString note;
};

template <class Meter>
struct Fixture {
  std::unique_ptr<Meter> meter = std::make_unique<Meter>();
  std::vector<Posted> posted;

  // Model 4, status byte = the scheme code, DN 25 and Qmax 10 m³/h for the
  // roll-over limits, version 4.
  explicit Fixture(std::uint8_t schemeCode = 0x00) {
    meter->Model = 4;
    meter->StatusByte = schemeCode;
    meter->Version = 4;
    meter->SetDn(25);
    meter->SetQmax(10.0f);
    meter->SetRolloverLimits();
    meter->OnProcessingStage = [this](int stage, const QString& text, const QString& note) {
      posted.push_back({stage, text, note});
    };
  }
  Meter* operator->() { return meter.get(); }

  void Hourly(const std::vector<Rec>& records) {
    meter->HourCount = 0;
    for (const Rec& rec : records) {
      const std::uint32_t k = meter->HourCount.Value();
      (void)meter->HourCount.Add();
      meter->HourMRecords[k] = rec.r;
    }
  }
  void Daily(const std::vector<Rec>& records) {
    meter->DayCount = 0;
    for (const Rec& rec : records) {
      const std::uint32_t k = meter->DayCount.Value();
      (void)meter->DayCount.Add();
      meter->DayMRecords[k] = rec.r;
    }
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const Posted& p : posted) out.push_back(p.text.toStdString());
    return out;
  }
};

// One check on a closed and an open system's meter.
template <class Check>
void OnClosedAndOpen(const Check& check) {
  {
    SCOPED_TRACE("closed");
    Fixture<QX613Close> f;
    check(f);
  }
  {
    SCOPED_TRACE("open");
    Fixture<QX613Open> f;
    check(f);
  }
}

}  // namespace qx613test
