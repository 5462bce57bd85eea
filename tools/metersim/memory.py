"""A meter's memory image, built from a table of true values.

Memory is read in 128-byte blocks grouped in banks: 128 blocks a bank in the
normal firmware, 512 in the modified one. Bank 0 holds the configuration
(blocks 0 and 1) and the version area (block 2); banks 2-3, 4-5 and 6-7 are
the rings of the hourly, daily and event archives. Each ring is two banks
written one after the other; a bank is erased when the meter comes back to
it, so the older bank of a ring is the one written first. In the normal
firmware blocks 0 and 1 of each event bank are not archive blocks.

True values are given in the units the program shows; the encoders apply the
meter's own scaling (a time in hours kept as seconds, a temperature kept in
hundredths, ...). In the 'M' records "work" is the operating time of the
record's own hour or day and "worktotal" the operating-time counter's
reading at the record, in hourly and daily records alike.
"""

import datetime

from meterbytes import (bcd, bcd_date, bcd_time, be_i16, be_u16, be_u24, day_count, hundredths,
                        meter_float)

BLOCK = 128
BANKS = 8
HOURLY_BANK, DAILY_BANK, EVENT_BANK = 2, 4, 6


def _f(record, name):
    return meter_float(float(record.get(name, 0.0)))


def _u16_hours(record, name, units_per_hour):
    return be_u16(int(round(float(record.get(name, 0.0)) * units_per_hour)))


def _temperatures(record):
    return b"".join(be_i16(hundredths(float(record.get(n, 0.0)))) for n in ("t1", "t2", "t3"))


def _normal_hour(record, _):
    t = record["time"]
    return (bcd_date(t.date()) + bcd_time(t.hour, t.minute, t.second) + _f(record, "m1") +
            _f(record, "m2") + _f(record, "t1") + _f(record, "t2") + _f(record, "t3") +
            _f(record, "heat"))


def _normal_day(record, _):
    return (bcd_date(record["time"].date()) + _f(record, "e") + _f(record, "m1") + _f(record, "m2") +
            _f(record, "t1") + _f(record, "t2") + _f(record, "t3") + _f(record, "p"))


def _modified_tail(record, options, hourly):
    # Firmware version 3 keeps the pipe values x256 and the hourly flows
    # x12,800,000; later versions keep them as they are.
    scale = 256.0 if options["ext_scaled"] else 1.0
    flow_scale = 12800000.0 if (options["ext_scaled"] and hourly) else 1.0

    def scaled(name, factor):
        return meter_float(float(record.get(name, 0.0)) * factor)

    return (_f(record, "p1") + _f(record, "p2") + scaled("x1", scale) + scaled("x2", scale) +
            scaled("q1", flow_scale) + scaled("q2", flow_scale) + _f(record, "work") + _f(record, "ep"))


def _modified_hour(record, options):
    return _normal_hour(record, options) + _modified_tail(record, options, True)


def _modified_day(record, options):
    return _normal_day(record, options) + _modified_tail(record, options, False)


def _m_hour_head(record):
    t = record["time"]
    return (bcd_date(t.date()) + bytes([0x00, bcd(t.hour)]) + _u16_hours(record, "work", 3600) +
            _f(record, "m1") + _f(record, "m2") + _temperatures(record) +
            _u16_hours(record, "tmax", 3600) + _u16_hours(record, "tmin", 3600) +
            _u16_hours(record, "tdt", 3600) + _f(record, "heat"))


def _m_day_head(record):
    # A daily record keeps the counter's reading at +4; its times are
    # counted in 2-second units.
    return (bcd_date(record["time"].date()) + _f(record, "worktotal") + _f(record, "m1") + _f(record, "m2") +
            _temperatures(record) + _u16_hours(record, "tmax", 1800) + _u16_hours(record, "tmin", 1800) +
            _u16_hours(record, "tdt", 1800) + _f(record, "heat"))


