"""The simulator's transfer adapter on its own: memory addressing, catalogue
layouts, the frame protocol, the erase and the injected faults."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "metersim"))

from adapter import Adapter, Memory, adapter_truth  # noqa: E402
from memory import MemoryImage, truth  # noqa: E402
from metersim import MeterLink  # noqa: E402
from scenario import Scenario  # noqa: E402

SCENARIOS = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "metersim", "scenarios")


class Line:
    """Collects the adapter's answers; no clock is needed, delays are ignored."""

    scale = 1.0

    def __init__(self):
        self.out = []
        self.notes = []
        self.errors = []

    def answer(self, data, delay):
        self.out.append(bytes(data))

    def note(self, text):
        self.notes.append(text)

    def line_error(self, mask):
        self.errors.append(mask)

    def take(self):
        out, self.out = self.out, []
        return out


def load(name, rules=""):
    with open(os.path.join(SCENARIOS, name), encoding="utf-8") as f:
        text = f.read()
    if rules:
        text += "\n[faults]\nrules =\n" + "".join("    %s\n" % r for r in rules.splitlines() if r.strip())
    with tempfile.NamedTemporaryFile("w", suffix=".scn", delete=False, encoding="utf-8") as f:
        f.write(text)
    try:
        return Scenario(f.name)
    finally:
        os.unlink(f.name)


def frame_sum_ok(frame):
    data = frame[1:-2]
    return sum(data) & 0xFFFF == frame[-2] | frame[-1] << 8


class Addressing(unittest.TestCase):
    def test_a_region_across_a_segment_boundary(self):
        # 0E:FFF0 to 0F:0014 holds 16 + 16 bytes with the 4-byte gap, 36 without.
        for kind, length in ((1, 32), (2, 32), (3, 36)):
            with self.subTest(kind=kind):
                memory = Memory(kind)
                memory.write(0x0E, 0xFFF0, bytes(range(40)))
                data = memory.read((0x0E, 0xFFF0), (0x0F, 0x0014))
                self.assertEqual(len(data), length)
                self.assertEqual(data, bytes(range(length)))

    def test_write_returns_the_exclusive_end(self):
        cases = [(2, (0x10, 0xFF00), 256, (0x11, 4)), (3, (0x10, 0xFF00), 256, (0x11, 0)),
                 (2, (0x10, 0x0000), 10, (0x10, 14)), (3, (0x10, 0xFFF0), 20, (0x11, 4))]
        for kind, start, count, end in cases:
            with self.subTest(kind=kind, start=start):
                self.assertEqual(Memory(kind).write(start[0], start[1], bytes(count)), end)


class Catalogues(unittest.TestCase):
    def test_layouts_of_the_three_kinds(self):
        # kind, scenario, entry and descriptor lengths
        for name, entry, descriptor in (("adapter-pn7701-1.scn", 17, 10), ("adapter-pn7701-2.scn", 19, 11),
                                        ("adapter-pn7801-3.scn", 19, 11)):
            with self.subTest(name):
                spec = load(name).adapter
                cat = spec.catalogue
                pos = 0
                for m in spec.meters:
                    self.assertEqual(cat[pos], 0xEB)
                    pos += entry
                    while cat[pos] != 0xEE:
                        self.assertIn(cat[pos], (0xB0, 0xBD, 0xBE, 0xBB, 0xBC))
                        pos += descriptor
                    pos += 1
                self.assertEqual(pos, len(cat))

    def test_the_kind3_catalogue_is_300_bytes(self):
        self.assertEqual(len(load("adapter-pn7801-3.scn").adapter.catalogue), 300)

    def test_kind1_entry_bytes(self):
        spec = load("adapter-pn7701-1.scn").adapter
        entry = spec.catalogue[:17]
        # serial 200101, status 0x10, 20.07.21 08:01:30, params 10:0004-0144
        self.assertEqual(entry.hex(), "eb200101" "10" "200721" "080130" "0400" "10" "4401" "00")
        hourly = spec.catalogue[17:27]
        self.assertEqual(hourly[:4].hex(), "b0ffffff")  # no date: the reader fetches the window

    def test_the_truth_marks_the_records_a_patch_changed(self):
        # Bytes 9, 41, 73 and 105..107 of the 32-byte hourly records: the first four.
        rows = adapter_truth(load("adapter-pn7701-1.scn").adapter)["entries"][0]["meter"]["hourly"]
        self.assertEqual([bool(r.get("patched")) for r in rows], [True, True, True, True, False])

    def test_qx57_entry_has_eight_digits(self):
        spec = load("adapter-pn7801-3.scn").adapter
        pos = 3 * 75
        self.assertEqual(spec.catalogue[pos:pos + 6].hex(), "eb12345678e5")


