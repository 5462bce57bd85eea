#pragma once
// What the walks of the modified firmware's classes share (QX61Modif,
// QX61Modif06, QX61Modif07 and the liquid meter of the modified firmware):
// their stores are QX61Normal's with the extension record of each hourly
// and daily record at the same index (QX61Modif::HourExtRecords,
// DayExtRecords). The skeletons and their hooks: meters/StatementWalks.h.

#include "meters/Qx61modif.h"
#include "meters/StatementWalks.h"

#include <initializer_list>
#include <vector>

namespace statement {

inline constexpr float kDaySeconds = 86400.0f;

// By default the hourly statistics of records stamped with their hour's
// start whose extension records hold the hour's own masses, heat (MWh) and
// operating time (hours): modification 06 and 07, the liquid meter.
class ModifHourWalk : public HourWalk {
public:
  ModifHourWalk(QX61Modif& meter, const FlowErrorCodes& codes);

protected:
  ModifHourWalk(QX61Modif& meter, Stamping stamping, const FlowErrorCodes& codes);

  // The day's error hours first (DayErrorHours), the row texts this pass
  // owns preset (PresetTexts), then HourWalk's start of the day.
  void BeginDay() override;
  virtual void DayErrorHours() { modif.SumDayErrorHours(date, false); }
  virtual void PresetTexts();    // QLab ... ErrLab "0"
  // The walk of the error totals starts at the log's first event with every
  // period closed.
  void StartEvents() override;
  // The hour's record at its stamp and the extension record beside it.
  bool FindHour() override;
  void TakeHour(HOURINFO& row) override;
  // The masses; M2 0 and valid on a one-pipe meter.
  virtual void TakePipes(HOURINFO& row, const ModifExtRecord& ext);
  QString CountMissingHour(HOURINFO& row) override;
  void EndHour(HOURINFO&) override;
  void FinishDay() override;

  // t1 and t2 checked, p1 and p2 of the extension into the row and the
  // day; the hour counted.
  void TakeRecord(HOURINFO& row);
  // The record's own operating time (hours) replaces the error time of the
  // error statistics while the mains stayed on; see TakeOperatingSeconds.
  void TakeRecordedOperatingTime(HOURINFO& row, float workHours);
  // The hour's operating seconds `op` (`shownHours` in the message, which
  // `lead` and `verb` begin): a negative one reported and the error
  // statistics' taken; else checked, less the `idle` seconds, and in range
  // they replace the error time. The hour's time counted; gives `op` taken.
  float TakeOperatingSeconds(HOURINFO& row, float op, float shownHours, const char* lead,
                             const char* verb, float idle = 0.0f);
  // The hour's masses into the day, the temperatures weighted by M1;
  // M1 − M2 split by sign.
  void AddMasses(HOURINFO& row);
  // The day's temperatures as means (MassWeightedMeans, PlainMeans), p1
  // and p2 too; a day without any record has none. Its operating and error
  // hours from the minutes, the flow errors in hours, NoWorkHours: 24 less
  // the operating hours and the three.
  void FinishHourSums(void (HourWalk::*temperatures)() = &ModifHourWalk::MassWeightedMeans);

