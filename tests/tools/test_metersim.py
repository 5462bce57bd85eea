"""The simulator's encoders, memory image, meter and modem, on their own."""

import datetime
import json
import os
import struct
import subprocess
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "metersim"))

from memory import FIRMWARES, MemoryImage, Ring  # noqa: E402
from meter import Meter  # noqa: E402
from meterbytes import bcd_date, bcd_time, meter_float  # noqa: E402
from modem import Modem  # noqa: E402
from scenario import Scenario, ScenarioError, firmware_of_version  # noqa: E402

SCENARIOS = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "metersim", "scenarios")
METERSIM = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "metersim", "metersim.py")


def decode_meter_float(b):
    """The meters' float read by its bit layout, independently of the encoder."""
    e, s, f = b[0], b[1] >> 7, ((b[1] & 0x7F) << 16) | (b[2] << 8) | b[3]
    if e <= 2:
        return (-1) ** s * f * 2.0 ** -149
    return (-1) ** s * (1 + f / 2.0 ** 23) * 2.0 ** (e - 129)


def single(x):
    return struct.unpack(">f", struct.pack(">f", x))[0]


class Encodings(unittest.TestCase):
    def test_meter_float_matches_known_bytes(self):
        cases = [(1.0, "81000000"), (-1.0, "81800000"), (0.5, "80000000"), (2.5, "82200000"),
                 (50.0, "86480000"), (625.0, "8a1c4000"), (0.1, "7d4ccccd"), (0.0, "00000000"),
                 (1.7014117e38, "ff7fffff")]
        for value, hexed in cases:
            with self.subTest(value=value):
                self.assertEqual(meter_float(value).hex(), hexed)

    def test_meter_float_round_trips_through_the_bit_layout(self):
        for value in (5.877472e-39, 1.1754942e-38, -0.00125, 12345.678, 3.0e-20):
            with self.subTest(value=value):
                self.assertEqual(decode_meter_float(meter_float(value)), single(value))

    def test_meter_float_refuses_what_it_cannot_hold(self):
        for value in (3.0e38, float("inf"), float("nan")):
            with self.subTest(value=value), self.assertRaises(ValueError):
                meter_float(value)

    def test_bcd_date(self):
        self.assertEqual(bcd_date(datetime.date(2021, 7, 27), lead=0x92).hex(), "92270721")
        self.assertEqual(bcd_date(datetime.date(1999, 12, 31)).hex(), "00311299")


def hourly_records(count, start=datetime.datetime(2021, 1, 1)):
    return [{"time": start + datetime.timedelta(hours=i), "m1": float(i)} for i in range(count)]


def image(firmware="normal", hourly=(), events=(), first_bank=0):
    return MemoryImage(FIRMWARES[firmware], {"ext_scaled": False, "pressure_layout": "float"}, bytes(256),
                       b"\x00" + b" " * 9, list(hourly), [], list(events), hourly_first_bank=first_bank)


class Overrides(unittest.TestCase):
    def test_settings_given_from_outside_replace_the_file(self):
        with tempfile.NamedTemporaryFile("w", suffix=".scn", delete=False) as f:
            f.write(SCENARIO.format(firmware="normal", version=VERSIONS["normal"], kind="modem", rules=""))
        try:
            s = Scenario(f.name, ['meter.version=" 451   04"', "meter.firmware=modified-m", "meter.status=0x38",
                                  "config.dn3=0",
                                  "modem.carrier_detect=off"])
            with self.assertRaises(ScenarioError):
                Scenario(f.name, ["meter-version=1"])
        finally:
            os.unlink(f.name)
        self.assertEqual(s.version_text, " 451   04")
        self.assertEqual(s.status, 0x38)
        self.assertEqual(s.config[132], 0)
        self.assertFalse(s.carrier_detect)
        self.assertIn("override: meter.status = 0x38", s.description)

    def test_rising_values_and_named_resets(self):
        days = ["daily.start=2021-07-01", "daily.count=3", "daily.columns=e p"]
        s = load(overrides=days + ["daily.rows=\n 100.5+0.25 7\n 100.5+0.25 8", "daily.resets=2021-07-02 e"])
        self.assertEqual([(r["e"], r["p"]) for r in s.daily], [(100.5, 7.0), (100.75, 8.0), (101.0, 7.0)])
        self.assertEqual(s.resets["daily"], {(datetime.datetime(2021, 7, 2), "e")})
        for bad in ("daily.resets=2021-07-09 e", "daily.resets=2021-07-02 t1", "daily.rows=1+x 2"):
            with self.subTest(bad), self.assertRaises(ScenarioError):
                load(overrides=days + ["daily.rows=1 2", bad])


