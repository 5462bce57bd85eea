#pragma once
// QX61base: the root of every meter class. One object holds one meter's
// settings, raw and decoded current values, configuration block, event log,
// the statement state and texts, and the callbacks through which a
// long-running meter object reports to the window that owns it. The rest of
// the program reaches a meter only through the operations declared here (on
// CurrentMeter, meters/CurrentMeter.h).
//
// The derived classes declare their data members and virtual operations
// after these. Bodies by topic:
//   QX61base.cpp          construction, reporting to the owner
//   QX61base_current.cpp  current values, settings, model and scheme
//   QX61base_events.cpp   event log and its texts, the exchange sort
//   QX61base_checks.cpp   range checks, integrator increments, reset messages
//   QX61base_texts.cpp    current-value texts, captions, report helpers

#include "common/ConfigBlock.h"
#include "common/MeterModel.h"
#include "common/OutTimer.h"
#include "common/TextColor.h"
#include "meters/CurrentValues.h"
#include "meters/EventRecord.h"
#include "meters/RecordCount.h"
#include "meters/ReportTexts.h"
#include "platform/DateTime.h"
#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <typeinfo>

struct HourRecord;              // the hourly and daily stores of QX61Normal
struct DayRecord;
struct UniversalFileHeader;     // the two data-file headers
struct ClassicFileHeader;
namespace QX61 {
struct RECORD_INFO;             // the adapter catalogue entry
}
namespace platform {
class File;                     // an open data file
}

class MeterBusyHold;

using platform::TDateTime;

class QX61base {
public:
  // Capacities of the record stores; the counts below never pass them.
  static constexpr std::uint32_t MaxHourRecords = 2048;
  static constexpr std::uint32_t MaxDayRecords = 2048;
  static constexpr std::uint32_t MaxEventRecords = 16384;

  // Callbacks: each is raised only when set.
  using TNotifyEvent = std::function<void(QX61base* sender)>;
  using TLineEvent = std::function<void(const QString& text, TextColor colour, bool visible)>;
  using TProgressEvent = std::function<void(int position)>;
  using TLogLineEvent = std::function<void(const QString& text)>;
  using TProgressRangeEvent = std::function<void(int minimum, int maximum)>;
  using TProcessingStageEvent =
      std::function<void(int stage, const QString& message, const QString& hint)>;
  using TMeterTypeEvent = std::function<void(int value)>;
  using TMeterParamsEvent = std::function<void(int dn1, int qmin1Percent, int qmin2Percent,
                                               float qmax2, float qmax1)>;
  // ExchangeSort: compare(i, j) > 0 when record i must come after record j.
  using TCompareEvent = std::function<int(int i, int j)>;
  using TSwapEvent = std::function<void(int i, int j)>;

  QX61base();
  virtual ~QX61base();
  QX61base(const QX61base&) = delete;
  QX61base& operator=(const QX61base&) = delete;

  // ---- Members ----

