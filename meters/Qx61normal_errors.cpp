// QX61Normal: error periods of the event log. The error totals of one hour
// (seconds per event code and the combined error time), their categories,
// the rules that lose an hour for the operating-hour count, and the error
// hours of a statement day.
//
// The walks do not run the message loop: a walk is short, and a loop run in
// the middle of one could replace the meter under it.

#include "common/MeterEncodings.h"
#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/Qx61normal.h"
#include "meters/StatementValues.h"
#include "meters/StatementWalks.h"
#include "platform/Format.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

using statement::kHourSeconds;

namespace {

constexpr int kMaxErrorCode = 36;
// The last 8 minutes of an hour, in days and in seconds.
constexpr double kLastMinutes = 1.0 / 180.0;
constexpr float kLastMinutesSeconds = 480.0f;

const QString kUnopenedCloseText = QStringLiteral("Закрытие неоткрытой ошибки на ");
const QString kUnopenedCloseHint =
    QStringLiteral("Возможно, информация об ошибке уничтожена при стирании сегмента статистики ошибок."
                   "Считается, что счетчик находился в состоянии ошибки c начала часа, в котором она закрылась");

// A set of event codes 0..63 as bits.
constexpr std::uint64_t Codes(std::initializer_list<int> codes) {
  std::uint64_t set = 0;
  for (const int code : codes) set |= std::uint64_t{1} << code;
  return set;
}

bool IsOneOf(int code, std::uint64_t set) { return code >= 0 && code < 64 && ((set >> code) & 1); }

// A record's code as the error totals take it: codes without an entry
// become 1 (mains off); 0, 5 and 7 become 1 and always open a period. A
// clock correction (9) is a moment, not a state: the meter counts on
// through it, so it opens no period and closes none.
struct EventCode {
  int code;
  bool end;
  bool clockCorrection = false;
};

EventCode TotalsCode(std::uint32_t raw) {
  EventCode c{BcdToInt(std::uint8_t(raw & EventRecord::kCodeMask)),
              (raw & EventRecord::kEndMark) != 0};
  if (c.code > kMaxErrorCode) c.code = 1;
  if (c.code == 9) c.clockCorrection = true;
  if (IsOneOf(c.code, Codes({0, 5, 7}))) c = {1, false};
  return c;
}

float Seconds(TDateTime from, TDateTime to) { return float(SecondsBetween(from, to)); }

// A period opened and closed within one hour whose close the clock stamps
// before its open, a clock correction logged between them: the clock was set
// back to the hour's start (the hour lived twice), so the period ran to the
// hour's end and again from its start, no more than the hour.
float SecondsInHour(TDateTime from, TDateTime to, TDateTime hs, TDateTime he, bool setBack) {
  if (!setBack || !(to < from)) return Seconds(from, to);
  return std::min(Seconds(from, he) + Seconds(hs, to), statement::kHourSeconds);
}

void Decrement(std::uint32_t& state) {
  if (state > 0) --state;
}

// The error groups of the last minutes of an hour.
enum ErrorGroup { Group1, Group2, Group3, NoGroup };

ErrorGroup GroupOf(int code) {
  if (IsOneOf(code, Codes({8, 14, 15, 16, 18}))) return Group1;
  if (IsOneOf(code, Codes({11, 13}))) return Group2;
  if (IsOneOf(code, Codes({21, 23}))) return Group3;
  return NoGroup;
}

}  // namespace

bool IsMainsCode(int code) { return code == 1 || code == 2; }

QX61Normal::HourSpan QX61Normal::HourBounds(TDateTime stamp) {
  // Split as the calendar splits a date-time: rounded to the millisecond.
  constexpr std::int64_t msPerDay = platform::kMsPerDay;
  const double scaled = stamp * double(msPerDay);
  // Half away from zero; a positive stamp needs no library call for it.
  const std::int64_t ms = scaled >= 0.0 ? std::int64_t(scaled + 0.5) : std::llround(scaled);
  std::int64_t days = ms / msPerDay;
  if (ms % msPerDay < 0) --days;
  const int hour = int((ms - days * msPerDay) / 3600000);
  const TDateTime date = TDateTime(days);
  if (hour == 0) return {date - 1.0 + (23 * 3600) / platform::kSecondsPerDay, date};
  return {date + ((hour - 1) * 3600) / platform::kSecondsPerDay,
          date + (hour * 3600) / platform::kSecondsPerDay};
}

