#pragma once
// QX61Normal: the meter class of the normal QX-61 firmware and the working
// base of every other meter class. To the root it adds the archive stores
// (hourly and daily records), the statement rows and error totals, the
// meter's memory map, the adapter's memory image, the link window with the
// second window timer, and the decoders that turn the meter's 128-byte
// memory blocks into records.
//
// Bodies by topic:
//   Qx61normal.cpp             construction, memory map, block and image decoders
//   Qx61normal_archive.cpp     sort callbacks, gap filling, dates, search, field texts
//   Qx61normal_readout.cpp     the meter read-out: requests, answers, stages, the end
//   Qx61normal_recovery.cpp    time-outs, line errors, re-activation, redialling
//   Qx61normal_adapter.cpp     the transfer adapter: a stored meter's read-out, the erase
//   Qx61normal_files.cpp       data-file reading and writing
//   Qx61normal_errors.cpp      error periods of the event log, a day's error hours
//   Qx61normal_hours.cpp       hourly statistics of a day and the hourly statement texts
//   Qx61normal_statements.cpp  daily rows, totals, footer, summaries, deviation texts

#include "link/line/Pn7701CatalogRecord.h"
#include "meters/ArchiveRecords.h"
#include "meters/DataFileFormat.h"
#include "meters/ParameterCodes.h"
#include "meters/QX61base.h"
#include "meters/StatementRecords.h"
#include "meters/TakenRecords.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace platform {
class Event;
}
namespace statement {
class HourWalk;
class DayWalk;
class DayErrorWalk;
class SummaryWalk;
}  // namespace statement

// One archive ring of the meter's memory.
struct MemorySegment {
  std::uint32_t EndBlock;     // highest ring block number (never requested)
  std::uint32_t ProgressEnd;  // progress position at the end of the ring: bytes of a full read
  std::uint32_t BlockTotal;   // blocks of the ring that a read requests
};

// The rings in MemoryMap's order.
enum ArchiveSegment : std::size_t { HourSegment = 0, DaySegment = 1, EventSegment = 2 };
using MemoryMapTable = std::array<MemorySegment, 3>;

// Every progress position is the previous one plus the ring's blocks × 128
// bytes, after the 768 bytes of the configuration and current values.
// Normal firmware: 256-block rings; the event ring starts at block 2.
inline constexpr MemoryMapTable kNormalMemoryMap = {{
    {255, 0x8300, 256},
    {255, 0x10300, 256},
    {255, 0x18100, 254},
}};
inline constexpr std::uint8_t kNormalEventFirstBlock = 2;
// Modified firmware (QX61Modif and its descendants): 1024-block rings.
inline constexpr MemoryMapTable kModifMemoryMap = {{
    {1023, 0x20300, 1024},
    {1023, 0x40300, 1024},
    {1023, 0x60300, 1024},
}};
inline constexpr std::uint8_t kModifEventFirstBlock = 0;

// Which way the binary search over a ring goes on.
enum class SearchDirection { Earlier, Later };

// What the link window is busy with (LinkMode).
enum LinkModeValue : std::uint32_t {
  kLinkIdle = 0,
  kLinkMeterRead = 2,
  kLinkAdapterRead = 4,
  kLinkAdapterErase = 5,  // the erase is being waited out
};

// States of the meter read-out (LinkState): what answer is awaited.
enum ReadState : std::uint32_t {
  kReadIdle = 0,          // nothing (idle, ended, or inside a recovery)
  kReadResumed = 1,       // nothing: a resumed read that starts again with the scan
  kReadCurrent = 2,       // a 4-byte part of the current values
  kReadStart = 3,         // nothing: set by ReadCounter before the first step
  kReadReactivation = 9,  // the status byte answering a re-activation
  kReadScan = 11,         // the first block of one archive bank
  kReadHourly = 12,       // an hourly ring block
  kReadDaily = 13,        // a daily ring block
  kReadEvents = 14,       // an event ring block
  kReadHourSearch = 15,   // an hourly ring block of the binary search
  kReadDaySearch = 16,    // a daily ring block of the binary search
};

// Event codes 1 (mains off) and 2 (work mode left): the meter is not counting.
bool IsMainsCode(int code);

class QX61Normal : public QX61base {
public:
  // A memory block as the meter sends it, and its record sizes.
  static constexpr std::size_t kBlockSize = 128;
  static constexpr std::size_t kDeviceRecordSize = 32;  // hourly and daily
  static constexpr std::size_t kDeviceEventSize = 8;
  // The current values are read in 16 parts of 4 bytes.
  static constexpr int kCurrentParts = 16;
  // Indices of ImageSegmentSizes.
  enum ImageSegment : std::size_t {
    ImageCurrent = 0,
    ImageHourly = 1,
    ImageDaily = 2,
    ImageEvents = 3
  };

  QX61Normal();
  ~QX61Normal() override;

  // ---- Members ----

  std::uint32_t FormatVersion = 1;  // version of the data-file format written

  // The memory image of one segment taken from the transfer adapter: null
  // while none is held; ImageFill bytes of its ImageSize are data.
  std::unique_ptr<std::uint8_t[]> ImageBuffer;
  std::uint32_t ImageSize = 0;
  std::uint32_t ImageFill = 0;
  std::unique_ptr<TOutTimer> WaitTimer;  // the second window timer
  QX61::RECORD_INFO CatalogRecord;       // this meter's adapter catalogue entry
  // Byte lengths of the current-values, hourly, daily and event segments of
  // an adapter image (ImageSegment order); 0 for a segment not present.
  std::array<std::uint32_t, 4> ImageSegmentSizes{};
  // Line bytes a whole adapter read is expected to bring (the progress
  // maximum): the segments' bytes and 3 per frame.
  std::uint32_t ImageTotal = 0;
  // The erase: the adapter's kind (1, 2 or 3) as its version answer tells,
  // its last one-byte answer, the seconds waited since the erase command,
  // and the event its answers signal (set only while ClearAdapterMemory runs).
  std::uint32_t AdapterKind = 0;
  std::uint8_t AdapterAnswer = 0;
  std::uint32_t EraseTicks = 0;
  platform::Event* AdapterEvent = nullptr;
  // How the erase waits for the version answer: false when the exchange
  // ended meanwhile, `answered` whether the answer came. Null: the erase's
  // own wait; a test puts its own here to have the answer come after it.
  std::function<bool(bool& answered)> WaitForAdapterVersion;
  MemoryMapTable MemoryMap = kNormalMemoryMap;
  std::uint8_t EventFirstBlock = kNormalEventFirstBlock;  // first event block a read requests

