#pragma once
// The statement walks: the hourly statistics of a day (HourWalk), the day
// row of a daily statement (DayWalk) and the operating-time summary of a
// period or a day (SummaryWalk). Each Run holds the skeleton every meter
// class shares and calls its hooks in order; a class makes a small walk of
// its own on the stack (in BuildHourStatistics, BuildDayRow,
// BuildWorkTimeSummary ...) that supplies what truly differs: its store and
// stamp convention, its error-code table, its increments and the few steps
// that compute something else. The walk reaches the meter through `m`.

#include "meters/ParameterCodes.h"
#include "meters/Qx61normal.h"
#include "meters/StatementRecords.h"
#include "meters/StatementValues.h"
#include "platform/DateTime.h"

#include <QString>

#include <array>
#include <limits>
#include <utility>
#include <vector>

namespace statement {

// ---- Counters and their increments ----

// Whether both readings of a counter are numbers: a NaN is no reading.
bool BothRead(float later, float earlier);

struct Integrator {
  void (QX61base::*check)(float&, bool&, int, int, platform::TDateTime);
  int paramCode;
  float (QX61base::*increment)(int, bool&, float, float) const;
  void (QX61base::*reportReset)(platform::TDateTime);
  // Negative increment's message: lead + date + what + value + unit.
  const char* lead;
  const char* what;
  const char* unit;
  // A counter of the daily records (its messages say so).
  bool daily = false;
  // Its name in a message where the parameter code names none.
  const char* name = nullptr;
};

// Both readings checked, the increment over `hours` only when both passed;
// nothing reported beyond the checks' own messages.
struct Increment {
  float value = 0.0f;
  bool currentOk = false, previousOk = false, reset = false;
  int hours = 0;
  float later = 0.0f, earlier = 0.0f;  // the readings, as their checks left them
  bool Taken() const { return currentOk && previousOk; }
};
Increment ReadIncrement(QX61base& meter, const Integrator& kind, int hours, float current,
                        float previous, platform::TDateTime when,
                        platform::TDateTime previousWhen);
// A taken increment's reset reported, a negative one reported (after the
// reset, or before it with `negativeFirst`) and 0; 0 when not taken.
float ReportedIncrement(QX61base& meter, const Integrator& kind, const Increment& d,
                        platform::TDateTime when, bool negativeFirst = false);
// ReadIncrement, then ReportedIncrement; `valid` the current reading's check.
float TakeIncrement(QX61base& meter, const Integrator& kind, int hours, float current,
                    float previous, bool& valid, platform::TDateTime when,
                    platform::TDateTime previousWhen, bool negativeFirst = false);
// The increment first, its reset reported; a negative one reported and 0;
// else 0 unless both readings pass their checks (`valid` the current's;
// `taken` whether the increment counts: both passed, not negative).
float TakeIncrementChecked(QX61base& meter, const Integrator& kind, int hours, float current,
                           float previous, bool& valid, platform::TDateTime when,
                           platform::TDateTime previousWhen, bool* taken = nullptr);
// A record's own amount: a negative one reported and 0, else checked.
float TakeOwnValue(QX61base& meter, const Integrator& kind, float value, bool& valid,
                   platform::TDateTime when);

// The mass of flow × `hours` at the record's own temperature; it counts
// only where the flow passed its check too. A temperature that failed its
// check (`temperatureOk` false) gives no mass: 0, not counted.
bool TakeFlowMass(QX61base& meter, float& flow, bool& flowOk, int paramCode,
                  platform::TDateTime when, double hours, float pressure, float temperature,
                  bool temperatureOk, float& mass);

extern const Integrator kHourMass1, kHourMass2, kDayMass1, kDayMass2;

// The message of a negative increment of `kind`.
void ReportNegative(QX61base& meter, const Integrator& kind, float value, platform::TDateTime when);
// The message of an increment of `kind` that counts nothing (negative): a
// reading gone back, or, the later reading above the earlier, a rise beyond
// what the meter counts in the `hours` between (the increments give its
// negative).
void ReportNotCounted(QX61base& meter, const Integrator& kind, float value, float later, float earlier,
                      int hours, platform::TDateTime when);
// The message of an operating-time counter of an hour (a day: `daily`)
// whose readings rose by more than the hours between them could give
// (WorkTimeIncrement's NaN): they give no time of it.
void ReportCounterNotCounted(QX61base& meter, bool daily, float later, float earlier, platform::TDateTime when);
// The end of a message of an operating time of `hours` longer than the
// `span` it is of ("суток", "периода" ...).
QString OverHoursText(float hours, const char* span);
// Whether an increment `value` of those readings is a rise beyond what the
// meter counts (not a reading gone back).
inline bool RoseBeyondCount(float value, float later, float earlier) {
  return value < 0.0f && !(later < earlier);
}
// Whether an integrator's day reading `now`, not below `earlier`, is more
// than it could have counted in a day since a restart: it read on past
// any restart the day may tell (the operating-time counter's alone).
inline bool ReadOnPastADaysRestart(const QX61base& m, float (QX61base::*count)(int, bool&, float, float) const,
                                   float now, float earlier) {
  if (!(now >= earlier)) return false;
  bool fromZero = false;
  return (m.*count)(24, fromZero, now, 0.0f) < 0.0f;
}
// The third channel of an hour and of a day, for the message of a reading
// gone back: a mass, or a volume where the QX-61/3's third channel keeps
// one. It has no range check, and the hour's reset is not reported.
Integrator HourMass3(const QX61base& meter);
Integrator DayMass3(const QX61base& meter);

// The event codes an hour's flow-error seconds are summed from: above Qmax,
// below Qmin, dT below dTmin (0: no code).
struct FlowErrorCodes {
  std::array<int, 2> tmax, tmin, tdt;
};
inline constexpr FlowErrorCodes kNormalFlowCodes{{11, 0}, {13, 0}, {17, 0}};
inline constexpr FlowErrorCodes kModifFlowCodes{{11, 0}, {12, 10}, {16, 0}};
void AddFlowErrorSeconds(const QX61Normal& meter, const FlowErrorCodes& codes, float& tmax,
                         float& tmin, float& tdt);

// The operating-time texts of a day or a period; the flow-error hours are
// the meter's.
void OperatingTimeTexts(QX61Normal& meter, float workHours, float noWorkHours, int tdtDigits = 1);

// The hours without power beside the line's times: among its hours not
// operating for no flow error (`idleHours`), never more than those.
QString PowerOffText(float mainsOffHours, float idleHours);

// The daily records of two days, the second search going on from the first.
std::pair<const DayRecord*, const DayRecord*> FindTwoDays(QX61Normal& meter,
                                                          platform::TDateTime first,
                                                          platform::TDateTime second);

// The hours an operating-time counter gained from `start` to `end`; NaN
// where either is missing or its reading went back.
inline float CounterGain(float start, float end) {
  return BothRead(end, start) && end >= start ? end - start : std::numeric_limits<float>::quiet_NaN();
}

// ---- An hour a clock set back lived twice ----

// The records of the hourly store stamped `stamp`: the meter's clock set
// back an hour writes an hour's stamp again, on the record of the hour it
// lived a second time. 0 without one; each search goes on from `index`.
int HourRecordsAt(QX61Normal& meter, int& index, platform::TDateTime stamp);
// The hour's record of `count` records from `first` on, all of one stamp:
// their flows (the hour's volumes) and powers added up, their temperatures
// the mean by the flow of the pipe each belongs to. A value that is no
// reading in one of them (a NaN, a flow or power below 0, a temperature
// out of the water range) stands for the hour, whose checks reject it.
HourRecord JoinedHourRecord(const QX61base& meter, const HourRecord* first, int count);

// ---- The hourly statistics of a day ----

class HourWalk {
public:
  virtual ~HourWalk() = default;
  HourWalk(const HourWalk&) = delete;
  HourWalk& operator=(const HourWalk&) = delete;
  void Run(platform::TDateTime day);

protected:
  // Hourly records stamped with the end of their hour or with its start.
  enum class Stamping { HourEnd, HourStart };
  struct HourStamps {
    platform::TDateTime record;    // the hour's record
    platform::TDateTime previous;  // the record an hour before it
    platform::TDateTime errors;    // the error totals of the hour that ends here
  };