bool QX61Normal::IsErrorTimeCode(int code) const {
  return IsOneOf(code, Codes({8, 11, 13, 14, 15, 16, 18, 24, 25}));
}

void QX61Normal::GetErrorCategoriesText(QString& text, float& seconds) {
  seconds = ErrorTotals[0].Seconds;
  struct Category {
    char digit;
    std::uint64_t codes;
  };
  static constexpr Category kCategories[] = {
      {'1', Codes({13})},                      // flow below Qmin
      {'2', Codes({11})},                      // flow above Qmax
      {'3', Codes({17})},                      // dT below dTmin
      {'4', Codes({1, 2, 8, 14, 15, 16, 18})}, // other errors
  };
  // Only the categories' own codes are looked at: this runs for every hour.
  const auto withTime = [this](std::uint64_t codes) {
    for (; codes != 0; codes &= codes - 1)
      if (ErrorTotals[std::size_t(std::countr_zero(codes))].Seconds > 0.0f) return true;
    return false;
  };
  text.resize(0);  // keeps the text's room
  for (const Category& category : kCategories) {
    if (!withTime(category.codes)) continue;
    if (!text.isEmpty()) text += QLatin1Char(',');
    text += QLatin1Char(category.digit);
  }
}

float QX61Normal::ErrorTotalByCode(int code) const {
  if (code < 0 || code > kMaxErrorCode) return 0.0f;
  const float seconds = ErrorTotals[code].Seconds;
  return seconds > 0.0f ? seconds : 0.0f;
}

// ---- The walk of one hour ----

void QX61Normal::TakeEarlierEvent(int code, bool end, TDateTime ev) {
  ErrorTotal& combined = ErrorTotals[0];
  ErrorTotal& entry = ErrorTotals[code];
  if (end) {
    if (IsErrorTimeCode(code) && entry.State == std::uint32_t(code)) Decrement(combined.State);
    if (IsMainsCode(code))
      for (ErrorTotal& e : ErrorTotals) e.State = 0;
    entry.State = 0;
    return;
  }
  if (IsErrorTimeCode(code) && entry.State == 0) {
    ++combined.State;
    combined.Start = ev;
  }
  if (entry.State == 0) {
    entry.State = code;
    entry.Start = ev;
  }
  if (IsMainsCode(code)) {
    if (combined.State == 0) combined.State = 1;
    combined.Start = ev;
    for (int j = 1; j <= kMaxErrorCode; ++j)
      if (j != code) ErrorTotals[j].State = 0;
  }
}

void QX61Normal::TakeEventInHour(int code, bool end, TDateTime ev, TDateTime hs, TDateTime he) {
  ErrorTotal& entry = ErrorTotals[code];
  const HourEvent e{code, ev, hs, he, entry.State == std::uint32_t(code)};
  if (!end) return TakeStartInHour(e);
  if (entry.Start > hs) {
    if (IsMainsCode(code))
      CloseStopOpenedInHour(e);
    else
      CloseFaultOpenedInHour(e);
  } else if (IsMainsCode(code)) {
    CloseStopFromHourStart(e);
  } else {
    CloseFaultFromHourStart(e);
  }
  entry.State = 0;
}

void QX61Normal::TakeStartInHour(const HourEvent& e) {
  ErrorTotal& combined = ErrorTotals[0];
  ErrorTotal& entry = ErrorTotals[e.code];
  // A start within an open combined period (the mains going off while the
  // work mode is left, a period started again) keeps the period's start:
  // the time before it in this hour is error time all the same.
  const bool combinedOpen = combined.State != 0;
  if (IsErrorTimeCode(e.code)) {
    if (e.code != 1 && !e.wasOpen) ++combined.State;
    if (combined.State == 1 && !combinedOpen) combined.Start = e.ev;
  }
  if (!e.wasOpen) {
    entry.State = e.code;
    entry.Start = e.ev;
  }
  if (IsMainsCode(e.code)) CloseFaultsAtStop(e, combinedOpen);
}