  // ---- Read-out state (the reading window sets the switches and the
  // period before ReadCounter; the rest belongs to the read-out) ----

  QString PortName;              // the serial port, reopened after a break
  std::uint8_t Cancelled = 0;    // set by CancelRead, cleared by ReadCounter; ends redialling
  std::uint32_t ProgressPos = 0;  // progress position passed to SetProgress
  // Which archives to read; cleared by the read-out when an archive turns
  // out empty or outside the period.
  std::uint8_t ReadHourly = 1;
  std::uint8_t ReadDaily = 1;
  std::uint8_t ReadEvents = 1;
  std::uint8_t PeriodFilter = 0;  // only PeriodFrom to PeriodTo (dates) is wanted
  TDateTime PeriodFrom = 0.0;
  TDateTime PeriodTo = 0.0;
  // The date of the oldest record of the hourly and the daily ring, as the
  // scan found it. (The hourly one is not named FirstHourDate: the archive
  // operation FirstHourDate() has that name.)
  TDateTime ScanFirstHourDate = 0.0;
  TDateTime FirstDayDate = 0.0;
  // Search targets and filter limits derived from the period.
  TDateTime HourSearchDate = 0.0;
  TDateTime HourEndDate = 0.0;
  TDateTime DaySearchDate = 0.0;
  // Which bank of each ring holds the older data: 0 the first, 1 the second.
  std::uint8_t HourOrder = 0;
  std::uint8_t DayOrder = 0;
  std::uint8_t EventOrder = 0;
  std::uint16_t HourStartBlock = 0;  // first ring block of the hourly read
  std::uint16_t DayStartBlock = 0;   // ... and of the daily read
  std::int32_t SearchLow = 0;        // bounds of the binary search
  std::int32_t SearchHigh = 0;
  std::uint16_t BlockNumber = 0;     // the ring block (or scan step) requested
  std::uint32_t BlockFill = 0;       // bytes of the current block received
  std::uint8_t CurrentPart = 0;      // current-value part requested, 0-15
  std::uint32_t CurrentFill = 0;     // bytes of the current-value block received
  std::uint32_t LinkMode = kLinkIdle;
  std::uint32_t LinkState = kReadIdle;
  std::uint32_t SavedLinkState = kReadIdle;  // resumed after a re-activation
  std::uint32_t RetryCount = 0;      // recoveries since the last answer (direct line)

  std::array<HOURINFO, 24> HourInfo{};  // the hours of one statement day
  HOURINFO DayRow;                      // the statement day
  HOURINFO TotalsRow;                   // sums since the last "Итого" row
  HOURINFO FooterRow;                   // sums of the whole statement
  // Days with their figures in TotalsRow (a daily record, or the hours of
  // a day without one), and in FooterRow.
  std::int32_t TotalsRowDays = 0;
  std::int32_t FooterRowDays = 0;
  std::int32_t SpareRowCounter = 0;

  std::array<HourRecord, MaxHourRecords> HourRecords{};  // count: HourCount
  std::array<DayRecord, MaxDayRecords> DayRecords{};     // count: DayCount
  std::array<ErrorTotal, kErrorTotalCount> ErrorTotals{};  // by error code; 0 combined

  // The statement passes' short cuts: the replay of the event log up to a
  // day's midnight starts from the open states kept for a record before
  // the day; while the hourly store and the event log are in date order,
  // the hourly statistics find their records and start the window walks of
  // an hour's last minutes by a binary search. Set, they are off: the plain walks, for
  // comparison. The results are the same either way.
  bool PlainWalks = false;

  // ---- Virtual operations added to the root's ----

