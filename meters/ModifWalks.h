#pragma once
// What the walks of the modified firmware's classes share (QX61Modif,
// QX61Modif06, QX61Modif07 and the liquid meter of the modified firmware):
// their stores are QX61Normal's with the extension record of each hourly
// and daily record at the same index (QX61Modif::HourExtRecords,
// DayExtRecords). The skeletons and their hooks: meters/StatementWalks.h.

#include "meters/Qx61modif.h"
#include "meters/StatementWalks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace statement {

inline constexpr float kDaySeconds = 86400.0f;

// The hour's own volumes of modifications 06 and 07 (extension records).
extern const Integrator kHourVolume1, kHourVolume2;

// Whether the hours the hourly statistics left cover the day for one
// pipe's volume: all 24 there, none of them refused. Their sum is then the
// day's volume, as the hourly statement's "Итого" shows it.
bool HoursCoverTheVolume(const QX61Normal& meter, bool HOURINFO::*valid);

// The message that the operating-time counter went back over the period;
// the liquid meter of the normal firmware posts it too.
void PostNegativePeriodWorkTime(QX61base& meter);

// An operating time of the counter's readings above the hours it covers
// (a day, or the period's `periodHours`) is no reading: the message says
// why, and false. Within a minute above them it is cut to them: readings
// of 20000 h and more step by 0.002 h.
bool WorkTimeWithinDay(QX61base& meter, float& hours, platform::TDateTime day);
bool WorkTimeWithinPeriod(QX61base& meter, float& hours, int periodHours);

// The operating hours the day's hours stamped twice (a clock set back) ran
// beyond the one hour their row shows each. `counterReadings`: the records
// hold the operating-time counter's readings (seconds), an hour's time the
// difference from the record before it; else each record's own hours.
float RepeatedHoursBeyondRows(const QX61Modif& meter, platform::TDateTime date, bool hourEndStamps,
                              bool counterReadings);

// The hours a clock set back added to the day: its hourly records beyond
// the first of each stamp within the day.
int RepeatedStamps(const QX61Modif& meter, platform::TDateTime date, bool hourEndStamps);

// The hourly statistics; by default (modification 06 and 07, the liquid
// meter) of records stamped with their hour's start whose extension records
// hold the hour's own masses, heat (MWh) and operating time (hours).
class ModifHourWalk : public HourWalk {
public:
  ModifHourWalk(QX61Modif& meter, const FlowErrorCodes& codes,
                Stamping stamping = Stamping::HourStart);

protected:
  // The day's error hours and the preset texts before HourWalk's start.
  void BeginDay() override;
  virtual void DayErrorHours() { modif.SumDayErrorHours(date, false); }
  virtual void PresetTexts();
  // The error totals' walk runs from the log's first event.
  void StartEvents() override {}
  bool FindHour() override;
  // An hour stamped twice (a clock set back an hour): the further records
  // of its stamp (store indexes), which the hour takes beside `found`; by
  // default their own amounts added to its own (MergeOwnValues).
  virtual void TakeRepeatedRecords(const std::vector<std::uint32_t>& repeats) { MergeOwnValues(repeats); }
  QString RepeatedHourTaken() const override;
  // `found` and `foundExt` become one record of the hour's records: their
  // own amounts added, their temperatures and pressures their means, their
  // operating time never more than the hour.
  void MergeOwnValues(const std::vector<std::uint32_t>& repeats);
  void TakeHour(HOURINFO& row) override;
  virtual void TakePipes(HOURINFO& row, const ModifExtRecord& ext);
  // A pipe's own amount of the hour; a one-pipe meter's second pipe has
  // none.
  void TakeOwnAmount(bool secondPipe, const Integrator& kind, float value, float& amount,
                     bool& valid);
  QString CountMissingHour(HOURINFO& row) override;
  // The clock was set forward over the hour (ClockSteppedOver), and the
  // day's other hours' own recorded times already fill the day's recorded
  // time.
  bool SkippedByTheClock(const HOURINFO& row);
  // The day's operating hours by its daily records where they hold the
  // counter's readings (hours): their difference, where neither is missing
  // nor went back.
  float CounterDayHours();
  void EndHour(HOURINFO&) override { m.DiscountFlowErrorHour(fullHours, t.errors); }
  void FinishDay() override;