void QX61Normal::CloseFaultsAtStop(const HourEvent& e, bool combinedWasOpen) {
  ErrorTotal& combined = ErrorTotals[0];
  if (combined.State == 0) combined.Start = e.ev;
  combined.State = 1;
  for (int j = 1; j <= kMaxErrorCode; ++j) {
    ErrorTotal& fault = ErrorTotals[j];
    if (fault.State == 0 || fault.State == 1 || fault.State == 2) continue;
    fault.State = 0;
    float s = 0.0f;
    if (fault.Start <= e.hs) {
      s = Seconds(e.hs, e.ev);
      fault.Start = e.hs;
    } else if (fault.Start < e.he) {
      s = Seconds(fault.Start, e.ev);
    }
    fault.Seconds += s;
    // Where the combined period stays open, the faults closed here are
    // within it already, whether or not the stop's code is error time.
    if (IsErrorTimeCode(j) && !combinedWasOpen) combined.Seconds += s;
    fault.End = e.ev;
  }
}

void QX61Normal::CloseFaultOpenedInHour(const HourEvent& e) {
  ErrorTotal& combined = ErrorTotals[0];
  ErrorTotal& entry = ErrorTotals[e.code];
  entry.Seconds += SecondsInHour(entry.Start, e.ev, e.hs, e.he, clockSetBackInHour_);
  entry.End = e.ev;
  if (!IsErrorTimeCode(e.code) || combined.State == 0) return;
  if (e.wasOpen) Decrement(combined.State);
  if (combined.State != 0) return;
  if (combined.Start < e.hs) combined.Start = e.hs;
  AddCombinedTime(e, combined.Start);
}

void QX61Normal::CloseFaultFromHourStart(const HourEvent& e) {
  ErrorTotal& combined = ErrorTotals[0];
  ErrorTotal& entry = ErrorTotals[e.code];
  // A close the clock set back dated before the start of an error period
  // still open came after that start: its time from the hour's start lies
  // within the period, counted once there.
  const bool withinOpenPeriod = !e.wasOpen && clockSetBackInHour_ && IsErrorTimeCode(e.code) &&
                                combined.State != 0 && combined.Start > e.ev;
  // Never opened: from the hour's start, a period of the same code closed
  // earlier in the hour within it.
  if (e.wasOpen)
    entry.Seconds += Seconds(e.hs, e.ev);
  else if (!withinOpenPeriod)
    entry.Seconds = std::max(entry.Seconds, Seconds(e.hs, e.ev));
  entry.End = e.ev;
  entry.Start = e.hs;
  if (!e.wasOpen && e.code != 6) ReportUnopenedClose(e);
  if (!IsErrorTimeCode(e.code)) return;
  bool close = combined.State == 0;
  if (!close && e.wasOpen) {
    Decrement(combined.State);
    close = combined.State == 0;
  }
  if (close && !e.wasOpen) {
    CombinedFromHourStart(e);
  } else if (close) {
    AddCombinedTime(e, e.hs);
    combined.Start = e.hs;
  } else if (!e.wasOpen && combined.Start > e.hs) {
    // A close whose start the log lost counts from the hour's start: a
    // combined period another code opened later in the hour runs from there.
    combined.Start = e.hs;
  }
}

void QX61Normal::CloseStopOpenedInHour(const HourEvent& e) {
  ErrorTotal& combined = ErrorTotals[0];
  for (int j = 1; j <= kMaxErrorCode; ++j) {
    ErrorTotal& open = ErrorTotals[j];
    if (open.State == 0) continue;
    // A period still open from an earlier hour counts from this hour's
    // start: its earlier part was counted in its own hours.
    open.Seconds += SecondsInHour(std::max(open.Start, e.hs), e.ev, e.hs, e.he, clockSetBackInHour_);
    open.End = e.ev;
    open.State = 0;
  }
  combined.State = 0;
  if (combined.Start < e.hs) combined.Start = e.hs;
  AddCombinedTime(e, combined.Start);
}