def _pressures(record, options, daily):
    if options["pressure_layout"] == "integer":
        p1 = float(record.get("p1", 0.0))
        if p1 > 10.0:
            raise ValueError("p1 above 10 MPa cannot be kept in the integer pressure layout")
        return (be_u16(hundredths(p1)) + be_u16(hundredths(float(record.get("p2", 0.0)))) +
                be_u16(hundredths(float(record.get("p3", 0.0)))) +
                be_u16(hundredths(float(record.get("dt", 0.0)))))
    return _f(record, "p1") + _f(record, "p2")


def _p3(record, options, daily):
    p3 = float(record.get("p3", 0.0))
    # The program divides the daily p3 of the float layout by 24.
    if daily and options["pressure_layout"] == "float":
        p3 *= 24.0
    return meter_float(p3)


def _normal_m_hour(record, _):
    return _m_hour_head(record)


def _normal_m_day(record, _):
    return _m_day_head(record)


def _modified_m_hour(record, options):
    return (_m_hour_head(record) + _pressures(record, options, False) + _f(record, "q1") + _f(record, "q2") +
            _f(record, "extra") + _f(record, "m3") + _f(record, "worktotal") + _p3(record, options, False))


def _modified_m_day(record, options):
    # The day's own operating time, in seconds, at +57..+59.
    seconds = int(round(float(record.get("work", 0.0)) * 3600))
    return (_m_day_head(record) + _pressures(record, options, True) + _f(record, "q1") + _f(record, "q2") +
            _f(record, "extra") + _f(record, "m3") + b"\x00" + be_u24(seconds) + _p3(record, options, True))


def _floats(record, names):
    # A name of None is a place the statements do not read: 0.
    return b"".join(meter_float(0.0) if n is None else _f(record, n) for n in names)


# The liquid meters RW5801/RW5802 keep other values in the same places.
def _liquid_hour(record, _):
    t = record["time"]
    return (bcd_date(t.date()) + bcd_time(t.hour, t.minute, t.second) +
            _floats(record, ("q1", "q2", "t1", "t2", "p1", "p2")))


def _liquid_day(record, _):
    return bcd_date(record["time"].date()) + _floats(record, ("work", "q1", "q2", "t1", "t2", "v1", "v2"))


_LIQUID_TAIL = ("p1", "p2", "v1", "v2", "m1", "m2", "work", None)


def _liquid_modified_hour(record, _):
    t = record["time"]
    return (bcd_date(t.date()) + bcd_time(t.hour, t.minute, t.second) +
            _floats(record, (None, None, "t1", "t2", "t3", None) + _LIQUID_TAIL))


def _liquid_modified_day(record, _):
    return (bcd_date(record["time"].date()) +
            _floats(record, (None, None, None, "t1", "t2", "t3", None) + _LIQUID_TAIL))


class Firmware:
    def __init__(self, name, blocks_per_bank, record_size, event_first_block, hour, day,
                 hour_columns, day_columns):
        self.name = name
        self.blocks_per_bank = blocks_per_bank
        self.record_size = record_size
        self.event_first_block = event_first_block
        self.encode_hour = hour
        self.encode_day = day
        self.hour_columns = hour_columns
        self.day_columns = day_columns


_NORMAL_HOUR = ("m1", "m2", "t1", "t2", "t3", "heat")
_NORMAL_DAY = ("e", "m1", "m2", "t1", "t2", "t3", "p")
_MOD_TAIL = ("p1", "p2", "x1", "x2", "q1", "q2", "work", "ep")
_M_HEAD = ("m1", "m2", "t1", "t2", "t3", "heat", "work", "tmax", "tmin", "tdt")
# The normal firmware's daily 'M' record has the counter but not the day's time.
_M_DAY_HEAD = ("m1", "m2", "t1", "t2", "t3", "heat", "worktotal", "tmax", "tmin", "tdt")
_MM_TAIL = ("p1", "p2", "p3", "dt", "q1", "q2", "extra", "m3", "worktotal")