  platform::HWND LinkWindow = 0;  // port notifications during a read-out (derived class)
  std::unique_ptr<TOutTimer> TimeoutTimer;  // the read-out's answer time-out
  RecordCount HourCount{MaxHourRecords};
  RecordCount DayCount{MaxDayRecords};
  RecordCount EventCount{MaxEventRecords};
  // 0 read from the meter; 1, 2 or 3 a meter image from that kind of adapter.
  std::uint32_t DataSource = 0;
  std::uint32_t BaudRate = 2400;
  std::uint32_t Model = 0;  // MeterModel
  std::uint32_t Modified = 0;
  std::int32_t Version = 0;
  std::uint32_t RegionCode = 0;  // 'M' for the meters of the 'M' line
  std::uint32_t HasChannel3 = 0;
  std::uint32_t DependentSystem = 0;
  std::uint32_t Channel3Off = 1;
  std::uint32_t Channel2Off = 1;
  std::uint32_t ColdWaterTemp = 0;  // °C, refreshed from the configuration block
  std::uint32_t Dn1 = 0;            // nominal diameters, mm
  std::uint32_t Dn2 = 0;
  std::uint32_t Dn3 = 20;
  bool AutoDetectType = true;
  float Qmax1 = 0.0f;  // m³/h
  float Qmax2 = 0.0f;
  float Qmax3 = 0.0f;
  std::int32_t Qmin1Percent = 4;
  std::int32_t Qmin2Percent = 4;
  QString SubscriberNumber;
  std::uint32_t ReplyDeadline = 0;  // tick count at which the reply is overdue
  std::int32_t SerialNumber = 0;
  QString SerialText;  // SerialNumber with leading zeros to six digits
  RawCurrentBlock RawCurrent;
  // Bit 4 counting (clear: stop mode), bit 2 open system, bit 5 the option of
  // HasConfigBit5, bits 0, 1, 6 channel options; & 0x6F the QX-61/3 scheme code.
  std::uint8_t StatusByte = 0x10;

  TNotifyEvent OnReadFailed;
  TNotifyEvent OnReadDone;
  TLineEvent OnMessageLine;
  TLineEvent OnStatusInfo;
  TProgressEvent OnProgress;
  TLogLineEvent OnLogLine;
  TProgressRangeEvent OnProgressRange;
  TProcessingStageEvent OnProcessingStage;
  TNotifyEvent OnAnimateStop;
  TNotifyEvent OnAnimatePlay;
  TMeterTypeEvent OnMeterTypeDetected;  // no meter class raises it
  TMeterParamsEvent OnMeterParamsDetected;

  // Integrator roll-over limits by Dn1 and Dn3, and the most one hour can add.
  float HeatLimit = 0.0f;
  float HeatLimitGcal = 0.0f;
  float VolumeLimit = 0.0f;
  float QmaxPerHour = 0.0f;
  float HeatPerHourMax = 0.0f;
  float Volume3Limit = 99999.99f;

  std::array<EventRecord, MaxEventRecords> EventLog{};
  CurrentValues Current;
  ConfigBlock Config;
  // 0: report captions in the plain form; otherwise with <sub> subscripts.
  std::uint32_t CaptionForm = 0;
  QString FileName;  // the data file last loaded or saved
  // Contract loads of the database record, in this order: Qtv, Gut, Qotop,
  // Qvent, Qgvs.
  std::array<float, 5> ContractLoads{};

  // Daily calculation parameters.
  float TholWater = 0.0f;  // cold-water temperature for the leakage heat, °C
  float AirT = 0.0f;       // mean outdoor air temperature of the period, °C
  bool OtopSezon = false;  // the period lies in the heating season
  bool NotWork15 = false;  // non-operating time in the year above 15 days
  // Set while a report builder or the export runs a statement pass: only
  // then are the hourly reset and missing-hour messages posted.
  bool ReportInProgress = false;

  // Period accumulators of the statement pass, hours unless named otherwise.
  float TmaxHours = 0.0f;    // flow above Qmax
  float TminHours = 0.0f;    // flow below Qmin
  float NoWorkHours = 0.0f;  // not operating, not counted as Tmax or Tmin
  float TdtHours = 0.0f;     // dT below dTmin
  float Trab1Hours = 0.0f;   // counted hours of pipe 1 in the day
  float Trab2Hours = 0.0f;   // counted hours of pipe 2 in the day
  float TerrHours = 0.0f;    // the day's other-error hours
  float PeriodHeatGcal = 0.0f;
  float PeriodWorkHours = 0.0f;
  float PeriodM1 = 0.0f;
  float PeriodM2 = 0.0f;
  float PeriodV1 = 0.0f;
  float PeriodV2 = 0.0f;
  float PeriodM3 = 0.0f;
  float PeriodNoWorkHours = 0.0f;
  float PeriodE2Gcal = 0.0f;
  // The integrators whose reset a day row of the pass found, in its own
  // increments or in its hours' (set by the reset messages, cleared by
  // ClearTotals): the period's difference of such an integrator is what
  // the rows add up, whatever else its two readings went through.
  enum class Counter : std::uint8_t { Heat, Heat2, Pipe1, Pipe2, Pipe3, HotWater, WorkTime, Count };
  std::bitset<std::size_t(Counter::Count)> PeriodResets;
  bool ResetInPeriod(Counter which) const { return PeriodResets.test(std::size_t(which)); }
  // The counters a day row of the pass printed no figure of ("0"): the
  // footer's sum of theirs is then not the period's (cleared by ClearTotals).
  std::bitset<std::size_t(Counter::Count)> PeriodRowsUnknown;