void QX61Normal::CloseStopFromHourStart(const HourEvent& e) {
  ErrorTotal& combined = ErrorTotals[0];
  ErrorTotal& entry = ErrorTotals[e.code];
  if (!e.wasOpen) {
    ReportUnopenedClose(e);
    // Without mains (or out of the work mode) since the hour's start, as
    // the message says: the code's own time too, so that the hour shows its
    // cause and loses its share; what the other stop's code counts of that
    // time stays its own (the hour's operating time takes both off), an
    // open one closed below from the hour's start. A period of the same
    // code closed earlier in the hour lies within that time: counted once
    // (two overlapping periods of one code). Only the other code's time
    // this one did not share: the time both took (the other's close shut
    // this one too) is this code's as well.
    const ErrorTotal& other = ErrorTotals[e.code == 1 ? 2 : 1];
    float counted = std::max(0.0f, other.Seconds - combined.BothStoppedSeconds);
    if (other.State != 0) counted += Seconds(e.hs, e.ev);
    entry.Seconds = std::max(entry.Seconds, Seconds(e.hs, e.ev) - counted);
    entry.End = e.ev;
    entry.Start = e.hs;
  }
  for (int j = 1; j <= kMaxErrorCode; ++j) {
    ErrorTotal& open = ErrorTotals[j];
    if (open.State == 0) continue;
    // After a stop the log opened, a fault opened within this hour counts
    // from its own start (the time both stopped is taken from there); after
    // one it never opened, from the hour's start with it.
    open.Seconds += Seconds(e.wasOpen ? std::max(open.Start, e.hs) : e.hs, e.ev);
    open.End = e.ev;
    open.Start = e.hs;
    open.State = 0;
  }
  combined.State = 0;
  if (e.wasOpen)
    AddCombinedTime(e, e.hs);
  else
    CombinedFromHourStart(e);
  combined.Start = e.hs;
}

void QX61Normal::AddCombinedTime(const HourEvent& e, TDateTime from) {
  ErrorTotal& combined = ErrorTotals[0];
  combined.Seconds += SecondsInHour(from, e.ev, e.hs, e.he, clockSetBackInHour_);
  combined.End = e.ev;
}

void QX61Normal::CombinedFromHourStart(const HourEvent& e) {
  ErrorTotal& combined = ErrorTotals[0];
  combined.Seconds = std::max(combined.Seconds, Seconds(e.hs, e.ev));
  combined.End = e.ev;
  combined.Start = e.hs;
}

void QX61Normal::ReportUnopenedClose(const HourEvent& e) {
  // A pass that posts nothing leaves the message to the next.
  if (!OnProcessingStage) return;
  if (!reported_unopened_closes_.insert({e.ev, e.code}).second) return;
  PostProcessingMessage(StageErrors,
                        kUnopenedCloseText + platform::FormatDateTime(QStringLiteral("dd-mm-yyy hh:mm:ss "), e.ev) +
                            QStringLiteral(" Код ошибки: ") + platform::IntToStr(e.code),
                        kUnopenedCloseHint);
}

void QX61Normal::BuildErrorPeriods(int& eventIndex, TDateTime stamp) { BuildHourErrorPeriods(eventIndex, stamp, false); }

void QX61Normal::BuildFirstRunErrorPeriods(int& eventIndex, TDateTime stamp) {
  // The whole hour's walk first, for what it tells of the log (a close the
  // log never opened, in the second run, say): the next hour's walk takes
  // the second run's events as earlier ones, silently. Its totals are none
  // of the row's.
  const std::array<ErrorTotal, kErrorTotalCount> before = ErrorTotals;
  int whole = eventIndex;
  BuildHourErrorPeriods(whole, stamp, false);
  ErrorTotals = before;
  BuildHourErrorPeriods(eventIndex, stamp, true);
}

