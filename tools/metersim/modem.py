"""A Hayes modem in front of the meter.

Command mode: the modem echoes what it gets (E1), takes a command line up to
CR, answers with result words (V1: CR LF word CR LF; V0: code CR; Q1: none).
ATD dials: after the dial delay the scenario's next outcome comes (CONNECT
with the carrier on, or BUSY, NO ANSWER, NO CARRIER, NO DIAL TONE, ERROR, or
no word at all for "silent"). A modem without carrier detect says CONNECT
but never raises DCD. Result words can be sent in two parts with a pause
between them (reply_split_at, reply_gap_ms), as a slow modem's come; what
the modem sends later (an echo, the next result, the meter's bytes) waits
behind such a rest, as on one serial line.
In data mode bytes pass to the meter and back. "+++" between two guard times
of silence returns to command mode with the line up; ATH0 then hangs up, ATO
goes back to data. Dropping DTR hangs up; a dropped line says NO CARRIER.
"""

import collections
import string

RESULT_CODES = {"OK": 0, "CONNECT": 1, "RING": 2, "NO CARRIER": 3, "ERROR": 4, "NO DIAL TONE": 6,
                "BUSY": 7, "NO ANSWER": 8}
OUTCOME_WORDS = {"busy": "BUSY", "no-answer": "NO ANSWER", "no-carrier": "NO CARRIER",
                 "no-dial-tone": "NO DIAL TONE", "error": "ERROR"}
DIAL_CHARACTERS = set(string.digits + " *#,+-()WwPpTt!@")