  // Decode the segment held in ImageBuffer through the block decoders.
  virtual void DecodeDailyImage();
  virtual void DecodeErrorImage();
  virtual void DecodeHourImage();
  // Window procedure of LinkWindow.
  virtual platform::LRESULT LinkWndProc(platform::UINT msg, platform::WPARAM wparam,
                                        platform::LPARAM lparam);
  // Resumes the interrupted read-out stage after a re-activation.
  virtual void ReadCurrentData();
  // Append the records of one 128-byte block (4 device records of 32 bytes).
  // `done` is set at an empty record (first byte 0xFF), and with the period
  // filter on at the first record at or after periodEnd. Bytes a shorter
  // block lacks read as empty records.
  virtual void DecodeHourBlock(std::span<const std::uint8_t> block, bool& done,
                               TDateTime periodEnd, TDateTime periodStart, bool filterByPeriod);
  virtual void DecodeDailyBlock(std::span<const std::uint8_t> block, bool& done,
                                TDateTime periodEnd, TDateTime periodStart, bool filterByPeriod);
  // 16 device records of 8 bytes; `done` is set at an empty (0xFF) or zero
  // code byte unless ReadAllErrors is set.
  virtual void DecodeErrorBlock(std::span<const std::uint8_t> block, bool& done);
  // Sort callbacks: −1, 0 or 1 by date-time (−1 also when either is not a
  // number); the swaps exchange whole records.
  virtual int CompareHour(int i, int j) const;
  virtual int CompareDaily(int i, int j) const;
  virtual int CompareError(int i, int j) const;
  virtual void SwapHour(int i, int j);
  virtual void SwapDaily(int i, int j);
  virtual void SwapError(int i, int j);
  // Requests the current ring block: order 0 older bank first, 1 second.
  virtual void QueryBlock(int order, int baseBank);
  // True when the request frame was queued.
  virtual bool SendQueryBlock(std::uint8_t bank, std::uint16_t block);
  // Binary-search test of a block against a date.
  virtual bool CheckFirstRecord(std::span<const std::uint8_t> block, TDateTime target,
                                SearchDirection& direction);
  // A daily heat reading of 0 after the first record takes the last
  // reading that was not 0.
  virtual void FillDailyGaps();
  virtual void AccumulateDayErrorHours(int& hours, float& okHours, float& ch2Hours,
                                       float& ch1Hours, TDateTime day);
  // A day's operating hours by its error statistics alone, as its day row
  // takes them (DayTmaxHours ... DayNoWorkHours left as they give them).
  virtual float DayHoursByErrors(TDateTime day);
  // The archive's span: from the hourly archive's first hour's start to its
  // last hour's end, widened to the whole days the daily archive holds;
  // not Known without a record in either. A walk that asks hour by hour
  // takes it once at its start: the stores do not change while a statement
  // holds the meter.
  struct ArchiveSpan {
    bool Known = false;
    TDateTime Start = 0.0, End = 0.0;
  };
  ArchiveSpan HourArchiveSpan() const;
  // The first and the last hourly record's stamps; false without hourly
  // records (a line with its own hourly store gives that store's).
  virtual bool HourRecordStamps(TDateTime& first, TDateTime& last) const;
  // Whether the line stamps an hourly record with its hour's end.
  virtual bool HourStampsEnd() const { return true; }
  // Whether the hours outside the archive are left out of the period's and
  // its days' hours: they are neither operating nor not operating.
  virtual bool PeriodWithinArchive() const { return true; }
  float PeriodHoursWithin(TDateTime firstDay, TDateTime lastDay) const override;
  float DayHoursWithin(TDateTime day) const { return PeriodHoursWithin(day, day); }
  // Whether the hour [from, to) lies within the archive's span, for a line
  // that leaves the hours outside it out.
  bool HourWithinArchive(TDateTime from, TDateTime to) const;
  bool HourWithinArchive(const ArchiveSpan& span, TDateTime from, TDateTime to) const {
    if (!PeriodWithinArchive() || !span.Known) return true;
    constexpr double kSlack = 1.0 / 24.0 / 120.0;  // half a minute
    return from > span.Start - kSlack && to < span.End + kSlack;
  }
  virtual bool IsErrorTimeCode(int code) const;
  virtual void GetErrorCategoriesText(QString& text, float& seconds);
  // Date of the first dated record of a block, or NullDate.
  virtual TDateTime GetBlockFirstDate(std::span<const std::uint8_t> block) const;
  virtual bool ReadHeaderFromFile(platform::File& file, const QString& fileName,
                                  const UniversalFileHeader& header);
  virtual bool WriteHeaderToFile(platform::File& file, const QString& fileName);
  virtual void DisconnectCounter();

  // ---- The root's operations given their first bodies here ----

