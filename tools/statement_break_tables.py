#!/usr/bin/env python3
"""Writes the statement check's two tables of today's wrong figures.

  statement_break_tables.py <test_golden binary> <source dir>

Runs the golden invariants and the seeded archives with KELVOR_PRINT_BREAKS=1
and rewrites tests/golden/OpenBreaks.cpp (one entry per class, golden, fault
and rule, with its statements, places, fields and rows) and
tests/golden/GeneratedBreaks.cpp (one entry per class and rule, with its
fields and seeds) from the breaks no known exception names. After a mend (or a
merge), run it, then read the tables' diff: an entry gone is a figure mended,
an entry new is a break to look at before it is listed. The faults are told
by the golden's scenario; a break of no known fault is written under
"unclassified", which the reader then names.
"""
import collections
import os
import re
import subprocess
import sys

FAULTS = collections.OrderedDict([
    ('whole-day', "Hours of a day the daily archive holds, outside the hourly archive, left out of the day"),
    ('short-day', "The hourly summary of a day without (all) its hourly records: Tраб the hours', not the day's"),
    ('no-record-zero', "A day without its daily record prints Q 0.000 / M 0.00 beside its operating hours, not \"0\""),
    ('overlap', "Overlapping flow-error periods (codes 11 and 13, or 12) counted twice"),
    ('reset-day', "The reset day keeps only the span after the restart, beside its hours' whole day"),
    ('m3-negative', "A falling third-channel reading (no reset) printed and sent negative"),
    ('m3-rollover', "The QX-61/3 hourly statement takes the third channel's roll-over with the pipes' limit"),
    ('m1-back', "An M1 reading that went back: its hour prints 0.00 (not \"0\"), the day takes the hours' short sum"),
    ('nan', "\"NAN\" printed or sent for a NaN record"),
    ('records-24', "24 records are not 24 hours of consumption: a day of NaN hours takes the hours' sums"),
    ('mean-zero', "A mean takes a day or hour without a figure as 0 (NaN hours, every temperature rejected)"),
    ('rejected', "Rejected temperatures: masses taken at a temperature that failed its check, means of none"),
    ('clock-step', "A duplicated hour stamp (a clock step): the second record dropped, the page's hours short of the day"),
    ('rw58-reset', "RW58Normal after a roll-over and a later reset: DSTnar the counters' difference, not the rows'"),
    ('mains-06', "QX61Modif06 day with the mains off: the recorded time kept, not the error statistics'"),
    ('nan-balance', "new: the hourly \"Итого\" +ΔM of a day whose hours have no figure (NaN, rejected) takes the day "
                    "before's last hour"),
    ('nan-reset', "new: NaN hourly readings taken for counter resets (a reset message each hour)"),
    ('density-drop', "new: a QX-61/3 open summary's M2 the readings' (a day's M2 went back) beside V2 the rows'"),
    ('marks-no-record', "new: a day without its daily record marked with no error beside its hours' Tmin"),
    ('truth-hours-zero', "A day that every hour holds (its daily record missing, or a reading of it out of range) "
                         "prints \"0\""),
    ('truth-readings-zero', "A day that both daily records hold prints \"0\" (an hour gone back or rejected empties "
                            "the row)"),
    ('truth-hour-zero', "An hour that its record and the one before hold prints \"0\""),
    ('truth-not-held', "A figure the records do not hold: part of a day's hours, days' or hours' differences in one "
                       "row, a measured 0.00"),
    ('truth-wrong', "A figure the records hold printed as another number"),
    ('blank-hour', "A blank hourly record (every reading 0, its stamp kept) read as readings: the next hour takes "
                   "the whole counter, the blank one measured zeros"),
    ('blank-day', "A blank daily record read as readings: the next day takes the whole counter, the blank day "
                  "measured zeros (\"0.0 °C\", a mean of them)"),
    ('doubled-record', "A record of doubled readings, the next right again: the day takes the doubled amounts "
                       "(or the counter's whole reading), its pages and rows two figures of one day"),
    ('reset-alone', "The operating-time counter restarting alone taken for every integrator's restart: the day "
                    "row takes the pipes' whole readings"),
    ('clock-forward', "A clock set forward an hour: the page's \"Итого\" operates 24 h of a day of 23"),
    ('clock-back-2h', "A clock set back two hours: the repeated stamps' records in stamp order read an hour's "
                      "heat going back, the \"Итого\" off the day's"),
    ('unclassified', "unclassified"),
])
VARIANTS = r'^(onepipe|volumes|mte-volumes|mte|makeup|makeup-m|onechannel|source|coldwater-ch3|coldwater|default-form)-'


