#pragma once
// QX61ModifM02: the modified firmware of the 'M' line, and the base of the
// QX-61/3 line. Its meters have the modified firmware's memory map and
// 64-byte records packing twenty values; each record is kept as an 84-byte
// ModifM02ExtRecord in two stores that take the place of the inherited
// ones (HourRecords, DayRecords and the extension stores stay empty).

#include "meters/ArchiveRecords.h"
#include "meters/TakenRecords.h"
#include "meters/Qx61modif.h"

#include <array>

class QX61ModifM02 : public QX61Modif {
public:
  // The inherited stores stay empty: the 'M' stores are taken otherwise.
  int HourReadings(std::uint32_t, float*) const override { return 0; }
  int DayReadings(std::uint32_t, float*) const override { return 0; }
  // Hourly records stamped with their hour's start.
  bool HourStampsEnd() const override { return false; }
  // The hours outside the archive count for nothing.
  bool PeriodWithinArchive() const override { return true; }
  bool HourRecordStamps(TDateTime& first, TDateTime& last) const override;
  // ---- Members ----

  std::array<ModifM02ExtRecord, MaxHourRecords> HourMRecords{};  // count: HourCount
  std::array<ModifM02ExtRecord, MaxDayRecords> DayMRecords{};    // count: DayCount
  // The two stores as the statements take their records (TakenRecords.h):
  // the lookups below hand out a record that lost its readings, or read
  // them doubled, as a copy without them.
  // The hourly archive's last records: the daily records after them tell.
  // An hour of every integrator 0 within a day whose daily records read on
  // lost its readings, though the hours after it start again from 0.
  statement::TakenStore<ModifM02ExtRecord, MaxHourRecords> TakenHours{
      HourMRecords, statement::kModifMHourFields,
      {.later = [this](const ModifM02ExtRecord& hour, float* out) {
         return statement::ReadingsOfTheDayOf(hour, DayMRecords, DayCount.Value(), statement::kModifMDayFields, out);
       },
       .readsOn = {},
       .readOnAcross = statement::DaysReadOnAcrossHour(DayMRecords, DayCount, statement::kModifMDayFields),
       .alongside = {}}};
  // A daily record of 0s whose day's last hour read on lost its readings,
  // though the counters started again after it. The day's last hour tells
  // the archive's last daily record read doubled.
  statement::TakenStore<ModifM02ExtRecord, MaxDayRecords> TakenDays{
      DayMRecords, statement::kModifMDayFields,
      {.later = {},
       .readsOn = [this](const ModifM02ExtRecord& day) {
         return statement::LastHourReadsOn(HourMRecords, HourCount.Value(), statement::kModifMHourFields, day);
       },
       .readOnAcross = {},
       .alongside = [this](const ModifM02ExtRecord& day, float* out) {
         return statement::ReadingsOfTheLastHourOf(day, HourMRecords, HourCount.Value(), statement::kModifMHourFields,
                                                   out);
       }}};

  // ---- Virtual operations added to QX61Modif's ----
  // 3 decimals each; the second-pipe rule (models 2 and 3, model 4 with
  // HasSecondChannel) for GetHourM3Text and GetDayQ2AltText.

  virtual QString GetHourHeatText(int i) const;
  virtual QString GetHourTrabText(int i) const;
  virtual QString GetHourTmaxText(int i) const;
  virtual QString GetHourTminText(int i) const;
  virtual QString GetHourTdtText(int i) const;
  virtual QString GetHourExtraText(int i) const;
  virtual QString GetHourM3Text(int i) const;
  virtual QString GetHourTnarabText(int i) const;
  virtual QString GetHourM3AltText(int i) const;
  virtual QString GetDayTnarabText(int i) const;
  virtual QString GetDayTmaxText(int i) const;
  virtual QString GetDayTminText(int i) const;
  virtual QString GetDayTdtText(int i) const;
  virtual QString GetDayMP1Text(int i) const;
  virtual QString GetDayMP2Text(int i) const;
  virtual QString GetDayQ1AltText(int i) const;
  virtual QString GetDayQ2AltText(int i) const;
  virtual QString GetDayTrabText(int i) const;
  virtual QString GetDayM3Text(int i) const;