  bool ReadBodyFromFile(platform::File& file, const QString& fileName, bool closeWhenDone,
                        const ClassicFileHeader& header) override;
  bool ReadFromFile(platform::File& file, const QString& fileName, bool closeWhenDone,
                    const UniversalFileHeader& header) override;
  bool WriteToFile(platform::File& file, const QString& fileName, bool closeWhenDone) override;
  bool ReadCounter() override;
  // Starts the read of the entry SetParamsFromCatalog took: true when the
  // first command is on its way; the end comes through OnReadDone or
  // OnReadFailed. False when it could not start (reported to the user),
  // the port closed. An entry whose areas cannot be right is refused.
  bool ReadAdapter() override;
  // Erases the adapter's memory: true once the erase command has gone out;
  // OnReadDone follows three seconds later (OnReadFailed when the port
  // fails meanwhile). False when it could not start or the adapter refused
  // (reported to the user); then nothing more is reported and the port is
  // closed.
  bool ClearAdapterMemory() override;
  bool ReservedFlag() const override;
  void SetParamsFromCatalog(const QX61::RECORD_INFO& entry) override;
  void CancelRead() override;
  void OnTimeout(TOutTimer* sender) override;
  TDateTime FirstDailyDate() const override;
  void BuildDayWorkTimeSummary(TDateTime day) override;
  void FormatHourRow(int hour) override;
  void FormatHourSummary() override;
  void ClearTotalsRow() override;
  void ClearTotals() override;
  void BuildDailyFooter() override;
  void BuildTotalsRow() override;
  void FormatTotalsRowValues() override;
  void FormatFooterValues() override;
  void BuildDayRow(TDateTime day) override;
  void BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) override;
  TDateTime LastDailyDate() const override;
  TDateTime FirstHourDate() const override;
  TDateTime LastHourDate() const override;
  // As the statements take the record found (TakenRecords.h): one that
  // lost its readings is handed out as a copy without them.
  HourRecord* FindHourRecord(int& index, TDateTime stamp) override;
  DayRecord* FindDailyRecord(int& index, TDateTime date) override;
  // Whether daily record k reads 0 throughout, the counter too, and the
  // next one's counter reads more hours than lie between them: its counters
  // did not start again at it, it lost its readings.
  bool CountedPastLostDay(std::uint32_t k) const;
  // The integrator readings of hourly (daily) record k, into `readings` (at
  // most statement::kMostReadings): how many. None: the class's records of
  // that store hold no readings (the hour's own amounts).
  virtual int HourReadings(std::uint32_t k, float* readings) const;
  virtual int DayReadings(std::uint32_t k, float* readings) const;
  // The increment of each of DayReadings' readings, in their order (null: a
  // reading no increment holds): a record that read doubled in one of them
  // is no reading (statement::DoubledRecordAt).
  virtual std::span<const statement::CounterRule> DayIncrements() const;
  // The operating-time counter's reading (hours) of daily record k, where
  // DayReadings holds it; NaN where it does not.
  virtual float DayCounterHours(std::uint32_t) const { return std::numeric_limits<float>::quiet_NaN(); }
  // Whether hourly record k's operating-time counter read doubled
  // (statement::DoubledAt): the lookup then gives a copy of the record,
  // beside which the class keeps no reading of the counter.
  virtual bool HourCounterDoubled(std::uint32_t) const { return false; }
  // The hour's own amounts of hourly record k, and the day's of daily record
  // k in the same units over its 24 hours, into `amounts` (at most
  // statement::kMostReadings): how many. None: the class's hourly records
  // hold readings, or no amounts to tell a doubled record by.
  virtual int HourOwnAmounts(std::uint32_t k, float* amounts) const;
  virtual int DayOwnAmounts(std::uint32_t k, float* amounts) const;
  // The first of those amounts the meter counted from daily record k's
  // readings to its current ones (when it was read): how many. None where
  // the class keeps no such readings.
  virtual int OwnAmountsUntilRead(std::uint32_t, float*) const { return 0; }
  // Whether hourly record k, stamped `stamp`, of the hour's own amounts lost
  // them all (read 0 throughout while the meter ran); one of integrator
  // readings only where it and every record after it read 0.
  bool LostHourAmounts(std::uint32_t k, TDateTime stamp);
  // Whether daily record k reads 0 throughout, its means too, for a day
  // the meter ran by its event log: it lost its readings, whether or not a
  // record after it tells (the archive's last one).
  bool LostDayReadings(std::uint32_t k);
  // The store index of a record the lookups above gave; whether they gave
  // it as a copy without its readings.
  std::uint32_t HourIndexOf(const HourRecord* record) const;
  std::uint32_t DayIndexOf(const DayRecord* record) const;
  bool HourTaken(const HourRecord* record) const { return hourCopies_.IndexOf(record) >= 0; }
  // Whether the lookups give hourly record k without its own amounts, read
  // doubled (DoubledOwnHourOfDay).
  bool HourAmountsDoubled(std::uint32_t k) const { return long(k) == doubledOwnHour_; }
  bool DayTaken(const DayRecord* record) const { return dayCopies_.IndexOf(record) >= 0; }
  void BuildErrorPeriods(int& eventIndex, TDateTime stamp) override;
  // As BuildErrorPeriods, for an hour the clock lived twice whose row shows
  // its first record: the walk stops at the clock's correction logged within
  // the hour (by the clock as set), the events after it being the second
  // run's.
  void BuildFirstRunErrorPeriods(int& eventIndex, TDateTime stamp);
  void BuildConsumptionTexts() override;
  QString GetDeviationText() const override;
  void BuildHourStatistics(TDateTime day) override;
  QString GetHourDateText(int i) const override;
  QString GetHourTimeText(int i) const override;
  QString GetHourQ1Text(int i) const override;
  QString GetHourQ2Text(int i) const override;
  QString GetHourT1Text(int i) const override;
  QString GetHourT2Text(int i) const override;
  QString GetHourT3Text(int i) const override;
  QString GetHourPowerText(int i) const override;
  QString GetHourP1Text(int i) const override;
  QString GetHourP2Text(int i) const override;
  QString GetDayDateText(int i) const override;
  QString GetDayHeatText(int i) const override;
  QString GetDayQ1Text(int i) const override;
  QString GetDayQ2Text(int i) const override;
  QString GetDayT1Text(int i) const override;
  QString GetDayT2Text(int i) const override;
  QString GetDayT3Text(int i) const override;
  QString GetDayPowerText(int i) const override;
  QString GetDayValueText(int i) const override;
  QString GetDayP1Text(int i) const override;
  QString GetDayP2Text(int i) const override;
  // Also frees the adapter image. Refused while a sort runs.
  void ResetData() override;

  // ---- Plain operations: the statements ----

  // The hour that ends at an hourly record's stamp: h:00 ends the hour from
  // (h−1):00 on the same date, 00:00 the last hour of the previous date.
  struct HourSpan {
    TDateTime Start;
    TDateTime End;
  };
  static HourSpan HourBounds(TDateTime stamp);
  // ErrorTotals[code].Seconds when code is 0..36 and that is positive, else 0.
  float ErrorTotalByCode(int code) const;
  // The last 8 minutes of the hour that ends at `stamp`, after the mains
  // came back in them: seconds of the mains return and of the three error
  // groups (each at most 480). False, all 0, without such a return.
  bool ErrorGroupTimesInHour(float& mainsReturn, float& group1, float& group3, float& group2,
                             TDateTime stamp);
  // Takes one from `hours` when the hour that ends at `stamp` is lost for
  // the operating-hour count; reads the error totals of that hour.
  void DiscountFlowErrorHour(int& hours, TDateTime stamp) const;
  // The deviation pair of the mass form (M1minM2Lab) and of the volume form
  // (V1minV2Lab), one decimal.
  void SetDeviationText(float plus, float minus);
  void SetDeviationTextAlt(float plus, float minus);
  // "+P/-M" (classic captions) or the one signed value of the pair;
  // "----/----" or "----" for a meter of one pipe.
  QString FormatDeviationPair(int digits, float plus, float minus) const;
  // A signed value with 2 decimals ("+1.50", zero "-0.00"); "----" for one pipe.
  QString FormatSignedDeviation(float value) const;
  // a − b signed, `digits` decimals; "----" for one pipe.
  QString FormatSignedDifference(int digits, float a, float b) const;
  // Modified firmware read from the meter or a file: rows carry p1 and p2.
  bool HasPressureReadings() const;
  // The QX-61/1 and /2M with their third channel on: the totals show M3.
  bool HasThirdPipeColumn() const;
  // The daily row's message for a heat reading below the previous day's
  // that no roll-over or reset explains (readings in MWh).
  void ReportNegativeDayHeat(TDateTime day, float current, float previous);
  // Whether a day's heat `increment` (MWh, as HeatIncrement gave it over a
  // day) is a rise beyond what the meter counts: then reported, and the
  // day's heat is not known.
  bool DayHeatNotCounted(TDateTime day, float increment, float current, float previous);
  // DayRow.Heat (Gcal) of `day` from its daily heat reading and the day
  // before's (MWh): 0 for a drop no roll-over or reset explains (reported)
  // and for a reading out of range or a rise beyond what the meter counts
  // in a day (reported); a reset is reported. `hoursHeat`, the
  // heat (Gcal) the day's hours found, where the caller has them: a
  // difference that cannot hold it was a restart the readings hide.
  enum class DayHeat { Negative, Invalid, Valid };
  // `allHoursHeat`, the heat of the day's hours where each of its 24 gave
  // its own: a roll-over of the readings far beyond it was a restart.
  DayHeat TakeDayHeat(TDateTime day, float current, float previous,
                      float hoursHeat = std::numeric_limits<float>::quiet_NaN(),
                      float allHoursHeat = std::numeric_limits<float>::quiet_NaN());
  // Whether the heat integrator started again within a day though its end
  // reading stands above the day before's (a roll-over before left it
  // there): the day's hours found more heat (Gcal) than the readings'
  // difference holds, and no less than the end reading, the heat since the
  // restart. Without the hours' heat (NaN) nothing tells it.
  static bool HeatRestartHidden(float hoursHeat, float differenceGcal, float endGcal);
  // Whether readings that went back, read as a roll-over of `rolledGcal`,
  // hide a restart: every hour of the day found far less heat, and no less
  // than the end reading, the heat since the restart.
  static bool HeatRestartReadAsRollover(float allHoursHeat, float rolledGcal, float endGcal);
  // The daily heat readings of the day before `midnight` and of its day
  // checked at `stage` (their messages posted); true when both are there
  // and passed.
  bool DayReadingsPassed(TDateTime midnight, int stage = StageTotals);
  // The end of a day's hourly statistics: the error hours from seconds,
  // the hours without work and the day's operating-time texts. With
  // `dtIdle`, the hours of dT below dTmin are neither operating nor
  // without work. `operatingHours` is what the hours add up to, also on a
  // day without any hourly record: the error statistics of its hours within
  // the archive give the day's time, as they give the daily row's.
  void FinishHourStatistics(int filledHours, float operatingHours, bool dtIdle = false);
  // The hour that ends at the day's midnight (the last of the day before),
  // by its record and the error totals its walk left: the shares of it the
  // pipes counted and the masses they give, which stand in for the day's
  // last hour where they passed their checks (ok1, ok2).
  struct LastHourOfDayBefore {
    float share1 = 0.0f, share2 = 0.0f, mass1 = 0.0f, mass2 = 0.0f;
    bool ok1 = false, ok2 = false;
  };
  LastHourOfDayBefore TakeLastHourOfDayBefore(const HourRecord& record, TDateTime midnight);
  // The same for the shares given; the record's temperatures are checked
  // first (messages only).
  LastHourOfDayBefore TakeLastHourOfDayBefore(const HourRecord& record, TDateTime midnight,
                                              float share1, float share2);

  // ---- Plain operations: the meter read-out ----

  // Chooses and starts the stage after the one LinkState names.
  void ReadNextStep();
  // One answer of the meter (a port data message) in the state awaited.
  void OnDeviceReply(const std::uint8_t* bytes, std::uint32_t count);
  // "Блок <current> из <total>" in the status-information line; empty
  // when either is 0.
  void ShowBlockProgress(int total, int current);
  // Ends the link of the running read (meter or adapter), then OnReadFailed.
  void ReadFailed();
  void StartCurrentRead();
  bool SendCurrentRequest();
  // The end of a complete read: the link closed, the archives sorted and
  // post-processed, the current values decoded, OnReadDone.
  void FinishRead();
  // The data-file step of the same name (DataFileFormat.h), kept reachable
  // beside the read-out's FinishRead for the classes' file operations.
  static bool FinishRead(platform::File& file, bool closeWhenDone) {
    return ::FinishRead(file, closeWhenDone);
  }

  // ---- Plain operations: recovery after a break ----

  bool RetryAfterTimeout();
  bool ReconnectLink(const QString& text);
  void ReactivateModem(std::uint32_t interruptedState);
  bool RecoverRead();
  // Purges the port and drops every port message to LinkWindow for `ms`.
  void DrainPort(platform::DWORD ms);
  // Redials until the carrier is back; false when cancelled, when the port
  // closed or when the number cannot be dialled.
  bool DialModem();

  // ---- Plain operations: the adapter read (LinkMode 4 and 5) ----

  // Tick handler of WaitTimer (the adapter memory erase).
  void EraseTick();
  // Every received chunk while LinkMode is 4.
  void ReadFromAdapterImage(const std::uint8_t* bytes, std::uint32_t count);
  // Ends any adapter exchange: the port closed, LinkMode and LinkState 0.
  void ResetAdapterLink();
  // The answer timer's expiry while LinkMode is 4.
  void AdapterTimeout();
  // The pipe parameters of a configuration block read from the adapter:
  // taken into the object and logged; OnMeterParamsDetected when they
  // differ from what the object held.
  void DeviceParamsText(const ConfigBlock& config);

  // Holds a new, zero-filled image of `size` bytes (the previous one is
  // freed); false, with no image held, when the memory is not there.
  bool AllocateImage(std::uint32_t size);
  void FreeImage();

  // The seconds the mains or the work mode took of each of `hours` hours,
  // the first ending at `firstEnd`, by a walk of their own: the walk in
  // progress keeps its totals, and nothing is posted.
  std::vector<float> StoppedSecondsOfHours(TDateTime firstEnd, int hours);

