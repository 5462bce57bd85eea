#pragma once
// The command frames the program sends a QX-61 or RW58 meter, on a direct
// line or through a connected modem. The meter answers an activation with
// its status byte, a block request with the 128 bytes of that block, a
// current-value request with 4 bytes, and the deactivation with nothing.
// Its answers carry no framing: a receiver knows them by their length.

#include <array>
#include <cstdint>

// The size of a memory block, and of every block answer.
constexpr int kMeterBlockSize = 128;
// The deactivation byte: ends the link to the meter activated last.
constexpr std::uint8_t kDeactivationByte = 0xFF;

// Activation of meter `v` (its serial number): 20 bits in groups of 6, 7 and
// 7, the first byte marked by its two top bits. Bits above 19 are not sent.
std::array<std::uint8_t, 3> ActivationFrame(std::uint32_t v);
// Block request of the normal firmware: bank 0-7, block 0-127.
std::array<std::uint8_t, 2> NormalBlockRequest(std::uint8_t bank, std::uint16_t block);
// Block request of the modified firmware: bank 0-7, block 0-511.
std::array<std::uint8_t, 3> ModifiedBlockRequest(std::uint8_t bank, std::uint16_t block);
// Request of bytes 4 x part to 4 x part + 3 of the current-value block (part 0-15).
std::uint8_t CurrentValueRequest(int part);

// The answers' lengths: to an activation, and to a current-value request.
constexpr int kActivationAnswerSize = 1;
constexpr int kCurrentPartSize = 4;

// Queues a request whose answer is `answerSize` bytes long; the port hands
// that answer on as soon as it has come (a shorter one when its time-outs
// end). True when queued.
bool SendMeterRequest(const std::uint8_t* frame, std::uint16_t length, int answerSize);
// Queues the activation frame; true when queued.
bool SendMeterCommand(std::uint32_t v);
// Queues the deactivation byte; whether it was queued is not looked at.
void SendFFByte();
