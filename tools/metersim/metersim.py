#!/usr/bin/python3
"""A meter, a Hayes modem in front of a meter, or a transfer adapter, at the end
of a pseudo-terminal.

The simulator holds the master side of a pty; the program opens the slave
side ("/dev/pts/N") as its serial port. It answers as the scenario says,
keeps a timestamped hex transcript of both directions, paces its answers at
the line's baud rate (unless --no-pacing) and injects the scenario's faults.
A pty hands the program's bytes over at once; with --pace-requests the
device hears them as the line would carry them, one character time each.

Any setting of the scenario can be replaced with --set section.key=value
(repeatable), e.g. --set 'meter.version=" 451   04"' --set meter.status=0x38.

Started by hand it prints the port to use:

    tools/metersim/metersim.py tools/metersim/scenarios/qx61-2-normal-4800.scn \
        --lines /tmp/lines.sock --transcript /tmp/line.txt
    READY pty=/dev/pts/5 lines=/tmp/lines.sock

Run the program with KELVOR_PTY_LINES=/tmp/lines.sock so that its serial
layer takes DSR, DCD and line errors from the simulator (a pty has none), and
enter /dev/pts/5 as its port.

Commands, one a line on standard input (each answered with one line):
    send <hex bytes>        bytes to the program, outside any device (without
                            pacing they are in the pty when OK comes)
    received                RECEIVED <count> <hex>: what the program sent
    wait-received <n> <ms>  the same once n bytes came, or TIMEOUT <count>
    clear                   forget what was received
    lines <dsr> <dcd>       set the modem lines (0 or 1)
    error <mask>            report line errors to the program (CE_ bits)
    drop                    the line drops (modem: NO CARRIER)
    line                    LINE baud=<n>: the speed the program has set
    pacing on|off           pace answers at the baud rate, or not
    quit
With --control, the end of standard input ends the simulator too.
"""

import argparse
import fcntl
import heapq
import json
import os
import select
import socket
import struct
import sys
import termios
import time
import tty

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from adapter import Adapter, adapter_truth  # noqa: E402
from memory import MemoryImage, truth  # noqa: E402
from meter import Meter  # noqa: E402
from meterbytes import hexbytes  # noqa: E402
from modem import Modem  # noqa: E402
from scenario import Scenario, ScenarioError  # noqa: E402
from faults import FaultError  # noqa: E402

# struct termios2: four flag words, the line discipline, 19 control
# characters, input and output speed. TCGETS2 = _IOR('T', 0x2A, termios2).
TERMIOS2 = struct.Struct("=IIIIB19sII")
TCGETS2 = 0x80000000 | (TERMIOS2.size << 16) | (ord("T") << 8) | 0x2A


