#!/usr/bin/python3
"""Damaged meter databases, made by the small compound-file writer of
check_with_olefile.py, against the program's reader.

Each case damages a sound database of four meters in one place: chains that
loop or cross in the FAT and in the mini FAT, a chain into the FAT's own
sectors, every small stream's chain through one, and each header field the
format fixes set otherwise; a version-4 file (4,096-byte sectors) is the
sound case. DatabaseTool opens each file
("damaged": the open's result and unreadable elements, the meters loaded,
then a save of the list with one meter added) and this script checks:

- a damaged stream is named among the unreadable elements, its meter shows
  nothing of it and nothing of another's bytes, the load says so, and the
  save keeps the original beside the database before it writes the file
  anew, which olefile then reads;
- a damaged header, or chains that run through one another over and over,
  make the file unreadable, reported at the load and at the save, and the
  file stays as it was;
- the sound file opens without a word and its save keeps no copy.

usage: check_damaged.py PATH_TO_DatabaseTool
"""

import json
import os
import struct
import subprocess
import sys
import tempfile

import olefile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_with_olefile as common  # noqa: E402  the writer, record layout and checks

EUCLEAN = 117  # the reader's code for a damaged file

# The meters' lines: 000001 and 000002 in the mini stream (several mini
# sectors each), 000003 and 000004 in sectors of their own.
LINES = {
    "000001": ["ул. Ленина, 5", "подвал, щит 2", "вход со двора", "ключ у диспетчера",
               "тел. 8 (495) 123-45-67", "осмотр по средам"],
    "000002": ["пр. Мира, 12"],
    "000003": ["строка %03d: узел учёта тепловой энергии" % i for i in range(120)],
    "000004": ["строка %03d: узел учёта на вводе в здание" % i for i in range(120)],
}
RECORDS = {"000001": common.EXAMPLE, "000002": common.SECOND, "000003": common.EXAMPLE, "000004": common.SECOND}


def info_bytes(lines):
    return "".join(line + "\r\n" for line in lines).encode("utf-16-le") + b"\0\0"


def sound_database(version=3):
    """Two meters' streams in the mini stream, two with lines in sectors of their own."""
    sizes = {n: len(info_bytes(lines)) for n, lines in LINES.items()}
    assert sizes["000001"] > 3 * common.MINI and min(sizes["000003"], sizes["000004"]) >= common.CUTOFF
    meters = [common.Entry(number, 1, children=[
        common.Entry("METER_DESCR", 2, common.record_bytes(RECORDS[number])),
        common.Entry("INFO_LIST", 2, info_bytes(lines)),
    ]) for number, lines in LINES.items()]
    return common.build_compound_file([common.Entry("QXMETERS", 1, children=meters)], version)


def descr(number):
    return f"QXMETERS/{number}/METER_DESCR"


def info(number):
    return f"QXMETERS/{number}/INFO_LIST"


def every_small_stream_through(path):
    def damage(f):
        table, sectors = f.chains[path]
        for other, (other_table, _) in f.chains.items():
            if other_table == "mini":
                f.set_stream(other, sectors[0], len(sectors) * common.MINI)
    return damage


def header(offset, fmt, value):
    return lambda f: struct.pack_into(fmt, f.data, offset, value)


# name, damage, then either the names the open cannot read or None for a file
# that must not open at all
CASES = [
    ("a FAT chain that loops back to its first sector",
     lambda f: f.link(info("000003"), 2, f.chains[info("000003")][1][0]), [info("000003")]),
    ("a mini FAT chain that loops back to its first sector",
     lambda f: f.link(info("000001"), 2, f.chains[info("000001")][1][0]), [info("000001")]),
    ("a mini FAT chain that runs into another meter's",
     lambda f: f.link(descr("000002"), 0, f.chains[descr("000001")][1][1]), [descr("000001"), descr("000002")]),
    ("a FAT chain that runs into another meter's",
     lambda f: f.link(info("000004"), 0, f.chains[info("000003")][1][1]), [info("000003"), info("000004")]),
    ("a FAT chain into the FAT's own sector",
     lambda f: f.link(info("000003"), 1, f.fat_sectors[0]), [info("000003")]),
    # More steps along the chains than the mini stream has sectors: refused
    # whole rather than followed chain by chain, over and over.
    ("every mini stream chain through one", every_small_stream_through(info("000001")), None),
    ("the signature", header(0, "<B", 0xD1), None),
    ("the major version", header(26, "<H", 5), None),
    ("the byte order", header(28, "<H", 0xFEFF), None),
    ("the sector shift of version 3", header(30, "<H", 12), None),
    ("the mini sector shift", header(32, "<H", 7), None),
    ("the reserved bytes", header(36, "<H", 1), None),
    ("a count of directory sectors in version 3", header(40, "<I", 1), None),
    ("the mini stream cutoff", header(56, "<I", 0), None),
]


def run_tool(tool, path):
    run = subprocess.run([tool, "damaged", path], capture_output=True, text=True)
    common.check(run.returncode == 0, f"damaged failed: {run.stderr}")
    return json.loads(run.stdout) if run.returncode == 0 else None


