"""The portable transfer adapter at the far end, holding the data of the
meters it visited.

Memory: segments of 65536 bytes, addressed by segment number and 16-bit
address. On kinds 1 and 2 the first 4 bytes of every segment hold no data:
a region crossing a boundary goes on at address 4 of the next segment. Kind
3 has no such gap. The catalogue lies at segment 0x0E from address 4 (kinds
1 and 2) or at segment 0x1E from address 0 (kind 3); the stored meters'
parameter blocks (the configuration block with the firmware's version text
in bytes 240-249, then the 64-byte current values) and statistics areas
(the meter's own hourly, daily and event records) lie one after the other
from the scenario's data start.

Commands (one byte each unless said):
  0xAD  version: kinds 2 and 3 answer with their text (29 or 31 bytes)
  0xCA  catalogue size: '5', L, L^0xFF, H, H^0xFF
  0xDA  memory read: '%', then six bytes (start low, high, segment, end low,
        high, segment) ask for a region; it comes as frames 0xBA + up to 128
        bytes + 16-bit sum (low byte first); 0x0B asks for the next frame,
        0xEB for the last one again; after the last data frame a lone 0xB0
  0x74  erase permission (kind 3): 0x8B allowed, 'Y' refused
  0xEF  erase: kind 3 answers 0x10; the memory and catalogue are emptied

Scenario: [line] kind = adapter; [adapter] kind, version, version_length,
meters (names of stored meters; "self" is the scenario's own meter, so that
a direct meter's scenario becomes an adapter holding it with --set
line.kind=adapter --set line.baud=28800 --set adapter.meters=self
--set entry.type_id=...), erase (allowed | refused | silent | a byte),
erase_answer (yes | no: kind 3's 0x10), answer_delay_ms, data_start
(SS:AAAA), catalogue_cut (report and store only that many catalogue bytes).
Each stored meter <name> is described by sections "<name>:meter",
"<name>:config", "<name>:current", "<name>:hourly", "<name>:daily",
"<name>:events" (as a meter scenario's; for "self" the sections without a
prefix) and "<name>:entry" ("entry" for "self"): type_id,
read_time, param_extra (bytes after the 320), <area>_at = SS:AAAA (area one
of param, hourly, daily, events), <area>_date = none (descriptor without a
date), <area>_patch = <offset>:<hex>, ... (bytes changed in that area),
param_end = SS:AAAA (the end the catalogue entry claims), extra_descriptors
(tags such as bb bc after the event descriptor).
"""

import configparser

from faults import Faults, answer_with_faults
from memory import EVENT_SIZE, encode_event, parse_time, truth
from meterbytes import bcd, day_count

SEGMENT = 0x10000
GAP = 4
FRAME_DATA = 128
MAX_REGION = 1 << 21  # a region asked for beyond this is cut (a broken request)

VERSION, SIZE, READ, NEXT, REPEAT, PERMISSION, ERASE = 0xAD, 0xCA, 0xDA, 0x0B, 0xEB, 0x74, 0xEF
ACK, SIZE_LEAD, FRAME, END = 0x25, 0x35, 0xBA, 0xB0
HOURLY, DAILY, EVENTS, END_OF_ENTRY, ENTRY = 0xB0, 0xBD, 0xBE, 0xEE, 0xEB
AREAS = ("hourly", "daily", "events")
AREA_TAGS = {"hourly": HOURLY, "daily": DAILY, "events": EVENTS}


class AdapterError(Exception):
    pass


def position(text):
    """'SS:AAAA' (hex) as (segment, address)."""
    seg, addr = text.strip().split(":")
    seg, addr = int(seg, 16), int(addr, 16)
    if not 0 <= seg <= 0xFF or not 0 <= addr <= 0xFFFF:
        raise AdapterError("not a segment:address: %r" % (text,))
    return seg, addr


def le16(value):
    return bytes([value & 0xFF, (value >> 8) & 0xFF])


def bcd_digits(number, pairs):
    digits = "%0*d" % (2 * pairs, number)
    if len(digits) > 2 * pairs:
        raise AdapterError("serial number %d has more than %d digits" % (number, 2 * pairs))
    return bytes(int(digits[i], 16) << 4 | int(digits[i + 1], 16) for i in range(0, 2 * pairs, 2))


def bcd_date3(moment):
    if moment is None:
        return b"\xFF\xFF\xFF"
    return bytes([bcd(moment.day), bcd(moment.month), bcd(moment.year % 100)])


