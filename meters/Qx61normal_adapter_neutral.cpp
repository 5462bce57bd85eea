// QX61Normal: the entry points of the transfer adapter's read and erase,
// neutral until the adapter read arrives in a file of its own
// (Qx61normal_adapter.cpp), which replaces this one: nothing is started,
// every start answers failure, and nothing reaches the adapter states.

#include "meters/Qx61normal.h"

bool QX61Normal::ReadAdapter() { return false; }
bool QX61Normal::ClearAdapterMemory() { return false; }
void QX61Normal::SetParamsFromCatalog(const QX61::RECORD_INFO&) {}
void QX61Normal::EraseTick() {}
void QX61Normal::ReadFromAdapterImage(const std::uint8_t*, std::uint32_t) {}
void QX61Normal::ResetAdapterLink() {
  LinkState = kReadIdle;
  LinkMode = kLinkIdle;
}
void QX61Normal::AdapterTimeout() {}
