"""The meters' byte encodings, written from the meters' side.

Kept apart from the program's decoders on purpose: the simulator encodes
what the program must decode, so a shared mistake cannot hide.
"""

import datetime
import struct


def bcd(value):
    """One packed BCD byte of 0..99."""
    if not 0 <= value <= 99:
        raise ValueError("BCD value out of range: %r" % (value,))
    return ((value // 10) << 4) | (value % 10)


def bcd_date(date, lead=0x00):
    """Four bytes: a byte of the surrounding record, then day, month, year (BCD)."""
    if date is None:
        return bytes([lead, 0xFF, 0xFF, 0xFF])
    return bytes([lead, bcd(date.day), bcd(date.month), bcd(date.year % 100)])


def bcd_time(hour, minute, second, lead=0x00):
    """Four bytes: a byte of the surrounding record, then hour, minute, second (BCD)."""
    return bytes([lead, bcd(hour), bcd(minute), bcd(second)])


def meter_float(value):
    """The meters' 4-byte float: exponent byte, then sign and 23 fraction bits.

    The exponent byte is the IEEE single exponent plus 2; IEEE subnormals and
    zero get exponent byte 0.
    """
    bits = struct.unpack(">I", struct.pack(">f", value))[0]
    sign = bits >> 31
    exponent = (bits >> 23) & 0xFF
    fraction = bits & 0x7FFFFF
    if exponent == 0xFF:
        raise ValueError("no meter float for %r" % (value,))
    head = 0 if exponent == 0 else exponent + 2
    if head > 0xFF:
        raise ValueError("too large for a meter float: %r" % (value,))
    return bytes([head, (sign << 7) | (fraction >> 16), (fraction >> 8) & 0xFF, fraction & 0xFF])


def be_u16(value):
    if not 0 <= value <= 0xFFFF:
        raise ValueError("u16 out of range: %r" % (value,))
    return struct.pack(">H", value)


def be_i16(value):
    if not -0x8000 <= value <= 0x7FFF:
        raise ValueError("i16 out of range: %r" % (value,))
    return struct.pack(">h", value)


def be_u24(value):
    if not 0 <= value <= 0xFFFFFF:
        raise ValueError("u24 out of range: %r" % (value,))
    return struct.pack(">I", value)[1:]


def hundredths(value):
    """A quantity kept as an integer count of hundredths."""
    return int(round(value * 100))


def day_count(moment):
    """Days since 30 December 1899 with the time as a fraction (the program's dates)."""
    delta = moment - datetime.datetime(1899, 12, 30)
    return delta.days + delta.seconds / 86400.0


def hexbytes(data):
    return " ".join("%02X" % b for b in data)
