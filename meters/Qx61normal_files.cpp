// QX61Normal: reading and writing data files. The caller opened the file,
// read the header and left the position right after it (reading), or
// created the file (writing); layouts in meters/DataFileFormat.h.
//
// Every operation closes the handle on failure, after its error box, and
// on success only when asked to. An operation that calls another passes
// "close" clear and closes at its own end.

#include "common/LittleEndian.h"
#include "common/Uses.h"
#include "meters/DataFileFormat.h"
#include "meters/Qx61normal.h"
#include "platform/Cp1251.h"

#include <array>
#include <cstdint>

namespace {

// The build caption's first character, "(" in every build of ours.
std::uint8_t BuildMark() {
  const QString caption = BuildCaption();
  return caption.isEmpty() ? 0 : std::uint8_t(caption.at(0).unicode() & 0xFF);
}

// The 64 bytes of the current values, or the read-error box.
bool ReadCurrentValues(platform::File& file, const QString& fileName, CurrentValues& values) {
  std::array<std::uint8_t, kCurrentValuesFileSize> bytes;
  if (!file.ReadExactly(bytes)) return FailRead(file, fileName);
  LittleEndianFields io = LittleEndianFields::Reader(bytes.data(), bytes.size());
  CurrentValuesFields(io, values);
  return true;
}

}  // namespace

bool QX61Normal::WriteHeaderToFile(platform::File& file, const QString& fileName) {
  UniversalFileHeader h;
  h.BuildMark = BuildMark();
  h.FormatVersion = std::uint16_t(FormatVersion);
  h.Model = std::uint8_t(Model);
  h.HasChannel3 = std::uint8_t(HasChannel3);
  h.SerialNumber = std::uint32_t(SerialNumber);
  h.Version = std::uint8_t(Version);
  h.RegionCode = std::uint8_t(RegionCode);
  h.Modified = std::uint16_t(Modified);
  h.DataSource = std::uint16_t(DataSource);
  h.StatusByte = StatusByte;
  // At most 31 characters, so that a NUL always ends the text.
  platform::WriteCp1251Field(h.Subscriber.data(), h.Subscriber.size() - 1, SubscriberNumber);
  h.Dn1 = std::uint16_t(Dn1);
  h.Qmax1 = Qmax1;
  h.Qmin1Percent = std::uint8_t(Qmin1Percent);
  h.Dn2 = std::uint16_t(Dn2);
  h.Qmax2 = Qmax2;
  h.Qmin2Percent = std::uint8_t(Qmin2Percent);
  h.ContractLoads = ContractLoads;
  h.DependentSystem = std::uint8_t(DependentSystem);
  h.Dn3 = std::uint16_t(Dn3);
  h.Qmax3 = Qmax3;
  h.ColdWaterTemp = std::uint8_t(ColdWaterTemp);
  h.Channel3Off = std::uint8_t(Channel3Off);
  h.Channel2Off = std::uint8_t(Channel2Off);
  h.HourCount = HourCount.Value();
  h.DayCount = DayCount.Value();
  h.EventCount = EventCount.Value();

  std::array<std::uint8_t, UniversalFileHeader::kFixedPartSize> bytes{};
  std::span<std::uint8_t> out(bytes);
  h.WriteTo(out.first(UniversalFileHeader::kSize));
  Config.WriteTo(out.subspan(UniversalFileHeader::kSize, ConfigBlock::kSize));
  CurrentValues current = Current;
  LittleEndianFields io = LittleEndianFields::Writer(
      bytes.data() + UniversalFileHeader::kSize + ConfigBlock::kSize, kCurrentValuesFileSize);
  CurrentValuesFields(io, current);
  return file.WriteAll(bytes) || FailWrite(file, fileName);
}

bool QX61Normal::ReadHeaderFromFile(platform::File& file, const QString& fileName,
                                    const UniversalFileHeader& h) {
  FormatVersion = h.FormatVersion;
  Model = h.Model;
  // The third-channel byte is the class's: the loader chose the class by it.
  SetSerialNumber(std::int32_t(h.SerialNumber));
  Version = h.Version;
  RegionCode = h.RegionCode;
  Modified = h.Modified;
  DataSource = h.DataSource;
  StatusByte = std::uint8_t(h.StatusByte);
  // Within its field even when no NUL ends it.
  SubscriberNumber = platform::ReadCp1251Field(h.Subscriber.data(), h.Subscriber.size());
  Dn1 = h.Dn1;
  Qmax1 = h.Qmax1;
  Qmin1Percent = h.Qmin1Percent;
  Dn2 = h.Dn2;
  Qmax2 = h.Qmax2;
  Qmin2Percent = h.Qmin2Percent;
  ContractLoads = h.ContractLoads;
  DependentSystem = std::uint32_t(std::int32_t(std::int8_t(h.DependentSystem)));
  SetDn3(h.Dn3);
  Qmax3 = h.Qmax3;
  ColdWaterTemp = h.ColdWaterTemp;
  Channel3Off = h.Channel3Off;
  Channel2Off = h.Channel2Off;
  // Once Dn1 and Qmax1 are the file's: the limits follow from them.
  SetRolloverLimits();

  std::array<std::uint8_t, ConfigBlock::kSize> config;
  if (!file.ReadExactly(config)) return FailRead(file, fileName);
  Config.ReadFrom(config);
  return ReadCurrentValues(file, fileName, Current);
}

bool QX61Normal::WriteToFile(platform::File& file, const QString& fileName, bool closeWhenDone) {
  return WriteFileWithStores(file, fileName, closeWhenDone, HourRecords, DayRecords);
}

bool QX61Normal::ReadFromFile(platform::File& file, const QString& fileName, bool closeWhenDone,
                              const UniversalFileHeader& header) {
  return ReadFileWithStores(file, fileName, closeWhenDone, header, HourRecords, DayRecords);
}

bool QX61Normal::ReadBodyFromFile(platform::File& file, const QString& fileName,
                                  bool closeWhenDone, const ClassicFileHeader& h) {
  if (!FileCountsFit(file, fileName, h.HourCount, h.DayCount, h.EventCount)) return false;
  Model = h.Model;
  SetSerialNumber(std::int32_t(h.SerialNumber));
  Dn1 = h.Dn1;
  Qmax1 = h.Qmax1;
  SetRolloverLimits();
  SubscriberNumber = platform::ReadCp1251Field(h.Subscriber.data(), h.Subscriber.size());
  RegionCode = 0;

  return ReadCurrentValues(file, fileName, Current) &&
         ReadCountedArray(file, fileName, HourRecords, h.HourCount, HourCount) &&
         ReadCountedArray(file, fileName, DayRecords, h.DayCount, DayCount) &&
         ReadEventLog(file, fileName, h.EventCount) &&
         FinishRead(file, closeWhenDone);
}