protected:
  // Requests ring block BlockNumber of the ring based at `baseBank`, whose
  // banks hold `blocksPerBank` blocks: order 0 reads the first bank first,
  // 1 the second. A refused request ends the read.
  void RequestRingBlock(int order, int baseBank, std::uint16_t blocksPerBank);
  // The binary-search test and the first dated record of a block of
  // `recordSize`-byte records (a record whose first byte is 0xFF is empty).
  static bool CheckBlockDates(std::span<const std::uint8_t> block, std::size_t recordSize,
                              TDateTime target, SearchDirection& direction);
  static TDateTime BlockFirstDate(std::span<const std::uint8_t> block, std::size_t recordSize);
  // Releases the port's reader when the message being handled was sent.
  static void ReplyIfSent();
  // The meter's side of the answer timer's expiry (LinkMode 2).
  void MeterTimeout();
  // Whether the activation frame of a recovery went out: the deadline and
  // the answer timer run and LinkState awaits its answer, `interrupted`
  // being resumed then. Otherwise the read has failed.
  bool SendReactivation(std::uint32_t interrupted);
  // The deactivation byte, the meter's pause, then SendReactivation.
  bool Reactivate(std::uint32_t interrupted);
  // A modem line fit for meter data again: drained, redialled when the
  // carrier is gone. Otherwise the read has ended (failed, or cancelled).
  bool RegainModemLine();
  // Continue question after RetryCount silent recoveries: true to go on.
  bool AskToContinue();

  // The image decoders' common walk: the segment's bytes (clamped to what
  // the image really holds), the first record skipped when its day byte is
  // 0xFF, whole blocks, then the rest in a block filled up with 0xFF.
  void DecodeImageSegment(ImageSegment segment, std::size_t recordSize,
                          const std::function<void(std::span<const std::uint8_t>)>& decodeBlock);

  // Append one record, or refuse it when its store is full (logged once
  // until the store has room again) or a sort runs. True when stored.
  bool StoreHourRecord(const HourRecord& record);
  bool StoreDayRecord(const DayRecord& record);
  bool StoreEventRecord(const EventRecord& record);
  // The same for the classes with stores of their own beside or in place of
  // HourRecords and DayRecords: counts one more hourly (daily) record and
  // gives the index to fill in every store of that kind; false, with
  // nothing counted, under the same refusals.
  bool AddHourSlot(std::uint32_t& index);
  bool AddDaySlot(std::uint32_t& index);

  // The normal firmware's device records, also the first half of the
  // modified firmware's 64-byte records.
  static HourRecord HourFromDevice(const std::uint8_t* record, TDateTime stamp);
  static DayRecord DayFromDevice(const std::uint8_t* record, TDateTime date);
  // Device record `index` of `size` bytes when the block holds all of it,
  // else null (a record the block lacks reads as empty).
  static const std::uint8_t* DeviceRecordAt(std::span<const std::uint8_t> block,
                                            std::size_t index, std::size_t size);

  // The log line of an undated daily record of the modified firmware and
  // of the 'M' line (the normal firmware's own line says "прибора").
  static inline const QString kBadDateLine =
      QStringLiteral("Из теплосчётчика считана дата неверного формата.");

  // A device record's date-time, and whether neither its date nor its time
  // is a sentinel.
  struct RecordStamp {
    TDateTime stamp;
    bool valid;
  };
  // The date at +0 with `time`; a bad date or time is logged (CheckDateTime).
  RecordStamp HourRecordStamp(const std::uint8_t* record, TDateTime time);
  // The date at +0; a bad one logs `badDateLine`.
  RecordStamp DayRecordStamp(const std::uint8_t* record, const QString& badDateLine);

  // The walk every hourly and daily block decoder shares over the device
  // records of `recordSize` bytes in a block. An empty record (first byte
  // 0xFF, or one the block lacks) ends the segment. A record is stored when
  // it is dated and, with the filter, lies in the period; `keepUndated`
  // keeps an undated one too while the filter is off. With the filter, the
  // first record at or after periodEnd (stored first) ends the segment, and
  // so does a store that refuses (`store` answers false).
  void DecodeBlockRecords(std::span<const std::uint8_t> block, std::size_t recordSize,
                          bool& done, TDateTime periodEnd, TDateTime periodStart,
                          bool filterByPeriod, bool keepUndated,
                          const std::function<RecordStamp(const std::uint8_t*)>& stampOf,
                          const std::function<bool(const std::uint8_t*, TDateTime)>& store);

  // The current format with the given hourly and daily stores (in the
  // normal layout HourRecords and DayRecords): the header with the
  // configuration block and current values, the hourly array, the daily
  // array, the event log. Counts beyond the stores refuse the file; each
  // count is taken once its array was read whole.
  template <class Hour, std::size_t N, class Day, std::size_t M>
  bool ReadFileWithStores(platform::File& file, const QString& fileName, bool closeWhenDone,
                          const UniversalFileHeader& header, std::array<Hour, N>& hours,
                          std::array<Day, M>& days) {
    return FileCountsFit(file, fileName, header.HourCount, header.DayCount,
                         header.EventCount) &&
           ReadHeaderFromFile(file, fileName, header) &&
           ReadCountedArray(file, fileName, hours, header.HourCount, HourCount) &&
           ReadCountedArray(file, fileName, days, header.DayCount, DayCount) &&
           ReadEventLog(file, fileName, header.EventCount) &&
           FinishRead(file, closeWhenDone);
  }
  bool ReadEventLog(platform::File& file, const QString& fileName, std::uint32_t count) {
    const bool read = ReadCountedArray(file, fileName, EventLog, count, EventCount);
    EventLogChanged();  // a short read leaves some records changed as well
    return read;
  }
  template <class Hour, std::size_t N, class Day, std::size_t M>
  bool WriteFileWithStores(platform::File& file, const QString& fileName, bool closeWhenDone,
                           const std::array<Hour, N>& hours, const std::array<Day, M>& days) {
    return WriteHeaderToFile(file, fileName) &&
           WriteArrayOrFail(file, fileName, hours, HourCount.Value()) &&
           WriteArrayOrFail(file, fileName, days, DayCount.Value()) &&
           WriteArrayOrFail(file, fileName, EventLog, EventCount.Value()) &&
           FinishWrite(file, fileName, closeWhenDone);
  }

  // The error totals' walk up to the hour that ends at `midnight`, for a
  // day's hourly pass: what the walk from the first event, with State and
  // Start of every entry starting from nothing, gives. It starts instead
  // from the open states kept for a record before the day (see
  // EventCheckpoints); the result is the same. The caller clears what else
  // it wants cleared. With `firstRun`, the totals of that hour's first run
  // (BuildFirstRunErrorPeriods).
  void ReplayEventsToMidnight(int& eventIndex, TDateTime midnight, bool firstRun = false);
  // While one lives, the day rows of a variant's daily pass keep the
  // stores' order checks from one day to the next, as
  // QX61Normal::BuildDayRow's do.
  class DailyRowReplay {
  public:
    explicit DailyRowReplay(QX61Normal& meter) : meter_(meter), kept_(meter.in_daily_row_) {
      meter.in_daily_row_ = true;
    }
    ~DailyRowReplay() { meter_.in_daily_row_ = kept_; }
    DailyRowReplay(const DailyRowReplay&) = delete;
    DailyRowReplay& operator=(const DailyRowReplay&) = delete;

  private:
    QX61Normal& meter_;
    bool kept_;
  };

  // While one lives, the statement operation that made it searches the
  // hourly and daily stores and starts its window walks by a binary search
  // where the store is in order.
  class OrderedSearches {
  public:
    explicit OrderedSearches(QX61Normal& meter);
    ~OrderedSearches();
    OrderedSearches(const OrderedSearches&) = delete;
    OrderedSearches& operator=(const OrderedSearches&) = delete;

  private:
    QX61Normal& meter_;
    bool hours_, days_, events_;
  };