  void TakeRecord(HOURINFO& row);
  // Without the mains the meter records no operating time: the error
  // statistics' stands in. `readingStep` as for TakeOperatingSeconds.
  void TakeRecordedOperatingTime(HOURINFO& row, float workHours, float readingStep = 60.0f);
  // The slack TakeHour's recorded time passes the hour by (readingStep of
  // TakeOperatingSeconds): by default a minute.
  virtual float RecordedTimeStep() const { return 60.0f; }
  // Whether the hour's recorded operating time stands: by default where
  // the mains stayed on through the hour.
  virtual bool RecordedTimeStands() const { return m.ErrorTotalByCode(1) == 0.0f; }
  // The hour's operating seconds `op` (`shownHours` in the message that
  // `lead` and `verb` begin): checked and less the `idle` seconds, they
  // replace the error time; a negative one (reported), a NaN or one its
  // check refuses is no reading, and the error statistics' stands. Gives
  // the operating seconds taken. `readingStep`: the seconds a step of the
  // counter's single-precision readings comes to, within which the time
  // and the flow errors beside it may pass the hour.
  float TakeOperatingSeconds(HOURINFO& row, float op, float shownHours, const char* lead,
                             const char* verb, float idle = 0.0f, float readingStep = 60.0f);
  // The hour's masses into the day's sums; their balance only where both
  // are known (by default, where both passed).
  void AddMasses(HOURINFO& row) { AddMasses(row, row.M1Valid && row.M2Valid); }
  void AddMasses(HOURINFO& row, bool balanceKnown);
  // A day without any record has no means; NoWorkHours is 24 less the
  // operating hours and the flow errors' hours.
  void FinishHourSums(void (HourWalk::*temperatures)() = &ModifHourWalk::MassWeightedMeans);

  QX61Modif& modif;
  // The hour's record and its extension record; after a merge, copies.
  const HourRecord* found = nullptr;
  const ModifExtRecord* foundExt = nullptr;
  HourRecord merged_{};
  ModifExtRecord mergedExt_{};
  bool ownMerged_ = false;  // the hour's own values merged from its records
};

// The operating-time counter reads at a day's end (`end`, hours) below the
// day before's (`start`), and a roll-over would have run it longer than
// `mostHours` (a day, of a clock set back too): it started again within the
// day, near its limit.
bool RestartReadAsRollover(const QX61base& m, float end, float start, float mostHours = kDayHours + 1.0f);

// The operating-time counter counts at most what the meter operated, and
// no less: where its difference over the day (a roll-over read into it
// where the reading went back near the limit) falls short of what the
// day's hours operated, it started again within the day. Above the day
// before's, its reading itself (the time since the restart) is what must
// fall short; after a reset its readings show, nothing is hidden.
bool CounterShortOfHours(const QX61base& m, float end, float start, float hoursOperated);

// The counter's readings `end` below `start` pass for a roll-over that
// counted more than the hours `day`'s log leaves outside every error (and
// a clock set back logged that day), so the counter ran on through its
// flow errors, yet less than those hours and the hours of dT below dTmin,
// which a counter running on through errors runs through: it started again
// within the day after its roll-over, and the restart took the hours since;
// so too where the hours show the roll-over (`hoursShowRollover`) and it
// counted less than the hours outside every error.
// Only where the day's hours lack some record (`hoursCoverDay` false): with
// all of them their own time tells what the counter ran (CounterShortOfHours).
bool RolloverShortOfErrors(const QX61Modif& m, platform::TDateTime day, float end, float start,
                           bool hoursCoverDay, bool hoursShowRollover = false);

// The counter's readings `end` at or above `start` gained less, by more
// than a minute, than `day`'s log leaves it running (the hours outside
// every error and those of dT below dTmin), while `end` itself fits within
// the day: it started again within the day, though no reading fell. Only
// where the day's hours lack some record (`hoursCoverDay` false), as
// RolloverShortOfErrors.
bool GainShortOfLog(const QX61Modif& m, platform::TDateTime day, float end, float start, bool hoursCoverDay);

// The hours a clock set back may have given `day`'s counter beyond the day:
// one where the log holds a clock correction that day, else none.
float ClockStepHours(const QX61base& m, platform::TDateTime day);

// A day's operating hours `hours` by its counter (`counted` before its
// check cut them to the day) as the day's statements show them: no more
// than what `counted` leaves beside the hours a clock set back gave the
// counter beyond the rows (RepeatedHoursBeyondRows), nor than the day less
// the hours the mains or the work mode took (DayStoppedHours of its error
// pass), which also holds a clock set back the records do not show; where
// the day's hours operated more (`hoursOperated`), the stops were read
// short, and those hours bound it.
float CounterHoursWithinDay(const QX61Modif& m, platform::TDateTime day, float hours, float counted,
                            float hoursOperated);