def _version_number(text):
    digits = text[7:9]
    return int(digits) if digits.isdigit() else None


def integrator_columns(scenario, archive):
    """The columns whose values the program takes as integrator readings
    (it counts their differences), by the records' layout and, for the
    modified firmware, by the class the version leads to."""
    name = scenario.firmware.name
    daily = archive == "daily"
    if name == "normal":
        return {"e"} if daily else set()
    if name == "modified":
        version = _version_number(scenario.version_text)
        if version == 3:  # every record holds readings
            return {"e", "q1", "q2", "work"} if daily else {"q1", "q2", "work"}
        if version == 6:  # the records hold their own amounts
            return {"e"} if daily else set()
        return {"e", "q1", "q2", "x1", "x2", "work"} if daily else set()
    if name == "normal-m":
        return {"m1", "m2", "heat", "worktotal"} if daily else {"m1", "m2", "heat"}
    if name == "modified-m":
        return {"m1", "m2", "heat", "extra", "m3", "worktotal"}
    if name == "liquid":
        return {"work", "v1", "v2"} if daily else set()
    if name == "liquid-modified":
        return {"work", "v1", "v2", "m1", "m2"} if daily else set()
    raise AssertionError("no integrators known for the %s firmware" % name)


def shipped_meters():
    """(label, scenario) of each meter the shipped scenarios hold: the
    scenario's own and those stored in an adapter."""
    for name in sorted(n for n in os.listdir(SCENARIOS) if n.endswith(".scn")):
        s = Scenario(os.path.join(SCENARIOS, name))
        if s.adapter is None:
            yield name, s
        else:
            for stored in s.adapter.meters:
                yield "%s#%s" % (name, stored.name), stored.scenario


class ShippedScenarios(unittest.TestCase):
    def test_every_scenario_loads_and_builds_its_memory(self):
        names = sorted(n for n in os.listdir(SCENARIOS) if n.endswith(".scn"))
        self.assertTrue(names)
        for name in names:
            with self.subTest(name):
                s = Scenario(os.path.join(SCENARIOS, name))
                self.assertGreaterEqual(len(s.description), 4, "says what it is")
                MemoryImage(s.firmware, s.options, s.config, s.version_area, s.hourly, s.daily, s.events,
                            s.hourly_first_bank, s.daily_first_bank, s.events_first_bank)

    @staticmethod
    def steps(s, archive, column):
        """(time, reading before, reading) of each record after the first,
        but those where the scenario names a reset of the column."""
        records = getattr(s, archive)
        return [(b["time"], a.get(column, 0.0), b.get(column, 0.0)) for a, b in zip(records, records[1:])
                if (b["time"], column) not in s.resets[archive]]

    def test_integrators_never_fall_unless_the_scenario_names_a_reset(self):
        checked, falls = 0, {}
        for label, s in shipped_meters():
            for archive in ("hourly", "daily"):
                for column in sorted(integrator_columns(s, archive)):
                    steps = self.steps(s, archive, column)
                    fell = [str(t) for t, before, after in steps if after < before]
                    if fell:
                        falls["%s %s %s" % (label, archive, column)] = "%d times, first at %s" % (len(fell), fell[0])
                    checked += len(steps)
        self.assertEqual(falls, {})
        self.assertGreater(checked, 1000)

    def test_the_m_counter_gains_each_records_own_operating_time(self):
        for label, s in shipped_meters():
            if s.firmware.name != "modified-m":
                continue
            for archive in ("hourly", "daily"):
                work = {r["time"]: r.get("work", 0.0) for r in getattr(s, archive)}
                odd = [str(t) for t, before, after in self.steps(s, archive, "worktotal")
                       if abs(after - before - work[t]) > 1e-6]
                self.assertEqual(odd[:3], [], "%s: the %s counter" % (label, archive))