  HourWalk(QX61Normal& meter, Stamping how, const FlowErrorCodes& codes)
      : m(meter), stamping(how), flowCodes(codes) {}

  // ---- Hooks, in the order Run calls them ----
  virtual void BeginDay();
  virtual void StartEvents() { ReplayEventsTo(date); }
  virtual HourStamps StampsOf(int hour) const;
  // The store index of the day's hourly record that read its own amounts
  // doubled (DoubledOwnHour), or -1.
  long DoubledOwnHourOfDay() const;
  virtual void HourErrors() { m.BuildErrorPeriods(eventIndex, t.errors); }
  virtual void ErrorTime(HOURINFO& row);
  virtual bool FindHour() = 0;
  virtual void TakeHour(HOURINFO& row) = 0;
  // The missing-hour rule: values zeroed, the time counted, the message
  // while a report is in progress.
  virtual void MissingHour(HOURINFO& row);
  // The operating time of a missing hour (by default the minutes the errors
  // leave, within the archive); gives the message's note.
  virtual QString CountMissingHour(HOURINFO& row);
  virtual void ReportMissingHour(const QString& note);
  // The day's operating hours by its daily records; NaN where the class
  // does not tell them apart from the hours' (no hour the clock skipped is
  // then found).
  virtual float DayRecordedHours() { return std::numeric_limits<float>::quiet_NaN(); }
  // The clock was set forward over the missing hour: its correction is
  // logged at the hour's end, nothing else within it, and the day's
  // recorded time is known.
  bool ClockSteppedOver(const HOURINFO& row);
  // Whether the day's hours with a record, operating `others` hours,
  // already fill the day's recorded time: an hour the clock stepped over
  // then never ran.
  bool DayFilledBy(float others);
  virtual void FlowErrorTime(const HOURINFO& row);
  virtual void EndHour(HOURINFO&) {}
  virtual void FinishDay() = 0;
  // After FinishDay: DayRow.T1Valid and T2Valid tell whether any hour's
  // temperature passed its check (that of t2 the day row takes).
  virtual void MarkTemperaturesPassed() {
    m.DayRow.T1Valid = HoursCounted(0) > 0;
    m.DayRow.T2Valid = HoursCounted(1) > 0;
  }
  // False without an hourly record.
  virtual bool LastRecordStamp(platform::TDateTime& stamp) const;
  // The stamp of the store's hourly record `k` (below HourCount).
  virtual platform::TDateTime RecordStamp(std::uint32_t k) const;
  // While a report is in progress: a message for each hour of the day that
  // more than one record is stamped with (a clock set back), saying how the
  // hour takes them (RepeatedHourTaken), so that none is lost unsaid.
  void ReportRepeatedHours();
  // How an hour takes the records of its stamp: the first of them (a
  // reading's next hour then spans the others), or all of them.
  virtual QString RepeatedHourTaken() const;
  // The records of the hour's stamp from the one FindHourRecord found on
  // (1 for an hour of one record).
  int RecordsOfFoundHour() const;
  // The records after the one the last search found that are stamped like
  // it, by store index; the searches go on after the last of them.
  std::vector<std::uint32_t> TakeRepeats();

