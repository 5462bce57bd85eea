#!/usr/bin/python3
"""The meter database against readers and writers that are not ours.

1. DatabaseTool writes a database; python3-olefile lists its storages and
   streams and the record bytes are unpacked here with struct.
2. A database built here by a small compound-file writer of our own (laid out
   the way other writers do: a directory tree of siblings, a mini stream,
   regular sectors for a large stream, leftovers in the record's unused bytes)
   is loaded by DatabaseTool and its meters compared; then saved over.
3. A thousand meters written by DatabaseTool, listed and read by olefile and
   loaded back by DatabaseTool; and a file too large for the header's list of
   allocation-table sectors.

usage: check_with_olefile.py PATH_TO_DatabaseTool
"""

import json
import math
import os
import struct
import subprocess
import sys
import tempfile

import olefile

# TYPE MODIF DY Gmax ABONENT BOUNDRATE (pointer) AUTODETECTTYPE MOSKOWVER
# (reserved) Qtv Gut Qotop Qvent Qgvs CONTYPE ZAVIS_SYSTEM CHAN3OFF CHAN2OFF
# PHONE READPORT (reserved)
RECORD = struct.Struct("<iiif36si4sBB2sfffffBBBB16sB3s")
assert RECORD.size == 108
FIELDS = ["TYPE", "MODIF", "DY", "Gmax", "ABONENT", "BOUNDRATE", "pointer",
          "AUTODETECTTYPE", "MOSKOWVER", "reserved1", "Qtv", "Gut", "Qotop",
          "Qvent", "Qgvs", "CONTYPE", "ZAVIS_SYSTEM", "CHAN3OFF", "CHAN2OFF",
          "PHONE", "READPORT", "reserved2"]
FLOATS = {"Gmax", "Qtv", "Gut", "Qotop", "Qvent", "Qgvs"}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def f32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def unpack_record(data):
    record = dict(zip(FIELDS, RECORD.unpack(data)))
    for name in ("ABONENT", "PHONE"):
        record[name] = record[name].split(b"\0", 1)[0].decode("cp1251")
    return record


def expect_record(actual, expected, where):
    for name, value in expected.items():
        want = f32(value) if name in FLOATS else value
        check(actual[name] == want, f"{where}: {name} = {actual[name]!r}, expected {want!r}")


def info_text(data):
    """The text of INFO_LIST: UTF-16LE up to the first NUL character."""
    text = data.decode("utf-16-le", errors="strict") if len(data) % 2 == 0 else data[:-1].decode("utf-16-le")
    return text.split("\0", 1)[0]


EXAMPLE = dict(TYPE=2, MODIF=1, DY=40, Gmax=16.0, ABONENT="00000/0000", BOUNDRATE=2400,
               AUTODETECTTYPE=1, MOSKOWVER=0, Qtv=0.0, Gut=0.0, Qotop=0.125, Qvent=0.0,
               Qgvs=0.05, CONTYPE=1, ZAVIS_SYSTEM=1, CHAN3OFF=0, CHAN2OFF=0,
               PHONE="84951234567", READPORT=3)
SECOND = dict(TYPE=5, MODIF=0, DY=80, Gmax=100.0, ABONENT="Иванов И.И.", BOUNDRATE=4800,
              AUTODETECTTYPE=0, MOSKOWVER=1, Qtv=1.5, Gut=2.25, Qotop=0.0, Qvent=0.75,
              Qgvs=0.0, CONTYPE=0, ZAVIS_SYSTEM=0, CHAN3OFF=1, CHAN2OFF=1,
              PHONE="8495123456789012", READPORT=255)