// A day's counter hours `counted` (the hours a clock set back gave it beyond
// the rows already left out) held to what the mains and the work mode left
// of the day where they stand up to an hour above it: a clock set back no
// hour of its page shows gave the counter that hour. Further above, the
// counter contradicts the log and keeps its hours.
float CounterHoursWithinStops(const QX61Modif& m, platform::TDateTime day, float counted, float hoursOperated);

// The hours of dT below dTmin within the day's last `hours` hours (of the
// day's error pass): a counter started again within the day ran on through
// those of them after its restart.
float DtHoursWithinLast(const QX61base& m, float hours);

// Whether integrator `reading`'s readings fell within day `day` (from
// `start` to `end`): its end reading below the day before's, or (where the
// hours hold readings) an hour's below the day before's or above the day's
// end (a clock set back leaves the hours' records out of their order, so
// they are held to the day's end readings alone).
bool ReadingsFellWithinDay(const QX61Modif& m, platform::TDateTime day, float start, float end,
                           float ModifExtRecord::*reading, bool hourReadings);

class ModifDayWalk : public DayWalk {
public:
  explicit ModifDayWalk(QX61Modif& meter);

protected:
  void DayErrorHours() override { modif.SumDayErrorHours(date, false); }
  int TimeDigits() const override { return 2; }
  void PresetTexts() override;
  // A second pipe the meter (or its data) does not have is "----" on every
  // day, also on one without its record.
  void NoSecondPipeTexts();
  void FindDays() override;
  // A row without both readings has no record.
  void BeginRow() override;
  void TakeDay() override;
  void TakeIncrements() override {}
  // The day's operating seconds from the counter's readings (`unitsPerHour`
  // of its units an hour), checked; a counter started again within the day
  // gives its time since then (its reset reported). `taken` false where they
  // give none: a NaN, a negative increment (reported, with `note`) or one
  // out of range (the check's message).
  float CounterSeconds(float unitsPerHour, const QString& note, bool& taken);
  // RestartReadAsRollover of the day's readings (`unitsPerHour` of their
  // units an hour).
  bool RestartReadAsRollover(float unitsPerHour) const;
  // The hours of flow errors the line shows beside the day's operating time.
  FlowErrorHours DayFlowHours() const override {
    return {m.DayTmaxHours, m.DayTminHours, m.DayTdtHours};
  }
  // The day's own operating time (the counter's, the record's) may run on
  // through the flow errors, not through the mains off or the work mode
  // left: beside those hours its flow-error time is no operating time.
  float DayStoppedHours() const override { return m.DayStoppedHours; }
  float DtHoursWithinLast(float hours) const { return statement::DtHoursWithinLast(m, hours); }
  void ReportNegativeWorkTime(const QString& note);
  float OperatingSecondsByErrors() const;
  void ReportWorkTimeMismatch(float byErrorsHours, float recordedHours, const QString& note);
  // The row's masses (volumes) and, beside two known ones, their balance;
  // "0" for an unknown one and its balance.
  void MassTexts(int digits, bool secondPipe);
  void VolumeTexts(bool secondPipe);
  // A day's mass or volume its readings did not give (a negative increment
  // or own value, a reading out of range) is no figure: nor is the balance
  // beside it, which the sums leave out.
  void UnknownBalances();
  void TemperatureTexts();
  void TimeTexts();
  void AddToSums() override;
  // Weighted by M1, plain in the volume form.
  virtual void AddTemperatures(HOURINFO& sum);

  // What a firmware's hourly records hold of its integrators.
  enum class HourValues { Readings, Amounts };
  // Whether an integrator's readings show it ran on past the operating-time
  // counter's restart.
  using RanOn = std::function<bool(float ModifExtRecord::*)>;
  // The day before's readings standing in as those of a restart within the
  // day (`previousExt`, and with `heat` `previousDay`, then point at them):
  // the operating-time counter's 0, and 0 for each of `integrators` that
  // started again with it. The meter may restart one counter alone: an
  // integrator whose readings fell within the day (ReadingsFell) started
  // again, one whose readings show it ran on (`ranOn`) did not; where
  // nothing tells, it restarted with the counter. The hours hold no heat
  // reading: the heat integrator started again where its daily readings
  // fell, or with a pipe's integrator.
  void StandInRestart(std::initializer_list<float ModifExtRecord::*> integrators, HourValues hours,
                      const RanOn& ranOn, bool heat);
  // Whether StandInRestart took `reading` as started again within the day.
  bool StartedAgain(float ModifExtRecord::*reading) const;
  bool ReadingsFell(float ModifExtRecord::*reading, HourValues hours) const {
    return ReadingsFellWithinDay(modif, date, previousExt->*reading, currentExt->*reading, reading,
                                 hours == HourValues::Readings);
  }
  // Whether every hour of the day has its record (stamped at the hour's
  // start, as the firmwares whose hours hold amounts stamp them) and their
  // amounts of `reading` add up to the day's difference of its readings:
  // it ran on.
  bool HoursCountTheDifference(float ModifExtRecord::*reading) const;