  // ---- Shared steps ----
  // Whether the meter has a record in either store: without one no hour
  // lies within its archive, nor outside it.
  bool HasArchive() const { return span_.Known; }
  // Whether the statement day's hour `hour` lies within the archive: the
  // hourly archive, widened to the whole days the daily archive holds.
  bool WithinArchive() const {
    return HasArchive() && m.HourWithinArchive(span_, date + hour / 24.0, date + (hour + 1) / 24.0);
  }
  // Whether that hour lies after the archive's start.
  bool AfterArchiveStart() const { return HasArchive() && date + hour / 24.0 > span_.Start; }
  void CountHour(HOURINFO& row);
  void CountHourTime(const HOURINFO& row);
  // A missing hour within the archive counts as operating time the minutes
  // the error statistics leave; the note names them.
  QString CountMinutesWorked(HOURINFO& row);
  void TakeTemperatures(HOURINFO& row, float t1, float t2);
  // The hour's part of the day's temperature means: `weight` is the supply
  // pipe's mass (1 for a plain mean). A temperature its check rejected is 0
  // in its hour: the hour is left out of that mean, its sum and its divisor.
  // t3 only where the class checks it.
  void LeaveOutRejected(const HOURINFO& row, float weight, bool t3Checked = false);
  // The day's operating time by its hours; a day none of whose hours lies
  // within the archive (none counted) takes its error statistics', as its
  // day row does.
  float OperatingTimeOfHours();
  // The hours with a record whose temperature (0 t1, 1 t2, 2 t3) counts.
  int HoursCounted(int temperature) const {
    return filled - leftOut_[std::size_t(temperature)].hours;
  }
  // The day's temperature sums become means: weighted by the rows' M1
  // where it gives them weight; where no mass flowed, the plain mean of the
  // hours that passed (a mean over no weight is no mean). Or plain. The divisor is the weights the sum took, not the day's M1, whose
  // last hour may be the day before's.
  void MassWeightedMeans();
  void PlainMeans();
  // The heat recorded (MWh) over the share of the hour that counts.
  void TakeHourHeat(HOURINFO& row, float heat, float share, bool pipeValid, int digits);
  // The last hour takes the day before's last hour where its masses passed
  // (the row keeps its own); gives the difference added (`dm`), false (and
  // none added) beside a mass that is no figure.
  bool AddDayMasses(const HOURINFO& row, float& dm);
  // The hour's volumes into the day's sums, its difference split by sign
  // where both are known.
  void AddVolumes(HOURINFO& row);
  bool DayReadingsPassed(int stage) { return m.DayReadingsPassed(date, stage); }
  // The message that the hours filled and the full hours in the work/count
  // mode differ, once the day's readings passed.
  void CheckHourCounts(int stage, const QString& device);
  // Each search goes on from where the last one found its record.
  const HourRecord* FindHourRecord(platform::TDateTime stamp) {
    return m.FindHourRecord(hourIndex_, stamp);
  }
  // From the log's start, or where the day before in a daily pass left it.
  void ReplayEventsTo(platform::TDateTime stamp, bool firstRun = false) {
    m.ReplayEventsToMidnight(eventIndex, stamp, firstRun);
  }