FIRMWARES = {
    "normal": Firmware("normal", 128, 32, 2, _normal_hour, _normal_day, _NORMAL_HOUR, _NORMAL_DAY),
    "modified": Firmware("modified", 512, 64, 0, _modified_hour, _modified_day,
                         _NORMAL_HOUR + _MOD_TAIL, _NORMAL_DAY + _MOD_TAIL),
    "normal-m": Firmware("normal-m", 128, 32, 2, _normal_m_hour, _normal_m_day, _M_HEAD, _M_DAY_HEAD),
    "modified-m": Firmware("modified-m", 512, 64, 0, _modified_m_hour, _modified_m_day,
                           _M_HEAD + _MM_TAIL, _M_HEAD + _MM_TAIL),
    # Hourly: mean flows, temperatures, pressures; daily: the operating-time
    # (hours) and volume integrators (m3) with the day's means.
    "liquid": Firmware("liquid", 128, 32, 2, _liquid_hour, _liquid_day,
                       ("q1", "q2", "t1", "t2", "p1", "p2"),
                       ("work", "q1", "q2", "t1", "t2", "v1", "v2")),
    # The hour's (the day's: the integrators') volumes, masses and operating
    # time in the second half.
    "liquid-modified": Firmware("liquid-modified", 512, 64, 0, _liquid_modified_hour,
                                _liquid_modified_day,
                                ("t1", "t2", "t3", "p1", "p2", "v1", "v2", "m1", "m2", "work"),
                                ("t1", "t2", "t3", "p1", "p2", "v1", "v2", "m1", "m2", "work")),
}

EVENT_SIZE = 8


def encode_event(event):
    code = event["code"]
    if not 1 <= code <= 79:
        raise ValueError("event code must be 1..79 (seven bits of BCD): %r" % (code,))
    t = event["time"]
    head = bcd(code) | (0x80 if event["end"] else 0x00)
    return bcd_date(t.date(), lead=head) + bcd_time(t.hour, t.minute, t.second)


# Configuration fields: offset, encoder.
CONFIG_FIELDS = {
    "kt": (4, lambda v: meter_float(float(v) * 100.0)),
    "tprog": (9, lambda v: be_u16(hundredths(float(v)))),
    "dtmin": (13, lambda v: be_i16(hundredths(float(v)))),
    "service_status": (20, lambda v: bytes([int(v, 0) & 0xFF])),
    "dn_index1": (36, lambda v: bytes([int(v) & 0xFF])),
    "flow_code1": (37, lambda v: bytes([int(v) & 0xFF])),
    "qmin_percent1": (38, lambda v: bytes([int(v) & 0xFF])),
    "dn_index2": (44, lambda v: bytes([int(v) & 0xFF])),
    "flow_code2": (45, lambda v: bytes([int(v) & 0xFF])),
    "qmin_percent2": (46, lambda v: bytes([int(v) & 0xFF])),
    "k1": (96, lambda v: meter_float(float(v))),
    "k2": (104, lambda v: meter_float(float(v))),
    "k3": (112, lambda v: meter_float(float(v))),
    "k4": (120, lambda v: meter_float(float(v))),
    "dn3": (132, lambda v: bytes([int(v) & 0xFF])),
    "pulse_weight3": (136, lambda v: meter_float(float(v))),
    "qmax3": (144, lambda v: meter_float(float(v))),
}

# Current values: offset, name (bytes 40-47 are the clock).
CURRENT_FLOATS = ((0, "q1"), (4, "q2"), (8, "t1"), (12, "t2"), (16, "t3"), (20, "dt"), (24, "p"), (28, "e"),
                  (32, "v1"), (36, "v2"), (48, "work"), (52, "m3"), (56, "p1"), (60, "p2"))


def build_config(fields, raw):
    """The 256-byte configuration block. Bytes 240-249 hold 0xFF: the meter
    keeps its version text in block 2, and the program copies it there."""
    block = bytearray(256)
    block[240:250] = b"\xFF" * 10
    for name, value in fields.items():
        offset, encode = CONFIG_FIELDS[name]
        data = encode(value)
        block[offset:offset + len(data)] = data
    for offset, data in raw:
        if offset < 0 or offset + len(data) > 256:
            raise ValueError("raw configuration bytes outside the block at %d" % offset)
        block[offset:offset + len(data)] = data
    return bytes(block)


def build_current(values, clock):
    block = bytearray(64)
    for offset, name in CURRENT_FLOATS:
        block[offset:offset + 4] = meter_float(float(values.get(name, 0.0)))
    if clock is None:
        block[40:48] = b"\x00\xFF\xFF\xFF\x00\xFF\xFF\xFF"
    else:
        block[40:44] = bcd_time(clock.hour, clock.minute, clock.second)
        block[44:48] = bcd_date(clock.date())
    return bytes(block)