class Modem:
    def __init__(self, scenario, link, meter):
        """`link` gives now(), to_program(data), schedule(delay_s, fn),
        note(text), set_lines(dsr, dcd), scale."""
        self.scenario = scenario
        self.link = link
        self.meter = meter
        self.dial_count = 0
        self.mode = "command"  # command, dialing, data, online
        self.connected = False
        self.line = bytearray()
        self.dial_serial = 0
        self.last_data = -1e9
        self.unsent = collections.deque()  # [gap_s, bytes] not yet handed to the line, in order
        self.pluses = 0
        self.first_plus = 0.0
        self.defaults()
        self.link.set_lines(dsr=scenario.modem_dsr, dcd=False)

    def defaults(self):
        self.echo = True
        self.quiet = False
        self.verbose = True

    @property
    def guard(self):
        return self.scenario.guard_ms / 1000.0 / self.link.scale

    # Bytes from the program.
    def receive(self, data):
        for b in data:
            if self.mode == "data":
                self._data_byte(b)
            elif self.mode == "dialing":
                # Any character aborts a dial.
                self.link.note("dial aborted by a character")
                self.dial_serial += 1
                self.mode = "command"
                self._result("NO CARRIER")
            else:
                self._command_byte(b)

    # Bytes from the meter.
    def from_meter(self, data):
        if self.mode == "data":
            self._send(data)
        else:
            self.link.note("meter bytes dropped outside data mode: %d" % len(data))

    def _data_byte(self, b):
        now = self.link.now()
        if b == 0x2B and (self.pluses > 0 and now - self.first_plus <= self.guard or
                          self.pluses == 0 and now - self.last_data >= self.guard):
            if self.pluses == 0:
                self.first_plus = now
            self.pluses += 1
            self.last_data = now
            if self.pluses == 3:
                self.link.schedule(self.guard, self._escape_check)
            return
        if self.pluses:
            self.meter.receive(b"+" * self.pluses)
            self.pluses = 0
        self.last_data = now
        self.meter.receive(bytes([b]))

    def _escape_check(self):
        if self.mode == "data" and self.pluses == 3 and self.link.now() - self.last_data >= self.guard * 0.999:
            self.pluses = 0
            self.mode = "online"
            self.link.note("escape: command mode with the line up")
            self._result("OK")

    def _command_byte(self, b):
        if self.echo:
            self._send(bytes([b]))
        if b == 0x0D:
            text = self.line.decode("latin-1")
            self.line.clear()
            self._command_line(text)
        elif b == 0x0A:
            pass
        elif b == 0x08:
            del self.line[-1:]
        else:
            self.line.append(b)

    def _result(self, word, text=None):
        if self.quiet:
            return
        if self.verbose:
            data = b"\r\n" + (text or word).encode("latin-1") + b"\r\n"
        else:
            data = b"%d\r" % RESULT_CODES[word]
        at = self.scenario.reply_split_at
        if 0 < at < len(data):
            self._send(data[:at])
            self._send(data[at:], self.scenario.reply_gap_ms / 1000.0 / self.link.scale)
        else:
            self._send(data)

    def _send(self, data, gap=0.0):
        """`data` to the program `gap` seconds after what is still unsent."""
        self.unsent.append([gap, data])
        if len(self.unsent) == 1:
            self._send_due()

    def _after_sent(self, fn):
        """`fn` once everything unsent so far is written to the program."""
        self.unsent.append([0.0, fn])
        if len(self.unsent) == 1:
            self._send_due()

    def _send_due(self):
        while self.unsent:
            gap, data = self.unsent[0]
            if gap > 0:
                self.unsent[0][0] = 0.0
                self.link.schedule(gap, self._send_due)
                return
            self.unsent.popleft()
            if callable(data):
                self.link.after_output(data)
            else:
                self.link.to_program(data)

    def _command_line(self, text):
        # The modem waits for "AT"; whatever came before it is noise.
        start = text.upper().find("AT")
        if start < 0:
            return
        line = text[start:].strip()
        self.link.note("command " + line)
        body = line[2:]
        i = 0
        while i < len(body):
            c = body[i].upper()
            i += 1
            if c == " ":
                continue
            if c == "D":
                self._dial(body[i:].split(";")[0])
                return
            digits = ""
            if c == "&":
                if i >= len(body):
                    return self._result("ERROR")
                c = "&" + body[i].upper()
                i += 1
            if c == "S":
                j = i
                while j < len(body) and (body[j].isdigit() or body[j] in "=?"):
                    j += 1
                i = j
                continue
            while i < len(body) and body[i].isdigit():
                digits += body[i]
                i += 1
            n = int(digits) if digits else 0
            if not self._apply(c, n):
                return self._result("ERROR")
        self._result("OK")

    def _apply(self, c, n):
        if c == "E":
            self.echo = n == 1
        elif c == "Q":
            self.quiet = n == 1
        elif c == "V":
            self.verbose = n == 1
        elif c == "Z" or c == "&F":
            self.defaults()
            self._hang_up("reset")
        elif c == "H":
            if n == 0:
                self._hang_up("ATH0")
        elif c == "O":
            if not self.connected:
                return False
            self.mode = "data"
        elif c in ("X", "L", "M", "B", "I", "W", "&C", "&D", "&K", "&W", "&Q", "&S"):
            pass
        else:
            return False
        return True

    def _dial(self, number):
        if self.connected:
            return self._result("ERROR")
        if not set(number) <= DIAL_CHARACTERS:
            self.link.note("dial string with other characters: %r" % number)
            return self._result("ERROR")
        outcomes = self.scenario.dial_outcomes
        outcome = outcomes[min(self.dial_count, len(outcomes) - 1)]
        self.dial_count += 1
        wanted = "".join(ch for ch in self.scenario.number if ch.isdigit())
        dialled = "".join(ch for ch in number if ch.isdigit())
        if wanted and dialled != wanted:
            outcome = "no-answer"
        self.link.note("dial %r: %s" % (number, outcome))
        self.mode = "dialing"
        self.dial_serial += 1
        serial = self.dial_serial
        self.link.schedule(self.scenario.dial_delay_ms / 1000.0 / self.link.scale,
                           lambda: self._dial_done(serial, outcome))

    def _dial_done(self, serial, outcome):
        if serial != self.dial_serial or self.mode != "dialing":
            return
        if outcome == "connect":
            self.connected = True
            self.mode = "data"
            self.last_data = self.link.now()
            self.meter.reset()
            self._result("CONNECT", self.scenario.connect_text)
            # The carrier is seen once the result's text is on the line, so a
            # program that waits for its rest after the carrier is not racing
            # this process for the CPU.
            if self.scenario.carrier_detect:
                self._after_sent(self._carrier_up)
        elif outcome == "silent":
            self.link.note("dial: no result word")
        else:
            self.mode = "command"
            self._result(OUTCOME_WORDS[outcome])

    def _carrier_up(self):
        if self.connected:
            self.link.set_lines(dcd=True)

    def _hang_up(self, why):
        self.dial_serial += 1
        if self.mode == "dialing":
            self.mode = "command"
        if self.connected:
            self.link.note("hang-up (%s)" % why)
            self.connected = False
            self.meter.reset()
            self.link.set_lines(dcd=False)
        self.mode = "command"
        self.pluses = 0

    def set_dtr(self, on):
        if not on and self.connected:
            self._hang_up("DTR dropped")

    def drop_line(self):
        """The line drops (the far end hung up)."""
        if not self.connected:
            return
        self._hang_up("line dropped")
        self._result("NO CARRIER")
