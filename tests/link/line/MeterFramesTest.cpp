// The command frames of the meter link, and their way over the port to the
// simulated meter.

#include "link/line/MeterFrames.h"

#include "link/line/COMwork.h"
#include "platform/MessageLoop.h"
#include "platform/SerialTestHook.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// Narrows each int to a byte, so expected frames can be written as plain literals.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> list) {
  std::vector<std::uint8_t> v;
  for (int b : list) v.push_back(static_cast<std::uint8_t>(b));
  return v;
}

// Copies a fixed-size frame into a vector, so built frames and literal frames compare with one
// EXPECT_EQ.
template <std::size_t N>
std::vector<std::uint8_t> Bytes(const std::array<std::uint8_t, N>& frame) {
  return {frame.begin(), frame.end()};
}

// The cases fit 0xC0 plus bits 14 to 19, then bits 7 to 13, then bits 0 to 6: 123456 has 7 above
// bit 14 (0xC7), 68 in bits 7 to 13 (0x44) and 64 below (0x40).
TEST(MeterFrames, Activation) {
  struct Case {
    std::uint32_t v;
    std::vector<std::uint8_t> frame;
  } cases[] = {
      {123456, Bytes({0xC7, 0x44, 0x40})},
      {0, Bytes({0xC0, 0x00, 0x00})},
      {0xFFFFF, Bytes({0xFF, 0x7F, 0x7F})},
      {999999, Bytes({0xFD, 0x04, 0x3F})},
      {123456 | 0xFFF00000u, Bytes({0xC7, 0x44, 0x40})},  // bits 20 and up are not sent
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(ActivationFrame(c.v)), c.frame) << c.v;
}

// A normal block request is 0xA0 plus its first argument, then the second argument unchanged; a
// current-value request is one byte, 0x80 plus its argument.
TEST(MeterFrames, BlockAndCurrentValueRequests) {
  EXPECT_EQ(Bytes(NormalBlockRequest(3, 5)), Bytes({0xA3, 0x05}));
  EXPECT_EQ(Bytes(NormalBlockRequest(0, 127)), Bytes({0xA0, 0x7F}));
  EXPECT_EQ(Bytes(ModifiedBlockRequest(4, 300)), Bytes({0xB7, 0x64, 0x2C}));
  EXPECT_EQ(Bytes(ModifiedBlockRequest(7, 511)), Bytes({0xB7, 0x7F, 0x3F}));
  EXPECT_EQ(Bytes(ModifiedBlockRequest(0, 0)), Bytes({0xB7, 0x40, 0x00}));
  EXPECT_EQ(CurrentValueRequest(0), 0x80);
  EXPECT_EQ(CurrentValueRequest(15), 0x8F);
}

// Activation, deactivation and the meter's status byte over the line.
TEST(MeterFrames, MeterAnswersItsActivationAndNothingAfterTheDeactivation) {
  // Resets the serial hook and sets the port timeouts before any port is opened, so nothing is
  // left over from an earlier test.
  serialtest::Reset();
  SetPortTimeouts(20, 0, 0);
  testsupport::MeterSimulator sim(QStringLiteral("qx61-2-normal-4800.scn"));
  ASSERT_TRUE(sim.Start());
  QByteArray data;
  // For WM_PORT_DATA, wparam points at the received bytes and lparam holds their count; all of
  // them are appended to data.
  HiddenWindow window([&](UINT msg, WPARAM wparam, LPARAM lparam) -> LRESULT {
    if (msg == WM_PORT_DATA) data += QByteArray(reinterpret_cast<const char*>(wparam), static_cast<int>(lparam));
    return 0;
  });
  ASSERT_TRUE(StartPort(sim.Port(), window.Handle(), 4800));
  EXPECT_TRUE(SendMeterCommand(123456));
  // The meter answers its activation frame with exactly one status byte, 0x10.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return data.size() == 1; }));
  EXPECT_EQ(data, QByteArray("\x10", 1));
  // As the check below shows, the simulator gets the activation frame, then 0xFF, then the block
  // request; after the 0xFF the meter leaves the block request unanswered.
  SendFFByte();
  const std::uint8_t block_request[] = {0xA0, 0x00};
  ASSERT_TRUE(WritePort(block_request, sizeof block_request));
  EXPECT_EQ(sim.WaitReceived(6, 2000), QByteArray("\xC7\x44\x40\xFF\xA0\x00", 6));
  // Gives any late answer 100 ms to arrive before the check that data still holds only the status
  // byte.
  testsupport::PumpFor(100);
  EXPECT_EQ(data.size(), 1);  // a deactivated meter does not answer
  ClosePort();
}

}  // namespace