def check_our_file(tool, folder):
    path = os.path.join(folder, "QXMeters.db")
    run = subprocess.run([tool, "write", path], capture_output=True, text=True)
    check(run.returncode == 0, f"write failed: {run.stderr}")
    check(olefile.isOleFile(path), "not recognised as a compound file")
    with olefile.OleFileIO(path) as ole:
        storages = sorted("/".join(e) for e in ole.listdir(streams=False, storages=True))
        streams = sorted("/".join(e) for e in ole.listdir(streams=True, storages=False))
        check(storages == ["QXMETERS", "QXMETERS/000055", "QXMETERS/000123", "QXMETERS/1234567"],
              f"storages {storages}")
        check(streams == ["QXMETERS/000055/INFO_LIST", "QXMETERS/000055/METER_DESCR",
                          "QXMETERS/000123/INFO_LIST", "QXMETERS/000123/METER_DESCR",
                          "QXMETERS/1234567/METER_DESCR"], f"streams {streams}")

        for number, expected in (("000123", EXAMPLE), ("000055", EXAMPLE), ("1234567", SECOND)):
            data = ole.openstream(["QXMETERS", number, "METER_DESCR"]).read()
            check(len(data) == 108, f"{number}: METER_DESCR is {len(data)} bytes")
            if len(data) != 108:
                continue
            record = unpack_record(data)
            expect_record(record, expected, number)
            check(record["pointer"] == b"\0" * 4, f"{number}: bytes 56-59 {record['pointer']!r}")
            check(record["reserved1"] == b"\0" * 2 and record["reserved2"] == b"\0" * 3,
                  f"{number}: reserved bytes")
            check(data[16 + 35] == 0, f"{number}: ABONENT not terminated")

        # Rewritten with a shorter text: the stream keeps its length, the
        # text ends at the NUL.
        old = "г. Москва, ул. Тверская, д. 1\r\nКотельная №2\r\n"
        info = ole.openstream(["QXMETERS", "000123", "INFO_LIST"]).read()
        check(info_text(info) == "кв. 1\r\n", f"000123 INFO_LIST text {info_text(info)!r}")
        check(len(info) == (len(old) + 1) * 2, f"000123 INFO_LIST length {len(info)}")
        info = ole.openstream(["QXMETERS", "000055", "INFO_LIST"]).read()
        check(info == "\r\n\0".encode("utf-16-le"), f"000055 INFO_LIST {info!r}")


# ---- a compound-file writer of our own ----------------------------------------

MINI, CUTOFF = 64, 4096
FREESECT, ENDOFCHAIN, FATSECT, NOSTREAM = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFF


class Entry:
    def __init__(self, name, kind, data=b"", children=()):
        self.name, self.kind, self.data, self.children = name, kind, data, list(children)


def pad(data, size):
    return data + b"\0" * (-len(data) % size)