  QX61Normal& m;
  const Stamping stamping;
  const FlowErrorCodes flowCodes;
  platform::TDateTime date = 0.0;  // the statement day at 00:00
  int hour = 0;
  HourStamps t{};
  int eventIndex = 0;
  int filled = 0;      // hours with their record
  int fullHours = 24;  // DiscountFlowErrorHour's count
  float operatingMinutes = 0.0f;
  float errorMinutes = 0.0f;
  // The records the hour took (a clock set back may stamp it on more
  // than one); 0 before it took any.
  int hourRecords = 0;
  QX61Normal::LastHourOfDayBefore lastHour;  // ends at the day's midnight

private:
  struct LeftOut {
    float weight = 0.0f;
    int hours = 0;
  };
  // The plain mean of the hours that passed: where no mass flowed.
  float PlainMean(std::size_t temperature) const;
  std::array<LeftOut, 3> leftOut_{};  // of the means of t1, t2, t3
  float weights_ = 0.0f;               // of every hour taken, left out or not
  std::array<float, 2> plainSums_{};   // t1, t2 of the hours that passed
  int hourIndex_ = 0;
  QX61Normal::ArchiveSpan span_;  // taken as Run starts
  // The hours whose time by the error statistics waits for the day's other
  // hours (ClockSteppedOver), one bit each.
  std::uint32_t steppedOver_ = 0;
  float dayRecorded_ = 0.0f;
  bool dayRecordedTaken_ = false;
  float DayRecorded();  // DayRecordedHours, taken once a day
  // The hours the clock stepped over lose their minutes once every other
  // hour's time is counted.
  void SettleSteppedOverHours();
};

// The hourly statistics over QX61Normal's store with the hour's flows: the
// hour that ends at the day's midnight stands in for the day's last hour
// where its masses pass their checks, or, without its record, carries its
// last minutes into the day's first hour with one; so does every hour
// without record.
class FlowHourWalk : public HourWalk {
protected:
  using HourWalk::HourWalk;
  void StartEvents() override;
  bool FindHour() override {
    found = FindHourRecord(t.record);
    return found != nullptr;
  }
  void MissingHour(HOURINFO& row) override;
  void EndHour(HOURINFO& row) override;
  // The last minutes of the hour that ends at `stamp`, after the mains came
  // back in them.
  void TakeCarriedMinutes(platform::TDateTime stamp);
  // What the hour before carried is taken into the shares, and dropped.
  HourShares TakeShares();