void QX61Normal::BuildHourErrorPeriods(int& eventIndex, TDateTime stamp, bool firstRun) {
  for (ErrorTotal& e : ErrorTotals) e.Seconds = 0.0f;
  ErrorTotals[0].BothStoppedSeconds = 0.0f;
  ErrorTotals[0].Channel2OutsideStops = -1.0f;
  const HourSpan hour = HourBounds(stamp);
  clockSetBackInHour_ = false;
  // The time the mains and the work mode both took, which each of their
  // entries counts: the hour's operating time takes it off once.
  const auto bothStopped = [this] { return ErrorTotals[1].State != 0 && ErrorTotals[2].State != 0; };
  bool inHour = false, both = false;
  TDateTime bothSince = hour.Start;
  Channel2HourLog& channel2 = channel2_log_;
  channel2.events.clear();
  const auto enterHour = [&] {
    if (inHour) return;
    inHour = true;
    both = bothStopped();
    const auto open = [this](int code) {
      const ErrorTotal& e = ErrorTotals[std::size_t(code)];
      return Channel2HourLog::Open{e.State != 0, e.Start};
    };
    channel2.stops = {open(1), open(2)};
    channel2.flows = {open(21), open(23)};
  };
  const int count = int(EventCount.Value());
  int i = std::clamp(eventIndex, 0, count);
  for (; i < count; ++i) {
    const EventRecord& record = EventLog[i];
    const TDateTime ev = record.DateTime;
    // An undated record (the decoders' 1989, or a corrupt file's NaN) is
    // passed over: stopping at it would end every later hour's walk there.
    if (!(ev > statement::kFirstEventTime)) continue;
    const EventCode c = TotalsCode(record.Code);
    if (c.clockCorrection) {
      if (ev >= hour.Start && ev < hour.End) clockSetBackInHour_ = true;
      // One after the hour is left to the next hour's walk, which may stop
      // at it.
      if (ev >= hour.End || (firstRun && ev >= hour.Start)) break;
      continue;
    }
    if (ev < hour.Start) {
      TakeEarlierEvent(c.code, c.end, ev);
      continue;
    }
    if (ev >= hour.End) break;
    enterHour();
    TakeEventInHour(c.code, c.end, ev, hour.Start, hour.End);
    if (Channel2HourLog::Holds(c.code)) channel2.events.push_back({ev, c.code, c.end});
    const bool now = bothStopped();
    if (both && !now) ErrorTotals[0].BothStoppedSeconds += Seconds(bothSince, ev);
    if (!both && now) bothSince = ev;
    both = now;
  }
  eventIndex = i;
  enterHour();
  if (both) ErrorTotals[0].BothStoppedSeconds += Seconds(bothSince, hour.End);

  // What is still open is counted to the end of the hour.
  for (ErrorTotal& e : ErrorTotals) {
    if (e.State == 0) continue;
    if (e.Start <= hour.Start) {
      e.Seconds += Seconds(hour.Start, hour.End);
      e.Start = hour.Start;
    } else if (e.Start < hour.End) {
      e.Seconds += Seconds(e.Start, hour.End);
    }
    e.End = hour.End;
  }

  // Channel 2's flow errors count none of the time the mains or the work
  // mode took, which the hour's operating time leaves out already: an end
  // without its start, counted from the hour's start, or a period the log
  // opens while stopped would take it twice. Not where the clock was set
  // back within the hour (its stamps go back).
  const bool channel2Flows = ErrorTotals[21].Seconds > 0.0f || ErrorTotals[23].Seconds > 0.0f;
  if (channel2Flows && !clockSetBackInHour_ && statement::OperatingSeconds(ErrorTotals) < statement::kHourSeconds)
    ErrorTotals[0].Channel2OutsideStops = statement::Channel2FlowOutsideStops(channel2, hour.Start, hour.End);
}

// ---- The replay up to midnight ----

QX61Normal::EventCheckpoint QX61Normal::KeepCheckpoint(int index, TDateTime latest) const {
  EventCheckpoint point;
  point.Index = index;
  point.Latest = latest;
  for (int j = 0; j < kErrorTotalCount; ++j) {
    point.State[j] = ErrorTotals[j].State;
    point.Start[j] = ErrorTotals[j].Start;
  }
  return point;
}

void QX61Normal::RestoreCheckpoint(const EventCheckpoint& point) {
  for (int j = 0; j < kErrorTotalCount; ++j) {
    ErrorTotals[j].State = point.State[j];
    ErrorTotals[j].Start = point.Start[j];
  }
}