class CurrentValues(unittest.TestCase):
    """The current values a scenario serves are the meter's readings at its
    clock: they go on from the last hourly record, which holds the readings
    at the end of its hour, as the program's statements print them side by
    side ("На 24-00" of the last day, then "На" the time of reading)."""

    HEAT_TO_GCAL = 0.8598456  # the current heat e is in MWh

    def truth(self, name):
        out = subprocess.run([sys.executable, METERSIM, os.path.join(SCENARIOS, name), "--print-truth"],
                             check=True, capture_output=True, text=True).stdout
        return json.loads(out)

    def test_the_m_line_demo_meter_goes_on_from_its_last_hour(self):
        t = self.truth("qx61-3a-modified-m.scn")
        current, last = t["current"], t["hourly"][-1]
        ended = datetime.datetime.fromisoformat(last["time"]) + datetime.timedelta(hours=1)
        self.assertEqual(current["clock"], ended.isoformat(sep=" "))
        pairs = {  # current value as the program shows it: the hourly record's column
            "heat": current.get("e", 0.0) * self.HEAT_TO_GCAL,
            "m1": current.get("v1", 0.0),
            "m2": current.get("v2", 0.0),
            "m3": current.get("m3", 0.0),
            "worktotal": current.get("work", 0.0) / 3600.0,
            "q1": current.get("q1", 0.0) * 3600.0,
            "q2": current.get("q2", 0.0) * 3600.0,
            "t1": current.get("t1", 0.0),
            "t2": current.get("t2", 0.0),
            "t3": current.get("t3", 0.0),
            "dt": current.get("dt", 0.0),
            "p1": current.get("p1", 0.0),
            "p2": current.get("p2", 0.0),
        }
        for column, shown in sorted(pairs.items()):
            with self.subTest(column):
                self.assertAlmostEqual(shown, last[column], delta=5e-4)
        # The power is the hour's heat.
        heat = [r["heat"] for r in t["hourly"][-2:]]
        self.assertAlmostEqual(current.get("p", 0.0) * self.HEAT_TO_GCAL, heat[1] - heat[0], delta=5e-4)


class VersionTextAndFirmware(unittest.TestCase):
    """The program takes a meter's record layout from its version text: a
    scenario whose firmware writes other records is refused."""

    def test_the_records_each_version_text_leads_to(self):
        cases = [
            # version text, status, adapter kind, firmware
            (" 2 0   05", 0x10, None, "normal"),
            (" 2 1   05", 0x10, None, "modified"),  # c4 "1"
            ("M2 0   05", 0x10, None, "normal-m"),  # region 'M'
            ("M2 1   05", 0x10, None, "modified-m"),
            ("MTE1   12", 0x10, None, "modified"),
            ("M431   04", 0x10, None, "modified-m"),  # a 411 modification
            (" 451   04", 0x38, None, "modified-m"),  # QX-61/3 line
            (" 461   R3", 0x75, None, "modified-m"),
            (" 460   R3", 0x75, None, "normal"),
            (" 5 0   02", 0x10, None, "liquid"),
            (" 6 3   02", 0x10, None, "liquid-modified"),  # liquid meters: c4 "3"
            (" 6 1   02", 0x10, None, "liquid"),
            ("X3 1   02", 0x1D, None, "normal"),  # not a valid text
            ("X3 1   02", 0x00, None, "liquid"),  # the status byte of an RW5801
            (" 2 1   05", 0x10, 1, "normal"),  # kind 1 keeps normal records
            ("M2 1   05", 0x10, 1, "normal-m"),
            (" 5 3   02", 0x10, 1, None),  # not readable from such an adapter
        ]
        for text, status, kind, firmware in cases:
            with self.subTest(text=text, kind=kind):
                self.assertEqual(firmware_of_version(text, True, status, kind), firmware)
        self.assertEqual(firmware_of_version("         ", False, 0x10), "normal")

    def test_a_scenario_that_contradicts_its_version_text_is_refused(self):
        folder = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "metersim", "scenarios")
        cases = [
            ("qx61-2-normal-4800.scn", ['meter.version=" 2 1   05"']),
            ("adapter-pn7801-3.scn", ["a:meter.firmware=normal"]),
            ("adapter-pn7701-1.scn", ["a:meter.firmware=modified"]),
        ]
        for name, overrides in cases:
            with self.subTest(name):
                Scenario(os.path.join(folder, name))
                with self.assertRaisesRegex(ScenarioError, "version text"):
                    Scenario(os.path.join(folder, name), overrides)


