#!/usr/bin/python3
"""The conversion of the older INI meter list, read back by python3-olefile.

An INI file in Windows-1251 holding the older list (a missing and a negative
index key, a number that is no number, a meter named twice, a meter without a
section, out-of-range and unreadable values, a reading speed that is no whole
number, Russian subscriber and address lines) is converted by DatabaseTool as
the program's start does; the new "QXMeters.db" is read with olefile and its
records unpacked here. A second start with the database present converts
nothing and says nothing.

usage: check_conversion.py PATH_TO_DatabaseTool
"""

import json
import os
import subprocess
import sys
import tempfile

import olefile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_with_olefile as common  # noqa: E402  record layout and checks

INI = """\
[PARAMS]
RS232PORT=COM2

[COUNTERS]
COUNT=10
COUNTER_0=15
COUNTER_2=-4
COUNTER_3=16
COUNTER_4=17
COUNTER_5=18
COUNTER_6=19
COUNTER_7=16
COUNTER_8=abc
COUNTER_9=20

[000015]
TYPE=7
MODIF=5
Gmax=25.5
DY=50
BOUNDRATE=4800
AUTODETECTTYPE=0
MOSKOWVER=0
Qtv=1.25
Gut=2.5
Qotop=0.125
Qvent=0.75
Qgvs=0.0625
CONTYPE=257
ZAVIS_SYSTEM=1
CHAN3OFF=2
CHAN2OFF=0
PHONE=84951234567890123456
COUNT=0

[000017]
TYPE=0
MODIF=0
ABONENT=Иванов И.И. кв.12
COUNT=2
DESCR_0=г. Москва, ул. Тверская, д. 1
DESCR_1=Котельная №2

[000018]
TYPE=3
BOUNDRATE=24OO

[000019]
TYPE=4
Gmax=abc
DY=x

[000020]
TYPE=-1
ABONENT=0123456789012345678901234567890123456789
"""

DEFAULTS = dict(TYPE=2, MODIF=1, DY=10, Gmax=0.0, ABONENT="00000/0000", BOUNDRATE=2400, AUTODETECTTYPE=1,
                MOSKOWVER=1, Qtv=0.0, Gut=0.0, Qotop=0.0, Qvent=0.0, Qgvs=0.0, CONTYPE=0, ZAVIS_SYSTEM=0,
                CHAN3OFF=0, CHAN2OFF=0, PHONE="", READPORT=0)

EXPECTED = {
    "000015": (dict(DEFAULTS, TYPE=2, MODIF=1, Gmax=25.5, DY=50, BOUNDRATE=4800, AUTODETECTTYPE=0, MOSKOWVER=0,
                    Qtv=1.25, Gut=2.5, Qotop=0.125, Qvent=0.75, Qgvs=0.0625, CONTYPE=1, ZAVIS_SYSTEM=1, CHAN3OFF=1,
                    PHONE="8495123456789012"), None),
    "000016": (DEFAULTS, None),
    "000017": (dict(DEFAULTS, TYPE=0, MODIF=0, ABONENT="Иванов И.И. кв.12"),
               "г. Москва, ул. Тверская, д. 1\r\nКотельная №2\r\n"),
    "000018": (dict(DEFAULTS, TYPE=3), None),
    "000019": (dict(DEFAULTS, TYPE=4), None),
    "000020": (dict(DEFAULTS, ABONENT="01234567890123456789012345678901234"), None),
}

MESSAGE = ("База данных теплосчетчиков (файл Meters.ini) \nбудет конвертирована в новый формат "
           "(файл QXMeters.db).\nЭта процедура может занять некоторое время.")


def convert(tool, ini, folder):
    run = subprocess.run([tool, "convert", ini, folder], capture_output=True, text=True)
    common.check(run.returncode == 0, f"convert failed: {run.stderr}")
    return json.loads(run.stdout) if run.returncode == 0 else []


def main():
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        ini = os.path.join(folder, "Meters.ini")
        with open(ini, "wb") as out:
            out.write(INI.replace("\n", "\r\n").encode("cp1251"))
        database = os.path.join(folder, "QXMeters.db")

        boxes = convert(tool, ini, folder)
        common.check([b["text"] for b in boxes] == [MESSAGE], f"boxes {boxes!r}")
        common.check(olefile.isOleFile(database), "no compound file written")
        with olefile.OleFileIO(database) as ole:
            storages = sorted("/".join(e) for e in ole.listdir(streams=False, storages=True))
            common.check(storages == ["QXMETERS"] + [f"QXMETERS/{n}" for n in sorted(EXPECTED)],
                         f"storages {storages}")
            for number, (values, lines) in EXPECTED.items():
                path = ["QXMETERS", number, "METER_DESCR"]
                if not ole.exists("/".join(path)):
                    continue
                data = ole.openstream(path).read()
                common.check(len(data) == 108, f"{number}: METER_DESCR is {len(data)} bytes")
                common.expect_record(common.unpack_record(data), values, number)
                info = "/".join(["QXMETERS", number, "INFO_LIST"])
                if lines is None:
                    common.check(not ole.exists(info), f"{number}: INFO_LIST without lines")
                else:
                    text = common.info_text(ole.openstream(info).read()) if ole.exists(info) else None
                    common.check(text == lines, f"{number}: lines {text!r}")

        with open(database, "rb") as f:
            before = f.read()
        boxes = convert(tool, ini, folder)
        common.check(boxes == [], f"boxes with the database present {boxes!r}")
        with open(database, "rb") as f:
            common.check(f.read() == before, "the database present was changed")
        with open(ini, "rb") as f:
            common.check(f.read() == INI.replace("\n", "\r\n").encode("cp1251"), "the INI file was changed")

    return common.report()


if __name__ == "__main__":
    sys.exit(main())