class Protocol(unittest.TestCase):
    def adapter(self, name="adapter-pn7801-3.scn", rules=""):
        self.line = Line()
        self.dev = Adapter(load(name, rules), self.line)
        return self.dev

    def read(self, request):
        """Runs a memory read, acknowledging every frame; returns the frames."""
        dev = self.dev
        dev.receive(b"\xDA")
        self.assertEqual(self.line.take(), [b"%"])
        dev.receive(request)
        frames = []
        while True:
            out = self.line.take()
            self.assertEqual(len(out), 1)
            frames.append(out[0])
            if out[0] == b"\xB0":
                return frames
            dev.receive(b"\x0B")

    def test_version_and_size_answers(self):
        for name, version in (("adapter-pn7701-1.scn", None), ("adapter-pn7701-2.scn", 31),
                              ("adapter-pn7801-3.scn", 29)):
            with self.subTest(name):
                dev = self.adapter(name)
                dev.receive(b"\xAD")
                out = self.line.take()
                if version is None:
                    self.assertEqual(out, [])
                else:
                    self.assertEqual(len(out[0]), version)
                dev.receive(b"\xCA")
                size = len(dev.spec.catalogue)
                self.assertEqual(self.line.take(), [bytes([0x35, size & 0xFF, ~size & 0xFF, size >> 8,
                                                           ~(size >> 8) & 0xFF])])

    def test_catalogue_of_300_bytes_comes_as_131_131_47_and_an_end_byte(self):
        self.adapter()
        frames = self.read(bytes([0x00, 0x00, 0x1E, 0x2C, 0x01, 0x1E]))
        self.assertEqual([len(f) for f in frames], [131, 131, 47, 1])
        self.assertTrue(all(frame_sum_ok(f) for f in frames[:3]))
        self.assertEqual(b"".join(f[1:-2] for f in frames[:3]), self.dev.spec.catalogue)

    def test_faults_of_the_answers(self):
        cases = [
            # rule, what the first answer to the catalogue read looks like
            ("double on=ack", "ack", b"%%"),
            ("corrupt on=size at=2", "size", None),
            ("bad-sum on=frame nth=1", "frame", None),
            ("early-end on=frame nth=1", "frame", b"\xB0"),
        ]
        for rule, where, expected in cases:
            with self.subTest(rule):
                dev = self.adapter(rules=rule)
                if where == "size":
                    dev.receive(b"\xCA")
                    self.assertEqual(self.line.take(), [bytes([0x35, 0x2C, 0xD2, 0x01, 0xFE])])
                    continue
                dev.receive(b"\xDA")
                ack = self.line.take()
                if where == "ack":
                    self.assertEqual(ack, [expected])
                    continue
                dev.receive(bytes([0x00, 0x00, 0x1E, 0x2C, 0x01, 0x1E]))
                first = self.line.take()[0]
                if expected is not None:
                    self.assertEqual(first, expected)
                else:
                    self.assertEqual(len(first), 131)
                    self.assertFalse(frame_sum_ok(first))
                # Asked again, the frame comes right.
                dev.receive(b"\xEB")
                again = self.line.take()[0]
                self.assertEqual(len(again), 131)
                self.assertTrue(frame_sum_ok(again))

    def test_a_bad_sum_that_always_comes(self):
        dev = self.adapter(rules="bad-sum on=frame count=0")
        dev.receive(b"\xDA")
        dev.receive(bytes([0x00, 0x00, 0x1E, 0x2C, 0x01, 0x1E]))
        for _ in range(5):
            dev.receive(b"\xEB")
        frames = self.line.take()[1:]
        self.assertEqual(len(frames), 6)
        self.assertFalse(any(frame_sum_ok(f) for f in frames))

    def test_split_size_answer(self):
        self.line = Line()
        dev = Adapter(load("adapter-pn7801-3.scn", "split on=size at=2 gap_ms=20"), self.line)
        dev.receive(b"\xCA")
        self.assertEqual([len(p) for p in self.line.take()], [2, 3])

    def test_a_held_version_comes_right_before_the_next_answer(self):
        class Sim:
            scale = 1.0
            modem = None

            def __init__(self):
                self.out = []

            def to_program(self, data, delay=0.0):
                self.out.append(bytes(data))

            def note(self, text):
                pass

        sim = Sim()
        dev = Adapter(load("adapter-pn7701-2.scn", "hold on=version"), MeterLink(sim))
        dev.receive(b"\xAD")
        self.assertEqual(sim.out, [])
        dev.receive(b"\xCA")
        self.assertEqual(len(sim.out), 1)
        self.assertEqual(sim.out[0][:31], dev.spec.version)
        self.assertEqual(sim.out[0][31:32], b"\x35")
        self.assertEqual(len(sim.out[0]), 36)

    def test_erase(self):
        cases = [
            # scenario, erase setting, answer to 0x74, answer to 0xEF
            ("adapter-pn7801-3.scn", "allowed", [b"\x8B"], [b"\x10"]),
            ("adapter-pn7801-3.scn", "refused", [b"Y"], [b"\x10"]),
            ("adapter-pn7801-3.scn", "silent", [], [b"\x10"]),
            ("adapter-pn7701-2.scn", "allowed", [], []),
        ]
        for name, setting, permission, erase in cases:
            with self.subTest(name=name, setting=setting):
                dev = self.adapter(name)
                dev.spec.erase = setting
                dev.receive(b"\x74")
                self.assertEqual(self.line.take(), permission)
                dev.receive(b"\xEF")
                self.assertEqual(self.line.take(), erase)
                dev.receive(b"\xCA")
                self.assertEqual(self.line.take(), [bytes([0x35, 0, 0xFF, 0, 0xFF])])

    def test_truncated_catalogue_reports_and_holds_only_its_start(self):
        dev = self.adapter("adapter-pn7701-2.scn")
        full = dev.spec.catalogue
        dev.spec.catalogue_cut = 30
        dev.spec.build()
        dev.receive(b"\xCA")
        self.assertEqual(self.line.take(), [bytes([0x35, 30, 30 ^ 0xFF, 0, 0xFF])])
        frames = self.read(bytes([0x04, 0x00, 0x0E, 34, 0x00, 0x0E]))
        self.assertEqual(frames[0][1:-2], full[:30])

class OwnMeter(unittest.TestCase):
    def test_a_direct_meters_scenario_becomes_an_adapter_holding_that_meter(self):
        path = os.path.join(SCENARIOS, "qx61-2-normal-4800.scn")
        direct = Scenario(path)
        held = Scenario(path, ["line.kind=adapter", "line.baud=28800", "adapter.meters=self",
                               "entry.type_id=0x2D"])
        entries = adapter_truth(held.adapter)["entries"]
        self.assertEqual([e["serial"] for e in entries], [direct.serial])
        self.assertEqual(entries[0]["type_id"], 0x2D)
        self.assertEqual(sorted(entries[0]["areas"]), ["daily", "events", "hourly"])
        image = MemoryImage(direct.firmware, direct.options, direct.config, direct.version_area, direct.hourly,
                            direct.daily, direct.events, direct.hourly_first_bank, direct.daily_first_bank,
                            direct.events_first_bank)
        self.assertEqual(entries[0]["meter"], truth(image, direct.current_values, direct.clock, direct.config))


if __name__ == "__main__":
    unittest.main()