  const HourRecord* found = nullptr;
  CarriedMinutes carried;
  const HourRecord* lastHourRecord = nullptr;
};

// ---- The error hours of a day ----

// The day's 24 hours walked through the event log's error periods: the
// hours of flow errors, without power and not operating (DayTmaxHours,
// DayTminHours, DayTdtHours, DayOtherErrHours, DayNoWorkHours) and, from
// Run, the day's full hours in the work/count mode. The firmware lines
// differ in the rules; what else a line takes of each hour rides on the
// hooks.
class DayErrorWalk {
public:
  struct Rules {
    FlowErrorCodes codes;
    // The walk resumes at the day's midnight; otherwise every period starts
    // closed and the log is taken from its first event.
    bool fromMidnight;
    // Only where the mains and the work mode left some of the hour do its
    // operating minutes, flow errors and full hours count.
    bool poweredHoursOnly;
    bool countsFullHours;  // the hours lost to the mains or the work mode
    bool mainsOffHours;    // DayOtherErrHours: the hours without power
    // The flow errors DayNoWorkHours leaves out.
    bool idleTmax, idleTmin, idleTdt;
  };

  DayErrorWalk(QX61Normal& meter, const Rules& rules) : m(meter), rules_(rules) {}
  virtual ~DayErrorWalk() = default;
  DayErrorWalk(const DayErrorWalk&) = delete;
  DayErrorWalk& operator=(const DayErrorWalk&) = delete;
  int Run(platform::TDateTime day);

protected:
  // The error totals stand at the day's midnight (a walk from midnight).
  virtual void Started(platform::TDateTime) {}
  // The error totals of hour `hour`, ending at `end`, are built.
  virtual void Hour(int, platform::TDateTime) {}

