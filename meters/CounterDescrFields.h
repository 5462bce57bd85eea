#pragma once
// The meter database record as the meter object reads it (SetDescriptor,
// SetAddressFromInfo). The record itself belongs to the meter database; until
// its header is in this tree, the fields the meter object reads are declared
// here under the same names and types, and give way to the real record as
// soon as it exists.

#if __has_include("meterdb/CounterDescr.h")
#include "meterdb/CounterDescr.h"
#else

#include <QString>
#include <QStringList>

#include <cstdint>

struct tagCOUNTER_DESCR {
  std::int32_t TYPE = 0;       // model code (MeterModel)
  std::int32_t DY = 0;         // DN of channel 1, mm
  float Gmax = 0;              // largest flow of channel 1, m3/h
  QString ABONENT;             // subscriber number
  std::int32_t BOUNDRATE = 0;  // reading speed, baud
  QStringList INFOLINES;       // the meter's text lines, the first its address
  std::uint8_t AUTODETECTTYPE = 0;
  std::uint8_t ZAVIS_SYSTEM = 0;  // 1 dependent heating system
  std::uint8_t CHAN3OFF = 0;
  std::uint8_t CHAN2OFF = 0;
};

#endif