class Memory:
    def __init__(self, kind):
        self.kind = kind
        self.segments = {}

    def gap(self):
        return GAP if self.kind in (1, 2) else 0

    def _segment(self, seg):
        if seg not in self.segments:
            self.segments[seg] = bytearray(b"\xFF" * SEGMENT)
        return self.segments[seg]

    def _walk(self, seg, addr, count=None, end=None):
        """Data positions from (seg, addr) on: `count` of them, or up to the
        exclusive end (seg, addr)."""
        gap = self.gap()
        limit = None if end is None else end[0] * SEGMENT + end[1]
        done = 0
        while True:
            if addr < gap:
                addr = gap
            if count is not None and done >= count:
                return
            if limit is not None and seg * SEGMENT + addr >= limit:
                return
            if seg > 0xFF or done >= MAX_REGION:
                return
            yield seg, addr
            done += 1
            addr += 1
            if addr == SEGMENT:
                seg, addr = seg + 1, 0

    def write(self, seg, addr, data):
        """Writes `data` from (seg, addr); returns the exclusive end position."""
        if addr < self.gap():
            addr = self.gap()
        last = (seg, addr)
        written = 0
        for (s, a), value in zip(self._walk(seg, addr, count=len(data)), data):
            self._segment(s)[a] = value
            written += 1
            last = (s, a + 1) if a + 1 < SEGMENT else (s + 1, self.gap())
        if written < len(data) or last[0] > 0xFF:
            raise AdapterError("area at %02X:%04X runs past segment 0xFF" % (seg, addr))
        return last

    def read(self, start, end):
        return bytes(self._segment(s)[a] for s, a in self._walk(start[0], start[1], end=end))

    def start_of(self, seg, addr):
        return (seg, max(addr, self.gap()))


