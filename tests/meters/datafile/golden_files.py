#!/usr/bin/python3
"""Data files (".QXR") against a writer that is not ours.

For every class family, this script lays out the sample meter of
tests/meters/SampleMeters.h byte by byte with struct (the same formulas,
written out again here), then:

1. DataFileTool writes its sample meter; the file must equal ours byte for
   byte.
2. DataFileTool reads our file into a new meter and writes it again; the
   result must equal our file, so every field was read back.
3. The program's loader (its checks, class choice and read) takes each
   golden file and makes an object of the class the file's header asks for.
4. For the families that older-format files load as (kind 1 normal, kind 3
   modified, kind 2 sub-kind 1 version 6), an older-format file built here
   is read by DataFileTool and written in the current format; the result
   must equal the current-format file expected from that older one and the
   defaults of a new meter object.

usage: golden_files.py PATH_TO_DataFileTool [FOLDER_TO_KEEP_THE_FILES]
"""

import os
import struct
import subprocess
import sys
import tempfile

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


# name: model, version, 'M' line, hourly and daily layout
FAMILIES = {
    "normal": (2, 0, False, "normal"),
    "modif": (3, 3, False, "modif"),
    "modif06": (2, 6, False, "modif"),
    "modif07": (6, 7, False, "modif"),
    "normalm02": (3, 2, True, "normalm"),
    "modifm02": (4, 4, True, "modifm"),
    "modifm401": (3, 0, True, "modifm"),
}
MODIFIED = {"normal": 0, "normalm02": 0}  # the others are modified firmware
# The class the loader makes of each golden file, by its header: model 6 is
# a liquid meter (RW58Modif has the same records as QX61Modif07), a
# modified model 4 with status bit 0x04 an open QX-61/3.
LOADED_CLASS = {
    "normal": "QX61Normal", "modif": "QX61Modif", "modif06": "QX61Modif06",
    "modif07": "RW58Modif", "normalm02": "QX61NormalM02", "modifm02": "QX613Open",
    "modifm401": "QX61ModifM401_00",
}
HAS_CHANNEL3 = {"modifm401": 1}           # set by that class itself


def v(r, k):
    return float(r * 100 + k) + 0.5


def hour_stamp(r):
    return 44000.0 + (r + 1) / 24.0


def day_stamp(r):
    return 44000.0 + r


def event(r):
    return struct.pack("<dI", 44000.25 + r, 0x80 | ((0x10 + r) & 0x7F))


def plain_record(stamp, r, values):
    return struct.pack("<d%df" % values, stamp, *[v(r, k) for k in range(values)])


def ext_record(r):
    return struct.pack("<8f", *[v(r, k) for k in range(50, 58)])


def normal_m_record(stamp, r):
    return (struct.pack("<d10f", stamp, *[v(r, k) for k in range(10)])
            + bytes([r & 0xFF, 1, 2, 3]))


def modif_m_record(stamp, r):
    return (struct.pack("<d10f", stamp, *[v(r, k) for k in range(10)])
            + struct.pack("<H", 1000 + r) + bytes([r & 0xFF, 9])
            + struct.pack("<8f", *[v(r, k) for k in range(10, 18)]))


def config_block():
    return bytes((i * 7 + 3) & 0xFF for i in range(256))


def current_values():
    return struct.pack("<d14f", 44000.5, *[1.25 * (k + 1) for k in range(14)])


def subscriber_field(text, size):
    data = text.encode("cp1251")[:size - 1]
    return data + bytes(size - len(data))


def universal_header(s):
    h = bytearray(148)
    h[0:3] = b"UNW"
    h[3] = ord("(")
    struct.pack_into("<HBBIBBHHH", h, 4, 1, s["model"], s["channel3"], s["serial"],
                     s["version"], s["region"], s["modified"], s["source"], s["status"])
    h[20:52] = subscriber_field(s["subscriber"], 32)
    struct.pack_into("<HxxfB", h, 52, s["dn1"], s["qmax1"], s["qmin1"])
    struct.pack_into("<HfB", h, 62, s["dn2"], s["qmax2"], s["qmin2"])
    struct.pack_into("<5f", h, 72, *s["loads"])
    struct.pack_into("<BHf", h, 109, s["dependent"], s["dn3"], s["qmax3"])
    struct.pack_into("<BBB", h, 117, s["cold"], s["ch3off"], s["ch2off"])
    struct.pack_into("<III", h, 136, s["hours"], s["days"], s["events"])
    return bytes(h)


def sample_settings(name, hours, days, events):
    model, version, m_line, _ = FAMILIES[name]
    return {
        "model": model, "channel3": HAS_CHANNEL3.get(name, 0), "serial": 123456,
        "version": version, "region": ord("M") if m_line else 0,
        "modified": MODIFIED.get(name, 1), "source": 2, "status": 0xA5,
        "subscriber": "Абонент №7", "dn1": 50, "qmax1": 30.5, "qmin1": 2,
        "dn2": 40, "qmax2": 12.25, "qmin2": 3, "loads": [0.5, 1.5, 2.5, 3.5, 4.5],
        "dependent": 1, "dn3": 32, "qmax3": 2.75, "cold": 7, "ch3off": 0, "ch2off": 1,
        "hours": hours, "days": days, "events": events,
    }


