// Loads a fixture (JSON: hourly, daily and event records of a QX61Normal
// meter, the days to compute) into a meter object and writes what the
// meter's hourly statistics and error accounting give for each day, for
// hourly_reference.py to compare with its own reading.
//
//   meters_statement_tool <fixture.json> <result.json>
//
// Date-times come as (day, seconds of the day) and are made the way the
// block decoders make them.

#include "common/Uses.h"
#include "meters/Qx61normal.h"
#include "meters/StatementValues.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>

namespace {

TDateTime StampOf(const QJsonArray& a) {
  // a[0] is the day number and a[1] the seconds into that day; the seconds are scaled by
  // kSecondsPerDay and added to the day.
  return a[0].toDouble() + a[1].toInt() / platform::kSecondsPerDay;
}

// A JSON number, or null for a value that is none (the specific volume
// outside the water range).
QJsonValue Number(double value) { return std::isfinite(value) ? QJsonValue(value) : QJsonValue(); }

// Fills the meter's stores in fixture order. Hourly rows are [day, seconds, Pipe1, T1, T2, Heat,
// Pipe2], daily rows are [day, Heat, Pipe1, T1, T2, Pipe2] with no seconds, and events are [day,
// seconds, code]. Returns false as soon as a store refuses a record, keeping what was added before
// it.
bool Load(QX61Normal& m, const QJsonObject& fx) {
  m.Model = std::uint32_t(fx["model"].toInt());
  m.ReportVolumeColumns = fx["volumeForm"].toBool();
  for (const QJsonValue& v : fx["hours"].toArray()) {
    const QJsonArray a = v.toArray();
    // The count is read before Add, so i is the slot Add claims; when Add fails, the slot is never
    // written.
    std::uint32_t i = m.HourCount.Value();
    if (!m.HourCount.Add()) return false;
    HourRecord& r = m.HourRecords[i];
    r.DateTime = StampOf(a);
    r.Pipe1 = float(a[2].toDouble());
    r.T1 = float(a[3].toDouble());
    r.T2 = float(a[4].toDouble());
    r.Heat = float(a[5].toDouble());
    r.Pipe2 = float(a[6].toDouble());
  }
  for (const QJsonValue& v : fx["days"].toArray()) {
    const QJsonArray a = v.toArray();
    std::uint32_t i = m.DayCount.Value();
    if (!m.DayCount.Add()) return false;
    DayRecord& r = m.DayRecords[i];
    r.DateTime = a[0].toDouble();
    r.Heat = float(a[1].toDouble());
    r.Pipe1 = float(a[2].toDouble());
    r.T1 = float(a[3].toDouble());
    r.T2 = float(a[4].toDouble());
    r.Pipe2 = float(a[5].toDouble());
  }
  for (const QJsonValue& v : fx["events"].toArray()) {
    const QJsonArray a = v.toArray();
    // A refused event ends the load the same way a full hour or day store does.
    if (!m.AddEvent({StampOf(a), std::uint32_t(a[2].toInt())})) return false;
  }
  return true;
}

QJsonObject HourRow(const HOURINFO& r, const std::array<ErrorTotal, kErrorTotalCount>& totals) {
  QJsonArray seconds;
  // One entry per error total, in the order the totals array holds them.
  for (const ErrorTotal& e : totals) seconds.append(double(e.Seconds));
  return {{"seconds", seconds},         {"codes", r.ErrorCodes},
          {"errorSeconds", r.ErrorSeconds}, {"timeCounted", r.TimeCounted},
          {"noRecord", r.NoRecord},      {"heat", r.Heat},
          {"heatValid", r.HeatValid},    {"m1", r.M1},
          {"m1Valid", r.M1Valid},        {"m2", r.M2},
          {"m2Valid", r.M2Valid},        {"v1", r.V1},
          {"v1Valid", r.V1Valid},        {"v2", r.V2},
          {"v2Valid", r.V2Valid},        {"t1Valid", r.T1Valid},
          {"t2Valid", r.T2Valid}};
}

QJsonObject Day(QX61Normal& m, TDateTime day) {
  // The error totals of each hour, walked the way both daily passes walk them.
  std::array<std::array<ErrorTotal, kErrorTotalCount>, 24> hourTotals;
  // The totals restart from zero for each statement day. The first call walks up to the day's
  // start, then each hour's call walks on to that hour's end before the running totals are copied.
  // So hourTotals[h] holds what stood at the end of hour h, not that hour's share.
  m.ErrorTotals.fill(ErrorTotal{});
  int index = 0;
  m.BuildErrorPeriods(index, day);
  for (int h = 0; h < 24; ++h) {
    m.BuildErrorPeriods(index, statement::HourEndStamp(day, h));
    hourTotals[h] = m.ErrorTotals;
  }

  QJsonArray messages;
  // Each message of the hourly pass is kept as [stage, text]; the third argument is dropped.
  m.OnProcessingStage = [&messages](int stage, const QString& text, const QString&) {
    messages.append(QJsonArray{stage, text});
  };
  m.ReportInProgress = true;
  m.BuildHourStatistics(day);
  // The handler refers to an array local to Day, so it is cleared before returning; otherwise a
  // later pass would reach an array that no longer exists.
  m.OnProcessingStage = nullptr;

  QJsonArray hours;
  for (int h = 0; h < 24; ++h) hours.append(HourRow(m.HourInfo[h], hourTotals[h]));
  const HOURINFO& d = m.DayRow;
  const QJsonObject dayRow{
      {"noRecord", d.NoRecord}, {"operatingHours", d.OperatingHours}, {"errorHours", d.ErrorHours},
      {"heat", d.Heat},         {"m1", d.M1},                     {"m2", d.M2},
      {"v1", d.V1},             {"v2", d.V2},                     {"plusDM", d.PlusDM},
      {"minusDM", d.MinusDM},   {"plusDV", d.PlusDV},             {"minusDV", d.MinusDV},
      {"t1", d.T1},             {"t2", d.T2}};
  QJsonObject result{{"day", day},           {"hours", hours},          {"dayRow", dayRow},
                     {"tmax", m.TmaxHours},  {"tmin", m.TminHours},     {"tdt", m.TdtHours},
                     {"noWork", m.NoWorkHours}, {"trab1", m.Trab1Hours}, {"trab2", m.Trab2Hours},
                     {"filled", m.FilledHourCount}, {"messages", messages}};

  // AccumulateDayErrorHours fills these through its arguments, taking ch2 before ch1.
  int counted = 0;
  float ok = 0.0f, ch2 = 0.0f, ch1 = 0.0f;
  m.AccumulateDayErrorHours(counted, ok, ch2, ch1, day);
  result["accumulate"] = QJsonObject{{"hours", counted},
                                     {"ok", ok},
                                     {"ch1", ch1},
                                     {"ch2", ch2},
                                     {"dayTmax", m.DayTmaxHours},
                                     {"dayTmin", m.DayTminHours},
                                     {"dayTdt", m.DayTdtHours},
                                     {"dayNoWork", m.DayNoWorkHours}};
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Every failure exits with 2: wrong arguments, an unreadable input, records that do not fit, or
  // an unwritable output.
  if (argc != 3) {
    std::fprintf(stderr, "usage: meters_statement_tool <fixture.json> <result.json>\n");
    return 2;
  }
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) return 2;
  // Malformed JSON gives an empty object here, so every array is empty and the tool writes empty
  // lists instead of failing.
  const QJsonObject fx = QJsonDocument::fromJson(in.readAll()).object();
  auto meter = std::make_unique<QX61Normal>();
  if (!Load(*meter, fx)) {
    std::fprintf(stderr, "the fixture does not fit the stores\n");
    return 2;
  }