def fault(s, cls, rule, field, text):
    if s in ('blank-hour', 'blank-hours-day'): return 'blank-hour'
    if s == 'blank-day': return 'blank-day'
    if s in ('doubled-hour', 'doubled-day'): return 'doubled-record'
    if s == 'clock-set-forward': return 'clock-forward'
    if s == 'integrators-reset-alone': return 'reset-alone'
    if s == 'clock-set-back-two-hours': return 'clock-back-2h'
    if rule == 'truth':
        if 'all its hours hold it' in text: return 'truth-hours-zero'
        if 'both daily records hold it' in text: return 'truth-readings-zero'
        if "the hour before's hold it" in text: return 'truth-hour-zero'
        return 'truth-not-held' if 'do not hold it' in text else 'truth-wrong'
    if cls == 'QX61Modif06' and rule == 'source' and field == 'TimeLab': return 'mains-06'
    if rule == 'unknown' and 'has no daily record' in text: return 'no-record-zero'
    if rule == 'rejected' or 'every hour of the day has its reading rejected' in text: return 'rejected'
    if s in ('hourly-ring', 'mid-day-start', 'flow-error-after-hours'): return 'whole-day'
    if rule == 'across' and field == 'TrabLab' and "the day's records" in text and s != 'mains-off-day':
        return 'short-day'
    if s == 'overlapping-flow-errors': return 'overlap'
    if s in ('reset', 'two-resets', 'rollover-reset'): return 'reset-day'
    if s == 'channel3-rollover': return 'm3-rollover'
    if s == 'falling-readings': return 'm3-negative' if ('M3' in field or field == 'G3') else 'm1-back'
    if rule == 'nan': return 'nan'
    if s == 'nan-day':
        if rule == 'mean': return 'mean-zero'
        if rule == 'sum': return 'nan-balance'
        return 'nan-reset' if cls == 'QX61Modif' else 'records-24'
    if s == 'rejected-day' and rule == 'sum': return 'nan-balance'
    if s == 'rejected-day': return 'mean-zero' if rule == 'mean' and 'hourly' not in text else 'rejected'
    if s == 'rejected-temperatures': return 'rejected'
    if s == 'clock-step': return 'clock-step'
    if s == 'rollover-then-reset': return 'rw58-reset'
    if s == 'mains-off-day': return 'mains-06'
    if s == 'gap-errors' and rule == 'codes': return 'marks-no-record'
    if s == 'errors' and rule == 'density': return 'density-drop'
    return 'unclassified'


