#pragma once
// Pn7701Modif: QX-61 meter data that an adapter without version answer
// (kind 1) collected, and whose data set counts as modified. The records
// are QX61Normal's (32 and 36 bytes; their pipe values are flows), so the
// class is a QX61Normal marked as modified adapter data.
//
// Its error periods count every event code, and its own table maps the
// codes to the statements' four error categories. Its statement arithmetic
// (masses from flows) is not its own yet: it answers with QX61Normal's.

#include "meters/Qx61normal.h"

class Pn7701Modif : public QX61Normal {
public:
  // Modified 1, format version 1, DataSource 1 (transfer adapter).
  Pn7701Modif();

  // Every open error period counts into the combined error time.
  bool IsErrorTimeCode(int code) const override;
  // "1" flow below Qmin (12), "2" above Qmax (11), "3" dT below dTmin (16),
  // "4" other faults, comma-separated; the combined error seconds.
  void GetErrorCategoriesText(QString& text, float& seconds) override;
};
