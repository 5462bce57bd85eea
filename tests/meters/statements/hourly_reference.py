#!/usr/bin/python3
"""An independent reading of the hourly error accounting and the hourly
statistics of a day, checked against the program's own.

The script makes fixtures of several days (hourly records with gaps, event
logs with overlapping periods, mains outages across hours and midnight,
unopened ends, codes 5, 6, 7, 9 and above 36, events on hour boundaries and
in the last minutes of an hour, daily records), hands each to the statement
tool (argument 1), which loads it into a meter object and prints what the
meter computed, and compares that with what this script computes by itself.

Only the water's specific volume comes from the tool: it is a physical
formula outside the accounting checked here. Masses and heats are compared
through the shares this script finds.

Exit status 0 when everything matches; the differences are printed.
"""

import datetime
import json
import math
import os
import random
import subprocess
import sys
import tempfile

SECONDS_PER_DAY = 86400.0
MS_PER_DAY = 86400000.0
FIRST_EVENT_TIME = 36526.0  # 1 January 2000; undated events read 1989
NULL_DATE = 32760.0
HEAT_FACTOR = 0.8598456

ERROR_TIME_CODES = {8, 11, 13, 14, 15, 16, 18, 24, 25}
OTHER_ERRORS = (8, 14, 15, 11, 13, 16, 18)
CHANNEL1_FLOW = (11, 13)
CHANNEL2_FLOW = (21, 23)
CATEGORIES = (("1", (13,)), ("2", (11,)), ("3", (17,)), ("4", (1, 2, 8, 14, 15, 16, 18)))
GROUPS = ((8, 14, 15, 16, 18), (11, 13), (21, 23))  # group 1, 2, 3


# ---------------------------------------------------------------- calendar

def stamp(day, seconds):
    """A date-time as the meter's decoders make one."""
    return day + seconds / SECONDS_PER_DAY


def llround(x):
    return int(math.copysign(math.floor(abs(x) + 0.5), x))


def seconds_between(a, b):
    ms = llround((b - a) * MS_PER_DAY)
    return int(ms / 1000)  # truncated toward zero


