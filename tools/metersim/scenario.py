"""Scenario files: what sits at the other end of the line.

A scenario is an INI file that opens with comment lines saying what it is
(meter model, firmware, speed, parity and the faults it injects). Sections:

[line]     kind = direct | modem | adapter | none; baud; parity = even | none
[meter]    serial, firmware (normal | modified | normal-m | modified-m | liquid | liquid-modified),
           status (status byte), version (the 9 characters of the version
           text, in double quotes, or none for a firmware without one; the
           program picks its record layout from this text, so a firmware
           the text does not lead to is refused, see firmware_of_version),
           version_lead (byte 0 of the version block), answer_delay_ms,
           pressure_layout (float | integer), ext_scaled (yes | no; default: yes for modified firmware version 3)
[config]   named configuration fields (see memory.CONFIG_FIELDS) and
           raw = <offset>:<hex bytes>, ... for any other byte
[current]  clock = <date time>, and the current values by name
[hourly], [daily]
           start, step_minutes (hourly, default 60), count, first_bank (0|1),
           columns (names of the values), rows (one line of values each;
           records take the rows in turn; a value written a+d is a at the
           first record and rises by d at each record after it, as an
           integrator's reading does), resets (one a line: <date> [<time>]
           <column>, an integrator reset or rolled over at that record on
           purpose: its reading may fall there)
[events]   first_bank, rows: <date> <time> <code> start|end
[modem]    dsr (on|off), dial (outcomes of successive dials: connect, busy,
           no-answer, no-carrier, no-dial-tone, error, silent), number (other
           numbers give NO ANSWER), connect_text, dial_delay_ms, guard_ms,
           carrier_detect (on|off: whether DCD follows the connection),
           reply_split_at (result words in two parts, the first this long),
           reply_gap_ms (the pause between the parts)
[faults]   rules: one rule a line, see faults.py
[adapter]  with kind = adapter: the transfer adapter and the meters it holds,
           see adapter.py

Any setting can be given or replaced from outside the file ("overrides":
section.key=value), so that one scenario serves several variants of a meter.
"""

import configparser
import datetime
import shlex

from adapter import AdapterError, AdapterSpec
from memory import FIRMWARES, build_config, build_current, parse_time

LINE_KINDS = ("direct", "modem", "adapter", "none")
DIAL_OUTCOMES = ("connect", "busy", "no-answer", "no-carrier", "no-dial-tone", "error", "silent")


class ScenarioError(Exception):
    pass


# Status bytes whose firmware text does not tell the model: the liquid meter RW5801.
_LIQUID_STATUS = (0, 128)


def firmware_of_version(text, has_version, status, adapter_kind=None):
    """The firmware (record layout) the program reads a meter with this
    version text in: the detector's decoding of the text and the factory's
    class choice. `adapter_kind` 1 for a meter held by an adapter without a
    version answer, which keeps the normal records of every meter; None for
    a meter on the line and for the other adapters. None: a liquid meter
    the kind-1 adapter's data cannot be read of."""
    valid = has_version and text[0] in " M" and text[4] == " "
    liquid_status = status in _LIQUID_STATUS
    if not valid:
        model, modified, region, channel3 = (5 if liquid_status else 1), False, False, False
    else:
        c2, c3 = text[1], text[2]
        model = {"1": 1, "2": 2, "3": 3, "T": 2, "5": 5, "6": 6}.get(c2)
        if c2 == "4":
            model = 4 if c3 in "56" else 1 if c3 == "1" else 3
        if model is None:
            model = 5 if liquid_status else 1
        modified = text[3] == ("3" if model in (5, 6) else "1")
        region = text[0] == "M"
        channel3 = c2 == "4"
    liquid = model in (5, 6)
    if adapter_kind == 1:
        if liquid:
            return None
        return "normal-m" if region else "normal"
    if not modified:
        return "liquid" if liquid else "normal-m" if region else "normal"
    if model == 4:
        return "modified-m"
    if liquid:
        return "liquid-modified"
    if region and (channel3 or text[:3] != "MTE"):
        return "modified-m"
    return "modified"


def check_firmware(scenario, adapter_kind=None):
    """Refuses a meter whose version text leads the program to other records
    than its firmware writes."""
    expected = firmware_of_version(scenario.version_text, scenario.has_version, scenario.status, adapter_kind)
    if expected is not None and expected != scenario.firmware.name:
        raise ScenarioError("%s: the version text %r leads the program to %s records, but firmware = %s" %
                            (scenario.path, scenario.version_text, expected, scenario.firmware.name))