  // ---- Overrides ----

  // Header, then HourMRecords, DayMRecords (84 bytes each) and the event log.
  bool ReadFromFile(platform::File& file, const QString& fileName, bool closeWhenDone,
                    const UniversalFileHeader& header) override;
  bool WriteToFile(platform::File& file, const QString& fileName, bool closeWhenDone) override;
  TDateTime FirstDailyDate() const override;
  TDateTime LastDailyDate() const override;
  TDateTime FirstHourDate() const override;
  TDateTime LastHourDate() const override;
  QString GetHourDateText(int i) const override;
  QString GetHourTimeText(int i) const override;
  QString GetHourQ1Text(int i) const override;
  QString GetHourQ2Text(int i) const override;
  QString GetHourT1Text(int i) const override;
  QString GetHourT2Text(int i) const override;
  QString GetHourT3Text(int i) const override;
  QString GetHourP1Text(int i) const override;
  QString GetHourP2Text(int i) const override;
  QString GetDayDateText(int i) const override;
  QString GetDayHeatText(int i) const override;
  QString GetDayQ1Text(int i) const override;
  QString GetDayQ2Text(int i) const override;
  QString GetDayT1Text(int i) const override;
  QString GetDayT2Text(int i) const override;
  QString GetDayT3Text(int i) const override;
  QString GetDayP1Text(int i) const override;
  QString GetDayP2Text(int i) const override;
  QString GetHourChannel1Text(int i) const override;
  QString GetHourChannel2Text(int i) const override;
  QString GetDayChannel1Text(int i) const override;
  QString GetDayChannel2Text(int i) const override;
  // 2 device records of 64 bytes, kept only with a valid date (and hour).
  // Pressures: in 1/100 MPa integers for a QX-61/3A of version 4 or later,
  // else meter floats; a record whose integer p1 is above 10 MPa is taken
  // as floats, and so are the rest of its block.
  void DecodeHourBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                       TDateTime periodStart, bool filterByPeriod) override;
  void DecodeDailyBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                        TDateTime periodStart, bool filterByPeriod) override;
  int CompareHour(int i, int j) const override;
  int CompareDaily(int i, int j) const override;
  void SwapHour(int i, int j) override;
  void SwapDaily(int i, int j) override;
  void FillDailyGaps() override;

  // ---- Statements (Qx61modifm02_statements.cpp) ----
  // Every quantity of an hour or a day is the difference of two readings of
  // the 'M' records; the error times come from the records.

  void BuildHourStatistics(TDateTime day) override;
  void BuildDayRow(TDateTime day) override;
  // The deviation pair into the mass field only.
  void FormatTotalsRowValues() override;
  void FormatFooterValues() override;
  void BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) override;
  void BuildDayWorkTimeSummary(TDateTime day) override;
  // QX61Normal's; the volume form's texts "----": the statements keep no
  // volumes (the QX-61/3 line has its own). In the volume form the footer
  // keeps its mass balance.
  void FormatHourRow(int hour) override;
  void FormatHourSummary() override;
  void BuildTotalsRow() override;
  void BuildDailyFooter() override;
  bool StatementHasVolumes() const override { return false; }

  // The record stamped exactly t (its own Time), searched from index on,
  // as the statements take it; index then names it. Null, index unchanged,
  // when there is none.
  ModifM02ExtRecord* FindHourExtRecord(int& index, TDateTime t);
  ModifM02ExtRecord* FindDailyExtRecord(int& index, TDateTime d);
  // The error categories of an hourly record ("1,3,4" form).
  void ErrorCodesText(QString& text, ModifM02ExtRecord record) const;

protected:
  // Models 2 and 3, and model 4 while HasSecondChannel holds.
  bool SecondPipeShown() const;

private:
  bool HasT3Column() const;
  void DecodeMBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                    TDateTime periodStart, bool filterByPeriod, bool daily);
};