def record_arrays(layout, hours, days, events):
    """The arrays after the current values, in file order."""
    evs = b"".join(event(r) for r in range(events))
    if layout == "normalm":
        return (b"".join(normal_m_record(hour_stamp(r), r) for r in range(hours))
                + b"".join(normal_m_record(day_stamp(r), r) for r in range(days)) + evs)
    if layout == "modifm":
        return (b"".join(modif_m_record(hour_stamp(r), r) for r in range(hours))
                + b"".join(modif_m_record(day_stamp(r), r) for r in range(days)) + evs)
    data = (b"".join(plain_record(hour_stamp(r), r, 6) for r in range(hours))
            + b"".join(plain_record(day_stamp(r), r, 7) for r in range(days)) + evs)
    if layout == "modif":
        data += (b"".join(ext_record(r) for r in range(hours))
                 + b"".join(ext_record(r + 1000) for r in range(days)))
    return data


def current_file(settings, config, current, arrays):
    return universal_header(settings) + config + current + arrays


def sample_file(name, hours=3, days=2, events=4):
    layout = FAMILIES[name][3]
    return current_file(sample_settings(name, hours, days, events), config_block(),
                        current_values(), record_arrays(layout, hours, days, events))


# ---- Older format ----

CLASSIC_SUBSCRIBER = "Иванов-12345"  # 12 characters: fills its field, no NUL
# family: device kind, sub-kind, version the reader gives
CLASSIC = {"normal": (1, 0, 0), "modif": (3, 0, 3), "modif06": (2, 1, 6)}
CLASSIC_LOADED_CLASS = {"normal": "QX61Normal", "modif": "QX61Modif", "modif06": "QX61Modif06"}


def classic_file(name, hours, days, events):
    kind, sub_kind, _ = CLASSIC[name]
    h = bytearray(44)
    h[0:3] = b"QXR"
    h[3] = kind
    struct.pack_into("<IIIf", h, 4, 2, 654321, 80, 45.5)
    sub = CLASSIC_SUBSCRIBER.encode("cp1251")
    assert len(sub) == 12
    h[20:32] = sub
    h[32] = sub_kind
    struct.pack_into("<HHH", h, 36, hours, days, events)
    layout = FAMILIES[name][3]
    return bytes(h) + current_values() + record_arrays(layout, hours, days, events)


def classic_expected(name, hours, days, events):
    """What a new meter object of the family writes after reading it."""
    version = CLASSIC[name][2]
    settings = {
        "model": 2, "channel3": 0, "serial": 654321, "version": version, "region": 0,
        "modified": MODIFIED.get(name, 1), "source": 0, "status": 0x10,
        "subscriber": CLASSIC_SUBSCRIBER, "dn1": 80, "qmax1": 45.5, "qmin1": 4,
        "dn2": 0, "qmax2": 0.0, "qmin2": 4, "loads": [0.0] * 5, "dependent": 0,
        "dn3": 20, "qmax3": 0.0, "cold": 0, "ch3off": 1, "ch2off": 1,
        "hours": hours, "days": days, "events": events,
    }
    layout = FAMILIES[name][3]
    return current_file(settings, bytes(256), current_values(),
                        record_arrays(layout, hours, days, events))


# ---- Runs ----

def run(tool, *args):
    result = subprocess.run([tool, *args], capture_output=True, text=True)
    if result.returncode != 0:
        print(result.stderr, end="")
    return result.returncode == 0


def loaded_class(tool, path):
    """The class the program's loader makes of the file, or None."""
    result = subprocess.run([tool, "load", path], capture_output=True, text=True)
    if result.returncode != 0:
        print(result.stderr, end="")
        return None
    return result.stdout.strip()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return "first difference at offset %d" % i
    return "lengths %d and %d" % (len(a), len(b))


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    tool = sys.argv[1]
    keep = sys.argv[2] if len(sys.argv) == 3 else None
    with tempfile.TemporaryDirectory() as scratch:
        folder = keep or scratch
        os.makedirs(folder, exist_ok=True)
        for name in FAMILIES:
            golden = sample_file(name)
            golden_path = os.path.join(folder, name + ".golden.QXR")
            with open(golden_path, "wb") as f:
                f.write(golden)

            ours = os.path.join(folder, name + ".ours.QXR")
            if run(tool, "write", name, ours):
                data = read(ours)
                check(data == golden, "%s: our file differs from the golden one (%s)"
                      % (name, first_difference(data, golden)))
            else:
                check(False, "%s: write failed" % name)

            made = loaded_class(tool, golden_path)
            check(made == LOADED_CLASS[name], "%s: the loader made %s of the golden file, not %s"
                  % (name, made, LOADED_CLASS[name]))

            again = os.path.join(folder, name + ".reread.QXR")
            if run(tool, "rewrite", name, golden_path, again):
                data = read(again)
                check(data == golden, "%s: golden file read and written again differs (%s)"
                      % (name, first_difference(data, golden)))
            else:
                check(False, "%s: reading the golden file failed" % name)

        for name in CLASSIC:
            older = os.path.join(folder, name + ".older.QXR")
            with open(older, "wb") as f:
                f.write(classic_file(name, 3, 2, 4))
            made = loaded_class(tool, older)
            check(made == CLASSIC_LOADED_CLASS[name], "%s: the loader made %s of the older file, not %s"
                  % (name, made, CLASSIC_LOADED_CLASS[name]))
            converted = os.path.join(folder, name + ".converted.QXR")
            if run(tool, "rewrite", name, older, converted):
                data = read(converted)
                want = classic_expected(name, 3, 2, 4)
                check(data == want, "%s: older-format file read and written differs (%s)"
                      % (name, first_difference(data, want)))
            else:
                check(False, "%s: reading the older-format file failed" % name)

    if failures:
        print("%d failure(s)" % len(failures))
        return 1
    print("all data-file checks passed (%d families, %d older kinds)"
          % (len(FAMILIES), len(CLASSIC)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
