#pragma once
// QX613Base: the root of the QX-61/3 line (model 4 with the modified
// firmware, and the 411 modifications of the 'M' line). Its meters keep
// their archive in the 84-byte 'M' records of QX61ModifM02, which reads,
// decodes, sorts, loads and saves them; this class adds the variant flag,
// the channel choice that maps the two flow channels onto the supply and
// the return pipe, and the configuration predicates of the line.
//
// Never instantiated: QX613Close and QX613Open (and the two 411 classes
// below QX613Close) are. Whoever creates a QX613Close or QX613Open object
// calls SetVariantFlag right after construction; the 411 classes never get
// the call, so VolumeCaptions stays 0 for them.
//
// Bodies by topic:
//   QX613Base.cpp           construction, variant flag, predicates
//   QX613Base_texts.cpp     texts of the data viewer
//   QX613Base_captions.cpp  report captions, legends, error categories
//   QX613Base_hours.cpp     hourly statistics and the hourly statement texts
//   QX613Base_days.cpp      day row, "Итого" row, footer, consumption texts
//   QX613Base_summary.cpp   period and day summary, kept day counters
// The hourly statistics, the day row and the summary run on the statement
// walks (meters/StatementWalks.h): QX613HourWalk, QX613DayWalk and
// QX613SummaryWalk on the 'M' line's HourRowsWalk, DayRowsWalk and
// SummaryEndsWalk (meters/MLineStatements.h), each in its statements' file.

#include "meters/ArchiveRecords.h"
#include "meters/Qx61modifm02.h"

#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <span>

class QX613Base : public QX61ModifM02 {
public:
  // The scheme code is StatusByte & this mask.
  static constexpr std::uint8_t kSchemeCodeMask = 0x6F;

  QX613Base();

  // `versionArea`: the configuration block from byte 240 on (only index 3,
  // byte 243, the variant character, is read); `schemeCode`: StatusByte &
  // 0x6F. VolumeCaptions becomes 1 for the variants '5' and '6' with the
  // scheme codes 0x44, 0x45, 0x46 or 0x6E (their pipes carry volumes), else 0.
  void SetVariantFlag(std::span<const std::uint8_t> versionArea, std::uint8_t schemeCode);

  // The statements show the second pipe as "----": one channel, and no
  // second channel or the second one switched off in the database.
  bool IsSecondPipeHidden() const;

  // The scheme code of this meter (StatusByte & 0x6F).
  std::uint8_t SchemeCode() const { return StatusByte & kSchemeCodeMask; }

  // ---- Virtual operations added to QX61ModifM02's ----

  // The supply pipe's (Channel1) and the return pipe's (Channel2) quantity
  // in an hourly or a daily record, by the scheme code.
  virtual float SelectHourChannel1(ModifM02ExtRecord record) const = 0;
  virtual float SelectHourChannel2(ModifM02ExtRecord record) const = 0;
  virtual float SelectDayChannel1(ModifM02ExtRecord record) const = 0;
  virtual float SelectDayChannel2(ModifM02ExtRecord record) const = 0;
  // Heat scheme 8 or 3: the schemes that take a cold-water temperature into
  // the heat.
  virtual bool IsColdWaterScheme() const;
  // A legend of the period summary that no report asks for.
  virtual QString GetTimeNotworkLegend() const;

  // ---- Statements ----

