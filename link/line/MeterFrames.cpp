/*
 * Builds the meter command frames with masks that keep each field within its bits, and queues them
 * through the port; SendMeterRequest pairs every frame with the answer length the port waits for.
 */
#include "link/line/MeterFrames.h"

#include "link/line/COMwork.h"

std::array<std::uint8_t, 3> ActivationFrame(std::uint32_t v) {
  // E.g. serial 100000 gives 0xC6, 0x0D, 0x20: 100000 >> 14 is 6, and the two lower 7-bit groups
  // are 13 and 32.
  return {static_cast<std::uint8_t>(0xC0 | ((v >> 14) & 0x3F)), static_cast<std::uint8_t>((v >> 7) & 0x7F),
          static_cast<std::uint8_t>(v & 0x7F)};
}

std::array<std::uint8_t, 2> NormalBlockRequest(std::uint8_t bank, std::uint16_t block) {
  return {static_cast<std::uint8_t>(0xA0 | (bank & 0x07)), static_cast<std::uint8_t>(block & 0x7F)};
}

std::array<std::uint8_t, 3> ModifiedBlockRequest(std::uint8_t bank, std::uint16_t block) {
  // E.g. bank 2, block 300: 0xB7, then 0x40 | 2 << 3 | 300 >> 6 = 0x54, then 300 & 0x3F = 0x2C.
  return {0xB7, static_cast<std::uint8_t>(0x40 | ((bank & 0x07) << 3) | ((block >> 6) & 0x07)),
          static_cast<std::uint8_t>(block & 0x3F)};
}

std::uint8_t CurrentValueRequest(int part) { return static_cast<std::uint8_t>(0x80 | (part & 0x0F)); }

bool SendMeterRequest(const std::uint8_t* frame, std::uint16_t length, int answerSize) {
  SetPortReadLength(static_cast<platform::DWORD>(answerSize));
  return WritePort(frame, length);
}

bool SendMeterCommand(std::uint32_t v) {
  const std::array<std::uint8_t, 3> frame = ActivationFrame(v);
  return SendMeterRequest(frame.data(), static_cast<std::uint16_t>(frame.size()), kActivationAnswerSize);
}

void SendFFByte() {
  const std::uint8_t byte = kDeactivationByte;
  WritePort(&byte, 1);
}