int QX61Normal::TakeEventsBefore(TDateTime boundary) {
  const std::uint32_t count = EventCount.Value();
  EventCheckpoints& kept = checkpoints_;
  EventCheckpoint from;
  if (!PlainWalks) {
    if (kept.Every.empty() || kept.Revision != EventLogRevision() || kept.Count != count) {
      kept = EventCheckpoints{};
      kept.Revision = EventLogRevision();
      kept.Count = count;
      kept.Every.push_back(EventCheckpoint{});
    }
    // The last checkpoint whose records all lie before the boundary: the
    // latest times only grow along the log, whatever its order.
    const auto after =
        std::partition_point(kept.Every.begin() + 1, kept.Every.end(),
                             [boundary](const EventCheckpoint& p) { return p.Latest < boundary; });
    from = kept.Last.Index > (after - 1)->Index && kept.Last.Latest < boundary ? kept.Last
                                                                               : *(after - 1);
  }
  RestoreCheckpoint(from);

  int i = from.Index;
  TDateTime latest = from.Latest;
  for (; i < int(count); ++i) {
    if (!PlainWalks && i % kEventsPerCheckpoint == 0 &&
        std::size_t(i / kEventsPerCheckpoint) == kept.Every.size())
      kept.Every.push_back(KeepCheckpoint(i, latest));
    const EventRecord& record = EventLog[i];
    const TDateTime ev = record.DateTime;
    // As BuildErrorPeriods: undated records passed over, the first dated
    // one not before the boundary is the hour walk's.
    if (!(ev > statement::kFirstEventTime)) continue;
    if (!(ev < boundary)) break;
    const EventCode c = TotalsCode(record.Code);
    if (c.clockCorrection) continue;
    TakeEarlierEvent(c.code, c.end, ev);
    latest = std::max(latest, ev);
  }
  if (!PlainWalks) kept.Last = KeepCheckpoint(i, latest);
  return i;
}

void QX61Normal::ReplayEventsToMidnight(int& eventIndex, TDateTime midnight, bool firstRun) {
  eventIndex = TakeEventsBefore(HourBounds(midnight).Start);
  if (firstRun)
    BuildFirstRunErrorPeriods(eventIndex, midnight);
  else
    BuildErrorPeriods(eventIndex, midnight);
}

std::vector<float> QX61Normal::StoppedSecondsOfHours(TDateTime firstEnd, int hours) {
  const std::array<ErrorTotal, kErrorTotalCount> totals = ErrorTotals;
  const bool setBack = clockSetBackInHour_;
  const TProcessingStageEvent posting = OnProcessingStage;
  OnProcessingStage = nullptr;
  std::vector<float> stopped;
  stopped.reserve(std::size_t(std::max(hours, 0)));
  int index = TakeEventsBefore(HourBounds(firstEnd).Start);
  for (int k = 0; k < hours; ++k) {
    BuildErrorPeriods(index, firstEnd + double(k * 3600) / platform::kSecondsPerDay);
    stopped.push_back(statement::kHourSeconds - statement::OperatingSeconds(ErrorTotals));
  }
  ErrorTotals = totals;
  clockSetBackInHour_ = setBack;
  OnProcessingStage = posting;
  return stopped;
}

// ---- Order of the stores ----

template <class Record>
bool QX61Normal::InOrder(StoreOrder& order, const Record* records, std::uint32_t count) const {
  if (in_daily_row_ && order.Known && order.Count == count) return order.InOrder;
  bool inOrder = count == 0 || records[0].DateTime == records[0].DateTime;
  for (std::uint32_t k = 1; inOrder && k < count; ++k)
    inOrder = records[k].DateTime >= records[k - 1].DateTime;
  order = {in_daily_row_, count, inOrder};
  return inOrder;
}

QX61Normal::OrderedSearches::OrderedSearches(QX61Normal& meter)
    : meter_(meter),
      hours_(meter.hour_search_in_order_),
      days_(meter.day_search_in_order_),
      events_(meter.window_search_in_order_) {
  if (meter.PlainWalks) return;
  meter.hour_search_in_order_ =
      meter.InOrder(meter.hour_order_, meter.HourRecords.data(), meter.HourCount.Value());
  meter.day_search_in_order_ =
      meter.InOrder(meter.day_order_, meter.DayRecords.data(), meter.DayCount.Value());
  meter.window_search_in_order_ =
      meter.InOrder(meter.event_order_, meter.EventLog.data(), meter.EventCount.Value());
}

QX61Normal::OrderedSearches::~OrderedSearches() {
  meter_.hour_search_in_order_ = hours_;
  meter_.day_search_in_order_ = days_;
  meter_.window_search_in_order_ = events_;
}

