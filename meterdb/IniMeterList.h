#pragma once
// The older form of the meter list: section "COUNTERS" of the program's INI
// file ("COUNT" and the keys COUNTER_0, COUNTER_1, ... naming the meters) and
// one section per meter, named by its six-digit number. It is converted once
// into the meter database, while "QXMeters.db" does not exist yet; the INI
// file itself is never changed.

#include "meterdb/MeterDatabase.h"

#include <QString>

namespace platform {
class IniFile;
}

// prefix + "_" + index in decimal: COUNTER_0, DESCR_3.
QString MakeIndexedKey(const QString& prefix, int index);

// Empties the list and fills it from the INI file's older list, one entry
// per meter (a meter named twice keeps the later key's values), stepping
// `progress` when it is given.
void ConvertIniMeterList(const platform::IniFile& ini, MeterList& list, const DBProgressCallbacks* progress);

// The trigger at the parameters dialog's creation: with an older list in
// the INI file and no database yet, tells the user (the message names the
// INI file after `program_name`) and converts the list into a new
// "QXMeters.db", leaving the database's list empty for its first load.
// Sets the database's file name whenever there is an older list.
void ConvertOlderMeterListOnce(const platform::IniFile& ini, MeterDatabase& database, const QString& program_name);
