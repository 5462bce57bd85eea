// QX61Normal: reading and writing data files. Neutral bodies until the
// data-file code arrives: every operation answers failure.

#include "meters/Qx61normal.h"

bool QX61Normal::ReadBodyFromFile(platform::File&, const QString&, bool,
                                  const ClassicFileHeader&) {
  return false;
}
bool QX61Normal::ReadFromFile(platform::File&, const QString&, bool, const UniversalFileHeader&) {
  return false;
}
bool QX61Normal::WriteToFile(platform::File&, const QString&, bool) { return false; }
bool QX61Normal::ReadHeaderFromFile(platform::File&, const QString&, const UniversalFileHeader&) {
  return false;
}
bool QX61Normal::WriteHeaderToFile(platform::File&, const QString&) { return false; }