// ---- The last minutes of an hour ----

int QX61Normal::FirstEventAfter(TDateTime time) const {
  const EventRecord* first = EventLog.data();
  const EventRecord* last = first + EventCount.Value();
  return int(std::partition_point(first, last,
                                  [time](const EventRecord& r) { return !(r.DateTime > time); }) -
             first);
}

bool QX61Normal::ErrorGroupTimesInHour(float& mainsReturn, float& group1, float& group3,
                                       float& group2, TDateTime stamp) {
  const HourSpan hour = HourBounds(stamp);
  const TDateTime window = hour.End - kLastMinutes;
  mainsReturn = group1 = group2 = group3 = 0.0f;
  bool returned = false;
  TDateTime returnTime = 0.0;
  struct Group {
    bool open = false;
    TDateTime start = 0.0;
    float sum = 0.0f;
  };
  Group groups[3];

  const int count = int(EventCount.Value());
  // Records at or before the window start are passed over: in an ordered
  // log, start after them.
  for (int i = window_search_in_order_ ? FirstEventAfter(window) : 0; i < count; ++i) {
    const EventRecord& record = EventLog[i];
    const TDateTime ev = record.DateTime;
    if (ev > hour.End) break;
    if (!(ev > window) || !(ev < hour.End)) continue;
    const int code = BcdToInt(std::uint8_t(record.Code & EventRecord::kCodeMask));
    const bool end = (record.Code & EventRecord::kEndMark) != 0;
    if (!end && IsMainsCode(code)) {
      returned = false;
      break;
    }
    if (end && code == 1) {
      returned = true;
      returnTime = ev;
      continue;
    }
    const ErrorGroup g = GroupOf(code);
    if (g == NoGroup) continue;
    Group& group = groups[g];
    if (end) {
      if (returned && group.open) group.sum += Seconds(group.start, ev);
      group.open = false;
    } else if (returned) {
      if (group.open) group.sum += Seconds(group.start, ev);
      group.open = true;
      group.start = ev;
    }
  }
  if (!returned) return false;

  const auto capped = [](float seconds) { return std::min(seconds, kLastMinutesSeconds); };
  for (Group& group : groups)
    if (group.open) group.sum += Seconds(group.start, hour.End);
  group1 = capped(groups[Group1].sum);
  group2 = capped(groups[Group2].sum);
  group3 = capped(groups[Group3].sum);
  mainsReturn = capped(Seconds(returnTime, hour.End));
  return true;
}

void QX61Normal::DiscountFlowErrorHour(int& hours, TDateTime stamp) const {
  const TDateTime threshold = HourBounds(stamp).End - kLastMinutes;
  const float mainsOff = ErrorTotalByCode(1);
  const float workModeLeft = ErrorTotalByCode(2);
  if (mainsOff == kHourSeconds || workModeLeft == kHourSeconds)
    --hours;
  else if (mainsOff > 0.0f) {
    // The mains was still off, or came back, within the hour's last minutes.
    if (ErrorTotals[1].End >= threshold) --hours;
  } else if (workModeLeft > kHourSeconds - kLastMinutesSeconds) {
    --hours;
  }
}

// ---- A statement day's error hours ----

namespace {

// The normal firmware's day: every hour counts, from the day's midnight on;
// dT below dTmin is operating time. Each hour adds what each pipe counted
// and what no error took. The daily record's mean flows are over the day's
// own operating time, which the row shows: its pipes count the day's own
// last hour, not the day before's, which the hourly page stands in.
class NormalDayErrors final : public statement::DayErrorWalk {
public:
  explicit NormalDayErrors(QX61Normal& meter)
      : DayErrorWalk(meter, {.codes = statement::kNormalFlowCodes,
                             .fromMidnight = true,
                             .poweredHoursOnly = false,
                             .countsFullHours = true,
                             .mainsOffHours = false,
                             .idleTmax = true,
                             .idleTmin = true,
                             .idleTdt = false}) {}

