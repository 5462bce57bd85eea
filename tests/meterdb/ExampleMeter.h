/*
 * Builds a fixed meter record that the database and dialog tests share; it is returned by value,
 * so each test can change its own copy.
 */
#pragma once
// The example meter the database tests share.

#include "meterdb/CounterDescr.h"

inline tagCOUNTER_DESCR ExampleMeter() {
  tagCOUNTER_DESCR r;
  r.TYPE = 2;
  r.MODIF = 1;
  r.DY = 40;
  r.Gmax = 16.0f;
  r.ABONENT = QStringLiteral("00000/0000");
  r.BOUNDRATE = 2400;
  r.AUTODETECTTYPE = 1;
  r.Qotop = 0.125f;
  r.Qgvs = 0.05f;
  r.CONTYPE = 1;
  r.ZAVIS_SYSTEM = 1;
  r.PHONE = QStringLiteral("84951234567");
  r.READPORT = 3;
  return r;
}