def split(t):
    """Date and hour of a date-time, rounded to the millisecond."""
    ms = round(t * MS_PER_DAY)
    date = math.floor(ms / MS_PER_DAY)
    rest = ms - date * MS_PER_DAY
    return date, int(rest // 3600000), int(rest // 60000) % 60, int(rest // 1000) % 60


def hour_bounds(t):
    date, hour, _, _ = split(t)
    if hour == 0:
        return date - 1 + (23 * 3600) / SECONDS_PER_DAY, date
    return date + ((hour - 1) * 3600) / SECONDS_PER_DAY, date + (hour * 3600) / SECONDS_PER_DAY


def hour_stamp(day, h):
    return day + 1.0 if h == 23 else day + ((h + 1) * 3600) / SECONDS_PER_DAY


def civil(day):
    """Year, month, day of a day count (0 = 30 December 1899)."""
    d = datetime.date.fromordinal(datetime.date(1899, 12, 30).toordinal() + int(day))
    return d.year, d.month, d.day


def date_time_text(t):
    """dd-mm-yyyy hh:mm:ss"""
    date, hour, minute, second = split(t)
    y, m, d = civil(date)
    return "%02d-%02d-%04d %02d:%02d:%02d" % (d, m, y, hour, minute, second)


def bcd(code):
    return ((code // 10) << 4) | (code % 10)


def from_bcd(byte):
    return (byte >> 4) * 10 + (byte & 15)


# What the fixtures reached, so that a change to them cannot quietly stop
# exercising a rule.
COVERAGE = {"mains returns in the last minutes": 0, "unopened closes": 0,
            "consistency messages": 0, "lost hours": 0}

# ---------------------------------------------------------------- error totals

class Entry:
    def __init__(self):
        self.state = 0
        self.start = 0.0
        self.end = 0.0
        self.seconds = 0
        self.both_stopped = 0  # entry 0: the mains off while the work mode was left


class ErrorAccount:
    """The error totals of one hour as the event log gives them."""

    def __init__(self, events):
        self.events = events  # [(time, raw code byte)], sorted
        self.et = [Entry() for _ in range(37)]
        self.messages = []

    def clear_open(self):
        for e in self.et:
            e.state = 0
            e.start = 0.0

    @staticmethod
    def normalised(raw):
        code = from_bcd(raw & 0x7F)
        end = bool(raw & 0x80)
        if code > 36:
            code = 1
        if code == 9:  # a clock correction: a moment, no period
            return None, end
        if code in (0, 5, 7):
            code, end = 1, False
        return code, end

    def close_unopened(self, ev, code):
        COVERAGE["unopened closes"] += 1
        self.messages.append((3, "Закрытие неоткрытой ошибки на " + date_time_text(ev) + " " +
                              " Код ошибки: " + str(code)))

    def walk(self, index, t):
        """The hour that ends at t, from event index on; returns where it stopped."""
        et = self.et
        for e in et:
            e.seconds = 0
        et[0].both_stopped = 0
        self.channel2_outside = -1
        hs, he = hour_bounds(t)
        sb = seconds_between
        # channel 2's flow errors and the stops as the hour saw them, for the
        # flow errors' time outside the stops
        opened_at_start = {}
        hour_events = []
        clock_back = False
        # the time both mains codes are open, which each of them counts
        both, both_since, in_hour = False, hs, False
        i = index
        while i < len(self.events):
            ev, raw = self.events[i]
            if not ev > FIRST_EVENT_TIME:  # undated: passed over
                i += 1
                continue
            code, end = self.normalised(raw)
            if code is None:
                if hs <= ev < he:
                    clock_back = True
                i += 1
                continue
            mains = code in (1, 2)
            timed = code in ERROR_TIME_CODES
            c = et[code]
            if ev < hs:
                if end:
                    if timed and c.state == code and et[0].state > 0:
                        et[0].state -= 1
                    if mains:
                        for e in et:
                            e.state = 0
                    c.state = 0
                else:
                    if timed and c.state == 0:
                        et[0].state += 1
                        et[0].start = ev
                    if c.state == 0:
                        c.state, c.start = code, ev
                    if mains:
                        if et[0].state == 0:
                            et[0].state = 1
                        et[0].start = ev
                        for j in range(1, 37):
                            if j != code:
                                et[j].state = 0
                i += 1
                continue
            if ev >= he:
                break
            if not in_hour:
                in_hour = True
                both = et[1].state != 0 and et[2].state != 0
                opened_at_start = {k: (et[k].state != 0, et[k].start) for k in (1, 2, 21, 23)}
            if code in (1, 2, 21, 23):
                hour_events.append((ev, code, end))
            was_open = c.state == code
            # a start within an open combined period keeps its start
            combined_open = et[0].state != 0
            if not end:
                if timed:
                    if code != 1 and not was_open:
                        et[0].state += 1
                    if et[0].state == 1 and not combined_open:
                        et[0].start = ev
                if not was_open:
                    c.state, c.start = code, ev
                if mains:
                    if et[0].state == 0:
                        et[0].start = ev
                    et[0].state = 1
                    for j in range(1, 37):
                        e = et[j]
                        if e.state in (0, 1, 2):
                            continue
                        e.state = 0
                        if e.start <= hs:
                            s = sb(hs, ev)
                            e.start = hs
                        elif e.start < he:
                            s = sb(e.start, ev)
                        else:
                            s = 0
                        e.seconds += s
                        # an open combined period keeps its start and
                        # counts this time when it closes: not twice
                        if j in ERROR_TIME_CODES and not combined_open:
                            et[0].seconds += s
                        e.end = ev
            elif c.start > hs:  # opened inside this hour
                if not mains:
                    c.seconds += sb(c.start, ev)
                    c.end = ev
                    if timed and et[0].state != 0:
                        if was_open:
                            et[0].state -= 1
                        if et[0].state == 0:
                            et[0].start = max(et[0].start, hs)
                            et[0].seconds += sb(et[0].start, ev)
                            et[0].end = ev
                else:
                    for j in range(1, 37):
                        e = et[j]
                        if e.state != 0:
                            # never more than the part inside this hour
                            e.seconds += sb(max(e.start, hs), ev)
                            e.end = ev
                            e.state = 0
                    et[0].state = 0
                    et[0].start = max(et[0].start, hs)
                    et[0].seconds += sb(et[0].start, ev)
                    et[0].end = ev
            else:  # counted from the start of the hour
                if not mains:
                    # never opened: a period of the code closed earlier in
                    # the hour lies within the time from the hour's start
                    if was_open:
                        c.seconds += sb(hs, ev)
                    else:
                        c.seconds = max(c.seconds, sb(hs, ev))
                    c.end = ev
                    c.start = hs
                    if not was_open and code != 6:
                        self.close_unopened(ev, code)
                    if timed:
                        if et[0].state != 0 and was_open:
                            et[0].state -= 1
                        if et[0].state == 0:
                            if was_open:
                                et[0].seconds += sb(hs, ev)
                            else:
                                # counted once with what the combined
                                # entry closed earlier in the hour
                                et[0].seconds = max(et[0].seconds, sb(hs, ev))
                            et[0].end = ev
                            et[0].start = hs
                        elif not was_open and et[0].start > hs:
                            # a fault from the hour's start: the combined
                            # period a later one opened runs from there
                            et[0].start = hs
                else:
                    if not was_open:
                        self.close_unopened(ev, code)
                        # without mains since the hour's start: its own
                        # time, less what the other mains code counts of it
                        # (an open one closed below from the hour's start)
                        other = et[2 if code == 1 else 1]
                        # less the time both stood, which is this code's too
                        counted = max(0, other.seconds - et[0].both_stopped)
                        if other.state != 0:
                            counted += sb(hs, ev)
                        # (a period of the code closed earlier in the hour
                        # lies within it: counted once)
                        c.seconds = max(c.seconds, sb(hs, ev) - counted)
                        c.end = ev
                        c.start = hs
                    for j in range(1, 37):
                        e = et[j]
                        if e.state != 0:
                            # after an outage the log opened, a fault opened
                            # within the hour counts from its own start
                            e.seconds += sb(max(e.start, hs) if was_open else hs, ev)
                            e.end = ev
                            e.start = hs
                            e.state = 0
                    et[0].state = 0
                    if was_open:
                        et[0].seconds += sb(hs, ev)
                    else:
                        # error time from the hour's start holds what the
                        # combined entry counted earlier in the hour
                        et[0].seconds = max(et[0].seconds, sb(hs, ev))
                    et[0].end = ev
                    et[0].start = hs
            if end:
                c.state = 0
            now = et[1].state != 0 and et[2].state != 0
            if both and not now:
                et[0].both_stopped += sb(both_since, ev)
            if not both and now:
                both_since = ev
            both = now
            i += 1
        if not in_hour:
            both = et[1].state != 0 and et[2].state != 0
        if both:
            et[0].both_stopped += sb(both_since, he)
        for e in et:
            if e.state != 0:
                if e.start <= hs:
                    e.seconds += sb(hs, he)
                    e.start = hs
                elif e.start < he:
                    e.seconds += sb(e.start, he)
                e.end = he
        if (et[21].seconds > 0 or et[23].seconds > 0) and not clock_back and self.operating() < 3600:
            self.channel2_outside = self.outside_stops(opened_at_start, hour_events, hs, he)
        return i

    @staticmethod
    def outside_stops(opened, events, hs, he):
        """The seconds channel 2's flow errors ran while neither the mains
        nor the work mode stopped the meter. A stop's start ends an open flow
        error; an end without its start runs from the hour's start (a flow
        error from its own start, where a stop ended it before)."""
        stops, flows = [], []
        stop_from = {k: max(opened[k][1], hs) if opened.get(k, (False,))[0] else None for k in (1, 2)}
        flow_from = {k: max(opened[k][1], hs) if opened.get(k, (False,))[0] else None for k in (21, 23)}
        began = {k: opened[k][1] if k in opened else 0.0 for k in (21, 23)}

        def end_flows(at):
            for k in (21, 23):
                if flow_from[k] is not None:
                    flows.append((flow_from[k], at))
                    flow_from[k] = None

        for ev, code, end in events:
            if code in (1, 2):
                if not end:
                    if stop_from[code] is None:
                        stop_from[code] = ev
                else:
                    if stop_from[code] is None:
                        stops.append((hs, ev))
                    for k in (1, 2):
                        if stop_from[k] is not None:
                            stops.append((stop_from[k], ev))
                            stop_from[k] = None
                end_flows(ev)
            elif not end:
                if flow_from[code] is None:
                    flow_from[code] = began[code] = ev
            elif flow_from[code] is not None:
                flows.append((flow_from[code], ev))
                flow_from[code] = None
            else:
                flows.append((max(began[code], hs), ev))
        for k in (1, 2):
            if stop_from[k] is not None:
                stops.append((stop_from[k], he))
        end_flows(he)

        def union(spans):
            out = []
            for a, b in sorted(x for x in spans if x[1] > x[0]):
                if out and a <= out[-1][1]:
                    out[-1] = (out[-1][0], max(out[-1][1], b))
                else:
                    out.append((a, b))
            return out

        stopped = union(stops)
        outside = 0.0
        for a, b in union(flows):
            part = b - a - sum(max(0.0, min(b, d) - max(a, c)) for c, d in stopped)
            outside += max(0.0, part)
        return outside * SECONDS_PER_DAY

    def channel2_flow(self):
        own = self.sum_of(CHANNEL2_FLOW)
        return min(own, self.channel2_outside) if self.channel2_outside >= 0 else own

    def total(self, code):
        s = self.et[code].seconds if 0 <= code <= 36 else 0
        return s if s > 0 else 0

    def categories(self):
        text = ""
        for digit, codes in CATEGORIES:
            if any(self.et[c].seconds > 0 for c in codes):
                text += ("," if text else "") + digit
        return text, self.et[0].seconds

    def operating(self):
        return max(0, 3600 - self.et[2].seconds - self.et[1].seconds + self.et[0].both_stopped)

    def error_periods(self):
        """The hour's error periods besides the mains and the work mode: the
        most the error-time codes come to together, overlapping ones once."""
        return max(0.0, min(self.et[0].seconds, 3600) - self.et[1].seconds - self.et[2].seconds +
                   self.et[0].both_stopped)

    def sum_of(self, codes):
        """The seconds of the codes; error-time codes that overlap count once."""
        total = sum(self.et[c].seconds for c in codes)
        if all(c in ERROR_TIME_CODES for c in codes):
            total = min(total, self.error_periods())
        return total

    def flow_errors(self):
        """The hour's seconds above Qmax (11) and below Qmin (13), overlapping
        ones once (cut in proportion), and with dT below dTmin (17)."""
        tmax, tmin = self.total(11), self.total(13)
        limit = self.error_periods()
        if tmax + tmin > limit:
            tmax, tmin = tmax * limit / (tmax + tmin), tmin * limit / (tmax + tmin)
        return tmax, tmin, self.total(17)

    def discount(self, hours, t):
        _, he = hour_bounds(t)
        threshold = he - 1.0 / 180.0
        s1, s2 = self.total(1), self.total(2)
        if s1 == 3600 or s2 == 3600:
            return hours - 1
        if s1 > 0:
            return hours - 1 if self.et[1].end >= threshold else hours
        if s2 > 3120:
            return hours - 1
        return hours

    def last_minutes(self, t):
        """(mains return, group 1, group 2, group 3) of the hour's last 8 minutes."""
        _, he = hour_bounds(t)
        w = he - 1.0 / 180.0
        ret = None
        opened = [None, None, None]
        sums = [0, 0, 0]
        for ev, raw in self.events:
            if ev > he:
                break
            if not (w < ev < he):
                continue
            code = from_bcd(raw & 0x7F)
            end = bool(raw & 0x80)
            group = next((g for g, codes in enumerate(GROUPS) if code in codes), None)
            if not end and code in (1, 2):
                ret = None
                break
            if end and code == 1:
                ret = ev
            elif group is not None and end:
                if ret is not None and opened[group] is not None:
                    sums[group] += seconds_between(opened[group], ev)
                opened[group] = None
            elif group is not None and ret is not None:
                if opened[group] is not None:
                    sums[group] += seconds_between(opened[group], ev)
                opened[group] = ev
        if ret is None:
            return 0, 0, 0, 0
        COVERAGE["mains returns in the last minutes"] += 1
        for g in range(3):
            if opened[g] is not None:
                sums[g] += seconds_between(opened[g], he)
        return (min(seconds_between(ret, he), 480), min(sums[0], 480), min(sums[1], 480),
                min(sums[2], 480))


# ---------------------------------------------------------------- a day

def checked_temperature(t):
    return (t, True) if 0 <= t <= 200 else (0.0, False)


def checked_flow(v):
    return (v, True) if 0 <= v <= 5000 else (0.0, False)


def mass(volume, sv):
    """Mass in t; None when the specific volume gives none."""
    if sv is None or not math.isfinite(sv) or not sv > 0:
        return None
    return volume / (sv * 1000.0)


def archive_span(fx):
    """The archive's span: the hourly records' hours widened to the whole days
    the daily archive holds; None without a record in either."""
    records = fx["records"]
    start = records[0][0] - 1.0 / 24.0 if records else None
    end = records[-1][0] if records else None
    if fx["days"]:
        first = math.floor(min(d[0] for d in fx["days"]) + 1e-9)
        last = math.floor(max(d[0] for d in fx["days"]) + 1e-9) + 1.0
        start = first if start is None else min(start, first)
        end = last if end is None else max(end, last)
    return None if start is None else (start, end)


def hour_within(span, midnight, h):
    """Whether hour h of the day lies within the span (everything does
    without one)."""
    if span is None:
        return True
    slack = 1.0 / 24.0 / 120.0
    return midnight + h / 24.0 > span[0] - slack and midnight + (h + 1) / 24.0 < span[1] + slack


def hour_statistics(fx, sv, day, volume_form, report_in_progress=True):
    """What a day's hourly statistics must give: rows, day values, messages."""
    records = fx["records"]
    hours = {rec[0]: i for i, rec in enumerate(records)}
    acc = ErrorAccount(fx["events_t"])
    # The hours outside the archive (the hourly one widened to the days the
    # daily archive holds) are none of the day's; without any record no
    # hour lies within it.
    span = archive_span(fx)
    outside = 0
    out = {"hours": [], "missing": 0, "consistency": []}

    def find(t):
        return hours.get(t)

    lost = 24
    op_minutes = err_minutes = 0.0
    filled = 0
    carried = (0, 0, 0, 0)
    tmax = tmin = tdt = trab1 = trab2 = 0.0
    day_heat = 0.0
    sums = dict(m1=0.0, m2=0.0, v1=0.0, v2=0.0, plusDM=0.0, minusDM=0.0, plusDV=0.0, minusDV=0.0,
                t1=0.0, t2=0.0)
    # A temperature its check rejected leaves its hour out of the day's mean:
    # the weight and the hours left out of each divisor. The mass-weighted
    # means divide by the rows' masses they took, not by the day's M1.
    left_out = {"t1": [0.0, 0], "t2": [0.0, 0]}
    weights = 0.0
    # Where no mass flowed the mean is the plain one of the hours that passed.
    plain = {"t1": 0.0, "t2": 0.0}
    midnight = float(day)
    idx = acc.walk(0, midnight)
    prev = find(midnight)
    f1 = f2 = 0.0
    a_ok = b_ok = False
    m1p = m2p = pvol1 = pvol2 = 0.0
    if prev is None:
        carried = acc.last_minutes(midnight)
    else:
        op = acc.operating()
        if op > 0:
            f1 = max(0.0, (op - acc.sum_of(CHANNEL1_FLOW)) / 3600)
            f2 = max(0.0, (op - acc.channel2_flow()) / 3600)
        _, pipe1, t1, t2, _, pipe2 = records[prev]
        pvol1, pvol2 = pipe1 * f1, pipe2 * f2
        # No mass at a temperature its check rejected.
        m = mass(pipe1 * f1, sv[prev]["sv1Checked"]) if checked_temperature(t1)[1] else None
        if m is not None and 0 <= m <= 1e7:
            m1p, a_ok = m, True
        m = mass(pipe2 * f2, sv[prev]["sv2Checked"]) if checked_temperature(t2)[1] else None
        if m is not None and 0 <= m <= 1e7:
            m2p, b_ok = m, True

    for h in range(24):
        t = hour_stamp(midnight, h)
        k = find(t)
        idx = acc.walk(idx, t)
        codes, err = acc.categories()
        err = min(err, 3600)
        row = {"seconds": [e.seconds for e in acc.et], "codes": codes, "errorSeconds": err,
               "noRecord": k is None}
        if k is not None:
            op_minutes += 60 - err / 60
            err_minutes += err / 60
            r, g1, g2, g3 = carried
            op = acc.operating()
            if op > 0:
                a = max(0.0, (op + r - acc.sum_of(OTHER_ERRORS) - g1 - g2) / 3600)
                b = max(0.0, (op + r - acc.sum_of(CHANNEL1_FLOW) - g2) / 3600)
                c = max(0.0, (op + r - acc.channel2_flow() - g3) / 3600)
            else:
                a = b = c = 0.0
            carried = (0, 0, 0, 0)
            _, pipe1, t1, t2, heat, pipe2 = records[k]
            t1c, t1ok = checked_temperature(t1)
            t2c, t2ok = checked_temperature(t2)
            v1, flow1 = checked_flow(pipe1)
            v2, flow2 = checked_flow(pipe2)
            if volume_form:
                row.update(v1=v1 * b, v1Valid=flow1, v2=v2 * c, v2Valid=flow2)
                m1 = m2 = 0.0
                ch1 = flow1
                vv1, vv2 = v1 * b, v2 * c
                known = (flow1, flow2)
            else:
                # A mass only at a temperature that passed its check.
                m1 = mass(v1 * b, sv[k]["sv1Raw"]) if t1ok else None
                m2 = mass(v2 * c, sv[k]["sv2Raw"]) if t2ok else None
                row.update(m1=m1 or 0.0, m1Valid=flow1 and m1 is not None,
                           m2=m2 or 0.0, m2Valid=flow2 and m2 is not None)
                m1, m2 = m1 or 0.0, m2 or 0.0
                ch1 = row["m1Valid"]
                vv1 = vv2 = 0.0
                known = (row["m1Valid"], row["m2Valid"])
            row.update(t1=t1c, t1Valid=t1ok, t2=t2c, t2Valid=t2ok, shares=[a, b, c])
            heat_valid = ch1 and t1ok and heat >= 0  # no heat of a negative power
            row_heat = heat * HEAT_FACTOR * 0.001 * a if heat_valid else 0.0
            row.update(heat=row_heat, heatValid=heat_valid)
            day_heat += row_heat
            tm1, tv1, tm2, tv2 = m1, vv1, m2, vv2
            mass1 = row.get("m1Valid", False)
            mass2 = row.get("m2Valid", False)
            vol1, vol2 = (known if volume_form else (False, False))
            if h == 23 and a_ok:
                tm1, tv1 = m1p, pvol1
                mass1 = vol1 = True
            if h == 23 and b_ok:
                tm2, tv2 = m2p, pvol2
                mass2 = vol2 = True
            sums["m1"] += tm1
            sums["v1"] += tv1
            sums["m2"] += tm2
            sums["v2"] += tv2
            # A balance only beside two known figures.
            d, d2 = tm1 - tm2, tv1 - tv2
            if mass1 and mass2:
                sums["plusDM" if d > 0 else "minusDM"] += d
            if vol1 and vol2:
                sums["plusDV" if d2 > 0 else "minusDV"] += d2
            if volume_form:
                sums["t1"] += t1c
                sums["t2"] += t2c
            else:
                sums["t1"] += t1c * m1
                sums["t2"] += t2c * m1
            weights += m1
            for key, ok, shown in (("t1", t1ok, t1c), ("t2", t2ok, t2c)):
                if ok:
                    plain[key] += shown
                else:
                    left_out[key][0] += 1.0 if volume_form else m1
                    left_out[key][1] += 1
            hmax, hmin, hdt = acc.flow_errors()
            tmax, tmin, tdt = tmax + hmax, tmin + hmin, tdt + hdt
            filled += 1
            row["timeCounted"] = True
        else:
            row["timeCounted"] = span is not None and hour_within(span, midnight, h)
            if not row["timeCounted"]:
                outside += 1
            if row["timeCounted"]:  # an hour outside the archive shows no time, no flow errors
                op_minutes += 60 - err / 60
                err_minutes += err / 60
                hmax, hmin, hdt = acc.flow_errors()
                tmax, tmin, tdt = tmax + hmax, tmin + hmin, tdt + hdt
            carried = acc.last_minutes(t)
            if report_in_progress:
                out["missing"] += 1
        lost = acc.discount(lost, t)
        op = acc.operating()
        b1 = max(0.0, (op - acc.sum_of(CHANNEL1_FLOW)) / 3600) if op > 0 else 0.0
        c1 = max(0.0, (op - acc.channel2_flow()) / 3600) if op > 0 else 0.0
        # The day's own last hour counts its pipes' time; the day before's
        # stands in only for its amounts.
        trab1 += b1
        trab2 += c1
        out["hours"].append(row)

    daily = {d[0]: d for d in fx["days"]}
    p, c = daily.get(midnight - 1), daily.get(midnight)
    heats_ok = p is not None and c is not None and 0 <= p[1] <= 1e7 and 0 <= c[1] <= 1e7
    COVERAGE["lost hours"] += 24 - lost
    if lost != filled and heats_ok and filled > 0:
        COVERAGE["consistency messages"] += 1
        out["consistency"].append((2, "В ведомости возможно несовпадение итога показаний интеграторов "
                                   "с результатом расчета за сутки.\nПо данным часовой статистики "
                                   "заполнено %d часа (часов).\nПо результатам анализа ошибок "
                                   "теплосчётчик находился в режиме <Работа-Счёт> в течение %d "
                                   "часа (полных часов)." % (filled, lost)))

    day_row = dict(sums, heat=day_heat, noRecord=filled == 0)
    if filled == 0:
        for key in day_row:
            if key != "noRecord":
                day_row[key] = 0.0
    else:
        for key in ("t1", "t2"):
            weight, hours_out = left_out[key]
            if volume_form:
                if filled > hours_out:
                    day_row[key] /= filled - hours_out
            else:
                counted = weights - weight
                if day_row["m1"] > 0 and counted > 0:
                    day_row[key] /= counted
                else:
                    day_row[key] = plain[key] / (filled - hours_out) if filled > hours_out else 0.0
    # The day's hours add up what its rows show, with a record or without.
    day_row["operatingHours"] = op_minutes / 60
    day_row["errorHours"] = err_minutes / 60
    tmax, tmin, tdt = tmax / 3600, tmin / 3600, tdt / 3600
    out.update(dayRow=day_row, tmax=tmax, tmin=tmin, tdt=tdt,
               noWork=24 - outside - day_row["operatingHours"] - tmax - tmin, trab1=trab1,
               trab2=trab2,
               filled=filled, stage3=acc.messages)
    return out


def day_error_hours(fx, sv, day):
    """The day pass of the daily row: counted hours and the day's error hours."""
    acc = ErrorAccount(fx["events_t"])
    midnight = float(day)
    idx = acc.walk(0, midnight)
    counter = 24
    op_minutes = 0.0
    ok = ch1 = ch2 = 0.0
    dtmax = dtmin = dtdt = 0.0
    # Only the hours within the archive are the day's: the hourly archive
    # widened to the whole days the daily archive holds (a daily record
    # accounts for its whole day).
    span = archive_span(fx)

    def within(h):
        return hour_within(span, midnight, h)

    day_hours = sum(1 for h in range(24) if within(h))
    for h in range(24):
        t = hour_stamp(midnight, h)
        idx = acc.walk(idx, t)
        _, err = acc.categories()
        err = min(err, 3600)
        op = acc.operating()
        if op > 0:
            a = max(0, op - acc.sum_of(OTHER_ERRORS))
            b = max(0, op - acc.sum_of(CHANNEL1_FLOW))
            c = max(0, op - acc.channel2_flow())
        else:
            a = b = c = 0
        if within(h):
            op_minutes += 60 - err / 60
            hmax, hmin, hdt = acc.flow_errors()
            dtmax, dtmin, dtdt = dtmax + hmax, dtmin + hmin, dtdt + hdt
            counter = acc.discount(counter, t)
        else:
            counter -= 1
        ok += a
        # The daily record's mean flows are over the day's own hours.
        ch1 += b
        ch2 += c
    dtmax, dtmin, dtdt = dtmax / 3600, dtmin / 3600, dtdt / 3600
    return {"hours": max(counter, 0), "ok": ok / 3600, "ch1": ch1 / 3600, "ch2": ch2 / 3600,
            "dayTmax": dtmax, "dayTmin": dtmin, "dayTdt": dtdt,
            "dayNoWork": day_hours - op_minutes / 60 - dtmax - dtmin}


def hourly_totals(fx, day):
    """Seconds of all 37 entries for the midnight hour and the 24 hours of a day."""
    acc = ErrorAccount(fx["events_t"])
    idx = acc.walk(0, float(day))
    rows = []
    for h in range(24):
        idx = acc.walk(idx, hour_stamp(float(day), h))
        rows.append([e.seconds for e in acc.et])
    return rows


# ---------------------------------------------------------------- fixtures

CODES = (1, 2, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16, 17, 18, 21, 23, 24, 25, 40)


def fixture(seed, first_day, days):
    rnd = random.Random(seed)
    fx = {"model": 2}
    # Hourly records: the hour before the first day through most of the
    # last day, with gaps of single hours and of runs.
    hour_stamps = []
    last_hour = (days - 1) * 24 + rnd.randint(6, 18)
    h = -1
    while h < last_hour:
        h += 1
        if rnd.random() < 0.12:
            h += rnd.choice((0, 1, 2, 5))
            continue
        day, hh = divmod(h, 24)
        hour_stamps.append((first_day + day, hh * 3600))
    # No record for the hours in which the mains comes back below, and one
    # for the hours after them, which take over those hours' last minutes.
    missing = {(first_day + 2, 4 * 3600), (first_day + 2, 5 * 3600), (first_day + 3, 0)}
    present = {(first_day + 2, 6 * 3600), (first_day + 3, 3600)}
    hour_stamps = sorted((set(hour_stamps) - missing) | present)
    hours = []
    for (day, secs) in hour_stamps:
        t1 = rnd.randint(60 * 16, 95 * 16) / 16
        t2 = rnd.randint(35 * 16, 55 * 16) / 16
        pipe1 = rnd.randint(32, 320) / 64
        pipe2 = rnd.randint(32, 320) / 64
        heat = rnd.randint(10 * 32, 100 * 32) / 32
        roll = rnd.random()
        if roll < 0.03:
            t1 = 250.0  # fails the temperature check: no mass
        elif roll < 0.05:
            t1 = 400.0  # no specific volume there: no mass
        elif roll < 0.07:
            pipe2 = 6000.0  # fails the flow check
        elif roll < 0.09:
            heat = -heat
        hours.append([day, secs, pipe1, t1, t2, heat, pipe2])
    fx["hours"] = hours
    # Daily records: the day before the first and most days; one with a
    # heat reading outside the range.
    dailies = []
    reading = 1000.0
    for d in range(-1, days):
        reading += rnd.randint(1000, 4000) / 8
        if d >= 0 and rnd.random() < 0.15:
            continue
        heat = reading if rnd.random() > 0.1 else -5.0
        dailies.append([first_day + d, heat, 2.5, 80.0, 45.0, 2.25])
    fx["days"] = dailies

    events = []

    def add(day, secs, code, end):
        events.append((day, secs, bcd(code) | (0x80 if end else 0)))

    span = days * 86400
    for _ in range(rnd.randint(35, 60)):
        code = rnd.choice(CODES)
        start = rnd.randint(-3600, span)
        kind = rnd.random()
        if kind < 0.2:
            start -= start % 3600  # on an hour boundary
        elif kind < 0.4:
            start = start - start % 3600 + rnd.randint(3121, 3599)  # in the last 8 minutes
        length = rnd.choice((rnd.randint(1, 600), rnd.randint(600, 5400), rnd.randint(3600, 30000)))
        if rnd.random() < 0.15:
            length -= length % 3600 or 0
            length = max(length, 3600)
        day, secs = divmod(start, 86400)
        which = rnd.random()
        if which < 0.12:  # an end that never opened
            add(first_day + day, secs, code, True)
            continue
        add(first_day + day, secs, code, False)
        if which < 0.2:  # never closed
            continue
        day2, secs2 = divmod(start + length, 86400)
        add(first_day + day2, secs2, code, True)
    # A mains outage across midnight, one across an hour ending in the last
    # minutes, with a group error in the window.
    add(first_day + 1, 86400 - 1800, 1, False)
    add(first_day + 2, 600, 1, True)
    add(first_day + 2, 10 * 3600 + 3300, 1, False)
    add(first_day + 2, 10 * 3600 + 3500, 14, False)
    add(first_day + 2, 10 * 3600 + 3540, 1, True)
    add(first_day + 2, 11 * 3600 + 300, 14, True)
    # The mains back at 04:52:30 and at 23:52:10, with errors of each group
    # after it, in hours without a record.
    add(first_day + 2, 3 * 3600 + 600, 1, False)
    add(first_day + 2, 4 * 3600 + 3150, 1, True)
    add(first_day + 2, 4 * 3600 + 3300, 14, False)
    add(first_day + 2, 4 * 3600 + 3360, 21, False)
    add(first_day + 2, 4 * 3600 + 3450, 11, False)
    add(first_day + 2, 4 * 3600 + 3480, 21, True)
    add(first_day + 2, 86400 - 2400, 1, False)
    add(first_day + 2, 86400 - 470, 1, True)
    add(first_day + 2, 86400 - 300, 13, False)
    # The work mode left for 3150 s of an hour (lost: above 3120).
    add(first_day + 1, 13 * 3600 + 450, 2, False)
    add(first_day + 1, 14 * 3600 + 1800, 2, True)
    events.sort(key=lambda e: (e[0] + e[1] / SECONDS_PER_DAY))
    # Undated records (a bad date reads 1989) sort first.
    events.insert(0, (NULL_DATE, 3661, bcd(2)))
    events.insert(1, (NULL_DATE, 3661, bcd(11) | 0x80))
    fx["events"] = [list(e) for e in events]
    return fx


def prepared(fx):
    """The fixture's records with their date-times, as the reference reads them."""
    fx["records"] = [(stamp(h[0], h[1]),) + tuple(h[2:]) for h in fx["hours"]]
    fx["events_t"] = [(stamp(e[0], e[1]), e[2]) for e in fx["events"]]
    return fx


# ---------------------------------------------------------------- comparison

class Mismatches:
    def __init__(self):
        self.lines = []

    def seconds(self, where, ours, theirs):
        if ours != theirs:
            self.lines.append("%s: %r, expected %r" % (where, ours, theirs))

    def close(self, where, ours, theirs, tolerance=1e-4, relative=False):
        scale = max(1.0, abs(theirs)) if relative else 1.0
        if ours is None or abs(ours - theirs) > tolerance * scale:
            self.lines.append("%s: %r, expected %r" % (where, ours, theirs))

    def equal(self, where, ours, theirs):
        if ours != theirs:
            self.lines.append("%s: %r, expected %r" % (where, ours, theirs))


def compare(label, fx, result, volume_form, bad):
    sv = result["specificVolumes"]
    form = "volume" if volume_form else "mass"
    for got in result["days"]:
        day = got["day"]
        where = "%s %s day %d" % (label, form, day)
        want = hour_statistics(fx, sv, day, volume_form)
        totals = hourly_totals(fx, day)
        for h in range(24):
            w, g = want["hours"][h], got["hours"][h]
            at = "%s hour %d" % (where, h)
            bad.seconds(at + " seconds", g["seconds"], totals[h])
            bad.seconds(at + " ErrorCodes", g["codes"], w["codes"])
            bad.seconds(at + " ErrorSeconds", g["errorSeconds"], w["errorSeconds"])
            bad.equal(at + " TimeCounted", g["timeCounted"], w["timeCounted"])
            bad.equal(at + " NoRecord", g["noRecord"], w["noRecord"])
            if w["noRecord"]:
                continue
            a, b, c = w["shares"]
            bad.equal(at + " guards", (g["heatValid"], g["t1Valid"], g["t2Valid"]),
                      (w["heatValid"], w["t1Valid"], w["t2Valid"]))
            bad.close(at + " heat (share a=%g)" % a, g["heat"], w["heat"], 1e-5, True)
            if volume_form:
                bad.equal(at + " volume guards", (g["v1Valid"], g["v2Valid"]),
                          (w["v1Valid"], w["v2Valid"]))
                bad.close(at + " V1 (share b=%g)" % b, g["v1"], w["v1"], 1e-5, True)
                bad.close(at + " V2 (share c=%g)" % c, g["v2"], w["v2"], 1e-5, True)
            else:
                bad.equal(at + " mass guards", (g["m1Valid"], g["m2Valid"]),
                          (w["m1Valid"], w["m2Valid"]))
                bad.close(at + " M1 (share b=%g)" % b, g["m1"], w["m1"], 1e-5, True)
                bad.close(at + " M2 (share c=%g)" % c, g["m2"], w["m2"], 1e-5, True)
        row, wrow = got["dayRow"], want["dayRow"]
        bad.equal(where + " DayRow.NoRecord", row["noRecord"], wrow["noRecord"])
        for key in ("operatingHours", "errorHours"):
            bad.close(where + " DayRow." + key, row[key], wrow[key])
        keys = ("heat", "t1", "t2") + (("v1", "v2", "plusDV", "minusDV") if volume_form else
                                       ("m1", "m2", "plusDM", "minusDM"))
        for key in keys:
            bad.close(where + " DayRow." + key, row[key], wrow[key], 1e-4, True)
        for key in ("tmax", "tmin", "tdt", "noWork", "trab1", "trab2"):
            bad.close(where + " " + key, got[key], want[key])
        bad.equal(where + " FilledHourCount", got["filled"], want["filled"])
        acc = day_error_hours(fx, sv, day)
        bad.equal(where + " counted hours", got["accumulate"]["hours"], acc["hours"])
        for key in ("ok", "ch1", "ch2", "dayTmax", "dayTmin", "dayTdt", "dayNoWork"):
            bad.close(where + " accumulate " + key, got["accumulate"][key], acc[key])
        messages = [tuple(m) for m in got["messages"]]
        stage3 = [m for m in messages if m[0] == 3]
        bad.equal(where + " unopened-close messages", stage3, want["stage3"])
        consistency = [m for m in messages if m[0] == 2 and m[1].startswith("В ведомости")]
        bad.equal(where + " consistency message", consistency, want["consistency"])
        missing = [m for m in messages if m[0] == 1 and m[1].startswith(
            "Отсутствуют данные часовой статистики на ")]
        bad.equal(where + " missing-hour messages", len(missing), want["missing"])


def run(tool, fx, volume_form, folder, name):
    path = os.path.join(folder, name + ".json")
    out = os.path.join(folder, name + ".out.json")
    data = {"model": fx["model"], "volumeForm": volume_form, "hours": fx["hours"],
            "days": fx["days"], "events": fx["events"], "statementDays": fx["statement_days"]}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f)
    subprocess.run([tool, path, out], check=True)
    with open(out, encoding="utf-8") as f:
        return json.load(f)


def main():
    tool = sys.argv[1]
    bad = Mismatches()
    first_day = 44256  # 1 March 2021
    days = 6
    with tempfile.TemporaryDirectory() as folder:
        for seed in (1, 2, 3, 4):
            fx = fixture(seed, first_day, days)
            fx["statement_days"] = [first_day + d for d in range(days)]
            prepared(fx)
            for volume_form in (False, True):
                name = "seed%d-%s" % (seed, "volume" if volume_form else "mass")
                compare(name, fx, run(tool, fx, volume_form, folder, name), volume_form, bad)
    for line in bad.lines[:60]:
        print(line)
    for what, count in COVERAGE.items():
        print("%s: %d" % (what, count))
        if count == 0:
            bad.lines.append("the fixtures reach no " + what)
    if bad.lines:
        print("%d differences" % len(bad.lines))
        return 1
    print("hourly statistics match")
    return 0


if __name__ == "__main__":
    sys.exit(main())