class Simulator:
    def __init__(self, scenario, args):
        self.scenario = scenario
        self.args = args
        self.scale = max(1.0, args.time_scale)
        self.pacing = not args.no_pacing
        self.start = time.monotonic()
        self.timers = []
        self.timer_seq = 0
        self.outgoing = []  # [release time, bytes]
        # Bytes handed to the line and bytes written to the pty, and what is
        # to happen once the bytes handed so far are written.
        self.queued_to_program = 0
        self.written_to_program = 0
        self.output_waiters = []  # [queued mark, fn]
        self.last_release = 0.0
        self.pace_requests = args.pace_requests
        self.incoming = []  # [arrival time, byte]: the program's bytes still on the line
        self.last_arrival = 0.0
        self.received = bytearray()
        self.waiters = []
        self.running = True
        self.dsr = False
        self.dcd = False
        self.clients = []
        self.control_buffer = b""
        self.client_buffers = {}
        self.baud_warned = None

        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        os.set_blocking(self.master, False)
        self.pty_path = os.ttyname(self.slave)

        self.transcript = open(args.transcript, "a", buffering=1) if args.transcript else None
        self.note_header()

        self.image = MemoryImage(scenario.firmware, scenario.options, scenario.config, scenario.version_area,
                                 scenario.hourly, scenario.daily, scenario.events, scenario.hourly_first_bank,
                                 scenario.daily_first_bank, scenario.events_first_bank)
        self.meter = None
        self.modem = None
        self.adapter = None
        if scenario.kind == "adapter":
            self.adapter = Adapter(scenario, MeterLink(self))
        elif scenario.kind != "none":
            self.meter = Meter(scenario, self.image, MeterLink(self))
        if scenario.kind == "modem":
            self.modem = Modem(scenario, self, self.meter)

        self.server = None
        if args.lines:
            if os.path.exists(args.lines):
                os.unlink(args.lines)
            self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            self.server.bind(args.lines)
            self.server.listen(4)

    # Time and timers.
    def now(self):
        return time.monotonic() - self.start

    def schedule(self, delay, fn):
        self.timer_seq += 1
        heapq.heappush(self.timers, (self.now() + max(0.0, delay), self.timer_seq, fn))

    # Transcript.
    def write_transcript(self, text):
        if self.transcript:
            self.transcript.write("%11.6f %s\n" % (self.now(), text))

    def note(self, text):
        self.write_transcript("# " + text)

    def note_header(self):
        if not self.transcript:
            return
        self.transcript.write("# metersim transcript of %s\n" % self.scenario.path)
        for line in self.scenario.description:
            self.transcript.write("#   %s\n" % line)
        self.transcript.write("# port %s; '>' program to device, '<' device to program\n" % self.pty_path)

    # The line as the program set it up.
    def program_baud(self):
        try:
            fields = TERMIOS2.unpack(fcntl.ioctl(self.slave, TCGETS2, bytes(TERMIOS2.size)))
            return fields[7]
        except OSError:
            return None

    def line_ok(self):
        """A meter on a direct line, and an adapter, hear only their own speed."""
        if self.scenario.kind not in ("direct", "adapter"):
            return True
        baud = self.program_baud()
        if baud is None or baud == self.scenario.baud:
            self.baud_warned = None
            return True
        if self.baud_warned != baud:
            self.note("line at %d baud, meter at %d: not understood" % (baud, self.scenario.baud))
            self.baud_warned = baud
        return False

    def char_time(self):
        baud = self.program_baud() or self.scenario.baud or 2400
        bits = 1 + 8 + (1 if self.scenario.parity == "even" else 0) + 1
        return bits / float(baud) / self.scale

    # Bytes to the program.
    def to_program(self, data, delay=0.0):
        if delay > 0:
            self.schedule(delay, lambda: self.to_program(data))
            return
        now = self.now()
        step = self.char_time() if self.pacing else 0.0
        for b in data:
            self.last_release = max(now, self.last_release) + step
            self.outgoing.append([self.last_release, bytes([b])])
        self.queued_to_program += len(data)

    def after_output(self, fn):
        """`fn` once every byte handed to the line so far is in the pty."""
        if self.written_to_program >= self.queued_to_program:
            fn()
        else:
            self.output_waiters.append([self.queued_to_program, fn])

    def flush_outgoing(self):
        now = self.now()
        due = 0
        while due < len(self.outgoing) and self.outgoing[due][0] <= now:
            due += 1
        if not due:
            return
        data = b"".join(item[1] for item in self.outgoing[:due])
        try:
            written = os.write(self.master, data)
        except BlockingIOError:
            written = 0
        if written:
            self.write_transcript("< " + hexbytes(data[:written]))
            del self.outgoing[:written]
            self.written_to_program += written
            due_waiters = [w for w in self.output_waiters if w[0] <= self.written_to_program]
            self.output_waiters = [w for w in self.output_waiters if w[0] > self.written_to_program]
            for _, fn in due_waiters:
                fn()

    # Modem lines and line errors, to the program's serial layer.
    def set_lines(self, dsr=None, dcd=None):
        if dsr is not None:
            self.dsr = dsr
        if dcd is not None:
            self.dcd = dcd
        self.note("lines DSR=%d DCD=%d" % (self.dsr, self.dcd))
        self.broadcast("LINES %d %d\n" % (self.dsr, self.dcd))

    def line_error(self, mask):
        self.note("line error 0x%02X" % mask)
        self.broadcast("ERRORS 0x%X\n" % mask)

    def broadcast(self, text):
        for client in list(self.clients):
            try:
                client.sendall(text.encode("ascii"))
            except OSError:
                self.drop_client(client)

    def drop_client(self, client):
        if client in self.clients:
            self.clients.remove(client)
        self.client_buffers.pop(client, None)
        client.close()

    def drop(self):
        if self.modem:
            self.modem.drop_line()
        elif self.meter:
            self.note("line dropped: the meter lost its activation")
            self.meter.reset()

    # Bytes from the program: heard at once, or one character time each.
    def from_pty(self, data):
        if not (self.pace_requests and self.pacing):
            self.from_program(data)
            return
        now = self.now()
        step = self.char_time()
        for b in data:
            self.last_arrival = max(now, self.last_arrival) + step
            self.incoming.append([self.last_arrival, b])

    def deliver_incoming(self):
        now = self.now()
        due = 0
        while due < len(self.incoming) and self.incoming[due][0] <= now:
            due += 1
        if due:
            data = bytes(item[1] for item in self.incoming[:due])
            del self.incoming[:due]
            self.from_program(data)

    def from_program(self, data):
        self.write_transcript("> " + hexbytes(data))
        self.received.extend(data)
        if self.adapter:
            if self.line_ok():
                self.adapter.receive(data)
        elif self.modem:
            self.modem.receive(data)
        elif self.meter:
            self.meter.receive(data)
        self.check_waiters()

    def check_waiters(self, timed_out=False):
        for waiter in list(self.waiters):
            count, deadline = waiter
            if len(self.received) >= count:
                self.reply("RECEIVED %d %s" % (len(self.received), self.received.hex()))
            elif timed_out and self.now() >= deadline:
                self.reply("TIMEOUT %d" % len(self.received))
            else:
                continue
            self.waiters.remove(waiter)

    # Control commands.
    def reply(self, text):
        sys.stdout.write(text + "\n")
        sys.stdout.flush()

    def command(self, line):
        words = line.split()
        if not words:
            return
        name, rest = words[0], words[1:]
        try:
            if name == "send":
                self.to_program(bytes.fromhex("".join(rest)))
                self.flush_outgoing()
                self.reply("OK")
            elif name == "received":
                self.reply("RECEIVED %d %s" % (len(self.received), self.received.hex()))
            elif name == "wait-received":
                count, ms = int(rest[0]), float(rest[1])
                self.waiters.append((count, self.now() + ms / 1000.0))
                self.schedule(ms / 1000.0, lambda: self.check_waiters(timed_out=True))
                self.check_waiters()
            elif name == "clear":
                self.received.clear()
                self.reply("OK")
            elif name == "lines":
                self.set_lines(dsr=rest[0] == "1", dcd=rest[1] == "1")
                self.reply("OK")
            elif name == "error":
                self.line_error(int(rest[0], 0))
                self.reply("OK")
            elif name == "drop":
                self.drop()
                self.reply("OK")
            elif name == "line":
                self.reply("LINE baud=%s" % (self.program_baud(),))
            elif name == "pacing":
                self.pacing = rest[0] == "on"
                self.reply("OK")
            elif name == "quit":
                self.running = False
                self.reply("BYE")
            else:
                self.reply("ERR unknown command %s" % name)
        except (IndexError, ValueError) as e:
            self.reply("ERR %s" % e)

    def read_control(self):
        try:
            data = os.read(0, 4096)
        except OSError:
            data = b""
        if not data:
            if self.args.control:
                self.running = False
            return False
        self.control_buffer += data
        while b"\n" in self.control_buffer:
            line, self.control_buffer = self.control_buffer.split(b"\n", 1)
            self.command(line.decode("utf-8", "replace").strip())
        return True

    def read_client(self, client):
        try:
            data = client.recv(1024)
        except OSError:
            data = b""
        if not data:
            self.drop_client(client)
            return
        buffer = self.client_buffers.get(client, b"") + data
        while b"\n" in buffer:
            line, buffer = buffer.split(b"\n", 1)
            words = line.decode("ascii", "replace").split()
            if len(words) == 2 and words[0] in ("DTR", "RTS"):
                self.note("program: %s %s" % (words[0], words[1]))
                if words[0] == "DTR" and self.modem:
                    self.modem.set_dtr(words[1] == "1")
        self.client_buffers[client] = buffer

    def run(self):
        self.reply("READY pty=%s lines=%s" % (self.pty_path, self.args.lines or "-"))
        stdin_open = True
        while self.running:
            now = self.now()
            while self.timers and self.timers[0][0] <= now:
                _, _, fn = heapq.heappop(self.timers)
                fn()
            self.flush_outgoing()
            self.deliver_incoming()
            if not self.running:
                break
            deadlines = [t[0] for t in self.timers[:1]] + [o[0] for o in self.outgoing[:1]] + \
                [i[0] for i in self.incoming[:1]]
            timeout = max(0.0, min(deadlines) - self.now()) if deadlines else None
            readers = [self.master] + ([0] if stdin_open else [])
            if self.server:
                readers.append(self.server)
            readers += self.clients
            writers = [self.master] if self.outgoing and self.outgoing[0][0] <= self.now() else []
            ready, _, _ = select.select(readers, writers, [], timeout)
            for r in ready:
                if r is self.master:
                    try:
                        data = os.read(self.master, 4096)
                    except (BlockingIOError, OSError):
                        data = b""
                    if data:
                        self.from_pty(data)
                elif r == 0:
                    stdin_open = self.read_control()
                elif r is self.server:
                    client, _ = self.server.accept()
                    self.clients.append(client)
                    client.sendall(b"LINES %d %d\n" % (self.dsr, self.dcd))
                else:
                    self.read_client(r)
        self.close()

    def close(self):
        for client in list(self.clients):
            self.drop_client(client)
        if self.server:
            self.server.close()
            try:
                os.unlink(self.args.lines)
            except OSError:
                pass
        if self.transcript:
            self.note("end")
            self.transcript.close()
        os.close(self.master)
        os.close(self.slave)