class StoredMeter:
    """One meter in the adapter: its sub-scenario and its entry settings."""

    def __init__(self, name, scenario, entry, kind):
        self.name = name
        self.scenario = scenario
        self.entry = entry
        self.kind = kind
        self.type_id = int(entry.get("type_id", "0x69"), 0) & 0xFF
        text = entry.get("read_time", "").strip()
        self.read_time = parse_time(text) if text else scenario.clock
        self.param_extra = int(entry.get("param_extra", "0"))
        self.extra_descriptors = [int(t, 16) for t in entry.get("extra_descriptors", "").split()]
        self.places = {}
        self.ends = {}

    @property
    def qx57(self):
        return self.kind != 1 and self.type_id >= 0xE0

    def param_block(self):
        s = self.scenario
        config = bytearray(s.config)
        # The adapter keeps the firmware's version text in the block.
        config[240:250] = s.version_area
        return bytes(config) + s.current_block + bytes(self.param_extra)

    def area_bytes(self, area):
        s = self.scenario
        if area == "hourly":
            data = b"".join(s.firmware.encode_hour(r, s.options) for r in s.hourly)
        elif area == "daily":
            data = b"".join(s.firmware.encode_day(r, s.options) for r in s.daily)
        else:
            data = b"".join(encode_event(e) for e in s.events)
        return self.patched(area, data)

    def patches(self, area):
        """(offset, bytes) of each patch of the area."""
        text = self.entry.get(area + "_patch", "")
        out = []
        for item in text.replace("\n", ",").split(","):
            if item.strip():
                offset, hexed = item.split(":", 1)
                out.append((int(offset, 0), bytes.fromhex(hexed)))
        return out

    def patched(self, area, data):
        patches = self.patches(area)
        if not patches:
            return data
        data = bytearray(data)
        for offset, patch in patches:
            if len(data) < offset + len(patch):
                data.extend(b"\xFF" * (offset + len(patch) - len(data)))
            data[offset:offset + len(patch)] = patch
        return bytes(data)

    def patched_records(self, area):
        """Indices of the area's records whose bytes a patch changed: their
        values are no longer the scenario's."""
        size = {"hourly": self.scenario.firmware.record_size, "daily": self.scenario.firmware.record_size,
                "events": EVENT_SIZE}[area]
        touched = set()
        for offset, patch in self.patches(area):
            touched.update(range(offset // size, (offset + len(patch) - 1) // size + 1))
        return touched

    def first_date(self, area):
        if self.entry.get(area + "_date", "").strip() == "none":
            return None
        records = {"hourly": self.scenario.hourly, "daily": self.scenario.daily,
                   "events": self.scenario.events}[area]
        return records[0]["time"] if records else None

    def areas(self):
        """The statistics areas the meter has, in catalogue order."""
        s = self.scenario
        return [a for a, records in zip(AREAS, (s.hourly, s.daily, s.events)) if records]

    def serial_bytes(self):
        if self.qx57:
            return bcd_digits(self.scenario.serial, 4)
        return bcd_digits(self.scenario.serial, 3)

    def status(self):
        return self.serial_bytes()[3] if self.qx57 else self.scenario.status


# The sections of a stored meter's own scenario (the others describe the line).
METER_SECTIONS = ("meter", "config", "current", "hourly", "daily", "events")
SELF = "self"


class AdapterSpec:
    """What an adapter scenario says, with the memory it builds."""

    def __init__(self, parser, scenario, meter_scenario):
        """`meter_scenario(path, parser)` makes the scenario of one stored meter
        from its sections (the scenario module's class: this module does not
        import it)."""
        a = parser["adapter"] if parser.has_section("adapter") else {}
        self.kind = int(a.get("kind", "2"))
        if self.kind not in (1, 2, 3):
            raise AdapterError("adapter kind is 1, 2 or 3")
        version = a.get("version", '"PN7701"').strip()
        if len(version) >= 2 and version[0] == version[-1] == '"':
            version = version[1:-1]
        length = int(a.get("version_length", "31"))
        self.version = version.encode("cp1251").ljust(length, b" ")[:length]
        self.answer_delay_ms = float(a.get("answer_delay_ms", "2"))
        self.erase = a.get("erase", "allowed").strip()
        self.erase_answer = a.get("erase_answer", "yes").strip() == "yes"
        default_start = "10:0004" if self.kind in (1, 2) else "20:0000"
        self.data_start = position(a.get("data_start", default_start))
        cut = a.get("catalogue_cut", "").strip()
        self.catalogue_cut = int(cut) if cut else None

        self.meters = []
        for name in a.get("meters", "").split():
            sections = {}
            for section in parser.sections():
                if name == SELF and section in METER_SECTIONS + ("entry",):
                    sections[section] = dict(parser[section])
                elif section.startswith(name + ":"):
                    sections[section[len(name) + 1:]] = dict(parser[section])
            sub = configparser.ConfigParser(interpolation=None)
            sub.read_dict({"line": {"kind": "direct"}})
            for section, items in sections.items():
                if section != "entry":
                    sub.read_dict({section: items})
            meter = meter_scenario(scenario.path + "#" + name, parser=sub)
            self.meters.append(StoredMeter(name, meter, sections.get("entry", {}), self.kind))
        self.build()

    def catalogue_place(self):
        return (0x0E, 4) if self.kind in (1, 2) else (0x1E, 0)

    def build(self):
        self.memory = Memory(self.kind)
        cursor = self.memory.start_of(*self.data_start)
        for m in self.meters:
            for area, data in [("param", m.param_block())] + [(a, m.area_bytes(a)) for a in m.areas()]:
                at = m.entry.get(area + "_at", "").strip()
                start = self.memory.start_of(*position(at)) if at else cursor
                end = self.memory.write(start[0], start[1], data)
                m.places[area] = start
                m.ends[area] = end
                cursor = end
            claimed = m.entry.get("param_end", "").strip()
            if claimed:
                m.ends["param"] = position(claimed)
        self.catalogue = self.build_catalogue()
        if self.catalogue_cut is not None:
            self.catalogue = self.catalogue[:self.catalogue_cut]
        seg, addr = self.catalogue_place()
        self.memory.write(seg, addr, self.catalogue)

    def range_bytes(self, start, end):
        """Start, segment, end (and end segment on kinds 2 and 3) as an item has them."""
        if self.kind == 1:
            return le16(start[1]) + bytes([start[0]]) + le16(end[1])
        return le16(start[1]) + bytes([start[0]]) + le16(end[1]) + bytes([end[0]])

    def build_catalogue(self):
        out = bytearray()
        for m in self.meters:
            read = m.read_time
            date = bcd_date3(read)
            clock = bytes([bcd(read.hour), bcd(read.minute), bcd(read.second)]) if read else b"\xFF\xFF\xFF"
            param = self.range_bytes(m.places["param"], m.ends["param"])
            if self.kind == 1:
                out += bytes([ENTRY]) + m.serial_bytes() + bytes([m.status()]) + date + clock + param + b"\x00"
            else:
                serial = m.serial_bytes()
                head = serial if m.qx57 else serial + bytes([m.status()])
                out += bytes([ENTRY]) + head + bytes([m.type_id]) + date + clock + param + b"\x00"
            for area in m.areas():
                out += bytes([AREA_TAGS[area]]) + bcd_date3(m.first_date(area)) + \
                    self.range_bytes(m.places[area], m.ends[area]) + b"\x00"
            for tag in m.extra_descriptors:
                out += bytes([tag]) + bytes(10)
            out += bytes([END_OF_ENTRY])
        return bytes(out)

    def erase_memory(self):
        self.meters = []
        self.catalogue_cut = None
        self.memory = Memory(self.kind)
        self.catalogue = b""


class Adapter:
    """The adapter's side of the line."""

    def __init__(self, scenario, link):
        """`link` gives answer(data, delay_s), note(text), line_error(mask), scale."""
        self.spec = scenario.adapter
        self.link = link
        self.faults = Faults(scenario.fault_rules)
        self.state = "idle"  # idle, range, frames
        self.request = bytearray()
        self.region = b""
        self.sent = 0        # data bytes of the region acknowledged so far
        self.frame = None    # the frame on the line, sent again on 0xEB

    def receive(self, data):
        for b in data:
            self._byte(b)

    def _byte(self, b):
        if self.state == "range":
            self.request.append(b)
            if len(self.request) == 6:
                self._region()
            return
        if self.state == "frames":
            if b == NEXT:
                self._next_frame()
                return
            if b == REPEAT:
                self.link.note("frame asked again")
                self._send_frame(self.frame)
                return
            self.state = "idle"
        self._command(b)

    def _command(self, b):
        spec = self.spec
        if b == VERSION:
            if spec.kind == 1:
                self.link.note("version asked: this adapter has no answer")
                return
            self._answer(spec.version, "version")
        elif b == SIZE:
            size = len(spec.catalogue)
            self._answer(bytes([SIZE_LEAD, size & 0xFF, (size & 0xFF) ^ 0xFF, size >> 8, (size >> 8) ^ 0xFF]),
                         "size")
        elif b == READ:
            self.state = "range"
            self.request.clear()
            self._answer(bytes([ACK]), "ack")
        elif b == PERMISSION and spec.kind == 3:
            answers = {"allowed": bytes([0x8B]), "refused": b"Y", "silent": b""}
            answer = answers.get(spec.erase)
            if answer is None:
                answer = bytes([int(spec.erase, 0) & 0xFF])
            if answer:
                self._answer(answer, "erase")
            else:
                self.link.note("erase permission asked: no answer")
        elif b == ERASE:
            self.link.note("memory erased")
            spec.erase_memory()
            if spec.kind == 3 and spec.erase_answer:
                self._answer(bytes([0x10]), "erase")
        else:
            self.link.note("byte not understood: %02X" % b)

    def _region(self):
        r = self.request
        start, end = (r[2], r[0] | r[1] << 8), (r[5], r[3] | r[4] << 8)
        self.region = self.spec.memory.read(start, end)
        self.link.note("region %02X:%04X-%02X:%04X, %d bytes" % (start[0], start[1], end[0], end[1],
                                                                   len(self.region)))
        self.sent = 0
        self.state = "frames"
        self._send_next()

    def _send_next(self):
        if self.sent >= len(self.region):
            self.frame = None
            self.state = "idle"
            self._answer(bytes([END]), "end")
            return
        data = self.region[self.sent:self.sent + FRAME_DATA]
        s = sum(data) & 0xFFFF
        self.frame = bytes([FRAME]) + data + bytes([s & 0xFF, s >> 8])
        self._send_frame(self.frame)

    def _send_frame(self, frame):
        if frame is None:
            self._answer(bytes([END]), "end")
        else:
            self._answer(frame, "frame")

    def _next_frame(self):
        if self.frame is not None:
            self.sent += len(self.frame) - 3
        self._send_next()

    def _answer(self, data, kind):
        answer_with_faults(data, self.faults.for_request(kind), self.spec.answer_delay_ms, self.link)


class _Held:
    """The records an adapter holds of a meter: all of them, oldest first."""

    def __init__(self, scenario):
        self.firmware = scenario.firmware
        self.kept = {"hourly": scenario.hourly, "daily": scenario.daily, "events": scenario.events}


def adapter_truth(spec):
    """What the catalogue says and what the areas hold, for independent checks."""

    def place(m, area):
        start, end = m.places[area], m.ends[area]
        return {"segment": start[0], "start": start[1], "end": end[1],
                "end_segment": start[0] if spec.kind == 1 else end[0]}

    entries = []
    for m in spec.meters:
        s = m.scenario
        entry = {
            "name": m.name,
            "serial": s.serial,
            "status": m.status(),
            "type_id": m.type_id if spec.kind != 1 else 0,
            "read_time": day_count(m.read_time) if m.read_time else None,
            "param": dict(place(m, "param"), end_segment=0 if spec.kind == 1 else m.ends["param"][0]),
            "param_hex": m.param_block().hex(),
            "areas": {},
            # The stored meter's values, as a meter scenario's truth gives them;
            # a record a patch changed says so.
            "meter": truth(_Held(s), s.current_values, s.clock, s.config),
        }
        for area in AREAS:
            rows = entry["meter"][area]
            for index in m.patched_records(area):
                if index < len(rows):
                    rows[index]["patched"] = True
        for area in m.areas():
            first = m.first_date(area)
            # A descriptor carries the first record's day, not its time.
            entry["areas"][area] = dict(place(m, area), first_date=float(int(day_count(first))) if first else None,
                                        hex=m.area_bytes(area).hex())
        entries.append(entry)
    return {"kind": spec.kind, "version": spec.version.decode("cp1251"),
            "catalogue_hex": spec.catalogue.hex(), "entries": entries}