  float okHours = 0.0f, ch1Hours = 0.0f, ch2Hours = 0.0f;  // seconds until the end

private:
  // The day before's last hour still has its values checked here: the
  // day's row reports what they fail.
  void Started(TDateTime midnight) override {
    int hourIndex = 0;
    if (const HourRecord* last = m.FindHourRecord(hourIndex, midnight))
      (void)m.TakeLastHourOfDayBefore(*last, midnight);
  }

  void Hour(int, TDateTime end) override {
    float ok = 0.0f, ch1 = 0.0f, ch2 = 0.0f;
    const float op = statement::OperatingSeconds(m.ErrorTotals);
    if (op > 0.0f) {
      ok = std::max(0.0f, op - statement::OtherErrorSeconds(m.ErrorTotals));
      ch1 = std::max(0.0f, op - statement::Channel1FlowSeconds(m.ErrorTotals));
      ch2 = std::max(0.0f, op - statement::Channel2FlowSeconds(m.ErrorTotals));
    }
    okHours += ok;
    // An hour the clock lived twice (its stamp on two records): the pipes
    // ran it once for each, as the day's hourly statement takes them.
    const float times = float(std::max(1, statement::HourRecordsAt(m, hourIndex_, end)));
    ch1Hours += ch1 * times;
    ch2Hours += ch2 * times;
  }

  int hourIndex_ = 0;
};

}  // namespace

float QX61Normal::DayHoursByErrors(TDateTime day) {
  int hours = 0;
  float okHours = 0.0f, ch2Hours = 0.0f, ch1Hours = 0.0f;
  AccumulateDayErrorHours(hours, okHours, ch2Hours, ch1Hours, day);
  return statement::IdleHours(DayHoursWithin(day), DayNoWorkHours, {DayTmaxHours, DayTminHours, 0.0f});
}

bool QX61Normal::HourRecordStamps(TDateTime& first, TDateTime& last) const {
  const std::uint32_t count = HourCount.Value();
  if (count == 0) return false;
  first = HourRecords[0].DateTime;
  last = HourRecords[count - 1].DateTime;
  return true;
}

QX61Normal::ArchiveSpan QX61Normal::HourArchiveSpan() const {
  TDateTime start = 0.0, end = 0.0;
  bool known = HourRecordStamps(start, end);
  if (known) {
    constexpr double kHour = 1.0 / 24.0;
    start -= HourStampsEnd() ? kHour : 0.0;
    end += HourStampsEnd() ? 0.0 : kHour;
  }
  // A daily record is the meter's account of its whole day: the days the
  // daily archive holds lie within the archive, however short the hourly
  // (a full hourly ring starts within the daily archive).
  if (DayCount.Value() > 0) {
    const TDateTime first = std::floor(FirstDailyDate() + 1e-9);
    const TDateTime last = std::floor(LastDailyDate() + 1e-9) + 1.0;
    start = known ? std::min(start, first) : first;
    end = known ? std::max(end, last) : last;
    known = true;
  }
  return {known && end > start, start, end};
}

float QX61Normal::PeriodHoursWithin(TDateTime firstDay, TDateTime lastDay) const {
  const float hours = QX61base::PeriodHoursWithin(firstDay, lastDay);
  if (!PeriodWithinArchive()) return hours;
  const ArchiveSpan span = HourArchiveSpan();
  if (!span.Known) return hours;  // no record sets bounds
  const TDateTime start = span.Start, end = span.End;
  // The hours before the archive's start and after its end, whole days
  // beyond it included, are no part of the period.
  const TDateTime first = std::floor(firstDay + 1e-9);
  const TDateTime last = first + double(hours) / 24.0;
  const double outside = std::max(0.0, std::min(start, last) - first) +
                         std::max(0.0, last - std::max(end, first));
  return std::max(0.0f, hours - float(std::round(outside * 24.0)));
}

bool QX61Normal::HourWithinArchive(TDateTime from, TDateTime to) const {
  return HourWithinArchive(HourArchiveSpan(), from, to);
}

void QX61Normal::AccumulateDayErrorHours(int& hours, float& okHours, float& ch2Hours,
                                         float& ch1Hours, TDateTime day) {
  NormalDayErrors walk(*this);
  hours = walk.Run(day);
  okHours = walk.okHours / kHourSeconds;
  ch2Hours = walk.ch2Hours / kHourSeconds;
  ch1Hours = walk.ch1Hours / kHourSeconds;
}