class MeterLink:
    """What the meter sees of its line: directly the pty, or the modem."""

    def __init__(self, sim):
        self.sim = sim
        self.held = b""

    @property
    def scale(self):
        return self.sim.scale

    def now(self):
        return self.sim.now()

    def note(self, text):
        self.sim.note(text)

    def line_ok(self):
        return self.sim.line_ok()

    def line_error(self, mask):
        self.sim.line_error(mask)

    def drop(self):
        self.sim.drop()

    def hold(self, data):
        self.held += data

    def answer(self, data, delay):
        # An answer kept back goes first.
        data, self.held = self.held + data, b""
        if self.sim.modem:
            self.sim.schedule(delay, lambda: self.sim.modem.from_meter(data))
        else:
            self.sim.to_program(data, delay)


def main():
    parser = argparse.ArgumentParser(description="Meter and modem simulator on a pseudo-terminal.")
    parser.add_argument("scenario", help="scenario file")
    parser.add_argument("--transcript", help="append a timestamped hex transcript to this file")
    parser.add_argument("--lines", help="Unix socket for the program's serial layer (KELVOR_PTY_LINES)")
    parser.add_argument("--no-pacing", action="store_true", help="send answers at once, not at the baud rate")
    parser.add_argument("--pace-requests", action="store_true",
                        help="hear the program's bytes at the baud rate too, not as the pty hands them over")
    parser.add_argument("--time-scale", type=float, default=1.0,
                        help="run the simulator's delays this many times faster")
    parser.add_argument("--set", action="append", default=[], metavar="SECTION.KEY=VALUE",
                        help="give or replace one setting of the scenario (repeatable)")
    parser.add_argument("--control", action="store_true",
                        help="driven by a test: end when standard input ends")
    parser.add_argument("--truth", help="write the true values the memory holds (JSON) and go on")
    parser.add_argument("--print-truth", action="store_true", help="print the true values (JSON) and stop")
    args = parser.parse_args()
    try:
        scenario = Scenario(args.scenario, args.set)
        if args.print_truth or args.truth:
            if scenario.adapter:
                facts = json.dumps(adapter_truth(scenario.adapter), indent=1)
            else:
                image = MemoryImage(scenario.firmware, scenario.options, scenario.config, scenario.version_area,
                                    scenario.hourly, scenario.daily, scenario.events, scenario.hourly_first_bank,
                                    scenario.daily_first_bank, scenario.events_first_bank)
                facts = json.dumps(truth(image, scenario.current_values, scenario.clock, scenario.config),
                                   indent=1)
            if args.print_truth:
                print(facts)
                return 0
            with open(args.truth, "w") as f:
                f.write(facts)
        sim = Simulator(scenario, args)
    except (ScenarioError, FaultError, ValueError, OSError) as e:
        sys.stderr.write("metersim: %s\n" % e)
        return 2
    sim.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
