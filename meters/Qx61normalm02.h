#pragma once
// QX61NormalM02: the normal firmware of the 'M' line. Its meters have the
// normal firmware's memory map and 32-byte records, packed more densely
// (temperatures in 1/100 °C, times as counters, only the hour in the time
// field). Each record is kept as a 52-byte NormalM02ExtRecord in two stores
// that take the place of HourRecords and DayRecords, which stay empty.

#include "meters/ArchiveRecords.h"
#include "meters/TakenRecords.h"
#include "meters/Qx61normal.h"

#include <array>

class QX61NormalM02 : public QX61Normal {
public:
  // Hourly records stamped with their hour's start.
  bool HourStampsEnd() const override { return false; }
  // Its hourly records hold readings.
  int HourOwnAmounts(std::uint32_t, float*) const override { return 0; }
  bool HourRecordStamps(TDateTime& first, TDateTime& last) const override;
  // ---- Members ----

  std::array<NormalM02ExtRecord, MaxHourRecords> HourMRecords{};  // count: HourCount
  std::array<NormalM02ExtRecord, MaxDayRecords> DayMRecords{};    // count: DayCount
  // The two stores as the statements take their records (TakenRecords.h):
  // the lookups below hand out a record that lost its readings, or read
  // them doubled, as a copy without them.
  // The hourly archive's last records: the daily records after them tell.
  // An hour of every integrator 0 within a day whose daily records read on
  // lost its readings, though the hours after it start again from 0.
  statement::TakenStore<NormalM02ExtRecord, MaxHourRecords> TakenHours{
      HourMRecords, statement::kNormalMHourFields,
      {.later = [this](const NormalM02ExtRecord& hour, float* out) {
         return statement::ReadingsOfTheDayOf(hour, DayMRecords, DayCount.Value(), statement::kNormalMDayFields, out);
       },
       .readsOn = {},
       .readOnAcross = statement::DaysReadOnAcrossHour(DayMRecords, DayCount, statement::kNormalMDayFields),
       .alongside = {}}};
  // A daily record of 0s whose day's last hour read on lost its readings,
  // though the counters started again after it.
  statement::TakenStore<NormalM02ExtRecord, MaxDayRecords> TakenDays{
      DayMRecords, statement::kNormalMDayFields,
      {.later = {},
       .readsOn = [this](const NormalM02ExtRecord& day) {
         return statement::LastHourReadsOn(HourMRecords, HourCount.Value(), statement::kNormalMHourFields, day);
       },
       .readOnAcross = {},
       .alongside = {}}};

  // ---- Overrides ----

  // Hourly: a record is kept only with a valid date and hour (BCD hour at
  // +5 below 24), with or without the period filter. Daily: a valid date.
  void DecodeHourBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                       TDateTime periodStart, bool filterByPeriod) override;
  void DecodeDailyBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                        TDateTime periodStart, bool filterByPeriod) override;
  // Header, then HourMRecords, DayMRecords (52 bytes each) and the event log.
  bool ReadFromFile(platform::File& file, const QString& fileName, bool closeWhenDone,
                    const UniversalFileHeader& header) override;
  bool WriteToFile(platform::File& file, const QString& fileName, bool closeWhenDone) override;
  TDateTime FirstDailyDate() const override;
  TDateTime LastDailyDate() const override;
  TDateTime FirstHourDate() const override;
  TDateTime LastHourDate() const override;
  // Hourly records by their date-time; daily ones by their day alone.
  int CompareHour(int i, int j) const override;
  int CompareDaily(int i, int j) const override;
  void SwapHour(int i, int j) override;
  void SwapDaily(int i, int j) override;
  // Over the heat reading of DayMRecords.
  void FillDailyGaps() override;
  QString GetHourDateText(int i) const override;
  QString GetHourTimeText(int i) const override;
  QString GetHourT1Text(int i) const override;
  QString GetHourT2Text(int i) const override;
  QString GetHourT3Text(int i) const override;
  QString GetDayDateText(int i) const override;
  QString GetDayHeatText(int i) const override;
  QString GetDayT1Text(int i) const override;
  QString GetDayT2Text(int i) const override;
  QString GetDayT3Text(int i) const override;

  // ---- Statements (Qx61normalm02_statements.cpp) ----
  // Masses, heat and the day's operating time are differences of two
  // readings of the 'M' records; an hour's operating time is the record's
  // own share of it.

  void BuildHourStatistics(TDateTime day) override;
  // QX61Normal's; the volume form's texts "----": the meter keeps no volumes.
  void FormatHourRow(int hour) override;
  void FormatHourSummary() override;
  void BuildDayRow(TDateTime day) override;
  // The deviation pair into the mass field only.
  void FormatTotalsRowValues() override;
  void FormatFooterValues() override;
  // QX61Normal's, the same; in the volume form the footer keeps its mass
  // balance.
  void BuildTotalsRow() override;
  void BuildDailyFooter() override;
  bool StatementHasVolumes() const override { return false; }
  void BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) override;
  void BuildDayWorkTimeSummary(TDateTime day) override;

  // The record stamped exactly t (its own Time), searched from index on,
  // as the statements take it; index then names it. Null, index unchanged,
  // when there is none.
  NormalM02ExtRecord* FindHourExtRecord(int& index, TDateTime t);
  NormalM02ExtRecord* FindDailyExtRecord(int& index, TDateTime d);
  // The error categories of an hourly record ("1,3,4" form).
  void ErrorCodesText(QString& text, NormalM02ExtRecord record) const;

  // ---- Plain texts of this class's values (the viewer's columns) ----

  QString GetHourExtF2Text(int i) const;   // first-pipe value
  QString GetHourExtF3Text(int i) const;   // second-pipe value, models 2 and 3
  QString GetHourExtF7Text(int i) const;   // heat
  QString GetHourExtF8Text(int i) const;   // operating hours
  QString GetHourExtF9Text(int i) const;   // hours above Qmax
  QString GetHourExtF10Text(int i) const;  // hours below Qmin
  QString GetHourExtF11Text(int i) const;  // hours with dT below dTmin
  QString GetDayExtF2Text(int i) const;
  QString GetDayExtF3Text(int i) const;
  QString GetDayExtF8Text(int i) const;
  QString GetDayExtF9Text(int i) const;
  QString GetDayExtF10Text(int i) const;
  QString GetDayExtF11Text(int i) const;

private:
  bool HasT3Column() const;
  bool HasSecondPipeColumn() const { return Model == kModelQX61_2 || Model == kModelQX61_2M; }
};
