"""Faults injected into a device's answers.

A rule is one line: an action, then key=value settings.

    silence    on=block nth=3               the 3rd block request gets no answer
    extra      on=block nth=2 bytes=2       two bytes more than the answer
    split      on=block nth=1 at=100 gap_ms=40
                                            the answer in two parts with a pause
    delay      on=current nth=5 ms=300      the answer comes 300 ms later
    hold       on=version                   the answer is kept back and comes
                                            right before the device's next one
    drop       on=block nth=4               the line drops instead of answering
                                            (through a modem: NO CARRIER)
    line-error on=block nth=1 mask=0x08     the program's port reports a line
                                            error (through the test hook); the
                                            answer still comes
    double     on=ack                       the answer twice in one go ("%%")
    corrupt    on=size at=2 xor=0x01        one byte of the answer changed (at<0
                                            counts from the end)
    bad-sum    on=frame nth=2 count=0       the frame's sum is wrong
    early-end  on=frame nth=3               a lone end byte 0xB0 instead of the frame

`on` is activation, block, current (a meter's requests), version, size, ack,
frame, end, erase (an adapter's answers: frame counts every data frame sent,
repeats included; end the lone end bytes) or any (default any): the rule
counts the device's requests or answers of that kind. `nth` (default 1) is the first request the
rule applies to and `count` (default 1) how many in a row it takes; count=0
means every request from nth on.
"""

import shlex

ACTIONS = ("silence", "extra", "split", "delay", "hold", "drop", "line-error", "double", "corrupt", "bad-sum", "early-end")
KINDS = ("activation", "block", "current", "version", "size", "ack", "frame", "end", "erase", "any")


class FaultError(Exception):
    pass


class Rule:
    def __init__(self, text):
        parts = shlex.split(text)
        if not parts or parts[0] not in ACTIONS:
            raise FaultError("a fault rule starts with one of %s: %r" % (ACTIONS, text))
        self.text = text
        self.action = parts[0]
        settings = {}
        for part in parts[1:]:
            if "=" not in part:
                raise FaultError("fault settings are key=value: %r" % (text,))
            key, value = part.split("=", 1)
            settings[key] = value
        self.on = settings.pop("on", "any")
        if self.on not in KINDS:
            raise FaultError("on= must be one of %s: %r" % (KINDS, text))
        self.nth = int(settings.pop("nth", "1"))
        self.count = int(settings.pop("count", "1"))
        self.bytes = int(settings.pop("bytes", "1"))
        self.at = int(settings.pop("at", "64"))
        self.gap_ms = float(settings.pop("gap_ms", "50"))
        self.ms = float(settings.pop("ms", "0"))
        self.mask = int(settings.pop("mask", "0x08"), 0)
        self.xor = int(settings.pop("xor", "0x01"), 0)
        if settings:
            raise FaultError("unknown fault settings %s in %r" % (sorted(settings), text))

    def applies(self, number):
        if number < self.nth:
            return False
        return self.count == 0 or number < self.nth + self.count


class Faults:
    def __init__(self, rules):
        self.rules = [Rule(r) for r in rules]
        self.counts = {kind: 0 for kind in KINDS}

    def for_request(self, kind):
        """Counts one request of `kind` and returns the rules that hit it."""
        self.counts[kind] += 1
        self.counts["any"] += 1
        # A rule counts and hits only its own kind of request (or any).
        return [r for r in self.rules if r.on in (kind, "any") and r.applies(self.counts[r.on])]


def answer_with_faults(data, rules, delay_ms, link):
    """Sends a device's answer through `link` (answer(data, delay_s), hold,
    note, line_error, drop, scale) as the rules that hit it change it."""
    parts = None
    for rule in rules:
        link.note("fault: " + rule.text)
        if rule.action == "silence":
            return
        if rule.action == "drop":
            link.drop()
            return
        if rule.action == "hold":
            link.hold(data)
            return
        if rule.action == "delay":
            delay_ms += rule.ms
        elif rule.action == "extra":
            data = data + bytes([0xEE]) * rule.bytes
        elif rule.action == "double":
            data = data + data
        elif rule.action == "corrupt":
            at = rule.at if rule.at >= 0 else len(data) + rule.at
            data = data[:at] + bytes([data[at] ^ rule.xor]) + data[at + 1:]
        elif rule.action == "bad-sum":
            # The low byte of a frame's closing 16-bit sum.
            data = data[:-2] + bytes([data[-2] ^ 0x01]) + data[-1:]
        elif rule.action == "early-end":
            data = bytes([0xB0])
        elif rule.action == "line-error":
            link.line_error(rule.mask)
        elif rule.action == "split":
            parts = (max(0, min(rule.at, len(data))), rule.gap_ms)
    scale = link.scale
    if parts is None:
        link.answer(data, delay_ms / 1000.0 / scale)
    else:
        at, gap = parts
        link.answer(data[:at], delay_ms / 1000.0 / scale)
        link.answer(data[at:], (delay_ms + gap) / 1000.0 / scale)