def _bool(text):
    value = text.strip().lower()
    if value in ("yes", "on", "true", "1"):
        return True
    if value in ("no", "off", "false", "0"):
        return False
    raise ScenarioError("not a yes/no value: %r" % (text,))


def _lines(text):
    return [line.strip() for line in text.splitlines() if line.strip()]


def _rising(text):
    """A row value: "a" or "a+d" (a at the first record, d more at each
    record after it), as (a, d)."""
    try:
        return float(text), 0.0
    except ValueError:
        first, plus, rise = text.rpartition("+")
        try:
            return float(first), float(rise)
        except ValueError:
            raise ValueError("not a value or a rising value a+d: %r" % (text,))


class Scenario:
    def __init__(self, path, overrides=(), parser=None):
        """From the file at `path`, or from an already parsed `parser` (a meter
        stored in an adapter, which the adapter checks), which `path` then
        only names."""
        text = ""
        stored = parser is not None
        if parser is None:
            parser = configparser.ConfigParser(comment_prefixes=("#", ";"), inline_comment_prefixes=(";",),
                                               interpolation=None)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            parser.read_string(text, source=path)
        self.path = path
        self.description = [line[1:].strip() for line in text.splitlines() if line.startswith("#")]
        for override in overrides:
            name, sep, value = override.partition("=")
            section, dot, key = name.strip().partition(".")
            if not sep or not dot or not section or not key:
                raise ScenarioError("an override reads section.key=value: %r" % (override,))
            if not parser.has_section(section):
                parser.add_section(section)
            parser.set(section, key.strip(), value.strip())
            self.description.append("override: %s.%s = %s" % (section, key.strip(), value.strip()))
        try:
            self._read(parser)
        except (KeyError, ValueError) as e:
            raise ScenarioError("%s: %s" % (path, e))
        if self.kind in ("direct", "modem") and not stored:
            check_firmware(self)

    def _read(self, p):
        line = p["line"] if p.has_section("line") else {}
        self.kind = line.get("kind", "direct").strip()
        if self.kind not in LINE_KINDS:
            raise ScenarioError("line kind must be one of %s" % (LINE_KINDS,))
        self.baud = int(line.get("baud", "2400"))
        self.parity = line.get("parity", "even").strip()

        meter = p["meter"] if p.has_section("meter") else {}
        self.serial = int(meter.get("serial", "0"))
        firmware = meter.get("firmware", "normal").strip()
        if firmware not in FIRMWARES:
            raise ScenarioError("firmware must be one of %s" % (sorted(FIRMWARES),))
        self.firmware = FIRMWARES[firmware]
        self.status = int(meter.get("status", "0x10"), 0) & 0xFF
        version = meter.get("version", '"         "').strip()
        # "none": an older firmware without a version area (its block 2 is erased memory).
        self.has_version = version != "none"
        if not self.has_version:
            version = ""
        if len(version) >= 2 and version[0] == version[-1] == '"':
            version = version[1:-1]
        if len(version) > 9:
            raise ScenarioError("the version text has 9 characters: %r" % (version,))
        self.version_text = version.ljust(9)
        self.version_lead = int(meter.get("version_lead", "0x00"), 0) & 0xFF
        self.answer_delay_ms = float(meter.get("answer_delay_ms", "10"))
        digits = self.version_text[7:9]
        version_number = int(digits) if digits.isdigit() else None
        scaled_default = firmware == "modified" and version_number == 3
        self.options = {
            "pressure_layout": meter.get("pressure_layout", "float").strip(),
            "ext_scaled": _bool(meter.get("ext_scaled", "yes" if scaled_default else "no")),
        }
        if self.options["pressure_layout"] not in ("float", "integer"):
            raise ScenarioError("pressure_layout must be float or integer")

        config_fields = {}
        raw = []
        if p.has_section("config"):
            for name, value in p["config"].items():
                if name == "raw":
                    for item in value.replace("\n", ",").split(","):
                        if item.strip():
                            offset, data = item.split(":", 1)
                            raw.append((int(offset, 0), bytes.fromhex(data)))
                else:
                    config_fields[name] = value.strip()
        self.config = build_config(config_fields, raw)
        if self.has_version:
            self.version_area = bytes([self.version_lead]) + self.version_text.encode("latin-1")
        else:
            self.version_area = b"\xFF" * 10

        current = dict(p["current"]) if p.has_section("current") else {}
        clock_text = current.pop("clock", "").strip()
        self.clock = parse_time(clock_text) if clock_text else None
        self.current_values = {k: float(v) for k, v in current.items()}
        self.current_block = build_current(self.current_values, self.clock)

        self.resets = {}
        self.hourly, self.hourly_first_bank = self._archive(p, "hourly", self.firmware.hour_columns, 60)
        self.daily, self.daily_first_bank = self._archive(p, "daily", self.firmware.day_columns, 24 * 60)
        self.events, self.events_first_bank = self._events(p)

        modem = p["modem"] if p.has_section("modem") else {}
        self.modem_dsr = _bool(modem.get("dsr", "on"))
        self.dial_outcomes = [w.strip() for w in modem.get("dial", "connect").replace(",", " ").split()]
        for outcome in self.dial_outcomes:
            if outcome not in DIAL_OUTCOMES:
                raise ScenarioError("dial outcome must be one of %s" % (DIAL_OUTCOMES,))
        self.number = modem.get("number", "").strip()
        self.connect_text = modem.get("connect_text", "CONNECT 9600").strip()
        self.dial_delay_ms = float(modem.get("dial_delay_ms", "300"))
        self.guard_ms = float(modem.get("guard_ms", "1000"))
        self.carrier_detect = _bool(modem.get("carrier_detect", "on"))
        self.reply_split_at = int(modem.get("reply_split_at", "0"))
        self.reply_gap_ms = float(modem.get("reply_gap_ms", "100"))

        self.fault_rules = _lines(p["faults"].get("rules", "")) if p.has_section("faults") else []

        self.adapter = None
        if self.kind == "adapter":
            try:
                self.adapter = AdapterSpec(p, self, Scenario)
            except AdapterError as e:
                raise ScenarioError(str(e))
            for stored in self.adapter.meters:
                # The program never reads a QX57 entry.
                if not stored.qx57:
                    check_firmware(stored.scenario, 1 if self.adapter.kind == 1 else None)

    def _archive(self, p, name, allowed, default_step):
        if not p.has_section(name):
            return [], 0
        s = p[name]
        columns = s.get("columns", " ".join(allowed)).split()
        for column in columns:
            if column not in allowed:
                raise ScenarioError("%s column %r does not exist in %s firmware (has %s)" %
                                    (name, column, self.firmware.name, " ".join(allowed)))
        rows = [[_rising(v) for v in row.split()] for row in _lines(s.get("rows", ""))]
        for row in rows:
            if len(row) != len(columns):
                raise ScenarioError("%s row %r does not have %d values" % (name, row, len(columns)))
        count = int(s.get("count", str(len(rows))))
        if count and not rows:
            raise ScenarioError("%s has a count but no rows" % name)
        start = parse_time(s["start"]) if count else None
        step = datetime.timedelta(minutes=int(s.get("step_minutes", str(default_step))))
        records = []
        for i in range(count):
            # Rounded so that the truth does not carry the sum's binary noise.
            record = {c: round(first + i * rise, 9) for c, (first, rise) in zip(columns, rows[i % len(rows)])}
            record["time"] = start + i * step
            records.append(record)
        self.resets[name] = self._resets(s, name, columns, records)
        return records, int(s.get("first_bank", "0"))

    @staticmethod
    def _resets(s, name, columns, records):
        times = {r["time"] for r in records}
        resets = set()
        for line in _lines(s.get("resets", "")):
            parts = line.split()
            if len(parts) not in (2, 3):
                raise ScenarioError("%s resets read <date> [<time>] <column>: %r" % (name, line))
            moment, column = parse_time(" ".join(parts[:-1])), parts[-1]
            if column not in columns:
                raise ScenarioError("%s reset of %r, which is not a column" % (name, column))
            if moment not in times:
                raise ScenarioError("%s reset at %s, where no record is" % (name, moment))
            resets.add((moment, column))
        return resets

    def _events(self, p):
        if not p.has_section("events"):
            return [], 0
        s = p["events"]
        events = []
        for row in _lines(s.get("rows", "")):
            parts = shlex.split(row)
            if len(parts) != 4 or parts[3] not in ("start", "end"):
                raise ScenarioError("event rows read <date> <time> <code> start|end: %r" % (row,))
            events.append({"time": parse_time(parts[0] + " " + parts[1]), "code": int(parts[2]),
                           "end": parts[3] == "end"})
        return events, int(s.get("first_bank", "0"))
