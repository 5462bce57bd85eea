// The event log of the root meter class: its texts, deleting an event and
// the exchange sort of the record stores. Neutral bodies until the event
// code arrives.

#include "meters/QX61base.h"

void QX61base::ExchangeSort(int, const TCompareEvent&, const TSwapEvent&) {}
QString QX61base::GetEventDateText(int) const { return QString(); }
QString QX61base::GetEventTimeText(int) const { return QString(); }
QString QX61base::GetEventEdgeText(int) const { return QString(); }
QString QX61base::GetEventDescription(int) const { return QString(); }
QString QX61base::GetEventCodeText(int) const { return QString(); }

QString QX61base::GetEventTextBcd(std::uint8_t) const { return QString(); }
QString QX61base::GetEventText(int) const { return QString(); }
void QX61base::DeleteEvent(int) {}
