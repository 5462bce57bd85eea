#include "meters/lines/QX613Open.h"

bool QX613Open::IsOneChannel() const { return false; }
bool QX613Open::IsOpenSystem() const { return true; }
bool QX613Open::IsClosedSystem() const { return false; }

float QX613Open::SelectHourChannel1(ModifM02ExtRecord record) const { return record.Pipe1; }
float QX613Open::SelectHourChannel2(ModifM02ExtRecord record) const { return record.Pipe2; }
float QX613Open::SelectDayChannel1(ModifM02ExtRecord record) const { return record.Pipe1; }
float QX613Open::SelectDayChannel2(ModifM02ExtRecord record) const { return record.Pipe2; }