private:
  // The walks place the event walk and hold the searches' short cuts.
  friend class statement::HourWalk;
  friend class statement::DayWalk;
  friend class statement::DayErrorWalk;
  friend class statement::SummaryWalk;

  // The error totals of the hour ending at `stamp`; with `firstRun` only
  // those the log holds before a clock correction within the hour.
  void BuildHourErrorPeriods(int& eventIndex, TDateTime stamp, bool firstRun);

  // The open states (State and Start of the error totals) once the records
  // before Index have been taken as earlier events, from nothing, and the
  // latest dated time among them. They serve every walk whose hour starts
  // after Latest: such a walk takes those records the same way.
  struct EventCheckpoint {
    int Index = 0;
    TDateTime Latest = -std::numeric_limits<TDateTime>::infinity();
    std::array<std::uint32_t, kErrorTotalCount> State{};
    std::array<TDateTime, kErrorTotalCount> Start{};
  };
  // One checkpoint every kEventsPerCheckpoint records, made as the replays
  // first pass them, and where the last replay stopped (the next day of a
  // daily pass starts there). Kept while the log is as it was: its
  // revision and count.
  struct EventCheckpoints {
    std::uint64_t Revision = 0;
    std::uint32_t Count = 0;
    std::vector<EventCheckpoint> Every;  // Every[k].Index = k * kEventsPerCheckpoint
    EventCheckpoint Last;
  };
  static constexpr int kEventsPerCheckpoint = 256;
  // Takes, from nothing, the records before the first dated one not earlier
  // than `boundary` as earlier events; answers that record's index.
  int TakeEventsBefore(TDateTime boundary);
  EventCheckpoint KeepCheckpoint(int index, TDateTime latest) const;
  void RestoreCheckpoint(const EventCheckpoint& point);
  // One event before the hour: only the open states change.
  void TakeEarlierEvent(int code, bool end, TDateTime ev);
  // One event within the hour [hs, he): the start or the close of a fault
  // or of a stop (the mains off, the work mode left: IsMainsCode).
  void TakeEventInHour(int code, bool end, TDateTime ev, TDateTime hs, TDateTime he);
  struct HourEvent {
    int code;
    TDateTime ev, hs, he;
    bool wasOpen;  // the code's period was open as the event came
  };
  // A period starts: the code's own and the combined error time's.
  void TakeStartInHour(const HourEvent& e);
  // A stop starts: the faults open then are counted up to it and closed.
  void CloseFaultsAtStop(const HourEvent& e, bool combinedWasOpen);
  // A fault's close, its period opened within the hour.
  void CloseFaultOpenedInHour(const HourEvent& e);
  // A fault's close, its period open since before the hour or never opened:
  // counted from the hour's start.
  void CloseFaultFromHourStart(const HourEvent& e);
  // A stop's end closes every period still open; a stop opened within the
  // hour, or one open since before it or never opened.
  void CloseStopOpenedInHour(const HourEvent& e);
  void CloseStopFromHourStart(const HourEvent& e);
  // The combined error time up to the event, from `from`.
  void AddCombinedTime(const HourEvent& e, TDateTime from);
  // A close the log never opened counts error time from the hour's start:
  // what the combined entry counted earlier in the hour lies within it.
  void CombinedFromHourStart(const HourEvent& e);
  // The message of a close the log never opened, once per event.
  void ReportUnopenedClose(const HourEvent& e);
  // The closes without an open event reported since the statement began
  // (its date-time and code): the passes walk a day's hours more than once,
  // the message is the event's, once.
  std::set<std::pair<TDateTime, int>> reported_unopened_closes_;
  // A clock correction logged in the hour being walked, up to the event taken.
  bool clockSetBackInHour_ = false;
  // The hour's events of channel 2's flow errors and the stops, for their
  // time outside the stops (kept to reuse its room).
  Channel2HourLog channel2_log_;
  // The first event later than `time` (the log is sorted).
  int FirstEventAfter(TDateTime time) const;

  // Whether a store's date-times never go back (no NaN either); the answer
  // is kept through a daily pass while the store's count stays.
  struct StoreOrder {
    bool Known = false;
    std::uint32_t Count = 0;
    bool InOrder = false;
  };
  template <class Record>
  bool InOrder(StoreOrder& order, const Record* records, std::uint32_t count) const;
  EventCheckpoints checkpoints_;
  // BuildDayRow runs: its searches may use and keep what the day before
  // left (the stores' order).
  bool in_daily_row_ = false;
  StoreOrder hour_order_, day_order_, event_order_;
  statement::TakenCopies<HourRecord, MaxHourRecords> hourCopies_;
  statement::TakenCopies<DayRecord, MaxDayRecords> dayCopies_;
  bool hour_search_in_order_ = false;
  // The store index of the hourly record the hourly statement's day holds
  // doubled (statement::DoubledOwnHour), or -1: its lookup gives it without
  // its amounts.
  long doubledOwnHour_ = -1;
  bool day_search_in_order_ = false;
  bool window_search_in_order_ = false;

  // The reading stages after the scan and the searches, in their order.
  enum class Stage { Hourly, Daily, Events, Current };
  void StartScan();
  // The binary search for the start of the hourly or the daily read.
  void StartSearch(bool hourly);
  // The first of the archive reads from `first` on whose switch is on (the
  // progress jumps past each skipped ring), else the current values.
  void StartFirstReadFrom(Stage first);
  void StartRingRead(Stage stage);
  void FinishScan();
  void HandleScanBlock(std::span<const std::uint8_t> block);
  void HandleSearchBlock(std::span<const std::uint8_t> block);
  void HandleRingBlock(std::span<const std::uint8_t> block);
  void HandleCurrentPart(const std::uint8_t* bytes, std::uint32_t count);
  void HandleReactivationAnswer(const std::uint8_t* bytes, std::uint32_t count);
  void ReportOversizedBlock();
  void OnPortData(const std::uint8_t* bytes, std::uint32_t count);
  // Progress back by the bytes of a block that is requested again.
  void TakeBackBlockProgress();
  void SetProgressPos(std::uint32_t position);
  // The ring that a ring state reads, and its base bank and order.
  ArchiveSegment RingOf(std::uint32_t state) const;
  int RingBaseBank(ArchiveSegment ring) const;
  int RingOrder(ArchiveSegment ring) const;

  // ---- The adapter read (Qx61normal_adapter.cpp) ----

  // Segment lengths from the entry, each checked; false (reported) when an
  // area cannot be read.
  bool ComputeSegmentSizes();
  // Opens the port at the adapter's speed and time-outs, for LinkWindow.
  bool OpenAdapterPort();
  // The range request of one segment of the entry; false when not queued.
  bool RequestImageSegment(ImageSegment segment);
  void HandleAdapterAck(const std::uint8_t* bytes, std::uint32_t count);
  void HandleAdapterFrames(const std::uint8_t* bytes, std::uint32_t count);
  void HandleEraseAnswer(const std::uint8_t* bytes, std::uint32_t count);
  // After the segment of `finishedState` (25, 27, 29): the next present
  // segment is asked for; false when none is left.
  bool NextImageSegment(std::uint32_t finishedState);
  void FinishAdapterRead();
  // Ends the exchange, then the log line, the box and OnReadFailed.
  void FailAdapterRead(const QString& log, const QString& box, const QString& caption);
  // A command of the read that could not be queued ends it (the port
  // layer has said why).
  bool SendDuringRead(std::uint8_t command);
  // The erase's wait for an answer; false when the exchange ended meanwhile.
  bool WaitForAdapter(bool& answered);

  // While ClearAdapterMemory itself runs, a failure ends the exchange
  // without OnReadFailed: its false result says it all.
  bool erase_starting_ = false;
  // The erase's one-byte answer has come: later bytes are not taken for it.
  bool adapter_answer_taken_ = false;
  // The adapter's data frames and its version text as they come in; made
  // at the object's first adapter exchange (Qx61normal_adapter.cpp).
  struct AdapterReceivers;
  struct AdapterReceiversDeleter {
    void operator()(AdapterReceivers* receivers) const;
  };
  std::unique_ptr<AdapterReceivers, AdapterReceiversDeleter> adapter_receivers_;
  AdapterReceivers& Receivers();

  // ---- The meter read-out's buffers ----

  // What the scan found in each archive bank, banks 2 to 7 in order.
  static constexpr int kScanSteps = 6;
  struct ScanEntry {
    bool present = false;
    TDateTime date = 0.0;  // of the bank's first dated record
  };
  std::array<ScanEntry, kScanSteps> ScanTable{};
  // Order and read switch of a ring from its two scan entries. A ring with
  // neither bank dated is not read; its order stays as it was.
  static void RingFromScan(const ScanEntry& first, const ScanEntry& second, std::uint8_t& order,
                           std::uint8_t& readSwitch);
  // The block being received; BlockFill bytes of it have come.
  std::array<std::uint8_t, kBlockSize> BlockBuffer{};

  QString modem_rest_;  // modem text still waiting for its CR LF
  bool disconnecting_ = false;  // DisconnectCounter runs

  // Whether a record was added; a refusal of a full store is logged once
  // until the store takes a record again.
  bool Kept(bool added, bool& fullReported, const QString& archive, std::uint32_t capacity);

  bool hour_store_full_reported_ = false;
  bool day_store_full_reported_ = false;
  bool event_store_full_reported_ = false;
};
