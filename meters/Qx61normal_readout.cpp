// QX61Normal: the read-out of the meter and of the transfer adapter.
// Neutral bodies until the read-out code arrives: nothing is requested and
// every start answers failure.

#include "meters/Qx61normal.h"

#include "common/MeterEncodings.h"

platform::LRESULT QX61Normal::LinkWndProc(platform::UINT, platform::WPARAM, platform::LPARAM) {
  return 0;
}
void QX61Normal::ReadCurrentData() {}
void QX61Normal::QueryBlock(int, int) {}
bool QX61Normal::SendQueryBlock(std::uint8_t, std::uint16_t) { return false; }
bool QX61Normal::CheckFirstRecord(std::span<const std::uint8_t>, TDateTime,
                                  SearchDirection& direction) {
  direction = SearchDirection::Earlier;
  return false;
}
TDateTime QX61Normal::GetBlockFirstDate(std::span<const std::uint8_t>) const { return NullDate; }
void QX61Normal::DisconnectCounter() {}

bool QX61Normal::ReadCounter() { return false; }
bool QX61Normal::ReadAdapter() { return false; }
bool QX61Normal::ClearAdapterMemory() { return false; }
void QX61Normal::SetParamsFromCatalog(const QX61::RECORD_INFO&) {}
void QX61Normal::CancelRead() {}
void QX61Normal::OnTimeout(TOutTimer*) {}
void QX61Normal::EraseTick() {}