  // The water's specific volume at each hourly record's temperatures, as
  // read and as the range check leaves them.
  QJsonArray volumes;
  // Temperatures outside 0 to 200 become 0 before the second lookup: 250 and -5 both give 0, while
  // 200 stays 200.
  const auto checked = [](float t) { return t >= 0.0f && t <= 200.0f ? t : 0.0f; };
  for (std::uint32_t i = 0; i < meter->HourCount.Value(); ++i) {
    const HourRecord& r = meter->HourRecords[i];
    volumes.append(QJsonObject{
        {"sv1Raw", Number(WaterSpecificVolume(statement::kSupplyPressure, r.T1))},
        {"sv2Raw", Number(WaterSpecificVolume(statement::kReturnPressure, r.T2))},
        {"sv1Checked", Number(WaterSpecificVolume(statement::kSupplyPressure, checked(r.T1)))},
        {"sv2Checked", Number(WaterSpecificVolume(statement::kReturnPressure, checked(r.T2)))}});
  }
  QJsonArray days;
  // Each day reruns the passes on the same meter and resets its error totals, so a day's results
  // live only in the object Day returns.
  for (const QJsonValue& day : fx["statementDays"].toArray()) days.append(Day(*meter, day.toDouble()));

  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly)) return 2;
  out.write(QJsonDocument(QJsonObject{{"specificVolumes", volumes}, {"days", days}}).toJson());
  return 0;
}
