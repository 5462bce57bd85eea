#pragma once
// QX61Modif: the QX-61 meters with the modified firmware. Their archives
// are four times larger (1024-block rings) and their 64-byte records carry
// eight values beyond the normal firmware's; these are kept in two
// extension stores beside HourRecords and DayRecords, entry i belonging to
// record i. Data files add the two extension arrays after the event log.

#include "meters/ArchiveRecords.h"
#include "meters/Qx61normal.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class QX61Modif : public QX61Normal {
public:
  // A device record of the modified firmware: 2 in a 128-byte block.
  static constexpr std::size_t kModifDeviceRecordSize = 64;

  QX61Modif();

  // ---- Members ----

  std::array<ModifExtRecord, MaxHourRecords> HourExtRecords{};  // count: HourCount
  std::array<ModifExtRecord, MaxDayRecords> DayExtRecords{};     // count: DayCount

private:
  mutable statement::TakenCopies<ModifExtRecord, MaxHourRecords> hourExtCopies_;
  mutable statement::TakenCopies<ModifExtRecord, MaxDayRecords> dayExtCopies_;

public:

  // ---- Virtual operations added to QX61Normal's ----

  virtual QString GetHourChannel1Text(int i) const;
  virtual QString GetHourChannel2Text(int i) const;
  virtual QString GetHourEpText(int i) const;
  virtual QString GetDayChannel1Text(int i) const;
  virtual QString GetDayChannel2Text(int i) const;
  virtual QString GetDayEpText(int i) const;

  // ---- Overrides ----

  bool ReadBodyFromFile(platform::File& file, const QString& fileName, bool closeWhenDone,
                        const ClassicFileHeader& header) override;
  bool ReadFromFile(platform::File& file, const QString& fileName, bool closeWhenDone,
                    const UniversalFileHeader& header) override;
  bool WriteToFile(platform::File& file, const QString& fileName, bool closeWhenDone) override;
  QString GetHourP1Text(int i) const override;
  QString GetHourP2Text(int i) const override;
  QString GetDayP1Text(int i) const override;
  QString GetDayP2Text(int i) const override;
  void DecodeDailyImage() override;
  void DecodeHourImage() override;
  // 2 device records of 64 bytes. Unlike the normal firmware's decoders,
  // these keep a record without the period filter only when its date (and
  // time) are valid.
  void DecodeHourBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                       TDateTime periodStart, bool filterByPeriod) override;
  void DecodeDailyBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                        TDateTime periodStart, bool filterByPeriod) override;
  void SwapHour(int i, int j) override;
  void SwapDaily(int i, int j) override;
  TDateTime GetBlockFirstDate(std::span<const std::uint8_t> block) const override;
  // The link protocol of the modified firmware (Qx61modif_readout.cpp):
  // 512 blocks a bank, the three-byte block request, two records a block.
  void QueryBlock(int order, int baseBank) override;
  bool SendQueryBlock(std::uint8_t bank, std::uint16_t block) override;
  bool CheckFirstRecord(std::span<const std::uint8_t> block, TDateTime target,
                        SearchDirection& direction) override;

  // ---- Statements (Qx61modif_statements.cpp) ----
  // The extension records carry integrator readings here: the masses
  // (Channel1, Channel2, t) and the operating time (WorkTime, s); an hour or
  // a day is the difference of two readings.

  // The extension record beside an hourly (daily) record; null for none.
  // Beside a record the lookups gave without its readings, a copy without
  // them too.
  const ModifExtRecord* ExtOf(const HourRecord* record) const;
  const ModifExtRecord* ExtOf(const DayRecord* record) const;
  // The masses and the operating-time counter of the extension records;
  // the daily heat reading too.
  int HourReadings(std::uint32_t k, float* readings) const override;
  int DayReadings(std::uint32_t k, float* readings) const override;
  std::span<const statement::CounterRule> DayIncrements() const override;
  bool HourCounterDoubled(std::uint32_t k) const override;
  // Its readings tell a doubled hourly record.
  int HourOwnAmounts(std::uint32_t, float*) const override { return 0; }
  // The day's error hours by this firmware's codes (DayTmaxHours ...
  // DayOtherErrHours, in hours), the operating minutes counted only in the
  // hours with the mains on and the meter in the work/count mode; gives the
  // day's full hours in that mode (0..24). `fromMidnight`: the walk resumes
  // at the day's midnight and DayNoWorkHours keeps the flow errors' hours;
  // otherwise every period starts closed and they are taken out of it.
  int SumDayErrorHours(TDateTime day, bool fromMidnight);
  using QX61Normal::AccumulateDayErrorHours;
  void AccumulateDayErrorHours(int& workHours, TDateTime day) {
    workHours = SumDayErrorHours(day, false);
  }

  bool IsErrorTimeCode(int code) const override;
  void GetErrorCategoriesText(QString& text, float& seconds) override;
  void BuildHourStatistics(TDateTime day) override;
  // The day's operating time is the counter's difference, in seconds,
  // checked against the error statistics'.
  void BuildDayRow(TDateTime day) override;
  void BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) override;
  void BuildDayWorkTimeSummary(TDateTime day) override;

  // ---- Plain texts of the extension values (the viewer's columns) ----
  // The "Old" pair serves firmware versions below 6 and reads alike.

  QString GetHourExtF2Text(int i) const;
  QString GetHourExtF2TextOld(int i) const;
  QString GetHourExtF3Text(int i) const;
  QString GetHourExtF3TextOld(int i) const;
  QString GetDayExtF2Text(int i) const;
  QString GetDayExtF3Text(int i) const;
  QString GetDayExtF0Text(int i) const;
  QString GetDayExtF1Text(int i) const;
  // Operating time: hours for the QX-61/1, /2 and /2M, the value as stored for the
  // liquid meters, "----" otherwise.
  QString GetHourExtWorkHoursText(int i) const;
  QString GetDayExtWorkHoursText(int i) const;

protected:
  // How the extension values of a device record are scaled on decoding.
  struct ExtScaling {
    double PipeDivisor;     // the values from +40 and +44
    double ChannelDivisor;  // the values from +48 and +52
  };
  static constexpr ExtScaling kUnscaled{1.0, 1.0};

  // The common walk of the block decoders of this class, QX61Modif06 and
  // the liquid meter; `badDateLine` is logged for each undated daily record.
  void DecodeModifHourBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                            TDateTime periodStart, bool filterByPeriod, ExtScaling scaling);
  void DecodeModifDayBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                           TDateTime periodStart, bool filterByPeriod, ExtScaling scaling,
                           const QString& badDateLine = kBadDateLine);

  // The models whose second-pipe extension values are shown.
  bool ShowsSecondPipeExt() const {
    return Model == kModelQX61_2 || Model == kModelQX61_2M || Model == kModelRW5802;
  }

private:
  // The last day summary took both masses as their readings since a restart.
  bool daySummaryMassesRead_ = false;
};