  QX61Normal& m;

private:
  const Rules rules_;
};

// ---- The day row of a daily statement ----

class DayWalk {
public:
  virtual ~DayWalk() = default;
  DayWalk(const DayWalk&) = delete;
  DayWalk& operator=(const DayWalk&) = delete;
  explicit DayWalk(QX61Normal& meter) : m(meter) {}
  void Run(platform::TDateTime day);

protected:
  // ---- Hooks, in the order Run calls them ----
  // The day's hourly statistics, silent, the period's members kept.
  virtual void RunHours();
  virtual void DayErrorHours() = 0;
  virtual void PresetTexts() = 0;
  virtual void FindDays() = 0;  // sets `current` and `previous`
  virtual void BeginRow() { m.DayRow.Clear(); }
  virtual void MissingDay();
  virtual QString MissingDayNote() const { return {}; }
  // May put an earlier record in a missing previous one's place.
  virtual void TakeDay() = 0;
  virtual void TakeIncrements() = 0;  // with the day before's record too
  virtual void RowTexts() = 0;
  // After the row's texts: a class whose row may hold amounts nothing gave
  // prints them "0" (not known) here.
  virtual void UnknownAmountTexts() {}
  virtual void AddToSums() = 0;
  virtual void AddToPeriod();
  // The decimals of the row's operating time: the error marks weigh the
  // day's times as the row prints them.
  virtual int TimeDigits() const { return 3; }
  virtual void ErrorMarks() { m.BuildErrorMarks(m.DayRow.OperatingHours, TimeDigits()); }
  // The operating time of a day whose own readings gave none (a NaN or a
  // reading out of range, no record before it, a counter started again,
  // no record of the day): by default what its hours add up to.
  virtual void TimeWithoutReading() { TimeOfTheHours(); }
  // The hours of flow errors the day's row shows beside its operating time
  // (and the summary's line beside the period's); none by default.
  virtual FlowErrorHours DayFlowHours() const { return {}; }
  // The hours of the day the mains or the work mode took, which its
  // operating time leaves out; none by default (a row by the error
  // statistics has them left out already).
  virtual float DayStoppedHours() const { return 0.0f; }
  // The hours of flow errors the day's operating time of `hours`, as its
  // own readings give it, holds for certain, which the row leaves out
  // beside the line's; none by default.
  virtual float FlowHoursCounted(float) const { return 0.0f; }
  // Whether the row's operating time is what the day's hours add up to, as
  // its hourly page shows them, whatever its records give (they give the
  // hours missing their share); no by default.
  virtual bool TimeOfItsHours() const { return false; }

  // ---- Shared steps ----
  // The day's operating hours, as the class's steps find them, into the
  // row with the hours not operating (the rest of the day). A day the steps
  // feed none takes TimeWithoutReading's.
  void OperatingTime(float hours);
  // The texts of the row's operating hours and of its hours not operating.
  QString OperatingText() const;
  QString IdleText() const;
  // The hours' operating time (the hours are run here where the class's row
  // takes nothing else of them); without an hour counted, 0 operating and 0
  // not operating, which a day with its record says in a message.
  void TimeOfTheHours();
  // Whether the hourly statistics counted any hour of the day.
  bool HoursCounted() const { return hourly.OperatingHours + hourly.ErrorHours > 0.0f; }
  // Whether RunHours filled `hourly`.
  bool HoursRan() const { return hoursRun_; }
  // The day row's temperatures: the hourly means when all 24 hours had a
  // record and some hour's passed its check, else the daily record's,
  // checked; dT of the two.
  void TakeDayTemperatures(float hourlyT1, float hourlyT2, float t1, float t2);
  // A day's temperature its check rejected is 0 in the sums: the day is
  // left out of the sum row's mean of it too, `weight` (a day, or the
  // supply pipe's mass) out of its divisor. One that passed goes into the
  // plain mean, which stands where the rows give no weight.
  void LeaveOutRejectedDay(HOURINFO& sum, float weight, bool t3Ok = true) const;

