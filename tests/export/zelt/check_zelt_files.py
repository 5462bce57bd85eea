#!/usr/bin/python3
"""Reads the ZELT statements the program wrote with Python's standard library
and recomputes their seal.

    check_zelt_files.py <export_zelt_tool> <templates folder> [keep folder]
    check_zelt_files.py --file <statement> <days> <constant>

The second form checks one statement the program wrote elsewhere.

Each file: exactly one UTF-8 byte-order mark, valid UTF-8, parsed by
xml.etree; the protocol found in the script "AVProtocol" under the root's
first element; one RECORD per day of the period, seven counters, two
readings; HASH equals the MD5 of the Windows-1251 bytes of the markup of
DATAFROM, DATATO, TYPE and SERIAL, the markup of RECORDS_SUM without any
blank, tab or line end, and the constant; xmllint --noout accepts it.
The samples have no default namespace: in a template with one, ElementTree
would write prefixed names and the markup would differ from the sealed one.
"""
import hashlib
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

CONSTANT = "ABCDEFGHIJ01234567"
BOM = b"\xef\xbb\xbf"
DAYS = 31


def markup(element):
    element.tail = None
    return ET.tostring(element, encoding="unicode")


def check(path, days=DAYS, constant=CONSTANT):
    data = open(path, "rb").read()
    assert data.startswith(BOM), "no byte-order mark"
    body = data[len(BOM):]
    assert not body.startswith(BOM), "two byte-order marks"
    body.decode("utf-8")  # strict: raises on any invalid byte
    root = ET.fromstring(body)
    scripts = [e for e in root[0] if e.tag == "script" and e.get("id") == "AVProtocol"]
    assert len(scripts) == 1, "no protocol script"
    protocol = scripts[0].find("AV_PROTOCOL")
    header = protocol.find("AV_HEADER")
    data_node = protocol.find("AV_DATA")
    assert len(data_node.find("RECORDS").findall("RECORD")) == days
    assert len(data_node.find("WORKCOUNTERS").findall("COUNTER")) == 7
    assert len(data_node.find("TOTALS").findall("TOTAL")) == 2
    assert header.find("TYPE").text == "QX-61"

    sealed = "".join(markup(header.find(name)) for name in ("DATAFROM", "DATATO", "TYPE", "SERIAL"))
    sealed += re.sub("[ \r\t\n]", "", markup(data_node.find("RECORDS_SUM")))
    sealed += constant
    expected = hashlib.md5(sealed.encode("cp1251")).hexdigest()
    actual = protocol.find("AV_HASH/HASH").text
    assert actual == expected, "HASH %s, recomputed %s over %r" % (actual, expected, sealed)

    lint = subprocess.run(["xmllint", "--noout", path], capture_output=True, text=True)
    assert lint.returncode == 0, "xmllint: " + lint.stderr


def main():
    if sys.argv[1] == "--file":
        check(sys.argv[2], int(sys.argv[3]), sys.argv[4])
        print("ok", sys.argv[2])
        return 0
    tool, templates = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as temp:
        out = sys.argv[3] if len(sys.argv) > 3 else temp
        os.makedirs(out, exist_ok=True)
        subprocess.run([tool, templates, out, CONSTANT], check=True)
        files = sorted(f for f in os.listdir(out) if f.endswith(".html"))
        assert len(files) == 7, files
        failed = 0
        for name in files:
            try:
                check(os.path.join(out, name))
                print("ok", name)
            except Exception as e:  # report every file, then fail
                failed += 1
                print("FAILED", name, e)
        print("%d passed, %d failed" % (len(files) - failed, failed))
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