  QX61Modif& modif;
  bool mass1Known = true, mass2Known = true, volume1Known = true, volume2Known = true;
  // StandInRestart's: the integrators it took as started again, the heat's
  // too, and the readings standing in.
  std::vector<float ModifExtRecord::*> startedAgain;
  bool heatStartedAgain = false;
  ModifExtRecord restartExt{};
  DayRecord restartDay{};
  // CounterSeconds found the counter started again within the day.
  bool counterRestarted = false;
  // The hours the day ran by the meter's clock, within which its counter
  // may have rolled over.
  int counterDayHours = 24;
  // The seconds CounterSeconds leaves out of a counter's increment that no
  // restart broke: those a clock set back gave hours beyond their rows.
  float repeatedBeyondSeconds = 0.0f;
  const DayRecord* previousDay = nullptr;
  const DayRecord* currentDay = nullptr;
  const ModifExtRecord* previousExt = nullptr;
  const ModifExtRecord* currentExt = nullptr;
};

// A pipe's counter in the daily extension records, its texts at the
// period's ends and of their difference, and what stands in for the
// difference after a reset (the day row's value, the footer's text); the
// period's amount goes to `period` where the meter keeps one.
struct SummaryCounter {
  float ModifExtRecord::*reading;
  int paramCode;
  bool secondPipe;
  QString ReportTexts::*startText;
  QString ReportTexts::*endText;
  QString ReportTexts::*differenceText;
  QString ReportTexts::*footerText;
  float HOURINFO::*dayValue;
  float QX61base::*period;
  // The hours' flag that their dayValue holds the hour's amount.
  bool HOURINFO::*hourValid = nullptr;
};
inline constexpr SummaryCounter kSummaryMass1{&ModifExtRecord::Channel1, ParamM1, false,
                                              &ReportTexts::S1M1Lab, &ReportTexts::S2M1Lab,
                                              &ReportTexts::DSM1Lab, &ReportTexts::ItM1Lab,
                                              &HOURINFO::M1, &QX61base::PeriodM1,
                                              &HOURINFO::M1Valid};
inline constexpr SummaryCounter kSummaryMass2{&ModifExtRecord::Channel2, ParamM2, true,
                                              &ReportTexts::S1M2Lab, &ReportTexts::S2M2Lab,
                                              &ReportTexts::DSM2Lab, &ReportTexts::ItM2Lab,
                                              &HOURINFO::M2, &QX61base::PeriodM2,
                                              &HOURINFO::M2Valid};
inline constexpr SummaryCounter kSummaryVolume1{&ModifExtRecord::Pipe1, ParamV1, false,
                                                &ReportTexts::S1V1Lab, &ReportTexts::S2V1Lab,
                                                &ReportTexts::DSV1Lab, &ReportTexts::ItV1Lab,
                                                &HOURINFO::V1, &QX61base::PeriodV1,
                                                &HOURINFO::V1Valid};
inline constexpr SummaryCounter kSummaryVolume2{&ModifExtRecord::Pipe2, ParamV2, true,
                                                &ReportTexts::S1V2Lab, &ReportTexts::S2V2Lab,
                                                &ReportTexts::DSV2Lab, &ReportTexts::ItV2Lab,
                                                &HOURINFO::V2, &QX61base::PeriodV2,
                                                &HOURINFO::V2Valid};

// By default the modified firmware's summary: the heat, the `counters` and
// the operating-time counter (`unitsPerHour` of its units an hour) read at
// the period's ends; the operating time the counter's, or the error
// statistics' where the two differ by more than an hour.
class ModifSummaryWalk : public StoreSummaryWalk {
public:
  explicit ModifSummaryWalk(QX61Modif& meter,
                            std::initializer_list<SummaryCounter> counters = {kSummaryMass1,
                                                                              kSummaryMass2},
                            float unitsPerHour = kHourSeconds);

