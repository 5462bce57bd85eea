// The event log of the root meter class: its texts, deleting an event and
// the exchange sort of the record stores.

#include "common/MeterEncodings.h"
#include "common/Uses.h"
#include "meters/CurrentMeter.h"
#include "meters/EventTexts.h"
#include "meters/QX61base.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/MessageLoop.h"

#include <algorithm>

namespace {

// The sort lets the reading window breathe this often. Dispatching after
// every swap made a reversed log of 16,384 events take minutes.
constexpr platform::DWORD kSortDispatchIntervalMs = 20;

// Counts a running sort for the object's lifetime of the guard.
class SortingGuard {
public:
  explicit SortingGuard(int& count) : count_(count) { ++count_; }
  ~SortingGuard() { --count_; }
  SortingGuard(const SortingGuard&) = delete;
  SortingGuard& operator=(const SortingGuard&) = delete;

private:
  int& count_;
};

}  // namespace

void QX61base::ExchangeSort(int last, const TCompareEvent& compare, const TSwapEvent& swap) {
  if (last < 1) return;
  // Message handlers run in the middle of the sort: the object must stay
  // alive and its stores must stay as they are until it ends.
  MeterBusyHold hold(this);
  SortingGuard sorting(sorting_count_);
  platform::DWORD lastDispatch = platform::GetTickCount();
  for (int i = 0; i < last; ++i) {
    for (int j = last; j > i; --j) {
      if (compare(i, j) <= 0) continue;
      swap(i, j);
      if (platform::TicksBetween(lastDispatch, platform::GetTickCount()) >=
          kSortDispatchIntervalMs) {
        platform::ProcessMessages();
        lastDispatch = platform::GetTickCount();
      }
    }
  }
}

// ---- Texts of one record ----
// An index outside the log's capacity has no record at all.

namespace {
bool InEventLog(int i) { return i >= 0 && i < int(QX61base::MaxEventRecords); }
}  // namespace

QString QX61base::GetEventDateText(int i) const {
  if (!InEventLog(i)) return NoValueText;
  return platform::DateToStr(EventLog[i].DateTime);
}

QString QX61base::GetEventTimeText(int i) const {
  if (!InEventLog(i)) return NoValueText;
  return platform::FormatDateTime(QStringLiteral("hh:nn:ss"), EventLog[i].DateTime);
}

QString QX61base::GetEventEdgeText(int i) const {
  if (!InEventLog(i)) return NoValueText;
  return (EventLog[i].Code & EventRecord::kEndMark) ? QStringLiteral("Кон")
                                                     : QStringLiteral("Нач");
}

QString QX61base::GetEventDescription(int i) const {
  if (!InEventLog(i)) return NoValueText;
  return GetEventTextBcd(std::uint8_t(EventLog[i].Code & EventRecord::kCodeMask));
}

QString QX61base::GetEventCodeText(int i) const {
  if (!InEventLog(i)) return NoValueText;
  return platform::IntToStr(BcdToInt(std::uint8_t(EventLog[i].Code & EventRecord::kCodeMask)));
}

QString QX61base::GetEventTextBcd(std::uint8_t code) const { return GetEventText(BcdToInt(code)); }

QString QX61base::GetEventText(int code) const {
  EventTextContext meter;
  meter.Model = int(Model);
  meter.Modified = Modified != 0;
  meter.MoscowLine = RegionCode == 'M';
  meter.HasChannel3 = HasChannel3 != 0;
  meter.ConfigBit5 = HasConfigBit5();  // virtual: the QX-61/3 line answers for itself
  meter.Scheme = Model == kModelQX61_3 ? GetHeatScheme() : 0;
  return EventTextFor(code, meter);
}

void QX61base::DeleteEvent(int index) {
  // A sort that dispatches messages would go on with shifted records.
  if (IsSorting()) return;
  const int count = int(EventCount.Value());
  if (index < 0 || index >= count) return;
  std::copy(EventLog.begin() + index + 1, EventLog.begin() + count, EventLog.begin() + index);
  EventCount = std::int64_t{count} - 1;
  EventLogChanged();
}