class MemoryLayout(unittest.TestCase):
    def test_ring_keeps_the_last_two_bank_fulls(self):
        # Normal firmware: 128 blocks x 4 records = 512 records a bank.
        cases = [
            # count, first bank, index of the first record of bank 2 and of bank 3, records kept
            (600, 0, (0, 512), 600),
            (1100, 0, (1024, 512), 588),  # wrapped: bank 2 holds the newer data
            (600, 1, (512, 0), 600),
            (100, 0, (0, None), 100),
        ]
        for count, first_bank, firsts, kept in cases:
            with self.subTest(count=count, first_bank=first_bank):
                records = hourly_records(count)
                img = image(hourly=records, first_bank=first_bank)
                for bank, index in zip((2, 3), firsts):
                    data = img.block(bank, 0)
                    if index is None:
                        self.assertEqual(data, b"\xFF" * 128)
                    else:
                        t = records[index]["time"]
                        self.assertEqual(data[:8], bcd_date(t.date()) + bcd_time(t.hour, 0, 0))
                self.assertEqual(len(img.kept["hourly"]), kept)

    def test_records_after_the_last_one_are_empty(self):
        img = image(hourly=hourly_records(6))
        block1 = img.block(2, 1)
        self.assertNotEqual(block1[0], 0xFF)   # record 4
        self.assertEqual(block1[64:], b"\xFF" * 64)  # records 6 and 7

    def test_normal_event_banks_start_at_block_2(self):
        events = [{"time": datetime.datetime(2021, 7, 21, 10, 15), "code": 12, "end": False},
                  {"time": datetime.datetime(2021, 7, 21, 11, 0), "code": 12, "end": True}]
        img = image(events=events)
        self.assertEqual(img.block(6, 0), b"\xFF" * 128)
        self.assertEqual(img.block(6, 1), b"\xFF" * 128)
        self.assertEqual(img.block(6, 2)[:16].hex(), "1221072100101500" + "9221072100110000")
        self.assertEqual(Ring(6, 8, 128, 2, 0).capacity, 126 * 16)

    def test_m_records_keep_the_counter_and_the_records_own_time_where_the_program_reads_them(self):
        # Hourly: the hour's seconds at +6, the counter at +56; daily: the
        # counter at +4, the day's seconds at +57..+59 (86,400 s = 24 h).
        options = {"ext_scaled": False, "pressure_layout": "float"}
        record = {"time": datetime.datetime(2023, 1, 20, 5), "work": 0.25, "worktotal": 1234.5}
        for firmware in ("modified-m", "normal-m"):
            with self.subTest(firmware):
                hour = FIRMWARES[firmware].encode_hour(record, options)
                self.assertEqual(struct.unpack(">H", hour[6:8])[0], 900)
                day = FIRMWARES[firmware].encode_day(dict(record, work=24.0), options)
                self.assertEqual(decode_meter_float(day[4:8]), 1234.5)
        hour = FIRMWARES["modified-m"].encode_hour(record, options)
        self.assertEqual(decode_meter_float(hour[56:60]), 1234.5)
        day = FIRMWARES["modified-m"].encode_day(dict(record, work=24.0), options)
        self.assertEqual(day[56:60].hex(), "00015180")

    def test_addresses_outside_the_memory_have_no_block(self):
        normal, modified = image("normal"), image("modified")
        self.assertIsNone(normal.block(2, 128))
        self.assertIsNotNone(modified.block(2, 511))
        self.assertIsNone(modified.block(8, 0))


SCENARIO = """\
# A test meter.
[line]
kind = {kind}
baud = 4800
[meter]
serial = 123456
firmware = {firmware}
status = 0x12
version = "{version}"
answer_delay_ms = 0
[current]
clock = 2021-07-27 14:30:05
p2 = 0.4
[hourly]
start = 2021-07-20 01:00
count = 8
columns = m1 t1
rows =
    1.5 70.25
[modem]
dial = busy connect
number = 12-34-5
dial_delay_ms = 100
guard_ms = 1000
[faults]
rules =
{rules}
"""