def q(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def breaks(binary, test_filter):
    env = dict(os.environ, KELVOR_PRINT_BREAKS='1')
    out = subprocess.run([binary, '--gtest_filter=' + test_filter], env=env, capture_output=True, text=True).stdout
    return [re.sub(r' \((open|listed)\)$', '', line) for line in out.splitlines()
            if not line.endswith('(exception)')]


PLACES = {'hour': 'Hour', 'day': 'Day', 'footer': 'Footer', 'consumption': 'Consumption', 'record': 'Record',
          'records sum': 'RecordsSum', 'work counters': 'WorkCounters', 'captions': 'Captions'}
GOLDEN = re.compile(r'(\S+) (\S+): \[(\w+)\] (.*?), (hour|Итого|summary|day|footer|consumption|records sum|record|'
                    r'work counters|captions)( [^:]*)?: (\S+) printed "(.*?)", expected (.*)$')


def open_entries(lines):
    groups = collections.OrderedDict()
    first_fault = {}
    for line in lines:
        m = GOLDEN.match(line)
        if not m: continue
        cls, gold, rule, stmt, place, row, field, printed, exp = m.groups()
        f = fault(re.sub(VARIANTS, '', gold[len(cls) + 1:]), cls, rule, field, line)
        kind = stmt.split()[0]
        # The truth's faults of one golden share fields and rows: one entry
        # each, under its first fault, lest one entry shadow another.
        if rule == 'truth': f = first_fault.setdefault((cls, gold, place in ('hour', 'day', 'record')), f)
        p = {'summary': 'HourSummary' if kind == 'hourly' else 'Summary',
             'Итого': 'HourTotals' if kind == 'hourly' else 'Totals'}.get(place) or PLACES[place]
        g = groups.setdefault((f, cls, gold, rule, p in ('Hour', 'Day', 'Totals', 'Record')),
                              {'places': [], 'fields': [], 'rows': [], 'stmts': [], 'ex': None})
        for key, value in (('places', p), ('fields', field), ('stmts', stmt.replace(' ', ':') if kind == 'hourly' else kind)):
            if value not in g[key]: g[key].append(value)
        if row and row.strip() not in g['rows']: g['rows'].append(row.strip())
        g['ex'] = g['ex'] or (field, printed, re.sub(r'\s+', ' ', exp))
    out, last = [], None
    order = list(FAULTS)
    for key in sorted(groups, key=lambda k: (order.index(k[0]), k[1], k[2], k[3])):
        g = groups[key]
        if key[0] != last:
            out.append('      // ' + FAULTS[key[0]])
            last = key[0]
        field, printed, exp = g['ex']
        what = f'{field} {printed}, expected {exp}'
        if len(what) > 106: what = what[:103] + '...'
        places = ' | '.join(f'In(Place::{p})' for p in g['places'])
        out.append(f"      {{{{{q(key[1])}, {q(key[2])}, {q(key[3])}, {q(' '.join(g['stmts']))},\n"
                   f"        {places},\n        {q(' '.join(g['fields']))}, {q(' '.join(g['rows']))}}},\n"
                   f"       {q(what)}}},")
    return '\n'.join(out)


def generated_entries(lines):
    groups = collections.OrderedDict()
    for line in lines:
        m = re.match(r'(\S+) (\S+) (\S+) seed-(\d+): (.*)$', line)
        if not m: continue
        cls, rule, field, seed, text = m.groups()
        e = groups.setdefault((cls, rule), {'fields': [], 'seeds': set(), 'ex': None})
        if field not in e['fields']: e['fields'].append(field)
        e['seeds'].add(int(seed))
        e['ex'] = e['ex'] or 'seed-' + seed + ': ' + re.sub(r'^\[\w+\] ', '', text)

    def lines_of(items):
        chunks, current = [], []
        for item in items:
            if len(' '.join(current + [item])) > 100:
                chunks.append(' '.join(current) + ' ')
                current = []
            current.append(item)
        chunks.append(' '.join(current))
        return '\n       '.join(q(c) for c in chunks)

    out = []
    for (cls, rule), e in sorted(groups.items()):
        what = e['ex'] if len(e['ex']) <= 106 else e['ex'][:103] + '...'
        out.append(f"      {{{q(cls)}, {q(rule)},\n       {lines_of(e['fields'])},\n"
                   f"       {lines_of([str(s) for s in sorted(e['seeds'])])},\n       {q(what)}}},")
    return '\n'.join(out)


def write(path, head, kind, name, body):
    with open(path, 'w', encoding='utf-8') as f:
        f.write(f'{head}\n#include "tests/golden/InvariantTables.h"\n\nnamespace golden {{\n\n'
                f'const std::vector<{kind}>& {name}() {{\n  static const std::vector<{kind}> table = {{\n'
                f'{body}\n  }};\n  return table;\n}}\n\n}}  // namespace golden\n')


def main():
    binary, source = sys.argv[1], sys.argv[2]
    golden = os.path.join(source, 'tests', 'golden')
    write(os.path.join(golden, 'OpenBreaks.cpp'),
          '// The wrong figures the statements print today, each entry as narrow as\n'
          '// the breaks it names (class, goldens, rule, statement, place, fields,\n'
          '// rows) and grouped by the fault it is; mending the figure removes the\n'
          '// entry (the check fails on an entry that matches no break). A break that\n'
          '// neither this table nor the exceptions name fails the check.\n'
          '// tools/statement_break_tables.py writes it.\n',
          'OpenBreak', 'OpenBreaks', open_entries(breaks(binary, 'Statements/Invariants.*')))
    write(os.path.join(golden, 'GeneratedBreaks.cpp'),
          "// The wrong figures the seeded archives show today (SeededArchives.h), by\n"
          "// class and rule, with the fields and the seeds that show them; mending a\n"
          "// figure removes its seeds (a seed listed whose archive no longer shows a\n"
          "// break of its entry fails the check). KELVOR_PRINT_BREAKS=1 prints the\n"
          "// breaks the seeds show, KELVOR_SEED=<n> a seed's statements.\n"
          "// tools/statement_break_tables.py writes it.\n",
          'GeneratedBreak', 'GeneratedBreaks', generated_entries(breaks(binary, 'Statements/SeededArchives.*')))


if __name__ == '__main__':
    main()
