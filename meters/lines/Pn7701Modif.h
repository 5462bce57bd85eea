#pragma once
// Pn7701Modif: QX-61 meter data that an adapter without version answer
// (kind 1) collected, and whose data set counts as modified. The records
// are QX61Normal's (32 and 36 bytes; their pipe values are flows), so the
// class is a QX61Normal marked as modified adapter data.
//
// Its statement arithmetic (masses from flows, its own error categories)
// comes with its statements; until then it answers with QX61Normal's.

#include "meters/Qx61normal.h"

class Pn7701Modif : public QX61Normal {
public:
  // Modified 1, format version 1, DataSource 1 (transfer adapter).
  Pn7701Modif();
};