class FakeLink:
    """A line with a clock the test moves."""

    scale = 1.0

    def __init__(self):
        self.time = 0.0
        self.timers = []
        self.sent = bytearray()
        self.notes = []
        self.errors = []
        self.drops = 0
        self.lines = {"dsr": False, "dcd": False}
        self.modem = None

    def now(self):
        return self.time

    def advance(self, seconds):
        self.time += seconds
        due = sorted((t for t in self.timers if t[0] <= self.time), key=lambda t: t[0])
        self.timers = [t for t in self.timers if t[0] > self.time]
        for _, fn in due:
            fn()

    def schedule(self, delay, fn):
        self.timers.append((self.time + delay, fn))

    def to_program(self, data, delay=0.0):
        if delay:
            self.schedule(delay, lambda: self.sent.extend(data))
        else:
            self.sent.extend(data)

    def after_output(self, fn):
        fn()  # what this link is handed is written at once

    def answer(self, data, delay):
        target = self.modem.from_meter if self.modem else self.sent.extend
        self.schedule(delay, lambda: target(data))

    def note(self, text):
        self.notes.append(text)

    def line_ok(self):
        return True

    def line_error(self, mask):
        self.errors.append(mask)

    def drop(self):
        self.drops += 1

    def set_lines(self, dsr=None, dcd=None):
        if dsr is not None:
            self.lines["dsr"] = dsr
        if dcd is not None:
            self.lines["dcd"] = dcd

    def take(self):
        self.advance(0.5)
        data = bytes(self.sent)
        self.sent.clear()
        return data


# A QX-61/2 of version 3 whose version text names the firmware.
VERSIONS = {"normal": " 2 0   03", "modified": " 2 1   03"}


def load(firmware="normal", kind="direct", rules="", overrides=()):
    with tempfile.NamedTemporaryFile("w", suffix=".scn", delete=False) as f:
        f.write(SCENARIO.format(firmware=firmware, version=VERSIONS[firmware], kind=kind,
                                rules=textwrap.indent(rules, "    ")))
    try:
        return Scenario(f.name, overrides)
    finally:
        os.unlink(f.name)


def meter(firmware="normal", rules=""):
    s = load(firmware, rules=rules)
    img = MemoryImage(s.firmware, s.options, s.config, s.version_area, s.hourly, s.daily, s.events)
    link = FakeLink()
    return Meter(s, img, link), link, img


class MeterProtocol(unittest.TestCase):
    def test_frames_and_answers(self):
        m, link, img = meter()
        cases = [
            ("block before activation", "a002", b""),
            ("activation of another meter", "c74441", b""),
            ("activation", "c74440", b"\x12"),
            ("version block", "a002", img.block(0, 2)),
            ("hourly block", "a200", img.block(2, 0)),
            ("last current part", "8f", load().current_block[60:64]),
            ("deactivation", "ff", b""),
            ("block after deactivation", "a200", b""),
            ("activation after FF", "ffc74440", b"\x12"),
        ]
        for name, frame, answer in cases:
            with self.subTest(name):
                m.receive(bytes.fromhex(frame))
                self.assertEqual(link.take(), answer)

    def test_frame_split_over_two_reads_is_joined(self):
        m, link, _ = meter()
        m.receive(b"\xC7")
        m.receive(b"\x44\x40")
        self.assertEqual(link.take(), b"\x12")

    def test_modified_block_request(self):
        m, link, img = meter("modified")
        img.banks[4][300 * 128:301 * 128] = bytes(range(128))
        m.receive(bytes.fromhex("c74440"))
        link.take()
        m.receive(bytes.fromhex("b7642c"))  # bank 4, block 300
        self.assertEqual(link.take(), bytes(range(128)))
        # The normal request reaches blocks 0-127, as the program's reading of
        # bank 0 needs before it knows the firmware.
        m.receive(bytes.fromhex("a002"))
        self.assertEqual(link.take(), img.block(0, 2))

    def test_faults(self):
        rules = "silence on=block nth=2\nextra on=block nth=3 bytes=2\nline-error on=current mask=0x0c\n" \
                "split on=block nth=4 at=100 gap_ms=200\ndrop on=activation nth=2"
        m, link, img = meter(rules=rules)
        m.receive(bytes.fromhex("c74440"))
        self.assertEqual(link.take(), b"\x12")
        block = img.block(2, 0)
        m.receive(bytes.fromhex("a200"))
        self.assertEqual(link.take(), block)
        m.receive(bytes.fromhex("a200"))
        self.assertEqual(link.take(), b"")  # silence
        m.receive(bytes.fromhex("a200"))
        self.assertEqual(link.take(), block + b"\xEE\xEE")
        m.receive(bytes.fromhex("a200"))
        link.advance(0.1)
        self.assertEqual(bytes(link.sent), block[:100])
        self.assertEqual(link.take(), block)
        m.receive(bytes.fromhex("80"))
        self.assertEqual(len(link.take()), 4)
        self.assertEqual(link.errors, [0x0C])
        m.receive(bytes.fromhex("c74440"))
        self.assertEqual(link.take(), b"")
        self.assertEqual(link.drops, 1)

    def test_a_rule_hits_only_its_own_kind_of_request(self):
        # Once the block rule is counting, an activation still gets its answer.
        m, link, img = meter(rules="silence on=block nth=2 count=0")
        m.receive(bytes.fromhex("c74440"))
        self.assertEqual(link.take(), b"\x12")
        m.receive(bytes.fromhex("a200"))
        self.assertEqual(link.take(), img.block(2, 0))
        m.receive(bytes.fromhex("a200"))
        self.assertEqual(link.take(), b"")
        m.receive(bytes.fromhex("ffc74440"))
        self.assertEqual(link.take(), b"\x12")
        m.receive(bytes.fromhex("a200"))
        self.assertEqual(link.take(), b"")

    def test_scaled_extension_values_of_version_3(self):
        s = load("modified")
        self.assertTrue(s.options["ext_scaled"])
        record = {"time": datetime.datetime(2021, 7, 20, 1), "x1": 2.0, "q1": 1.0}
        data = s.firmware.encode_hour(record, s.options)
        self.assertEqual(decode_meter_float(data[40:44]), 512.0)
        self.assertEqual(decode_meter_float(data[48:52]), 12800000.0)
        self.assertEqual(len(data), 64)


