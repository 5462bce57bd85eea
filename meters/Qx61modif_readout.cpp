// QX61Modif: its part of the link protocol. The modified firmware has 512
// blocks in a bank, asks for a block with three bytes and keeps two 64-byte
// records in a block; the rest of the read-out is QX61Normal's.

#include "meters/Qx61modif.h"

#include "link/line/COMwork.h"
#include "link/line/MeterFrames.h"
#include "platform/Format.h"

namespace {

constexpr std::uint16_t kModifBlocksPerBank = 512;

}  // namespace

void QX61Modif::QueryBlock(int order, int baseBank) {
  // Every block of the event banks holds events here: nothing is skipped.
  RequestRingBlock(order, baseBank, kModifBlocksPerBank);
}

bool QX61Modif::SendQueryBlock(std::uint8_t bank, std::uint16_t block) {
  const std::array<std::uint8_t, 3> frame = ModifiedBlockRequest(bank, block);
  if (!SendMeterRequest(frame.data(), static_cast<std::uint16_t>(frame.size()), kMeterBlockSize)) return false;
  StartTimeout();
  TimeoutTimer->SetEnabled(true);
  return true;
}

bool QX61Modif::CheckFirstRecord(std::span<const std::uint8_t> block, TDateTime target,
                                 SearchDirection& direction) {
  const bool found = CheckBlockDates(block, kModifDeviceRecordSize, target, direction);
  if (found)
    PostLogLine(QStringLiteral("Начало данных найдено. Номер блока: ") + platform::IntToStr(BlockNumber));
  return found;
}
