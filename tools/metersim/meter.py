"""The meter at the far end: its link protocol over its memory image.

Frames the meter understands (the program sends them, one request at a time):
  activation      3 bytes: 0xC0 | bits 19-14 of the number, bits 13-7, bits 6-0;
                  answered with the status byte when the number is the meter's
  deactivation    0xFF alone
  block request   normal firmware 0xA0 | bank, block (0-127);
                  modified firmware 0xB7, 0x40 | bank << 3 | block >> 6, block & 0x3F,
                  and the normal request for blocks 0-127 (the program reads
                  bank 0 with it before it knows the firmware);
                  answered with the 128 bytes of that block
  current part    0x80 | part (0-15); answered with bytes 4*part..4*part+3 of
                  the 64-byte current-value block
Only an activated meter answers requests. A partial frame is forgotten after
a pause, as the meter resynchronises on silence.
"""

from faults import Faults, answer_with_faults
from meterbytes import hexbytes

FRAME_GAP_MS = 200.0


class Meter:
    def __init__(self, scenario, image, link):
        """`link` gives now(), answer(data, delay_s), note(text), line_ok(),
        line_error(mask), drop(), scale."""
        self.scenario = scenario
        self.image = image
        self.link = link
        self.faults = Faults(scenario.fault_rules)
        self.active = False
        self.pending = bytearray()
        self.last_byte = None
        self.modified = image.firmware.blocks_per_bank == 512

    def reset(self):
        """Power or line loss: the meter forgets its activation."""
        self.active = False
        self.pending.clear()

    def receive(self, data):
        now = self.link.now()
        if not self.link.line_ok():
            return
        if self.pending and self.last_byte is not None and \
                now - self.last_byte > FRAME_GAP_MS / 1000.0 / self.link.scale:
            self.link.note("partial frame dropped: %s" % hexbytes(self.pending))
            self.pending.clear()
        self.last_byte = now
        self.pending.extend(data)
        self._parse()

    def _parse(self):
        p = self.pending
        while p:
            b0 = p[0]
            if b0 == 0xFF:
                if self.active:
                    self.link.note("deactivated")
                self.active = False
                # 0xFF followed by two 7-bit bytes is an activation whose
                # number has all of bits 19-14 set.
                if len(p) >= 3 and p[1] < 0x80 and p[2] < 0x80:
                    self._activation(0x3F, p[1], p[2])
                    del p[:3]
                elif len(p) >= 2 and p[1] >= 0x80:
                    del p[0]
                elif len(p) >= 3:
                    del p[0]
                else:
                    return
            elif 0xC0 <= b0 <= 0xFE:
                if len(p) >= 2 and p[1] >= 0x80 or len(p) >= 3 and p[2] >= 0x80:
                    self.link.note("garbage dropped: %02X" % b0)
                    del p[0]
                    continue
                if len(p) < 3:
                    return
                self._activation(b0 & 0x3F, p[1], p[2])
                del p[:3]
            elif 0xA0 <= b0 <= 0xA7:
                if len(p) < 2:
                    return
                self._block(b0 & 0x07, p[1])
                del p[:2]
            elif self.modified and b0 == 0xB7:
                if len(p) < 3:
                    return
                if not p[1] & 0x40:
                    self.link.note("malformed block request: %s" % hexbytes(p[:3]))
                else:
                    self._block((p[1] >> 3) & 0x07, ((p[1] & 0x07) << 6) | (p[2] & 0x3F))
                del p[:3]
            elif 0x80 <= b0 <= 0x8F:
                # Off the buffer first: a line dropped instead of the
                # answer resets the meter, and the buffer with it.
                del p[0]
                self._current(b0 & 0x0F)
            else:
                self.link.note("byte not understood: %02X" % b0)
                del p[0]

    def _activation(self, high, mid, low):
        number = (high << 14) | (mid << 7) | low
        rules = self.faults.for_request("activation")
        if number != self.scenario.serial & 0xFFFFF:
            self.active = False
            self.link.note("activation of meter %d, not this one (%d)" % (number, self.scenario.serial))
            return
        self.active = True
        self.link.note("activated, status 0x%02X" % self.scenario.status)
        self._answer(bytes([self.scenario.status]), rules)

    def _block(self, bank, block):
        if not self.active:
            self.link.note("block request while not activated: ignored")
            return
        rules = self.faults.for_request("block")
        data = self.image.block(bank, block)
        if data is None:
            self.link.note("no block %d of bank %d: no answer" % (block, bank))
            return
        self.link.note("block %d of bank %d" % (block, bank))
        self._answer(data, rules)

    def _current(self, part):
        if not self.active:
            self.link.note("current-value request while not activated: ignored")
            return
        rules = self.faults.for_request("current")
        self.link.note("current values, part %d" % part)
        self._answer(self.scenario.current_block[4 * part:4 * part + 4], rules)

    def _answer(self, data, rules):
        answer_with_faults(data, rules, self.scenario.answer_delay_ms, self.link)
