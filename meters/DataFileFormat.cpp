// Byte layouts of the data-file headers and of the current values in a file.

#include "meters/DataFileFormat.h"

#include "common/LittleEndian.h"
#include "common/Uses.h"
#include "meters/QX61base.h"
#include "platform/Dialogs.h"
#include "platform/SystemError.h"

#include <cerrno>

// Offsets as in the header's member comments; the bytes between named fields (54-55, 61, 69-71,
// 92-108, 116, 120-135) are not listed here, and EventCount at 144-147 ends at 148, kSize.
void UniversalFileHeader::Fields(LittleEndianFields& io) {
  io.Bytes(0, Signature.data(), Signature.size());
  io.U8(3, BuildMark);
  io.U16(4, FormatVersion);
  io.U8(6, Model);
  io.U8(7, HasChannel3);
  io.U32(8, SerialNumber);
  io.U8(12, Version);
  io.U8(13, RegionCode);
  io.U16(14, Modified);
  io.U16(16, DataSource);
  io.U16(18, StatusByte);
  io.Bytes(20, Subscriber.data(), Subscriber.size());
  io.U16(52, Dn1);
  io.F32(56, Qmax1);
  io.U8(60, Qmin1Percent);
  io.U16(62, Dn2);
  io.F32(64, Qmax2);
  io.U8(68, Qmin2Percent);
  // Five floats 4 bytes apart: load 0 at 72, load 4 at 88, the last byte at 91.
  for (std::size_t i = 0; i < ContractLoads.size(); ++i) io.F32(72 + 4 * i, ContractLoads[i]);
  io.U8(109, DependentSystem);
  io.U16(110, Dn3);
  io.F32(112, Qmax3);
  io.U8(117, ColdWaterTemp);
  io.U8(118, Channel3Off);
  io.U8(119, Channel2Off);
  io.U32(136, HourCount);
  io.U32(140, DayCount);
  io.U32(144, EventCount);
}

bool UniversalFileHeader::ReadFrom(std::span<const std::uint8_t> bytes) {
  return ReadFields(*this, bytes);
}
bool UniversalFileHeader::WriteTo(std::span<std::uint8_t> out) const {
  return WriteFields(*this, out);
}

// The older header keeps 16-bit counts at 36, 38 and 40. The subscriber text fills 20-31, so
// SubKind follows at 32, and bytes 42-43 of the 44 are unnamed.
void ClassicFileHeader::Fields(LittleEndianFields& io) {
  io.Bytes(0, Signature.data(), Signature.size());
  io.U8(3, Kind);
  io.U32(4, Model);
  io.U32(8, SerialNumber);
  io.U32(12, Dn1);
  io.F32(16, Qmax1);
  io.Bytes(20, Subscriber.data(), Subscriber.size());
  io.U8(32, SubKind);
  io.U16(36, HourCount);
  io.U16(38, DayCount);
  io.U16(40, EventCount);
}

bool ClassicFileHeader::ReadFrom(std::span<const std::uint8_t> bytes) {
  return ReadFields(*this, bytes);
}
bool ClassicFileHeader::WriteTo(std::span<std::uint8_t> out) const {
  return WriteFields(*this, out);
}

// The clock takes 8 bytes at 0. The fourteen floats follow 4 bytes apart from 8, so M3 at 60 ends
// at 64, kCurrentValuesFileSize.
void CurrentValuesFields(LittleEndianFields& io, CurrentValues& v) {
  io.F64(0, v.Clock);
  io.F32(8, v.WorkTime);
  io.F32(12, v.Q1);
  io.F32(16, v.T1);
  io.F32(20, v.T2);
  io.F32(24, v.DT);
  io.F32(28, v.P);
  io.F32(32, v.E);
  io.F32(36, v.V1);
  io.F32(40, v.T3);
  io.F32(44, v.V2);
  io.F32(48, v.Q2);
  io.F32(52, v.P1);
  io.F32(56, v.P2);
  io.F32(60, v.M3);
}

// ---- Steps of the file operations ----

bool FileCountsFit(platform::File& file, const QString& name, std::uint64_t hours,
                   std::uint64_t days, std::uint64_t events) {
  // The counts arrive as 64-bit values, so a header count of any width is held against the stores'
  // capacity before any array is read.
  if (hours <= QX61base::MaxHourRecords && days <= QX61base::MaxDayRecords &&
      events <= QX61base::MaxEventRecords)
    return true;
  // The counts promise more records than any meter holds: the file is not
  // of the size it claims to be.
  platform::MessageBox(QStringLiteral("Неверный размер файла ") + name, QStringLiteral("Ошибка"),
                       platform::MB_OK | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
  file.Discard();
  return false;
}

bool FailRead(platform::File& file, const QString& name) {
  ShowFileReadError(name);  // first: it takes the last error
  file.Discard();
  return false;
}

bool FailWrite(platform::File& file, const QString& name) {
  // The system code is taken before Discard runs, so the box shows the write's error; a code of 0
  // becomes EIO, so the box never shows 0.
  int code = platform::GetLastError();
  if (code == 0) code = EIO;
  file.Discard();
  ShowErrorBox(QStringLiteral("Ошибка записи в файл ") + name, code);
  return false;
}

// Without `close` this is true at once, and a successful Close gives true; only a failed Close
// reaches FailWrite and its box.
bool FinishWrite(platform::File& file, const QString& name, bool close) {
  // A failed Close has removed the new file already.
  return !close || file.Close() || FailWrite(file, name);
}

// Close's result is not looked at: the read was already complete, so this is always true.
bool FinishRead(platform::File& file, bool close) {
  if (close) file.Close();
  return true;
}