  // Heads and notes of the processing messages.
  QString MsgNoWorkOrErased;
  QString MsgNoDailyData;
  QString MsgNoHourlyData;
  QString MsgMemoryFault;
  QString MsgResetHint;

  // One statement day's error hours by kind.
  float DayTmaxHours = 0.0f;
  float DayTminHours = 0.0f;
  float DayNoWorkHours = 0.0f;
  float DayTdtHours = 0.0f;
  float DayOtherErrHours = 0.0f;
  // The same pass: the hours within the archive the mains or the work mode
  // took (codes 1 and 2: the meter counted nothing then), and each hour's
  // seconds of dT below dTmin (the hour h = 0..23 of the day).
  float DayStoppedHours = 0.0f;
  // The 'M' line's hours: the log's flow-error hours of the day's hours
  // within the archive, overlapping kinds once, and the time its kinds
  // overlap (a day record's kinds count that twice).
  float DayLoggedFlowHours = 0.0f;
  float DayLoggedFlowOverlap = 0.0f;
  std::array<float, 24> DayHourTdtSeconds{};
  // Where in hour h its dT seconds lie, as far as the log tells: open at the
  // hour's start and closed in it (at its start), open at its end (at its
  // end), else not known.
  enum class TdtPlace : std::uint8_t { Unknown, AtStart, AtEnd };
  std::array<TdtPlace, 24> DayHourTdtPlace{};
  // The seconds at the end of hour h after its last dT period closed, none
  // open at its end: no dT of the hour lies within them.
  std::array<float, 24> DayHourTdtFreeTail{};
  // Each hour's seconds of flow errors (Tmax, Tmin and dT together) and of
  // the mains or the work mode stopping the meter, of the same pass.
  std::array<float, 24> DayHourFlowSeconds{};
  std::array<float, 24> DayHourStoppedSeconds{};

  ReportTexts ReportTextBlock;

  std::int32_t FilledHourCount = 0;  // hours of the day found in the hourly archive
  // 'M' line: of those, the hours whose consumption (heat and masses) was
  // taken against the record an hour before, both readings passing their
  // checks. Only where all 24 were does a day row take its hours' sums.
  std::int32_t ConsumptionHourCount = 0;
  // 'M' line: the day's hours took the consumption of all the time the
  // meter ran in it: each hour's record against the one before it, a gap
  // from an earlier day only across the mains off or the work mode, and
  // the hours after the day's last record stopped. Where the day's daily
  // readings do not give the day, its amounts are the hours' only then.
  bool DayHoursCoverTheRun = false;
  // 'M' line: an hour's heat reading of the day went back. With all 24
  // hours the rest still cover the run; the day's heat is not known.
  bool DayHourHeatWentBack = false;
  // 'M' line: an hour of the day holds the hourly archive's first record,
  // which no record before it tells what that hour counted.
  bool DayHoldsArchiveStart = false;
  // 'M' line: the counters the day's hourly statistics found started again.
  std::bitset<std::size_t(Counter::Count)> DayHourResets;
  // 'M' line: of the time the day's hourly records give (their counter's
  // differences, or their own hours), what their rows do not show as
  // operating: the flow errors the counter ran on through, an hour its
  // clock was set back into (its row is one hour). A number only where
  // every hour of the day had its record and its time; else NaN.
  float HoursBeyondRows = std::numeric_limits<float>::quiet_NaN();
  // 'M' line: the day is the calendar day of the last hourly record. Every
  // line: how many of the statement day's hours without a record lie after
  // the last hourly record, and how many before the first one: outside the
  // archive, they are no part of the day's hourly statement.
  bool StatementDayIsLastDay = false;
  std::int32_t HoursAfterLastRecord = 0;
  std::int32_t HoursBeforeFirstRecord = 0;
  // The statement day's hours within the archive, as its hourly statistics
  // found them.
  float StatementDayHours() const {
    return 24.0f - float(HoursAfterLastRecord + HoursBeforeFirstRecord);
  }
  // The hours of the days firstDay..lastDay the period's statements count:
  // whole days, where a line leaves out no hours outside its archive.
  virtual float PeriodHoursWithin(TDateTime firstDay, TDateTime lastDay) const;

