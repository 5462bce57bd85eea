#!/usr/bin/python3
"""Damaged meter databases, made by the small compound-file writer of
check_with_olefile.py, against the program's reader.

Each case damages a sound database of four meters in one place: chains that
loop or cross in the FAT and in the mini FAT, a chain too short or coming
round that runs into a whole one, a chain into the FAT's own sectors or from
the mini stream into a stream's, every small stream's chain through one, a
copy of a stream's entry in a spare directory slot, a size grown into the
next chain or shrunk to cut a text or a record, a root entry whose size runs
past the file; directory links that reach an entry twice (back up the tree,
round a ring, a storage its own child, into another meter, from a meter into
the meters beside it) or lead to an entry of no element type, out of the
directory or to the root; entries of no element type; name length fields
that disagree with the name; names changed into another's or cut by a NUL;
each header field the format fixes set otherwise, and the file's own tables
broken. A version-4 file (4,096-byte sectors) is the sound case.
DatabaseTool opens each file ("damaged": the open's result and unreadable
elements, the meters loaded, then a save of the list with one meter added,
and the meters the strict reading of StrictDatabaseReader.h holds whole
before and after) and this script checks:

- what the damage touches is named among the unreadable elements, each by
  its path from the root, in the one box of the load, which ends in the
  program's own words; every meter shown shows nothing of a damaged stream
  but what a short record holds and the lines before a text's cut, and
  nothing of another's bytes; every
  meter the strict reading holds whole is shown as it reads it, and saved
  so; the save keeps the original beside the database (under the next free
  name when a folder takes the first) before it writes the file anew,
  which olefile then reads: what was read whole is there as it was;
- the same damage done by another writer between a load of the sound file
  and a save ("load-then-save"): every meter this copy read is written as it
  read it, and the damaged file is kept;
- a damaged header, or broken tables of the file's own, make the file
  unreadable, reported at the load and at the save, and the file stays as it
  was;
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
# How a box about a damaged file ends: the program's words, not the system's.
DAMAGED_END = f"\nКод ошибки:\t{EUCLEAN}\nОписание:\tФайл базы данных QXMeters.db повреждён"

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


def meter(number):
    return f"QXMETERS/{number}"


SMALL_STREAMS = [descr(n) for n in LINES] + [info("000001"), info("000002")]


def copy_to_spare(path):
    return lambda f: f.copy_entry(path, f.spare())


def size_grown_into_next(f):
    """000002's text runs on into 000003's record: its end marker lost, its
    size grown by that record's two mini sectors."""
    f.link(info("000002"), -1, f.chains[descr("000003")][1][0])
    f.set_stream(info("000002"), f.chains[info("000002")][1][0], f.size_of(info("000002")) + 2 * common.MINI)


def text_cut_by_its_size(f):
    """000003's 120 lines cut inside line 92 by a smaller size; the chain goes on."""
    cut = len(info_bytes(LINES["000003"][:92])) - 10
    assert cut >= common.CUTOFF
    f.set_stream(info("000003"), f.chains[info("000003")][1][0], cut)


def mini_stream_into(path):
    """The mini stream's chain runs from its first sector into the first of
    the stream at `path`."""
    return lambda f: struct.pack_into("<I", f.data, f.fat_entry(f.ministream[0]), f.chains[path][1][0])