class HayesModem(unittest.TestCase):
    def setUp(self, rules=""):
        s = load(kind="modem", rules=rules)
        img = MemoryImage(s.firmware, s.options, s.config, s.version_area, s.hourly, s.daily, s.events)
        self.link = FakeLink()
        self.meter = Meter(s, img, self.link)
        self.modem = Modem(s, self.link, self.meter)
        self.link.modem = self.modem
        # A drop fault drops the modem's line, as the simulator's link does.
        self.link.drop = self.modem.drop_line

    def say(self, text):
        self.modem.receive(text.encode("latin-1"))
        return self.link.take().decode("latin-1")

    def test_commands_echo_and_results(self):
        cases = [("ATQ0\r", "ATQ0\r\r\nOK\r\n"), ("\x01\x02ATQ0\r", "\x01\x02ATQ0\r\r\nOK\r\n"),
                 ("atx4v1\r", "atx4v1\r\r\nOK\r\n"),
                 ("ATE0\r", "ATE0\r\r\nOK\r\n"), ("ATV0\r", "0\r"), ("ATV1\r", "\r\nOK\r\n"),
                 ("ATJ\r", "\r\nERROR\r\n"), ("hello\r", ""), ("ATDT12$\r", "\r\nERROR\r\n")]
        for sent, answer in cases:
            with self.subTest(sent=sent):
                self.assertEqual(self.say(sent), answer)

    def connect(self):
        self.say("ATE0\r")
        self.assertEqual(self.say("ATDT12345\r"), "\r\nBUSY\r\n")
        self.assertEqual(self.say("ATDP12-34-5\r"), "\r\nCONNECT 9600\r\n")
        self.assertTrue(self.link.lines["dcd"])

    def test_dial_outcomes_data_escape_and_hang_up(self):
        self.assertEqual(self.say("ATE0\r"), "ATE0\r\r\nOK\r\n")
        self.assertEqual(self.say("ATDT12345\r"), "\r\nBUSY\r\n")
        self.assertEqual(self.say("ATDT 99\r"), "\r\nNO ANSWER\r\n")  # another number
        self.assertEqual(self.say("ATDP12-34-5\r"), "\r\nCONNECT 9600\r\n")
        self.assertTrue(self.link.lines["dcd"])
        self.assertEqual(self.say("\xC7\x44\x40"), "\x12")  # the meter behind it
        self.link.advance(1.1)
        self.modem.receive(b"+++")
        self.assertEqual(self.link.take(), b"")  # the guard time after it has not passed
        self.link.advance(1.0)
        self.assertEqual(self.link.take(), b"\r\nOK\r\n")
        self.assertEqual(self.say("\xC7\x44\x40"), "")  # command mode: no echo, no meter
        self.assertEqual(self.say("ATH0\r"), "\r\nOK\r\n")
        self.assertFalse(self.link.lines["dcd"])

    def test_pluses_followed_by_data_are_data(self):
        self.connect()
        self.link.advance(1.1)
        self.modem.receive(b"+++\xFF")
        self.link.advance(2.0)
        self.assertEqual(self.link.take(), b"")
        self.assertEqual(self.modem.mode, "data")
        self.assertIn("byte not understood: 2B", self.link.notes)

    def test_dial_variants(self):
        # (modem settings, what the program sees after the dial, carrier on)
        cases = [
            ({"dial": ["silent"]}, "", False),
            ({"dial": ["connect"], "carrier_detect": False}, "\r\nCONNECT 9600\r\n", False),
            ({"dial": ["busy"], "reply_split_at": 6, "reply_gap_ms": 300.0}, "\r\nBUSY\r\n", False),
            # The carrier rises once the whole CONNECT text is out, not before.
            ({"dial": ["connect"], "reply_split_at": 6, "reply_gap_ms": 300.0}, "\r\nCONNECT 9600\r\n", True),
        ]
        for settings, answer, carrier in cases:
            with self.subTest(settings=settings):
                self.setUp()
                s = self.modem.scenario
                s.dial_outcomes = settings["dial"]
                s.carrier_detect = settings.get("carrier_detect", True)
                s.reply_split_at = settings.get("reply_split_at", 0)
                s.reply_gap_ms = settings.get("reply_gap_ms", 100.0)
                self.say("ATE0\r")
                self.modem.receive(b"ATDT12345\r")
                self.link.advance(0.15)  # the dial is over, a split reply is half out
                if s.reply_split_at:
                    self.assertEqual(bytes(self.link.sent), answer[:6].encode("latin-1"))
                    self.assertFalse(self.link.lines["dcd"])
                self.assertEqual(self.link.take().decode("latin-1"), answer)
                self.assertEqual(self.link.lines["dcd"], carrier)

    def test_what_comes_after_a_split_reply_waits_for_its_rest(self):
        # (what the program sends at once, everything it sees in the end)
        cases = [
            (b"ATE1\rATX4\r", b"ATE1\r\r\nOK\r\nATX4\r\r\nOK\r\n"),
            # The dial's result comes before the rest of the OK is due.
            (b"ATE0\rATDT12345\r", b"ATE0\r\r\nOK\r\n\r\nBUSY\r\n"),
        ]
        for sent, seen in cases:
            with self.subTest(sent=sent):
                self.setUp()
                s = self.modem.scenario
                s.dial_outcomes = ["busy"]
                s.reply_split_at, s.reply_gap_ms, s.dial_delay_ms = 4, 100.0, 50.0
                self.modem.receive(sent)
                for _ in range(10):
                    self.link.advance(0.05)
                self.assertEqual(bytes(self.link.sent), seen)

    def test_dropped_dtr_and_dropped_line_hang_up(self):
        self.connect()
        self.modem.set_dtr(False)
        self.assertFalse(self.link.lines["dcd"])
        self.assertEqual(self.modem.mode, "command")
        self.assertEqual(self.say("ATD12345\r"), "\r\nCONNECT 9600\r\n")
        self.modem.drop_line()
        self.assertEqual(self.link.take(), b"\r\nNO CARRIER\r\n")
        self.assertFalse(self.link.lines["dcd"])

    def test_a_line_dropped_instead_of_an_answer_can_be_dialled_again(self):
        # The request the line drops at, after an activation.
        for kind, request in (("block", "a200"), ("current", "80")):
            with self.subTest(kind):
                self.setUp(rules="drop on=%s nth=1" % kind)
                self.connect()
                self.assertEqual(self.say("\xC7\x44\x40"), "\x12")
                self.assertEqual(self.say(bytes.fromhex(request).decode("latin-1")), "\r\nNO CARRIER\r\n")
                self.assertFalse(self.link.lines["dcd"])
                self.assertEqual(self.say("ATDP12-34-5\r"), "\r\nCONNECT 9600\r\n")
                self.assertEqual(self.say("\xC7\x44\x40"), "\x12")


if __name__ == "__main__":
    unittest.main()