  QString PhoneNumber;             // dialled for a modem connection
  std::uint32_t ReadAllErrors = 0;  // the event decoder does not stop at an empty record
  bool ModemLink = false;
  QString Address;  // the first line of the database record's information list
  bool BlankT1Column = false;     // liquid meters: dashes in the t1,
  bool BlankT2Column = false;     // t2
  bool BlankP1P2Columns = false;  // and p1/p2 statement columns
  bool ReportVolumeColumns = false;  // statements show volumes instead of masses
  bool VolumeCaptions = false;       // captions name volumes (QX-61/3 line)
  std::unique_ptr<QStringList> ModemReplyLines;  // created by the derived class

  // ---- Virtual operations ----

  virtual void DecodeCurrent();
  virtual void CheckDateTime(TDateTime date, TDateTime time);
  virtual void ExchangeSort(int last, const TCompareEvent& compare, const TSwapEvent& swap);
  virtual void CheckTemperature3(float& value, bool& ok, int paramCode, int stage, TDateTime when);
  virtual bool ReadBodyFromFile(platform::File& file, const QString& fileName, bool closeWhenDone,
                                const ClassicFileHeader& header) = 0;
  virtual bool ReadFromFile(platform::File& file, const QString& fileName, bool closeWhenDone,
                            const UniversalFileHeader& header) = 0;
  virtual bool WriteToFile(platform::File& file, const QString& fileName, bool closeWhenDone) = 0;
  virtual bool ReadCounter() = 0;
  virtual bool ReadAdapter() = 0;
  virtual bool ClearAdapterMemory() = 0;
  virtual bool ReservedFlag() const = 0;
  virtual void SetParamsFromCatalog(const QX61::RECORD_INFO& entry) = 0;
  virtual void CancelRead() = 0;
  virtual void OnTimeout(TOutTimer* sender) = 0;
  virtual TDateTime FirstDailyDate() const = 0;
  virtual void BuildDayWorkTimeSummary(TDateTime day) = 0;
  virtual void FormatHourRow(int hour) = 0;
  virtual void FormatHourSummary() = 0;
  virtual void ClearTotalsRow() = 0;
  virtual void ClearTotals() = 0;
  virtual void BuildDailyFooter() = 0;
  virtual void BuildTotalsRow() = 0;
  virtual void FormatTotalsRowValues() = 0;
  virtual void FormatFooterValues() = 0;
  virtual void BuildDayRow(TDateTime day) = 0;
  // from and to are the first and the last day of the period.
  virtual void BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) = 0;
  virtual TDateTime LastDailyDate() const = 0;
  virtual TDateTime FirstHourDate() const = 0;
  virtual TDateTime LastHourDate() const = 0;
  // The record with exactly that date-time at or after `index` (set to its
  // position), or null with `index` unchanged.
  virtual HourRecord* FindHourRecord(int& index, TDateTime stamp) = 0;
  virtual DayRecord* FindDailyRecord(int& index, TDateTime date) = 0;
  // The error totals of the hour that ends at `stamp`; `eventIndex` in: the
  // first event to look at, out: where the walk stopped.
  virtual void BuildErrorPeriods(int& eventIndex, TDateTime stamp) = 0;
  virtual void BuildConsumptionTexts() = 0;
  virtual QString GetDeviationText() const = 0;
  virtual void BuildHourStatistics(TDateTime day) = 0;
  virtual QString GetHourDateText(int i) const = 0;
  virtual QString GetHourTimeText(int i) const = 0;
  virtual QString GetHourQ1Text(int i) const = 0;
  virtual QString GetHourQ2Text(int i) const = 0;
  virtual QString GetHourT1Text(int i) const = 0;
  virtual QString GetHourT2Text(int i) const = 0;
  virtual QString GetHourT3Text(int i) const = 0;
  virtual QString GetHourPowerText(int i) const = 0;
  virtual QString GetHourP1Text(int i) const = 0;
  virtual QString GetHourP2Text(int i) const = 0;
  virtual QString GetDayDateText(int i) const = 0;
  virtual QString GetDayHeatText(int i) const = 0;
  virtual QString GetDayQ1Text(int i) const = 0;
  virtual QString GetDayQ2Text(int i) const = 0;
  virtual QString GetDayT1Text(int i) const = 0;
  virtual QString GetDayT2Text(int i) const = 0;
  virtual QString GetDayT3Text(int i) const = 0;
  virtual QString GetDayPowerText(int i) const = 0;
  virtual QString GetDayValueText(int i) const = 0;
  virtual QString GetDayP1Text(int i) const = 0;
  virtual QString GetDayP2Text(int i) const = 0;
  virtual QString GetMCaption() const;
  virtual QString GetM1Caption() const;
  virtual QString GetM2Caption() const;
  virtual QString GetM3Caption() const;
  virtual QString GetDiffCaption() const;
  virtual QString GetDiffLegend() const;
  virtual QString GetE2Caption() const;
  virtual QString GetE2ItogiText() const;
  virtual QString GetM1ItogiText() const;
  virtual QString GetM2ItogiText() const;
  virtual QString GetM3ItogiText() const;
  virtual QString GetTprogCaption() const;
  virtual QString GetEventDateText(int i) const;
  virtual QString GetEventTimeText(int i) const;
  virtual QString GetEventEdgeText(int i) const;
  virtual QString GetEventDescription(int i) const;
  virtual QString GetEventCodeText(int i) const;
  virtual QString GetClockDateText() const;
  virtual QString GetClockTimeText() const;
  virtual TDateTime GetClock() const;
  virtual QString GetOperatingHoursText() const;
  virtual QString GetQ1Text() const;
  virtual QString GetQ2Text() const;
  virtual QString GetT1Text() const;
  virtual QString GetT2Text() const;
  virtual QString GetT3Text() const;
  virtual QString GetDTText() const;
  virtual QString GetPowerText() const;
  virtual QString GetHeatText() const;
  virtual QString GetV1Text() const;
  virtual QString GetV2Text() const;
  virtual QString GetP1Text() const;
  virtual QString GetP2Text() const;
  virtual QString GetChannel3Text() const;
  virtual void ResetData();
  virtual bool HasConfigBit5() const;
  virtual bool LacksConfigBit5() const;
  virtual bool IsOneChannel() const;
  virtual bool HasSecondChannel() const;
  virtual bool IsOpenSystem() const;
  virtual bool IsClosedSystem() const;
  virtual bool IsOpenWithMakeup() const;
  // Whether the statements' volume form has volumes of its own to show; the
  // 'M' line's keep none and show "----" there.
  virtual bool StatementHasVolumes() const { return true; }
  virtual QString GetSystemTypeText() const;
  virtual void SaveDayTrabValues(TDateTime firstDay, TDateTime lastDay);
  virtual void RestoreDayTrabValues(TDateTime firstDay, TDateTime lastDay);
  virtual QString GetMassColumnCaption(int pipe) const;
  virtual QString GetExtraColumnCaption() const;
  virtual QString GetM3ColumnCaption() const;
  virtual QString GetAllHoursText(TDateTime firstDay, TDateTime lastDay) const;
  virtual QString GetPeriodCaption() const;
  virtual QString GetTimeWorkCaption() const;
  virtual QString GetTrabCaption() const;
  virtual QString GetHourPeriodCaption() const;
  virtual QString GetHourPeriodText() const;
  virtual QString GetTminCaption() const;
  virtual QString GetTmaxCaption() const;
  virtual QString GetT4Caption() const;
  virtual QString GetT4ValueText() const;
  virtual QString GetT5Caption() const;
  virtual QString GetT5ValueText() const;
  virtual bool ShowT5() const;
  virtual QString GetTnopowerCaption() const;
  virtual bool ShowTnopower() const;
  virtual QString GetQItogiText() const;
  virtual QString GetTimeWorkHoursText() const;
  virtual QString GetTimeWorkMinutesText() const;
  virtual QString GetTimeNotworkHoursText() const;
  virtual QString GetTimeNotworkMinutesText() const;
  virtual QString GetPlusDMCaption() const;
  virtual QString GetMinusDMCaption() const;
  virtual QString GetDMCaption() const;
  virtual QString GetM4Caption() const;
  virtual QString GetMassPerHourCaption() const;
  virtual QString GetM4ItogiText() const;
  virtual QString GetQ1ColumnCaption() const;
  virtual QString GetQ2ColumnCaption() const;
  virtual QString GetDTminText() const;
  virtual bool HasColdWaterTemp() const;

  // ---- Reporting to the owner (a meter object never opens a window) ----

  // OnMessageLine(text, black, visible), then OnLogLine(text).
  void PostMessageLine(const QString& text);
  void PostLogLine(const QString& text);
  // OnMessageLine(empty, window-text colour, hidden).
  void ClearMessageLine();
  void PostStatusInfo(const QString& text, TextColor colour, bool visible);
  // OnProgressRange; later positions are kept inside this range.
  void SetProgressRange(int minimum, int maximum);
  void SetProgress(int position);
  void DoAnimatePlay();
  void DoAnimateStop();
  void DoReadFailed();
  void DoReadDone();
  void DoMeterParamsDetected(int dn1, int qmin1Percent, int qmin2Percent, float qmax2,
                             float qmax1);
  // Stage 1 to 4 (1 filling the table, 2 summing up, 3 error processing,
  // 4 integrator check); the viewer adds one row to its messages page.
  void PostProcessingMessage(int stage, const QString& message, const QString& hint);

  // Appends one record to the event log; false, and nothing changes, when
  // the log is full.
  [[nodiscard]] bool AddEvent(const EventRecord& record);
  // Whatever changes the event log (a record added, edited, moved or taken
  // off, the count set) calls this: what the statements worked out from the
  // log and keep is worked out again.
  void EventLogChanged() { ++event_log_revision_; }
  std::uint64_t EventLogRevision() const { return event_log_revision_; }

  // Whether a pass, sort or fill is running on this object (MeterBusyHold);
  // it must not be deleted meanwhile.
  bool IsBusy() const { return busy_count_ > 0; }
  // Whether ExchangeSort runs on this object: the operations that change a
  // record store refuse meanwhile, since the sort dispatches messages.
  bool IsSorting() const { return sorting_count_ > 0; }

  // ---- Settings ----

  void SetSerialNumber(std::int32_t number);
  void SetSerialText();
  // SerialNumber in decimal without leading zeros. Files and the adapter
  // carry it unsigned, so a number above 2^31 - 1 is shown as they hold it,
  // never with a minus sign.
  QString SerialDigits() const;
  void SetQmax(float flow);
  void SetDn(std::uint32_t mm);
  void SetDn2(std::uint32_t mm);
  void SetDn3(std::uint32_t mm);
  void SetRolloverLimits();
  // The information lines of the meter's database record; null when the
  // meter is not in the database.
  void SetAddressFromInfo(const QStringList* infoLines);
  void StartTimeout();

  // ---- Firmware, model and scheme ----

  QString GetVersionText() const;
  bool IsVersionTextValid() const;
  bool IsModel3A() const;
  bool IsModel3AVersion4() const;
  QString GetModelName() const;
  QString GetSchemeName() const;
  int GetHeatScheme() const;
  bool IsLiquidMeter() const;
  bool IsMteFirmware() const;
  bool IsMoscowNotMte() const;
  bool IsModification411() const;
  bool HasT1() const;
  bool HasT2() const;
  bool HasT3() const;
  bool HasSecondPipe() const;
  bool HasSecondHeat() const;
  bool IsOpenSourceScheme() const;
  bool IsOpenColdWaterSchemeV4() const;
  bool IsMakeupScheme() const;
  bool Channel3Applies() const;
  bool HasMakeupChannel3() const;
  bool HasChannel3Mass() const;

  // ---- Flows and temperatures ----

  QString GetQmaxText() const;
  QString GetQ2maxText() const;
  QString GetQminText() const;
  float GetQmin() const;
  QString GetQ2minText() const;
  QString GetDn2Text() const;
  static float QminByDn(std::uint32_t mm);
  // These three also refresh ColdWaterTemp.
  std::uint32_t GetColdWaterTemperature();
  QString GetColdWaterTempText();
  QString GetColdWaterTempWithUnit();
  float GetPulseWeight() const;
  QString GetPulseWeightText() const;
  QString GetHeatLimitText() const;
  QString GetVolumeLimitText() const;

  // ---- Event log ----

  QString GetEventTextBcd(std::uint8_t code) const;
  QString GetEventText(int code) const;
  void DeleteEvent(int index);

  // ---- Plausibility checks and increments ----
  // A check keeps an accepted value (or cuts it to its ceiling) and sets ok;
  // a rejected one is reported, set to 0, and ok is cleared. paramCode and
  // stage are both ints, side by side: name them (meters/ParameterCodes.h).

  void ReportSuspiciousValue(int stage, int paramCode, const QString& messageStart,
                             TDateTime when, const QString& valueText);
  void CheckTemperature(float& value, bool& ok, int paramCode, int stage, TDateTime when);
  void CheckFlow(float& value, bool& ok, int paramCode, int stage, TDateTime when);
  void CheckHeat(float& value, bool& ok, int paramCode, int stage, TDateTime when);
  void CheckVolumeMass(float& value, bool& ok, int paramCode, int stage, TDateTime when);
  void CheckPressure(float& value, bool& ok, int paramCode, int stage, TDateTime when);
  void CheckDailyWorkTime(float& value, bool& ok, int paramCode, int stage, TDateTime when);
  // CheckDailyWorkTime's test without a message, for a figure whose
  // message its day row has posted already.
  static bool DailyWorkTimeAccepted(float& seconds);
  void CheckHourlyWorkTime(float& value, bool& ok, int paramCode, int stage, TDateTime when);
  // The hours of a flow error (above Qmax, below Qmin, dT below dTmin) that
  // an hourly record (or a daily one) keeps: the range of its operating
  // time, an accepted value above the hour (the day) cut to it.
  void CheckErrorHours(float& hours, bool& ok, int paramCode, int stage, TDateTime when,
                       bool daily);
  bool IsHeatReadingValid(float reading) const;
  bool IsVolumeReadingValid(float reading) const;
  // Whether a temperature passes CheckTemperature's range (no message).
  bool IsTemperatureValid(float value) const;
  // One stage-4 message per reading out of its bounds, in the order
  // operatingHours, heatReading, v1Reading, v2Reading.
  void CheckIntegratorReadings(TDateTime when, float heatReading, float v1Reading,
                               float v2Reading, float operatingHours);
  // Increase from the earlier to the later reading over `hours`, a roll-over
  // taken into account; reset is set when the counter must have been reset
  // (the result is then the later reading). The later reading comes first.
  float HeatIncrement(int hours, bool& reset, float laterReading, float earlierReading) const;
  float HeatIncrementGcal(int hours, bool& reset, float laterReading, float earlierReading) const;
  float VolumeIncrement(int hours, bool& reset, float laterReading, float earlierReading) const;
  // With Qmax3 0 the plain difference, negative or not.
  float Volume3Increment(int hours, bool& reset, float laterReading, float earlierReading) const;
  // Virtual: a line may hold the roll-over to its hours.
  virtual float WorkTimeIncrement(int hours, bool& reset, float laterReading, float earlierReading) const;
  // The hourly ones post only while ReportInProgress is set, the daily ones
  // always.
  void ReportHourHeatReset(TDateTime when);
  void ReportHourHeat2Reset(TDateTime when);
  void ReportDayHeatReset(TDateTime when);
  void ReportDayHeat2Reset(TDateTime when);
  void ReportHourMass1Reset(TDateTime when);
  void ReportDayMass1Reset(TDateTime when);
  void ReportHourVolume1Reset(TDateTime when);
  void ReportHourHotWaterReset(TDateTime when);
  void ReportDayVolume1Reset(TDateTime when);
  void ReportHourMass2Reset(TDateTime when);
  void ReportDayMass2Reset(TDateTime when);
  void ReportDayVolume2Reset(TDateTime when);
  void ReportDayLiquidVolume1Reset(TDateTime when);
  void ReportDayLiquidVolume2Reset(TDateTime when);
  void ReportDayLiquidMass1Reset(TDateTime when);
  void ReportDayLiquidMass2Reset(TDateTime when);
  void ReportDayMass3Reset(TDateTime when);
  void ReportHourWorkTimeReset(TDateTime when);
  void ReportDayWorkTimeReset(TDateTime when);

  // ---- Report texts ----

  QString GetPeriodHoursText(TDateTime firstDay, TDateTime lastDay) const;
  QString GetReadingTimeText() const;
  QString GetHeatReadingText() const;
  QString GetMass1ReadingText() const;
  QString GetMass2ReadingText() const;
  QString GetWorkTimeReadingText() const;
  QString GetEmptyCellText() const;
  QString GetCubicMetresNote() const;
  QString GetKtText() const;
  QString GetK1Text() const;
  QString GetK2Text() const;
  QString GetK3Text() const;
  QString GetK4Text() const;
  QString GetConfigFloatText(int offset, int precision, int decimals) const;
  // Rebuilds ReportTextBlock.ErrorMarks from the day's error hours, the
  // times weighed as the day row prints them (`digits` decimals): a float's
  // noise below the printed unit makes no mark.
  void BuildErrorMarks(float hours, int digits = 3);
  QString GetHeatFormula() const;

protected:
  // The classes of the 411 modification (QX61ModifM401_00, QX613Close411_04,
  // QX613Close411_a4) call this in their constructors with their own type:
  // IsModification411 holds for an object of exactly such a class, not for
  // one derived from it.
  void MarkModification411Class(const std::type_info& cls) { modification411_class_ = &cls; }

private:
  friend class MeterBusyHold;

  const std::type_info* modification411_class_ = nullptr;

  int busy_count_ = 0;
  int sorting_count_ = 0;
  std::uint64_t event_log_revision_ = 0;
  // The range last given to SetProgressRange (none until then).
  bool progress_range_set_ = false;
  int progress_min_ = 0;
  int progress_max_ = 0;
};