  // A roll-over of more time than its hours (beyond the minute the
  // indicator's float reading steps by near its limit) is none: the
  // indicator started again.
  float WorkTimeIncrement(int hours, bool& reset, float laterReading, float earlierReading) const override;
  void BuildHourStatistics(TDateTime day) override;
  void FormatHourRow(int hour) override;
  void FormatHourSummary() override;
  // A new pass also drops the corrected day counters of the last one.
  void ClearTotals() override;
  void BuildDayRow(TDateTime day) override;
  void BuildTotalsRow() override;
  void BuildDailyFooter() override;
  void BuildConsumptionTexts() override;
  void BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) override;
  void BuildDayWorkTimeSummary(TDateTime day) override;
  // The line's volumes come of its masses and temperatures.
  bool StatementHasVolumes() const override { return true; }
  // Keep the daily records' operating-time counters of a period, and put
  // them back into the records of the days that were kept (any period:
  // days outside the kept one are left alone). The kept values go with
  // the restore, or with the object.
  void SaveDayTrabValues(TDateTime firstDay, TDateTime lastDay) override;
  void RestoreDayTrabValues(TDateTime firstDay, TDateTime lastDay) override;

  // ---- Report captions and legends (QX613Base_captions.cpp) ----

  // Legend n (1..14) in the form CaptionForm selects.
  QString Legend(int n) const;
  QString GetMCaption() const override;
  QString GetMassPerHourCaption() const override;
  void GetErrorCategoriesText(QString& text, float& seconds) override;

  // ---- Overrides ----

  bool HasSecondChannel() const override;
  // "(ЗАВИСИМАЯ)" or "(НЕЗАВИСИМАЯ)" by DependentSystem only for a meter
  // with its third channel on, present, and heat scheme 4, 5 or 6; else " ".
  QString GetSystemTypeText() const override;
  // Heat scheme 3 with the scheme code 0x05 or 0x45.
  bool HasColdWaterTemp() const override;
  // Open or closed is what the subclasses are.
  bool IsOpenSystem() const override = 0;
  bool IsClosedSystem() const override = 0;

  // ---- Texts of the data viewer (QX613Base_texts.cpp) ----

  // The flow unit of the scheme code: "м³/ч" or "т/ч".
  QString GetFlowUnit() const;
  // Name and unit of current parameter `index` (0 Q1, 1 Q2, 2 t1, 3 t2, 4 t3,
  // 5 dT, 6 P, 7 E, 8 and 9 the two pipes, 13 the third pipe, 14 p1, 15 p2;
  // 16 and above: empty texts). The third temperature (4) and the third
  // pipe (13) are named by heat scheme; under scheme 0 both texts of 13 and
  // the name of 4 are empty, so a caller never shows an earlier answer.
  void GetParameterName(unsigned index, QString& name, QString& unit) const;
  // Grid captions: the pipes by VolumeCaptions, the extra column and the
  // third pipe by heat scheme (an empty extra caption: no extra column),
  // the flows by the scheme code's flow unit.
  QString GetMassColumnCaption(int pipe) const override;
  QString GetExtraColumnCaption() const override;
  QString GetM3ColumnCaption() const override;
  QString GetQ1ColumnCaption() const override;
  QString GetQ2ColumnCaption() const override;
  // The 'M' record's scheme-dependent value (+68), third pipe (+72), p3 (+80)
  // with 3 decimals, and the 16-bit dT (+48) in 1/100 °C with 1 decimal.
  QString GetHourEpText(int i) const override;
  QString GetDayEpText(int i) const override;
  QString GetHourM3AltText(int i) const override;
  QString GetDayM3Text(int i) const override;
  QString GetHourP3Text(int i) const;
  QString GetDayP3Text(int i) const;
  QString GetHourDTText(int i) const;
  QString GetDayDTText(int i) const;

protected:
  // "Разность M1-M2" or, for volumes, "V1-V2".
  QString DiffCaption() const;
  // The pipes' columns hold volumes: a meter that counts volumes, or a
  // statement in the volume form. Their captions say so.
  bool PipesShowVolumes() const { return VolumeCaptions || ReportVolumeColumns; }
  // The caption of the selected form: plain (CaptionForm 0) or subscript.
  QString Form(const QString& plain, const QString& subscript) const {
    return CaptionForm == 0 ? plain : subscript;
  }