class Built:
    """A file laid out by build_compound_file, with where its parts went, so
    that a test can damage them."""

    def __init__(self, data, sector, fat_sectors, minifat_start, chains, entries, ministream, dir_slots):
        self.data = bytearray(data)
        self.sector = sector
        self.fat_sectors = fat_sectors  # sector numbers of the FAT
        self.minifat_start = minifat_start
        self.chains = chains  # path -> ("fat" or "mini", [sector, ...])
        self.entries = entries  # path -> offset of its directory entry
        self.ministream = ministream  # the mini stream's sectors, in order
        self.dir_slots = dir_slots  # directory entries, used and unused
        first = min(entries.values())  # the root's
        self.ids = {path: (at - first) // 128 for path, at in entries.items()}

    def entry_at(self, index):
        """Offset of directory entry `index`."""
        return self.entries[""] + 128 * index

    def spare(self):
        """The first unused directory entry."""
        index = len(self.entries)
        assert index < self.dir_slots, "no unused directory entry"
        return index

    def set_link(self, path, field, to):
        """Sets the "left", "right" or "child" link of the entry at `path` to
        entry `to`: a path or an entry number."""
        offset = {"left": 68, "right": 72, "child": 76}[field]
        struct.pack_into("<I", self.data, self.entries[path] + offset, self.ids[to] if isinstance(to, str) else to)

    def set_type(self, path, kind):
        self.data[self.entries[path] + 66] = kind

    def set_name_length(self, path, length):
        struct.pack_into("<H", self.data, self.entries[path] + 64, length)

    def size_of(self, path):
        return struct.unpack_from("<Q", self.data, self.entries[path] + 120)[0]

    def copy_entry(self, path, index):
        """Writes the entry at `path` over directory entry `index` too."""
        at = self.entries[path]
        self.data[self.entry_at(index):self.entry_at(index) + 128] = self.data[at:at + 128]

    def sector_at(self, n):
        return (n + 1) * self.sector

    def fat_entry(self, n):
        """Offset of the FAT entry of sector n."""
        per = self.sector // 4
        return self.sector_at(self.fat_sectors[n // per]) + 4 * (n % per)

    def minifat_entry(self, n):
        """Offset of the mini FAT entry of mini sector n (one mini FAT chain in a run)."""
        per = self.sector // 4
        return self.sector_at(self.minifat_start + n // per) + 4 * (n % per)

    def set_stream(self, path, start, size):
        """Gives the stream at `path` another first sector and size."""
        struct.pack_into("<IQ", self.data, self.entries[path] + 116, start, size)

    def link(self, path, index, to):
        """Makes sector `index` of the stream at `path` link to sector `to`."""
        table, sectors = self.chains[path]
        at = self.fat_entry(sectors[index]) if table == "fat" else self.minifat_entry(sectors[index])
        struct.pack_into("<I", self.data, at, to)


def build_compound_file(root_children, version=3):
    """Version 3 (512-byte sectors) or version 4 (4096-byte sectors); every
    region is one run of sectors: FAT, directory, mini FAT, mini stream, then
    each large stream."""
    sector = 512 if version == 3 else 4096
    root = Entry("Root Entry", 5, children=root_children)
    entries = []

    def number(entry, path):
        entry.id, entry.path = len(entries), path
        entries.append(entry)
        for child in entry.children:
            number(child, f"{path}/{child.name}" if path else child.name)

    number(root, "")

    # Siblings form a binary tree ordered by name length, then upper-case name.
    def tree(nodes):
        if not nodes:
            return NOSTREAM
        nodes = sorted(nodes, key=lambda e: (len(e.name), e.name.upper()))
        middle = len(nodes) // 2
        top = nodes[middle]
        top.left, top.right = tree(nodes[:middle]), tree(nodes[middle + 1:])
        return top.id

    for e in entries:
        e.left = e.right = NOSTREAM
    for e in entries:
        e.child = tree(e.children) if e.kind != 2 else NOSTREAM

    chains = {}
    mini_stream, mini_fat, large = bytearray(), [], []
    for e in entries:
        e.start = ENDOFCHAIN
        if e.kind != 2 or not e.data:
            continue
        if len(e.data) < CUTOFF:
            first, count = len(mini_stream) // MINI, math.ceil(len(e.data) / MINI)
            mini_fat += [first + i + 1 for i in range(count - 1)] + [ENDOFCHAIN]
            e.start = first
            chains[e.path] = ("mini", list(range(first, first + count)))
            mini_stream += pad(e.data, MINI)
        else:
            large.append(e)

    regions = [("dir", math.ceil(len(entries) * 128 / sector)),
               ("minifat", math.ceil(len(mini_fat) * 4 / sector)),
               ("ministream", math.ceil(len(mini_stream) / sector))]
    regions += [(e, math.ceil(len(e.data) / sector)) for e in large]
    used = sum(n for _, n in regions)
    fat_sectors = 1
    while fat_sectors * sector // 4 < used + fat_sectors:
        fat_sectors += 1
    fat = [FATSECT] * fat_sectors
    starts = {}
    for key, count in regions:
        if count == 0:
            starts[key if isinstance(key, str) else key.id] = ENDOFCHAIN
            continue
        first = len(fat)
        starts[key if isinstance(key, str) else key.id] = first
        fat += [first + i + 1 for i in range(count - 1)] + [ENDOFCHAIN]
        if not isinstance(key, str):
            chains[key.path] = ("fat", list(range(first, first + count)))
    fat += [FREESECT] * (fat_sectors * sector // 4 - len(fat))
    for e in large:
        e.start = starts[e.id]
    root.start = starts["ministream"]

    def dir_entry(e):
        name = e.name.encode("utf-16-le") + b"\0\0"
        size = len(mini_stream) if e.kind == 5 else len(e.data)
        return struct.pack("<64sHBBIII16sIQQIQ", name, len(name), e.kind, 1, e.left, e.right, e.child,
                           b"\0" * 16, 0, 0, 0, e.start, size)

    unused = struct.pack("<64sHBBIII16sIQQIQ", b"", 0, 0, 0, NOSTREAM, NOSTREAM, NOSTREAM,
                         b"\0" * 16, 0, 0, 0, 0, 0)
    directory = b"".join(dir_entry(e) for e in entries)
    directory += unused * (-len(entries) % (sector // 128))
    dir_sectors = len(directory) // sector

    difat = [i for i in range(fat_sectors)] + [FREESECT] * (109 - fat_sectors)
    header = struct.pack("<8s16sHHHHH6sIIIIIIIII", b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", b"\0" * 16,
                         0x3E, version, 0xFFFE, 9 if version == 3 else 12, 6, b"\0" * 6,
                         0 if version == 3 else dir_sectors, fat_sectors, starts["dir"], 0, CUTOFF,
                         starts["minifat"], math.ceil(len(mini_fat) * 4 / sector), ENDOFCHAIN, 0)
    header += struct.pack("<109I", *difat)
    header = pad(header, sector)
    body = pad(b"".join(struct.pack("<I", v) for v in fat), sector)
    body += directory
    body += pad(b"".join(struct.pack("<I", v) for v in mini_fat), sector) if mini_fat else b""
    body += pad(bytes(mini_stream), sector)
    for e in large:
        body += pad(e.data, sector)
    entry_offsets = {e.path: (fat_sectors + 1) * sector + 128 * e.id for e in entries}  # the directory follows the FAT
    ministream = list(range(starts["ministream"], starts["ministream"] + math.ceil(len(mini_stream) / sector)))
    return Built(header + body, sector, list(range(fat_sectors)), starts["minifat"], chains, entry_offsets,
                 ministream, len(directory) // 128)


def compound_file(root_children):
    return bytes(build_compound_file(root_children).data)


def record_bytes(values, pointer=b"\0" * 4, reserved1=b"\0" * 2, reserved2=b"\0" * 3):
    v = dict(values)
    return RECORD.pack(v["TYPE"], v["MODIF"], v["DY"], v["Gmax"], v["ABONENT"].encode("cp1251"),
                       v["BOUNDRATE"], pointer, v["AUTODETECTTYPE"], v["MOSKOWVER"], reserved1,
                       v["Qtv"], v["Gut"], v["Qotop"], v["Qvent"], v["Qgvs"], v["CONTYPE"],
                       v["ZAVIS_SYSTEM"], v["CHAN3OFF"], v["CHAN2OFF"], v["PHONE"].encode("cp1251"),
                       v["READPORT"], reserved2)


def check_foreign_file(tool, folder):
    path = os.path.join(folder, "QXMeters.db")
    long_line = "Теплоузел " * 230  # over 4096 bytes: regular sectors, not the mini stream
    meters = [
        Entry("000777", 1, children=[
            Entry("METER_DESCR", 2, record_bytes(EXAMPLE, pointer=b"\x10\x2F\x8A\x01",
                                                 reserved1=b"\x7F\x7F", reserved2=b"\x01\x02\x03")),
            Entry("INFO_LIST", 2, "ул. Ленина, 5\r\nподвал\r\n\0".encode("utf-16-le")
                  + "остаток старого текста".encode("utf-16-le")),
        ]),
        Entry("000042", 1, children=[
            Entry("INFO_LIST", 2, (long_line + "\r\n\0").encode("utf-16-le")),
            Entry("METER_DESCR", 2, record_bytes(SECOND)),
        ]),
        Entry("1000001", 1, children=[Entry("METER_DESCR", 2, record_bytes(EXAMPLE))]),
        Entry("NOTES", 2, b"a stream among the meters is not a meter"),
    ]
    with open(path, "wb") as out:
        out.write(compound_file([
            Entry("\x05SummaryInformation", 2, b"\0" * 48),
            Entry("QXMETERS", 1, children=meters),
        ]))
    with olefile.OleFileIO(path) as ole:  # the writer itself makes sense to olefile
        check(ole.exists("QXMETERS/000042/INFO_LIST"), "hand-built file unreadable by olefile")

    run = subprocess.run([tool, "dump", path], capture_output=True, text=True)
    check(run.returncode == 0, f"dump failed: {run.stderr}")
    if run.returncode != 0:
        return
    loaded = json.loads(run.stdout)
    check([m["number"] for m in loaded] == ["000042", "000777", "1000001"],
          f"meters {[m['number'] for m in loaded]}")
    by_number = {m["number"]: m for m in loaded}
    expected = {
        "000777": (EXAMPLE, ["ул. Ленина, 5", "подвал"]),
        "000042": (SECOND, [long_line]),
        "1000001": (EXAMPLE, []),
    }
    for number, (values, lines) in expected.items():
        meter = by_number.get(number)
        check(meter is not None, f"{number} missing")
        if meter is None:
            continue
        expect_record(meter, values, f"loaded {number}")
        check(meter["INFOLINES"] == lines, f"loaded {number}: lines {meter['INFOLINES']!r}")

    # Saving the whole list rebuilds "QXMETERS" from the meters read and added
    # (the stream among them is no meter) and leaves the root's other elements.
    run = subprocess.run([tool, "write", path], capture_output=True, text=True)
    check(run.returncode == 0, f"write over the foreign file failed: {run.stderr}")
    with olefile.OleFileIO(path) as ole:
        check(ole.openstream("\x05SummaryInformation").read() == b"\0" * 48, "root stream lost")
        storages = sorted("/".join(e) for e in ole.listdir(streams=False, storages=True))
        check(storages == ["QXMETERS", "QXMETERS/000042", "QXMETERS/000055", "QXMETERS/000123",
                           "QXMETERS/000777", "QXMETERS/1000001", "QXMETERS/1234567"],
              f"storages after the save {storages}")
        check(not ole.exists("QXMETERS/NOTES"), "the stream among the meters was kept")


def many_meter(i):
    """Meter i of DatabaseTool write-many."""
    return dict(TYPE=1 + i % 6, MODIF=i % 2, DY=15 + i % 100, Gmax=i / 4, ABONENT="%05d/Ж" % i,
                BOUNDRATE=2400 if i % 3 else 4800, AUTODETECTTYPE=i % 2, MOSKOWVER=0, Qtv=0.0, Gut=0.0,
                Qotop=(i % 50) / 8, Qvent=0.0, Qgvs=0.0, CONTYPE=i % 2, ZAVIS_SYSTEM=0, CHAN3OFF=0,
                CHAN2OFF=0, PHONE="8495%07d" % i, READPORT=i % 256)


def many_lines(i):
    return ["ул. Садовая, д. %d" % i, "узел %d" % i]


def check_many_meters(tool, folder):
    count = 1000
    path = os.path.join(folder, "QXMeters.db")
    run = subprocess.run([tool, "write-many", str(count), path], capture_output=True, text=True)
    check(run.returncode == 0, f"write-many failed: {run.stderr}")
    numbers = ["%06d" % i for i in range(count)]
    with olefile.OleFileIO(path) as ole:
        storages = sorted("/".join(e) for e in ole.listdir(streams=False, storages=True))
        check(storages == ["QXMETERS"] + ["QXMETERS/" + n for n in numbers],
              f"{len(storages)} storages, expected {count + 1}")
        for i, number in enumerate(numbers):
            data = ole.openstream(["QXMETERS", number, "METER_DESCR"]).read()
            check(len(data) == 108, f"{number}: METER_DESCR is {len(data)} bytes")
            if len(data) == 108:
                expect_record(unpack_record(data), many_meter(i), number)
            info = info_text(ole.openstream(["QXMETERS", number, "INFO_LIST"]).read())
            check(info == "".join(line + "\r\n" for line in many_lines(i)), f"{number}: INFO_LIST {info!r}")

    run = subprocess.run([tool, "dump", path], capture_output=True, text=True)
    check(run.returncode == 0, f"dump of {count} meters failed: {run.stderr}")
    if run.returncode != 0:
        return
    loaded = json.loads(run.stdout)
    check([m["number"] for m in loaded] == numbers, f"{len(loaded)} meters loaded back")
    for i, meter in enumerate(loaded[:count]):
        expect_record(meter, many_meter(i), f"loaded {meter['number']}")
        check(meter["INFOLINES"] == many_lines(i), f"loaded {meter['number']}: lines {meter['INFOLINES']!r}")


def check_large_file(tool, folder):
    """Over 109 sectors of allocation table: the rest are listed in DIFAT sectors."""
    path = os.path.join(folder, "QXMeters.db")
    long_line = 4000000  # characters: 8 MB of UTF-16
    run = subprocess.run([tool, "write-many", "2", path, str(long_line)], capture_output=True, text=True)
    check(run.returncode == 0, f"write-many with a long line failed: {run.stderr}")
    with open(path, "rb") as f:
        header = f.read(76)
    check(struct.unpack_from("<I", header, 72)[0] > 0, "the file has no DIFAT sector")
    with olefile.OleFileIO(path) as ole:
        info = info_text(ole.openstream(["QXMETERS", "000000", "INFO_LIST"]).read())
        check(info == "".join(line + "\r\n" for line in many_lines(0) + ["Щ" * long_line]),
              f"000000 INFO_LIST of {len(info)} characters")
        data = ole.openstream(["QXMETERS", "000001", "METER_DESCR"]).read()
        check(len(data) == 108 and unpack_record(data)["PHONE"] == many_meter(1)["PHONE"], "000001 after it")
    run = subprocess.run([tool, "dump", path], capture_output=True, text=True)
    check(run.returncode == 0, f"dump of the large file failed: {run.stderr}")
    if run.returncode == 0:
        lines = json.loads(run.stdout)[0]["INFOLINES"]
        check(len(lines) == 3 and lines[2] == "Щ" * long_line, "the long line loaded back")


def main():
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        for sub in ("ours", "foreign", "many", "large"):
            os.mkdir(os.path.join(folder, sub))
        check_our_file(tool, os.path.join(folder, "ours"))
        check_foreign_file(tool, os.path.join(folder, "foreign"))
        check_many_meters(tool, os.path.join(folder, "many"))
        check_large_file(tool, os.path.join(folder, "large"))
    return report()


def report():
    """The exit status of a check script: 1 when any check failed."""
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