class Ring:
    """Where the records of one archive lie in its two banks."""

    def __init__(self, base_bank, record_size, blocks_per_bank, first_block, first_bank):
        self.base_bank = base_bank
        self.record_size = record_size
        self.per_block = BLOCK // record_size
        self.first_block = first_block
        self.first_bank = first_bank
        self.capacity = (blocks_per_bank - first_block) * self.per_block

    def place(self, count):
        """(record index, bank, byte offset in the bank) of the records that
        survive: the last two bank-fulls of the ring."""
        chunks = (count + self.capacity - 1) // self.capacity
        places = []
        for chunk in range(max(0, chunks - 2), chunks):
            bank = self.base_bank + (self.first_bank + chunk) % 2
            for j in range(min(self.capacity, count - chunk * self.capacity)):
                block = self.first_block + j // self.per_block
                offset = block * BLOCK + (j % self.per_block) * self.record_size
                places.append((chunk * self.capacity + j, bank, offset))
        return places


class MemoryImage:
    def __init__(self, firmware, options, config, version_area, hourly, daily, events, hourly_first_bank=0,
                 daily_first_bank=0, events_first_bank=0):
        self.firmware = firmware
        size = firmware.blocks_per_bank * BLOCK
        self.banks = [bytearray(b"\xFF" * size) for _ in range(BANKS)]
        self.banks[0][0:256] = config
        self.banks[0][256:256 + len(version_area)] = version_area
        self.kept = {}
        self._fill("hourly", Ring(HOURLY_BANK, firmware.record_size, firmware.blocks_per_bank, 0,
                                  hourly_first_bank), [firmware.encode_hour(r, options) for r in hourly], hourly)
        self._fill("daily", Ring(DAILY_BANK, firmware.record_size, firmware.blocks_per_bank, 0,
                                 daily_first_bank), [firmware.encode_day(r, options) for r in daily], daily)
        self._fill("events", Ring(EVENT_BANK, EVENT_SIZE, firmware.blocks_per_bank, firmware.event_first_block,
                                  events_first_bank), [encode_event(e) for e in events], events)

    def _fill(self, name, ring, encoded, records):
        for record in encoded:
            if len(record) != ring.record_size:
                raise AssertionError("%s record of %d bytes, expected %d" % (name, len(record), ring.record_size))
        places = ring.place(len(encoded))
        for index, bank, offset in places:
            self.banks[bank][offset:offset + ring.record_size] = encoded[index]
        self.kept[name] = [records[index] for index, _, _ in places]

    def block(self, bank, block):
        """The 128 bytes of a block, or None for an address the meter does not have."""
        if not 0 <= bank < BANKS or not 0 <= block < self.firmware.blocks_per_bank:
            return None
        return bytes(self.banks[bank][block * BLOCK:(block + 1) * BLOCK])


def truth(image, current, clock, config):
    """What the image holds, in shown units, for independent checks."""

    def rows(records):
        out = []
        for r in records:
            row = {k: v for k, v in r.items() if k != "time"}
            row["time"] = r["time"].isoformat(sep=" ")
            row["days"] = day_count(r["time"])
            out.append(row)
        return out

    return {
        "firmware": image.firmware.name,
        "config_hex": config.hex(),
        "current": dict(current, clock=clock.isoformat(sep=" ") if clock else None),
        "hourly": rows(image.kept["hourly"]),
        "daily": rows(image.kept["daily"]),
        "events": [{"time": e["time"].isoformat(sep=" "), "days": day_count(e["time"]), "code": e["code"],
                    "end": e["end"]} for e in image.kept["events"]],
    }


def parse_time(text):
    text = text.strip()
    for fmt in ("%Y-%m-%d %H:%M:%S", "%Y-%m-%d %H:%M", "%Y-%m-%d"):
        try:
            return datetime.datetime.strptime(text, fmt)
        except ValueError:
            pass
    raise ValueError("not a date and time: %r" % (text,))
