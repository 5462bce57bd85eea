#pragma once
// The fixed encodings in which meters and the transfer adapter deliver
// dates, times, counters and measured values. Pure functions of the bytes
// given; each takes a pointer to the first byte of its group.

#include "platform/DateTime.h"

#include <cstdint>

using platform::TDateTime;

// 9 September 1989: stands for a missing date in decoded data.
constexpr TDateTime NullDate = 32760.0;
// 01:01:01: stands for a missing time of day.
constexpr TDateTime NullTime = (1 * 3600 + 1 * 60 + 1) / 86400.0;

// Packed BCD byte, tens in the high nibble. Nibbles above 9 are taken as
// they are (0x1A gives 20, 0xFF gives 165).
std::uint16_t BcdToInt(std::uint8_t value);

// MeterBcdDate: byte 0 belongs to the record, bytes 1-3 are day, month and
// year within the century (raw year byte below 0x5F: 20xx, else 19xx).
// A day byte of 0xFF or an impossible date gives NullDate.
TDateTime BcdToDate(const std::uint8_t* group);

// MeterBcdTime: byte 0 belongs to the record, bytes 1-3 are hour, minute
// and second. An hour byte of 0xFF or an impossible time gives NullTime.
TDateTime BcdToTime(const std::uint8_t* group);

// MeterFloat: byte 0 the exponent (bias 129), byte 1 bit 7 the sign, then a
// 23-bit fraction, most significant first. Every pattern is a finite value.
float MeterFloatToSingle(const std::uint8_t* group);

// Two bytes, the high byte first.
std::uint16_t BigEndianU16(const std::uint8_t* group);
std::int16_t BigEndianI16(const std::uint8_t* group);