  QX61Normal& m;
  platform::TDateTime date = 0.0;
  HOURINFO hourly;              // the day row the hourly statistics left
  int hoursFilled = 0;          // their hours with a record
  float hourlyMainsOff = 0.0f;  // the TerrHours they left
  FlowErrorHours hourlyFlow;    // and the day's flow-error hours
  bool allHours = false;        // all 24 of them
  bool current = false;         // the day has its daily record
  bool previous = false;        // and so has the day before
  bool t1Ok = false, t2Ok = false;
  // A day without its record whose amounts and temperatures its hours give.
  bool hoursStandIn = false;
  float readTime = 0.0f;  // the day's operating hours before the line's cut

private:
  bool hoursRun_ = false;   // RunHours filled `hourly`
  bool timeTaken_ = false;  // the class's steps fed OperatingTime
};

// A day walk over QX61Normal's daily store.
class StoreDayWalk : public DayWalk {
public:
  using DayWalk::DayWalk;

protected:
  // The day's error hours, and the hours each pipe counted.
  void DayErrorHours() override;
  void FindDays() override;
  // The row's operating hours are what the day's error hours leave; no
  // record unless both days have theirs.
  void BeginRow() override;
  // The hours of dT below dTmin that are not operating time either.
  virtual float IdleDtHours() const { return 0.0f; }
  // Gives the temperatures the masses are made at: the record's own where
  // it passes its check, else the mean of the hours whose temperature did;
  // a pipe whose temperature nothing gives has no mass (`ok1`, `ok2`).
  struct MassTemperatures {
    float t1 = 0.0f, t2 = 0.0f;
    bool ok1 = false, ok2 = false;
  };
  MassTemperatures TakeRecordTemperatures(const DayRecord& rec);
  // The heat (Gcal) the day's hours found; NaN where they were not run.
  float HoursHeat() const {
    return HoursRan() ? hourly.Heat : std::numeric_limits<float>::quiet_NaN();
  }
  // ... where each of its 24 hours had its record and gave its heat.
  float AllHoursHeat() const;

  float pipe1Hours = 0.0f, pipe2Hours = 0.0f;
  bool pipe1Ok = false, pipe2Ok = false;  // the day's masses (or volumes) passed
  const DayRecord* previousDay = nullptr;
  const DayRecord* currentDay = nullptr;
};

// ---- The operating-time summary of a period or a day ----

class SummaryWalk {
public:
  virtual ~SummaryWalk() = default;
  SummaryWalk(const SummaryWalk&) = delete;
  SummaryWalk& operator=(const SummaryWalk&) = delete;
  explicit SummaryWalk(QX61Normal& meter) : m(meter) {}
  void Run(bool dayMode, platform::TDateTime from, platform::TDateTime to);

protected:
  // One checked reading of an end of the period.
  struct Reading {
    float value = 0.0f;
    bool ok = false;
  };
  // A difference of the period: the counter, its digits, and what stands in
  // after a reset in between (the day's value in day mode, else the
  // footer's text, whose value `footerValue` is); `invalid` when a reading
  // failed. A period whose rows found the counter reset takes the footer's
  // too, a roll-over before the reset or not.
  struct Difference {
    QX61base::Counter counter;
    float (QX61base::*increment)(int, bool&, float, float) const;
    double scale;  // into the unit shown
    int digits;
    float dayValue;
    QString footerText;
    QString invalidText;
    // NaN: not known here, and the period's amount keeps the increment.
    float footerValue = std::numeric_limits<float>::quiet_NaN();
    // A day summary's `dayValue` is a figure: false where no hour of the
    // day gave one (after a reset the day's amount is then not known).
    bool dayKnown = true;
  };

  // ---- Hooks, in the order Run calls them ----
  virtual int PeriodHours() const;
  virtual void FindEnds() = 0;  // sets `startFound` and `endFound`
  virtual void PresetTexts() {}
  virtual void ReadEnds() = 0;
  virtual void Differences() = 0;  // when both ends are there
  virtual void Times() = 0;
  virtual void Finish();

  // Whether `counter` started again between the ends: the rows' reset
  // messages of the period (a day summary's readings alone tell it).
  virtual bool RestartedWithin(QX61base::Counter counter) const {
    return !dayMode && m.ResetInPeriod(counter);
  }

  // Whether a day summary's `kind` is its hours' where a reading of its
  // ends gives none (no number, out of range): every hour gave its
  // consumption, as the day row takes it then. No by default.
  virtual bool DayOfItsHours(const Difference&) const { return false; }
  // Whether a period summary's `kind` is the footer's sum of the rows where
  // a reading of its ends gives none (a record that lost its readings):
  // every row printed its figure. No by default.
  virtual bool PeriodOfItsRows(const Difference&) const { return false; }