  QX61Modif& modif;
  const HourRecord* found = nullptr;
  const ModifExtRecord* foundExt = nullptr;
};

class ModifDayWalk : public DayWalk {
public:
  explicit ModifDayWalk(QX61Modif& meter);

protected:
  void DayErrorHours() override { modif.SumDayErrorHours(date, false); }
  // The row's texts "0", M3's "----"; the volumes' in the volume form.
  void PresetTexts() override;
  // The daily records of the day before and of the day, and their
  // extension records.
  void FindDays() override;
  // A row without both readings has no record.
  void BeginRow() override;
  // TakeDayTemperatures with the daily record's, dT, p1 and p2 of the
  // extension.
  void TakeDay() override;
  void TakeIncrements() override {}
  // The day's operating seconds: the increment of the counter's readings
  // (`unitsPerHour` of its units an hour), a reset reported; a negative one
  // reported (with `note`) and 0, `taken` false; else checked.
  float CounterSeconds(float unitsPerHour, const QString& note, bool& taken);
  // The operating seconds the error statistics give for the day.
  float OperatingSecondsByErrors() const;
  // The message that they and the recorded hours differ.
  void ReportWorkTimeMismatch(float byErrorsHours, float recordedHours, const QString& note);
  // The texts of the row's masses (its volumes, two decimals) and of their
  // deviations; "----" for the second pipe's without one.
  void MassTexts(int digits, bool secondPipe);
  void VolumeTexts(bool secondPipe);
  // t1 and t2 where they passed, dT where both did; p1 and p2.
  void TemperatureTexts();
  // The operating hours (the row keeps seconds) and the `idleHours`.
  void TimeTexts(float idleHours);
  // The day into TotalsRow and FooterRow, its operating time in hours.
  void AddSums(float operatingHours, float idleHours);
  // Its temperatures into one of them: weighted by M1, plain in the volume
  // form.
  virtual void AddTemperatures(HOURINFO& sum);
  void ErrorMarks() override;  // by the operating hours; the row keeps seconds

  QX61Modif& modif;
  const DayRecord* previousDay = nullptr;
  const DayRecord* currentDay = nullptr;
  const ModifExtRecord* previousExt = nullptr;
  const ModifExtRecord* currentExt = nullptr;
};

// A counter of a pipe in the daily extension records: its reading, the
// texts of the period's two ends and of their difference, and what stands
// in for the difference after a reset (the day row's value, the footer's
// text).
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
};
inline constexpr SummaryCounter kSummaryMass1{&ModifExtRecord::Channel1, ParamM1, false,
                                              &ReportTexts::S1M1Lab, &ReportTexts::S2M1Lab,
                                              &ReportTexts::DSM1Lab, &ReportTexts::ItM1Lab,
                                              &HOURINFO::M1, &QX61base::PeriodM1};
inline constexpr SummaryCounter kSummaryMass2{&ModifExtRecord::Channel2, ParamM2, true,
                                              &ReportTexts::S1M2Lab, &ReportTexts::S2M2Lab,
                                              &ReportTexts::DSM2Lab, &ReportTexts::ItM2Lab,
                                              &HOURINFO::M2, &QX61base::PeriodM2};

// By default the modified firmware's summary: the readings of the heat, of
// the pipes' `counters` and of the operating-time counter (`unitsPerHour`
// of its units an hour) at the period's ends, each checked, and their
// differences; the operating time of the counter, or of the error
// statistics where the two differ by more than an hour.
class ModifSummaryWalk : public SummaryWalk {
public:
  explicit ModifSummaryWalk(QX61Modif& meter,
                            std::initializer_list<SummaryCounter> counters = {kSummaryMass1,
                                                                              kSummaryMass2},
                            float unitsPerHour = kHourSeconds);

protected:
  // The daily records at the period's ends with their extension records.
  void FindEnds() override;
  void PresetTexts() override;
  void ReadEnds() override;
  void Differences() override;
  void Times() override;

  // The hours of flow errors that NoWorkHours does not hold.
  struct FlowHours {
    float tmax = 0.0f, tmin = 0.0f, tdt = 0.0f;
  };
  virtual FlowHours FlowErrorHours() const;
  // The operating hours `worked`, Tmin, Tmax and the no-work hours.
  void WorkTimeTexts(float worked, float noWork);
  // What the flow errors and the operating hours leave of the period.
  float NoWorkLeft(float worked) const;
  virtual QString DayHoursText(float hours) const;
  // The message that the error statistics' operating hours of the period
  // and the recorded ones differ.
  void ReportWorkTimeMismatch(float byErrorsHours, float recordedHours);
  // The second pipe's difference on a one-pipe meter.
  virtual QString OnePipeDifference() const;

  QX61Modif& modif;
  const DayRecord* startDay = nullptr;
  const DayRecord* endDay = nullptr;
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
  float readingHours_ = 0.0f;
};

}  // namespace statement