private:
  // The statements' walks (QX613Base_hours.cpp, _days.cpp, _summary.cpp).
  friend class QX613HourWalk;
  friend class QX613DayWalk;
  friend class QX613SummaryWalk;

  using MStore = std::array<ModifM02ExtRecord, MaxHourRecords>;
  // Whether the store's stamps never go back (no NaN either); the answer
  // is kept through the day rows of one pass while the count stays.
  struct KnownOrder {
    bool Known = false;
    std::uint32_t Count = 0;
    bool InOrder = false;
  };
  bool StoreInOrder(const MStore& store, std::uint32_t count, KnownOrder& known) const;
  // The daily record stamped exactly `day` by FindStampedRecord.
  const ModifM02ExtRecord* FindDayMRecord(int& index, TDateTime day);
  KnownOrder hour_order_, day_order_;
  bool in_day_row_ = false;
  // A temperature a record holds as exactly 0 °C is none: the meter keeps
  // 0 where its probe gave nothing (the one-channel meter's t2 below), and
  // water flowing at 0 °C taken as read gives the heat above the cold water
  // below 0. `ok` is cleared; nothing is out of range, so no message.
  static void NoTemperatureAtZero(float t, bool& ok) {
    if (t == 0.0f) ok = false;
  }
  // A one-channel meter's t2 where the record has none (exactly 0):
  // t1 − 1000 / M1 while M1 and t1 are positive, `t2Ok` then whether that is
  // above 0 (below, none: 0); else `t2` as it is.
  float OneChannelReturnTemperature(float t1, float t2, float m1, bool& t2Ok) const;
  // The return pipe's reading: a one-channel meter's second channel as it
  // is (0 while switched off), else the scheme's choice by `select`.
  float ReturnPipeReading(const ModifM02ExtRecord& record,
                          float (QX613Base::*select)(ModifM02ExtRecord) const) const;
  // A day's operating-time counter reading above the one before it (a day
  // apart), or read as a roll-over, yet below the `operated` hours the day's
  // hours show, beyond the minute a reading steps by: it started again
  // within the day. So too one that rose by less than those hours, where
  // not every hour has its record (`allRecorded`).
  static bool CounterBelowHours(const ModifM02ExtRecord* before, const ModifM02ExtRecord* after,
                                float operated, bool allRecorded);
  // Whether the day's first hourly reading of the operating-time counter
  // stands below the day before's daily reading `before`, further than a
  // roll-over in the hours between allows, while the day's own reading
  // `after` stands above it: the counter started again ahead of the day's
  // hours (before the hourly archive's start, say), and `after` is of the
  // span since.
  // `firstReadAt`, where given, takes the time that first reading was read.
  bool RestartedBeforeTheHours(const ModifM02ExtRecord* before, const ModifM02ExtRecord* after,
                               TDateTime day, TDateTime* firstReadAt = nullptr) const;
  // Whether `counter` (the operating time or a pipe), its day reading
  // `after` below the day before's `before`, started again with the heat
  // whose restart the day's hours found: the meter restarts its
  // integrators together, and a fall that passes for a roll-over (the
  // counter stood near its limit) is of the span since then, as the heat's
  // reading is. Not where every hour of `day` has its record (the hours
  // tell each counter's restart), nor where M1's roll-over gives the
  // `hoursM1` the hours counted (`anyHour`): they carried the day across.
  bool FellWithTheHeat(Counter counter, const ModifM02ExtRecord* before, const ModifM02ExtRecord* after,
                       TDateTime day, float hoursM1, bool anyHour) const;
  // Whether `counter` (the heat or a shown pipe), its day reading `after`
  // below the day before's `before`, started again with the operating-time
  // counter whose own readings fell by more than a roll-over within `day`
  // gives: the meter restarts its integrators together, and a fall near
  // the integrator's limit that passes for a roll-over is of the span since
  // then. One whose readings ran on did not.
  bool FellWithTheCounterReadings(Counter counter, const ModifM02ExtRecord* before, const ModifM02ExtRecord* after,
                                  TDateTime day) const;
  // The third pipe's day reading `after` below the day before's `before`,
  // on a day whose hours found the operating-time counter started again:
  // the meter restarted it with the counter, though the fall would pass
  // for a roll-over (whose amount would span the restart).
  bool ThirdPipeFellWithTheCounter(Counter counter, const ModifM02ExtRecord* before,
                                   const ModifM02ExtRecord* after) const;
  // The hourly records of `day` stamped as an hour already stamped (the
  // clock set back into it): the hours the day lasted beyond 24 by the
  // meter's clock.
  int RepeatedHourRecords(TDateTime day) const;
  // p1, p2, p3 of a record into a row, each checked.
  void TakePressures(HOURINFO& row, const ModifM02ExtRecord& record, TDateTime when);
  // p1, p2, p3 in MPa and in kgf/cm², means over `days` (less those of
  // them `noValue` says had none); "0" for a value that is none.
  struct PressureTexts {
    QString *P1, *P2, *P3, *P1Kgf, *P2Kgf, *P3Kgf;
  };
  static void FormatPressures(const PressureTexts& texts, float p1, float p2, float p3, int digits,
                              int days = 1, const std::array<int, 3>& noValue = {});
  // The texts the day row, the "Итого" row, the footer and the hourly
  // summary make alike.
  struct SumTexts {
    QString *Heat, *Q1, *Q2, *E2, *M1, *M2, *PlusDM, *MinusDM, *PlusDV, *MinusDV, *V1, *V2, *M3;
    QString *T1, *T2, *T3, *DT;
    PressureTexts Pressures;
    QString *DM, *DV, *Time, *TimeErr;
  };
  SumTexts RowSumTexts();
  SumTexts FooterSumTexts();
  // "----" for the balances of a one-pipe meter and the mass of a second
  // pipe it hides: figures or "0", every sum row shows what the rows do.
  void HideAbsentPipe(const SumTexts& texts) const;
  // From a row or the sums of `days` days: masses, balances, volumes and
  // the third pipe with `digits` decimals, heats with one more; t1, t2 and
  // t3 as given, the pressures as means; the row's operating time.
  void FormatSumTexts(const SumTexts& texts, const HOURINFO& sums, int days, int digits, float t1,
                      float t2, float t3) const;
  // The p3 a day row shows (a scheme-3 meter's reading divided by 24).
  float ShownP3(float p3) const;
  // Day counter readings corrected by the day row (k/256 h short of a full
  // day) for the rest of its pass, by daily record; the records keep the
  // readings as read.
  std::map<const ModifM02ExtRecord*, float> corrected_counters_;

  // The counters SaveDayTrabValues kept, by day.
  std::map<TDateTime, float> KeptDayTrabValues;
  // The counters the last day's hourly statistics found started again
  // within it, which the day's readings may take for a roll-over.
  std::bitset<std::size_t(Counter::Count)> day_resets_;
  // Without a second heat the hours show none, while the day rows take the
  // +68 integrator's increment: the last day's hours' sum of it (NaN where
  // an hour's readings give none), for a row its hours give.
  float hours_extra_heat_ = 0.0f;
  // The last day's hours' sums before the hour its integrators last
  // started again in, where its records are its first hours, each with its
  // consumption (the rest lost or past the hourly archive's end): a day
  // row that takes a reading since the restart adds them. `hoursAfter`:
  // the hours' operating time since then. `gapsBridged`: the day's 24
  // hours, a record after each missing one giving its consumption with
  // its own; the day summary takes their sums.
  struct BeforeRestart {
    float heat = 0.0f, m1 = 0.0f, m2 = 0.0f, hours = 0.0f, hoursAfter = 0.0f;
    // The third pipe's, set apart (not every meter has one).
    float m3 = 0.0f;
    bool gapsBridged = false;
    // No hour found it: a restart the day's readings tell came after the
    // last of them, which hold all the day's flow before it. `hoursMissing`:
    // the time the error log leaves the hours after them, before or since
    // the restart.
    bool pastTheHours = false;
    float hoursMissing = 0.0f;
  };
  std::optional<BeforeRestart> day_before_restart_;
  // Those sums where the day's counter, `sinceRestart` hours at its end,
  // ran through the hours since the restart (else it started again later,
  // past them): none otherwise. A closed system's only, but for a restart
  // past the hours: an open one's row may keep the time of its flow errors
  // apart.
  const BeforeRestart* BeforeTheDaysRestart(float sinceRestart) const {
    constexpr float kStepHours = 1.0f / 60.0f;
    // Past the hours, only where the counter has not run since and the
    // error log leaves the hours without a record no more time, to the
    // minute it steps by (with a float's slack): the hours then hold the
    // whole day's flow. Else those hours ran before the restart too, their
    // flow in no record, and the row keeps to its readings.
    constexpr float kSlack = kStepHours + 1e-4f;
    if (day_before_restart_ && day_before_restart_->pastTheHours)
      return sinceRestart <= kSlack && std::fabs(sinceRestart - day_before_restart_->hoursMissing) <= kSlack
                 ? &*day_before_restart_
                 : nullptr;
    return IsClosedSystem() && day_before_restart_ &&
                   sinceRestart >= day_before_restart_->hoursAfter - kStepHours
               ? &*day_before_restart_
               : nullptr;
  }
};