  // ---- Shared steps ----
  // False, with the message of the missing day, without its record.
  bool EndPresent(bool found, platform::TDateTime date);
  // A heat reading (MWh) shown in Gcal; "----" without the record.
  Reading HeatReading(const DayRecord* record, platform::TDateTime date, QString& text,
                      int decimals = 2);
  Reading Checked(void (QX61base::*check)(float&, bool&, int, int, platform::TDateTime),
                  int paramCode, float value, platform::TDateTime date, QString& text,
                  int digits);
  // An end's reading of the operating-time counter; "----" for a NaN, which
  // is no reading. Without both (BothRead) the period has no operating time
  // by the counter, and nothing is posted for it.
  static QString CounterText(float hours);
  // An unchecked reading with `digits` decimals; "----" for a NaN.
  static QString ReadingText(float value, int digits);
  // The reset rule of the summaries; `period` takes the increment, or after
  // a reset what the text shows in its place.
  QString DifferenceText(const Difference& kind, bool ok, float later, float earlier,
                         float& period);
  // The same of two checked readings.
  QString DifferenceText(const Difference& kind, const Reading& earlier, const Reading& later,
                         float& period) {
    return DifferenceText(kind, earlier.ok && later.ok, later.value, earlier.value, period);
  }
  // The heat of the period (PeriodHeatGcal, its text in DSQLab): by
  // DifferenceText, or, for a day summary, the readings' plain difference
  // (no roll-over). Both expect DSQLab and PeriodHeatGcal as
  // NoHeatDifference leaves them.
  void HeatDifference(const Reading& start, const Reading& end);
  void PlainHeatDifference(const Reading& start, const Reading& end, int decimals);
  void NoHeatDifference();

  QX61Normal& m;
  bool dayMode = false;
  platform::TDateTime from = 0.0, to = 0.0, before = 0.0;
  int hours = 0;
  bool startFound = false, endFound = false;
};

// A summary over QX61Normal's daily store: the records of the day before
// the period and of its last day.
class StoreSummaryWalk : public SummaryWalk {
public:
  using SummaryWalk::SummaryWalk;

protected:
  void FindEnds() override;

  const DayRecord* startDay = nullptr;
  const DayRecord* endDay = nullptr;
};

// QX61Normal's period summary: the heat readings of the daily records at
// the period's ends, the masses (or volumes) and times the day rows added up.
class NormalSummary : public StoreSummaryWalk {
public:
  using StoreSummaryWalk::StoreSummaryWalk;

protected:
  void PresetTexts() override;
  void ReadEnds() override;
  void Differences() override { HeatDifference(start, end); }
  // The operating and the error hours; the ends' time texts are not shown.
  void Times() override;
  // The footer's masses (or volumes) and deviations.
  void Finish() override;
  // The hours that are not operating time: above Qmax, below Qmin and
  // without work; time with dT below dTmin counts as operating time.
  virtual float ErrorHours() const { return m.TmaxHours + m.TminHours + m.NoWorkHours; }
  // The operating hours; each step rounds as a float.
  virtual float WorkHours() const {
    return float(hours) - m.TmaxHours - m.TminHours - m.NoWorkHours;
  }
  virtual QString TimeText(float hours) const;
  // The operating-time texts (TrabLab ... T5Lab).
  virtual void TimeTexts() { OperatingTimeTexts(m, m.PeriodWorkHours, m.NoWorkHours); }

  Reading start, end;
};

// The volume form's differences of a period (or a day) where the meter
// keeps no volume readings: no readings at the ends, the volumes the rows
// of `sums` added up, and their deviation pair.
void SummedVolumeTexts(QX61Normal& meter, const HOURINFO& sums);

// The summary under the hourly statement: the day's heat as the plain
// difference of the readings; its masses are the daily record's mean flows
// times the hours each pipe counted. The hourly statistics made the day's
// operating-time texts.
class NormalDaySummary : public NormalSummary {
public:
  using NormalSummary::NormalSummary;

protected:
  void ReadEnds() override;
  void Differences() override;
  void Finish() override;
  float WorkHours() const override { return float(hours) - ErrorHours(); }
  QString TimeText(float hours) const override;
  void TimeTexts() override {}
};

}  // namespace statement