def check_meters(result, unreadable, where):
    """The meters loaded: every sound element as written, nothing of a damaged one."""
    loaded = {m["number"]: m for m in result["meters"]}
    common.check(sorted(loaded) == sorted(LINES), f"{where}: meters {sorted(loaded)}")
    for number, meter in loaded.items():
        if descr(number) in unreadable:
            common.check(meter["TYPE"] == 0 and meter["PHONE"] == "", f"{where}: {number} kept a damaged record")
        else:
            common.expect_record(meter, RECORDS[number], f"{where}: {number}")
        lines = [] if info(number) in unreadable else LINES[number]
        common.check(meter["INFOLINES"] == lines, f"{where}: {number} has {len(meter['INFOLINES'])} lines")


def run_damaged(tool, folder, damage):
    """The sound database damaged by `damage` as "QXMeters.db" in `folder`:
    its path, its bytes and what DatabaseTool made of it (None on failure)."""
    path = os.path.join(folder, "QXMeters.db")
    built = sound_database()
    damage(built)
    original = bytes(built.data)
    with open(path, "wb") as out:
        out.write(original)
    return path, original, run_tool(tool, path)


def check_damaged_streams(tool, folder, name, damage, unreadable):
    path, original, result = run_damaged(tool, folder, damage)
    if result is None:
        return
    common.check(result["open"] == 0, f"{name}: open gave {result['open']}")
    common.check(sorted(result["unreadable"]) == sorted(unreadable), f"{name}: unreadable {result['unreadable']}")
    check_meters(result, unreadable, name)
    boxes = result["load_boxes"]
    common.check(len(boxes) >= 1 and all(n in boxes[0]["text"] for n in unreadable),
                 f"{name}: the load said {[b['text'] for b in boxes]}")

    copy = os.path.join(folder, "QXMeters.damaged.db")
    saved = result["save_boxes"]
    common.check([b["caption"] for b in saved] == ["Информация"] and copy in saved[0]["text"],
                 f"{name}: the save said {[b['text'] for b in saved]}")
    if not os.path.exists(copy):
        common.check(False, f"{name}: no copy of the original beside the database")
        return
    with open(copy, "rb") as kept:
        common.check(kept.read() == original, f"{name}: the original was not kept")
    with olefile.OleFileIO(path) as ole:
        storages = sorted("/".join(e) for e in ole.listdir(streams=False, storages=True))
        common.check(storages == ["QXMETERS"] + [f"QXMETERS/{n}" for n in sorted([*LINES, "999999"])],
                     f"{name}: storages after the save {storages}")
        # Nothing of a damaged stream is written back: a record of zeros, no lines.
        for stream in unreadable:
            if stream.endswith("INFO_LIST"):
                common.check(not ole.exists(stream), f"{name}: {stream} written back")
            else:
                record = common.unpack_record(ole.openstream(stream).read())
                common.check(record["TYPE"] == 0 and record["PHONE"] == "", f"{name}: {stream} written back")
    os.remove(copy)


def check_refused(tool, folder, name, damage):
    path, original, result = run_damaged(tool, folder, damage)
    if result is None:
        return
    common.check(result["open"] == EUCLEAN, f"{name}: open gave {result['open']}")
    common.check(result["meters"] == [], f"{name}: meters decoded from a file that cannot be read")
    load = [b["text"].split("\n")[0] for b in result["load_boxes"]]
    save = [b["text"].split("\n")[0] for b in result["save_boxes"]]
    common.check(load == ["Не удалось открыть файл базы данных QXMeters.db"], f"{name}: the load said {load}")
    common.check(save == ["Не удалось создать файл базы данных QXMeters.db"], f"{name}: the save said {save}")
    with open(path, "rb") as after:
        common.check(after.read() == original, f"{name}: the file was changed")
    common.check(os.listdir(folder) == ["QXMeters.db"], f"{name}: files beside it {os.listdir(folder)}")


def check_version_4(tool, folder):
    path = os.path.join(folder, "QXMeters.db")
    built = sound_database(version=4)
    common.check(built.sector == 4096 and len(built.data) % 4096 == 0, "not a file of 4,096-byte sectors")
    with open(path, "wb") as out:
        out.write(bytes(built.data))
    result = run_tool(tool, path)
    if result is None:
        return
    common.check(result["open"] == 0 and result["unreadable"] == [], f"version 4: open {result['open']}")
    check_meters(result, [], "version 4")
    common.check(result["load_boxes"] == [] and result["save_boxes"] == [],
                 f"version 4: boxes {result['load_boxes'] + result['save_boxes']}")
    common.check(sorted(os.listdir(folder)) == ["QXMeters.db"], f"version 4: files {os.listdir(folder)}")


def main():
    tool = sys.argv[1]
    for name, damage, unreadable in CASES:
        with tempfile.TemporaryDirectory() as folder:
            if unreadable is None:
                check_refused(tool, folder, name, damage)
            else:
                check_damaged_streams(tool, folder, name, damage, unreadable)
    with tempfile.TemporaryDirectory() as folder:
        check_version_4(tool, folder)
    return common.report()


if __name__ == "__main__":
    sys.exit(main())
