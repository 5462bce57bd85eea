#pragma once
// The texts of the meters' event codes. Several codes mean different things
// by model, firmware, the 'M' line, the third channel and, on a QX-61/3, the
// heat scheme; everything the table looks at comes in one context, so the
// whole table can be read (and checked) apart from a meter object.

#include <QString>

struct EventTextContext {
  int Model = 0;             // MeterModel, anything else for none
  bool Modified = false;     // modified firmware
  bool MoscowLine = false;   // a meter of the 'M' line
  bool HasChannel3 = false;  // the meter has a third channel
  bool ConfigBit5 = false;   // HasConfigBit5 (code 27 of modified QX-61/2M and QX-61/3)
  int Scheme = 0;            // heat scheme of a QX-61/3 (codes 16 and 17)
};

// The text of a decimal event code; codes without an entry read
// "Неизвестная ошибка", and a code that the meter's model cannot have "???".
QString EventTextFor(int code, const EventTextContext& meter);