  // The pipe's reading since a restart stood in for the hours' sum
  // (ReadingSinceRestartStands).
  bool ReadingStoodIn(bool secondPipe) const { return readingStoodIn_[secondPipe ? 1 : 0]; }

protected:
  void FindEnds() override;
  void PresetTexts() override;
  void ReadEnds() override;
  void Differences() override;
  void Times() override;

  // The heat reading of an end into its `text`; by default the daily
  // record's.
  virtual Reading EndHeat(const DayRecord* record, platform::TDateTime when, QString& text) {
    return HeatReading(record, when, text);
  }
  void CounterDifferences();
  // A day whose counters started again though its readings show no reset:
  // whether the pipe's reading since the restart (the end reading), as the
  // day row takes it, stands in for the hours' sum, which some hour without
  // its amount (`hourValid`; nullptr: its record) leaves short. By default
  // the hours' sum stands.
  virtual bool ReadingSinceRestartStands(bool HOURINFO::*hourValid) const {
    (void)hourValid;
    return false;
  }
  // The operating hours of the counter's readings; a negative increment
  // reported instead.
  void CounterWorkTime();
  // What stands in for the counter's hours after a reset in between; by
  // default the increment (its text is the day's or the footer's).
  virtual float HoursAfterReset(float counted) const { return counted; }
  // A day's counter hours (no reset between its readings) as the line
  // takes them beside the flow errors; by default the counter's.
  virtual float CounterDayHours(float counted) const { return counted; }
  // The hours the period ran by the meter's clock, within which its
  // counter may have rolled over; by default the period's.
  virtual int CounterRollHours() const { return hours; }
  // The hours of flow errors that NoWorkHours does not hold.
  using FlowHours = statement::FlowErrorHours;
  virtual FlowHours FlowErrorHours() const;
  // The hours of flow errors the summary's line shows beside its hours not
  // operating (TmaxLab, TminLab, T5Lab), which the line adds up to the
  // period's: by default those NoWorkHours does not hold.
  virtual FlowHours ShownFlowHours() const { return FlowErrorHours(); }
  // The operating hours `worked` and what they and the flow errors shown
  // leave of the period (PeriodNoWorkHours), as the summary's line adds
  // them up (SplitLineHours).
  void WorkTimeTexts(float worked, int tdtDigits);
  // The operating and idle times: a period's what its day rows add up to;
  // a day's the counter's, or the error statistics' where they differ by
  // more than an hour or the counter gave none. False without the
  // counter's time (the mismatch is then not looked for).
  bool ReadingTimes(int tdtDigits);
  virtual QString DayHoursText(float hours) const;
  void ReportWorkTimeMismatch(float byErrorsHours, float recordedHours);
  // The day's operating hours as its day row takes them: the counter's
  // less the flow errors' T5 hours; without the counter's (or after a
  // reset) the hours'.
  float DayRowHours() const;
  // The counter was reset between the summary's readings.
  bool ReadingReset() const { return readingReset_; }
  // Every hour of the day's page has its record.
  bool HoursCoverDay() const {
    return std::all_of(m.HourInfo.begin(), m.HourInfo.end(), [](const HOURINFO& row) { return !row.NoRecord; });
  }
  // The hours of the counter beyond what the rows show (a clock set back,
  // RepeatedHoursBeyondRows), which a day's line leaves out as its row
  // does, and no period takes for a mismatch; by default none.
  virtual float CounterHoursBeyondRows() const { return 0.0f; }
  // Of those, what the counter's operating hours `own` stand above the
  // rows' (the day's hours, or the period's rows).
  float BeyondRowsShown(float own) const;

  QX61Modif& modif;
  const ModifExtRecord* startExt = nullptr;
  const ModifExtRecord* endExt = nullptr;

private:
  struct End {
    Reading heat;
    std::vector<Reading> counters;  // as many as the walk's counters
  };
  End ReadEnd(const DayRecord* record, const ModifExtRecord* ext, platform::TDateTime when,
              bool first);

  std::vector<SummaryCounter> counters_;
  const float unitsPerHour_;
  End start_, end_;
  bool haveReadingTime_ = false;
  bool readingReset_ = false;  // the counter was reset in between
  bool readingStoodIn_[2] = {false, false};
  float readingHours_ = 0.0f;
};

}  // namespace statement