def small_streams_in_sector(built, index):
    """The small streams kept in sector `index` of the mini stream."""
    per = built.sector // common.MINI
    return [path for path in SMALL_STREAMS if any(s // per == index for s in built.chains[path][1])]


def mini_stream_into_shown(unreadable):
    """Every meter shown: what the sector of the mini stream that 000003's
    text runs into held is left out, the rest read as written."""
    built = sound_database()
    mini_stream_into(info("000003"))(built)
    lost = [info("000003")] + small_streams_in_sector(built, 1)
    return {n: (descr(n) not in lost, info(n) not in lost) for n in LINES}


def directory_loops(f):
    """The directory's last sector links back to its first."""
    first = last = struct.unpack_from("<I", f.data, 48)[0]
    while struct.unpack_from("<I", f.data, f.fat_entry(last))[0] != common.ENDOFCHAIN:
        last = struct.unpack_from("<I", f.data, f.fat_entry(last))[0]
    struct.pack_into("<I", f.data, f.fat_entry(last), first)


def root_size_past_the_file(f):
    """The root entry's size, that of the mini stream, runs past the end of the file."""
    struct.pack_into("<Q", f.data, f.entries[""] + 120, len(f.data) + 1000)


def loops_through(path, whole):
    """The chain of `path` runs into the first sector of `whole`, whose last
    sector links back to the first of `path`: `whole` covers its size and
    goes on, `path` comes round to its own first sector before its end."""
    def damage(f):
        first = f.chains[path][1][0]
        f.link(path, 0, f.chains[whole][1][0])
        f.link(whole, -1, first)
    return damage


def with_meters(shown):
    """The meters a case shows, each (record, lines whole): the record whole
    (True), none of it (False), its first bytes (their count) or not looked
    at (None: another entry's bytes under its name); the lines likewise, a
    count giving the first lines (those before a cut)."""
    return lambda unreadable: shown


ALL_WHOLE = with_meters({n: (True, True) for n in LINES})


def all_whole_but(*numbers):
    """Every meter whole, those named not shown."""
    return with_meters({n: (True, True) for n in LINES if n not in numbers})


def renamed(path, name):
    """The entry at `path` renamed `name`, its length field with it."""
    def damage(f):
        at = f.entries[path]
        raw = name.encode("utf-16-le")
        f.data[at:at + 64] = raw + b"\0" * (64 - len(raw))
        struct.pack_into("<H", f.data, at + 64, len(raw) + 2)
    return damage


def partial_record(values, count):
    """The record as its first `count` bytes give it, the rest zero."""
    record = common.unpack_record(common.record_bytes(values)[:count] + b"\0" * (common.RECORD.size - count))
    return {name: record[name] for name in values}


def everything_but_named(unreadable):
    """Every meter, its record and its lines whole unless named."""
    return {n: (descr(n) not in unreadable and meter(n) not in unreadable, info(n) not in unreadable)
            for n in LINES if meter(n) not in unreadable}


# name, damage, then either the names the open cannot read (or a function of
# the sound file that gives them) and, when not every meter named nowhere is
# whole, the meters shown; or None for a file that must not open at all
CASES = [
    ("a FAT chain that loops back to its first sector",
     lambda f: f.link(info("000003"), 2, f.chains[info("000003")][1][0]), [info("000003")]),
    ("a mini FAT chain that loops back to its first sector",
     lambda f: f.link(info("000001"), 2, f.chains[info("000001")][1][0]), [info("000001")]),
    ("a mini FAT chain that runs into another meter's",
     lambda f: f.link(descr("000002"), 0, f.chains[descr("000001")][1][1]), [descr("000001"), descr("000002")]),
    ("a FAT chain that runs into another meter's",
     lambda f: f.link(info("000004"), 0, f.chains[info("000003")][1][1]), [info("000003"), info("000004")]),
    # A chain that ends or comes round too early is the broken one: the whole
    # chain it runs into is read.
    ("a FAT chain too short that runs into another meter's",
     lambda f: f.link(info("000004"), 5, f.chains[info("000003")][1][10]), [info("000004")]),
    ("a mini FAT chain too short that runs into another meter's record",
     lambda f: f.link(info("000001"), 1, f.chains[descr("000003")][1][1]), [info("000001")]),
    ("a mini FAT chain that comes round through another meter's record",
     loops_through(info("000001"), descr("000003")), [info("000001")]),
    ("a FAT chain into the FAT's own sector",
     lambda f: f.link(info("000003"), 1, f.fat_sectors[0]), [info("000003")]),
    # Sectors shared over and over cost the streams that share them, not the file.
    ("every mini stream chain through one", every_small_stream_through(info("000001")), SMALL_STREAMS),
    ("a spare directory slot holding a copy of a small stream's entry", copy_to_spare(info("000001")),
     [info("000001")]),
    ("a spare directory slot holding a copy of a large stream's entry", copy_to_spare(info("000003")),
     [info("000003")]),
    ("a size grown into the next stream's chain", size_grown_into_next, [info("000002"), descr("000003")]),
    # A text cut short is named, and shows and keeps the lines before the cut.
    ("a text cut by a smaller size while its chain goes on", text_cut_by_its_size, [info("000003")],
     with_meters({"000001": (True, True), "000002": (True, True), "000003": (True, 91),
                  "000004": (True, True)})),
    # A record cut short is named, and shows and keeps what it holds.
    ("a record's size shrunk from 108 to 100",
     lambda f: f.set_stream(descr("000002"), f.chains[descr("000002")][1][0], 100), [descr("000002")],
     with_meters({"000001": (True, True), "000002": (100, True), "000003": (True, True),
                  "000004": (True, True)})),
    ("a record's size shrunk to 60",
     lambda f: f.set_stream(descr("000002"), f.chains[descr("000002")][1][0], 60), [descr("000002")],
     with_meters({"000001": (True, True), "000002": (60, True), "000003": (True, True),
                  "000004": (True, True)})),
    # A mini stream in doubt may hold any sectors' bytes: every small stream
    # read from it is named, with the root, and shown as it was read.
    ("a root entry size past the end of the file", root_size_past_the_file, ["Root Entry"] + SMALL_STREAMS,
     ALL_WHOLE),
    # The streams of the mini stream's sector that another stream's chain
    # also runs through are as suspect as that stream, and left out.
    ("the mini stream's chain into a large stream's sector", mini_stream_into(info("000003")),
     ["Root Entry", info("000003")] + SMALL_STREAMS, mini_stream_into_shown),

    # Directory links.
    # A link back into the tree that holds it, up to a storage above, round
    # a ring of siblings or from a storage to itself, is damage where it
    # stands: what it leads to keeps its first place, with all below it.
    ("QXMETERS' right link to the top of its own tree", lambda f: f.set_link("QXMETERS", "right", meter("000003")),
     ["Root Entry"], ALL_WHOLE),
    ("a text's left link up to the meters' storage", lambda f: f.set_link(info("000001"), "left", "QXMETERS"),
     [meter("000001")], ALL_WHOLE),
    ("a meter's right link to the top of the meters' tree",
     lambda f: f.set_link(meter("000004"), "right", meter("000003")), ["QXMETERS"], ALL_WHOLE),
    ("two meters linked round in a ring", lambda f: f.set_link(meter("000001"), "right", meter("000002")),
     ["QXMETERS"], ALL_WHOLE),
    ("a meter's two streams linked round in a ring", lambda f: f.set_link(info("000002"), "left", descr("000002")),
     [meter("000002")], ALL_WHOLE),
    ("a meter its own child", lambda f: f.set_link(meter("000002"), "child", meter("000002")),
     [meter("000002"), descr("000002"), info("000002")],
     with_meters({"000001": (True, True), "000002": (False, False), "000003": (True, True),
                  "000004": (True, True)})),
    # A meter's streams have their place in the meter: the link to them from
    # the meters' tree is the stray one. The meter no link reaches any more
    # is named among the meters.
    ("a meter's right link to another meter's record",
     lambda f: f.set_link(meter("000003"), "right", descr("000001")), ["QXMETERS", meter("000004")],
     all_whole_but("000004")),
    # A meter has its place among the meters: a link to it from inside
    # another meter is the stray one, named with the meter that holds it.
    ("a meter's child link at the meter beside it", lambda f: f.set_link(meter("000002"), "child", meter("000003")),
     [meter("000002"), descr("000002"), info("000002")],
     with_meters({"000001": (True, True), "000002": (False, False), "000003": (True, True),
                  "000004": (True, True)})),
    ("a meter's child link at a meter further on", lambda f: f.set_link(meter("000001"), "child", meter("000003")),
     [meter("000001"), descr("000001"), info("000001")],
     with_meters({"000001": (False, False), "000002": (True, True), "000003": (True, True),
                  "000004": (True, True)})),
    ("a record's right link at another meter", lambda f: f.set_link(descr("000003"), "right", meter("000001")),
     [meter("000003")], ALL_WHOLE),
    ("a text's left link at another meter", lambda f: f.set_link(info("000001"), "left", meter("000003")),
     [meter("000001")], ALL_WHOLE),
    # A name that reads whole up to its NUL stands; its length field is named.
    ("the meters' storage's name length cut", lambda f: f.set_name_length("QXMETERS", 10), ["QXMETERS"],
     ALL_WHOLE),
    ("the meters' storage's name length one bit over", lambda f: f.set_name_length("QXMETERS", 0x16), ["QXMETERS"],
     ALL_WHOLE),
    ("one meter's text linked from another meter's tree, its own unlinked",
     lambda f: f.set_link(descr("000002"), "left", info("000001")),
     [info("000001"), info("000002")]),
    ("a meter's text linked from a storage at the root",
     lambda f: f.set_link("QXMETERS", "left", info("000001")), ["Root Entry"], ALL_WHOLE),
    # A stream no link reaches is named in its meter: the one before it in
    # the directory that may hold it and holds nothing of its name.
    ("a record's link to its text cut", lambda f: f.set_link(descr("000002"), "left", common.NOSTREAM),
     [info("000002")]),
    ("a meter's child link at its own text", lambda f: f.set_link(meter("000003"), "child", info("000003")),
     [descr("000003")]),
    ("a meter's entry made a stream's", lambda f: f.set_type(meter("000002"), 2), [descr("000002"), info("000002")],
     all_whole_but("000002")),
    ("a link to an unused entry", lambda f: f.set_link(info("000004"), "right", f.spare()), [meter("000004")],
     ALL_WHOLE),
    ("a link out of the directory", lambda f: f.set_link(info("000004"), "left", 999), [meter("000004")], ALL_WHOLE),
    ("a link to the root", lambda f: f.set_link(info("000004"), "left", 0), [meter("000004")], ALL_WHOLE),
    ("a text entry of type 0", lambda f: f.set_type(info("000001"), 0), [info("000001")]),
    ("a text entry of the root's type", lambda f: f.set_type(info("000001"), 5), [info("000001")]),
    ("a text entry of an unknown type", lambda f: f.set_type(info("000001"), 7), [info("000001")]),
    # The record is the top of the meter's tree: the text below it is named too.
    ("a record entry of type 0", lambda f: f.set_type(descr("000002"), 0), [descr("000002"), info("000002")],
     with_meters({"000001": (True, True), "000002": (False, False), "000003": (True, True),
                  "000004": (True, True)})),
    ("a meter's name length cut from 14 to 10", lambda f: f.set_name_length(meter("000001"), 10),
     [meter("000001")], ALL_WHOLE),
    ("a name length that is odd", lambda f: f.set_name_length(info("000002"), 19), [info("000002")], ALL_WHOLE),
    ("a name length over 64", lambda f: f.set_name_length(info("000002"), 66), [info("000002")], ALL_WHOLE),
    ("a name length past the name's NUL", lambda f: f.set_name_length(descr("000004"), 26), [descr("000004")],
     ALL_WHOLE),
    # A name cut by a NUL does not read whole: the element is left out.
    ("a record's name cut by a NUL", lambda f: f.data.__setitem__(f.entries[descr("000002")] + 8, 0),
     ["QXMETERS/000002/METE"],
     with_meters({"000001": (True, True), "000002": (False, True), "000003": (True, True),
                  "000004": (True, True)})),
    # Names changed into another's: of two, the one met later stands, named.
    ("a meter renamed as the next by one byte",
     lambda f: f.data.__setitem__(f.entries[meter("000001")] + 10, ord("2")), [meter("000002")],
     with_meters({"000002": (None, None), "000003": (True, True), "000004": (True, True)})),
    ("a meter's text renamed as its record", renamed(info("000003"), "METER_DESCR"), [descr("000003")],
     with_meters({"000001": (True, True), "000002": (True, True), "000003": (None, False),
                  "000004": (True, True)})),

    ("the signature", header(0, "<B", 0xD1), None),
    ("the major version", header(26, "<H", 5), None),
    ("the byte order", header(28, "<H", 0xFEFF), None),
    ("the sector shift of version 3", header(30, "<H", 12), None),
    ("the mini sector shift", header(32, "<H", 7), None),
    ("the reserved bytes", header(36, "<H", 1), None),
    ("a count of directory sectors in version 3", header(40, "<I", 1), None),
    ("the mini stream cutoff", header(56, "<I", 0), None),
    # The file's own tables.
    ("the directory chain looping", lambda f: directory_loops(f), None),
    ("the mini FAT chain into the FAT", header(60, "<I", 0), None),
]


def run_tool(tool, path):
    run = subprocess.run([tool, "damaged", path], capture_output=True, text=True)
    common.check(run.returncode == 0, f"damaged failed: {run.stderr}")
    return json.loads(run.stdout) if run.returncode == 0 else None


def expected_record(number, record):
    """The record a meter shows by its `shown` state; None when not looked at."""
    if record is None:
        return None
    if record is True:
        return RECORDS[number]
    return partial_record(RECORDS[number], 0 if record is False else record)


def expected_lines(number, lines):
    """The lines a meter shows by its `shown` state."""
    return LINES[number] if lines is True else LINES[number][:0 if lines is False else lines]


def check_meters(result, shown, where):
    """The meters loaded: each as `shown` says, every stream whole as
    written or, when damaged, nothing of it but what a short record holds
    or the lines before a text's cut."""
    loaded = {m["number"]: m for m in result["meters"]}
    common.check(sorted(loaded) == sorted(shown), f"{where}: meters {sorted(loaded)}, expected {sorted(shown)}")
    for number, meter in loaded.items():
        if number not in shown:
            continue  # named above
        record, lines_whole = shown[number]
        if expected_record(number, record) is not None:
            common.expect_record(meter, expected_record(number, record), f"{where}: {number}")
        if lines_whole is not None:
            common.check(meter["INFOLINES"] == expected_lines(number, lines_whole),
                         f"{where}: {number} has {len(meter['INFOLINES'])} lines")


def check_strict(result, where):
    """Every meter the strict reading holds whole is shown as it reads it,
    and the save writes it so."""
    for key, what in (("meters", "shown"), ("strict_saved", "saved")):
        found = {m["number"]: m for m in result[key]}
        for meter in result["strict"]:
            common.check(found.get(meter["number"]) == meter,
                         f"{where}: {meter['number']}, whole to the strict reading, {what} otherwise")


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


def check_damaged_streams(tool, folder, name, damage, unreadable, shown, copy_name="QXMeters.damaged.db"):
    path, original, result = run_damaged(tool, folder, damage)
    if result is None:
        return
    common.check(result["open"] == 0, f"{name}: open gave {result['open']}")
    common.check(sorted(result["unreadable"]) == sorted(unreadable), f"{name}: unreadable {result['unreadable']}")
    check_meters(result, shown, name)
    check_strict(result, name)
    # One box, naming all of it; nothing further about what it named.
    boxes = [b["text"] for b in result["load_boxes"]]
    named = ("Ошибка четния параметров теплосчетчика из файла QXMeters.db\nНе удалось прочитать: "
             + ", ".join(result["unreadable"]))
    common.check(boxes == [named + DAMAGED_END], f"{name}: the load said {boxes}")

    copy = os.path.join(folder, copy_name)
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
        common.check(storages == ["QXMETERS"] + [meter(n) for n in sorted([*shown, "999999"])],
                     f"{name}: storages after the save {storages}")
        # What was read whole is written back as it was; nothing of a damaged
        # stream is but what a short record holds and the lines before a cut.
        for number, (record, lines_whole) in shown.items():
            if lines_whole:
                check_lines_written(ole, number, name, expected_lines(number, lines_whole))
            elif lines_whole is not None:
                common.check(not ole.exists(info(number)), f"{name}: {info(number)} written back")
            if expected_record(number, record) is not None:
                check_record_written(ole, number, name, expected_record(number, record))
    os.remove(copy)


def check_lines_written(ole, number, where, lines=None):
    text = common.info_text(ole.openstream(info(number)).read()) if ole.exists(info(number)) else None
    written = LINES[number] if lines is None else lines
    common.check(text == "".join(line + "\r\n" for line in written), f"{where}: {info(number)} written")


def check_record_written(ole, number, where, values=None):
    record = common.unpack_record(ole.openstream(descr(number)).read()) if ole.exists(descr(number)) else {}
    wrong = [name for name, value in (values or RECORDS[number]).items()
             if record.get(name) != (common.f32(value) if name in common.FLOATS else value)]
    common.check(not wrong, f"{where}: {descr(number)} differs in {wrong}")


def check_copy_beside_a_folder(tool, folder):
    """A folder in the way of the copy's name: the copy takes the next free one."""
    os.mkdir(os.path.join(folder, "QXMeters.damaged.db"))
    check_damaged_streams(tool, folder, "the copy's name taken by a folder", size_grown_into_next,
                          [info("000002"), descr("000003")],
                          everything_but_named([info("000002"), descr("000003")]), "QXMeters.damaged-2.db")


def check_damaged_between_load_and_save(tool, folder, name, damage):
    """This copy loads the sound file; another writer's failed write or a disk
    fault damages it; this copy adds a meter and saves. Every meter it read
    is written as it read it, and the damaged file is kept beside."""
    path = os.path.join(folder, "QXMeters.db")
    with open(path, "wb") as out:
        out.write(bytes(sound_database().data))
    built = sound_database()
    damage(built)
    damaged = bytes(built.data)
    run = subprocess.Popen([tool, "load-then-save", path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, text=True)
    loaded = json.loads(run.stdout.readline())
    with open(path, "wb") as out:
        out.write(damaged)
    out, err = run.communicate("\n")
    where = f"{name}, between load and save"
    common.check(run.returncode == 0, f"{where}: {err}")
    if run.returncode != 0:
        return
    check_meters(loaded, {n: (True, True) for n in LINES}, f"{where}: the load")
    copy = os.path.join(folder, "QXMeters.damaged.db")
    saved = [b["text"] for b in json.loads(out)["save_boxes"]]
    common.check(len(saved) == 1 and copy in saved[0], f"{where}: the save said {saved}")
    kept = open(copy, "rb").read() if os.path.exists(copy) else None
    common.check(kept == damaged, f"{where}: the damaged file was not kept")
    with olefile.OleFileIO(path) as ole:
        storages = sorted("/".join(e) for e in ole.listdir(streams=False, storages=True))
        common.check(storages == ["QXMETERS"] + [meter(n) for n in sorted([*LINES, "999999"])],
                     f"{where}: storages {storages}")
        for number in LINES:
            check_record_written(ole, number, where)
            check_lines_written(ole, number, where)


def check_refused(tool, folder, name, damage):
    path, original, result = run_damaged(tool, folder, damage)
    if result is None:
        return
    common.check(result["open"] == EUCLEAN, f"{name}: open gave {result['open']}")
    common.check(result["meters"] == [], f"{name}: meters decoded from a file that cannot be read")
    load = [b["text"].split("\n")[0] for b in result["load_boxes"]]
    save = [b["text"].split("\n")[0] for b in result["save_boxes"]]
    common.check(load == ["Не удалось открыть файл базы данных QXMeters.db"], f"{name}: the load said {load}")
    common.check(result["load_boxes"][0]["text"].endswith(DAMAGED_END), f"{name}: the load's box {result['load_boxes']}")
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
    check_meters(result, {n: (True, True) for n in LINES}, "version 4")
    common.check(result["load_boxes"] == [] and result["save_boxes"] == [],
                 f"version 4: boxes {result['load_boxes'] + result['save_boxes']}")
    common.check(sorted(os.listdir(folder)) == ["QXMeters.db"], f"version 4: files {os.listdir(folder)}")


def main():
    tool = sys.argv[1]
    for name, damage, unreadable, *shown in CASES:
        with tempfile.TemporaryDirectory() as folder:
            if unreadable is None:
                check_refused(tool, folder, name, damage)
                continue
            if callable(unreadable):
                built = sound_database()
                damage(built)
                unreadable = unreadable(built)
            meters = (shown[0] if shown else everything_but_named)(unreadable)
            check_damaged_streams(tool, folder, name, damage, unreadable, meters)
        with tempfile.TemporaryDirectory() as folder:
            check_damaged_between_load_and_save(tool, folder, name, damage)
    with tempfile.TemporaryDirectory() as folder:
        check_copy_beside_a_folder(tool, folder)
    with tempfile.TemporaryDirectory() as folder:
        check_version_4(tool, folder)
    return common.report()


if __name__ == "__main__":
    sys.exit(main())
