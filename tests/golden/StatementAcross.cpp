// The rules across the statements of one period (StatementInvariants.h,
// "across"): a printed statement and a sent protocol never contradict each
// other.
//
// - The hourly statement's day summary against the daily row of that day:
//   the day's heat, masses (volumes) and operating time.
// - Each ZELT record against the daily row of its day (one a day, of its
//   date), the records sum
//   against the daily footer: the protocol sends the texts the statement
//   prints; where it sends a zero for a pipe the statement shows a flow in,
//   it contradicts it.
// - The work counters against the records sum (one operating time for one
//   period) and the daily summary's line; the readings (TOTALS) against the
//   summary's.

#include "tests/golden/StatementInvariants.h"

#include "platform/DateTime.h"
#include "platform/Format.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace golden {

namespace {

// The protocol's text of a statement's: "----" goes out empty.
QString Sent(const QString& text) { return text == QLatin1String("----") ? QString() : text; }

// Whether two printed texts may be one figure: the same text, or figures
// within their half units.
bool SameFigure(const QString& a, const QString& b) {
  if (Sent(a) == Sent(b)) return true;
  const Figure fa = ReadFigure(a), fb = ReadFigure(b);
  return fa.IsFigure() && fb.IsFigure() && Agrees(fa.value, fb.value, fa.half + fb.half, std::fabs(fb.value));
}

// An element of the protocol and the statement's field it carries.
struct Carried {
  const char* zelt;
  const char* row;    // in a day row
  const char* total;  // in the footer
};
const Carried kCarried[] = {
    {"Q", "QLab", "ItQLab"},        {"T1", "T1Lab", "ItT1Lab"},     {"T2", "T2Lab", "ItT2Lab"},
    {"P1", "P1KgfLab", "ItP1KgfLab"}, {"P2", "P2KgfLab", "ItP2KgfLab"}, {"P3", "P3KgfLab", "ItP3KgfLab"},
    {"Tnar", "TimeLab", "ItTimeLab"},
};
// The pipes, by how the protocol carries them.
const Carried kMasses[] = {{"G1", "M1Lab", "ItM1Lab"},
                           {"G2", "M2Lab", "ItM2Lab"},
                           {"dGminus", "MinusDMLab", "ItMinusDMLab"},
                           {"dGplus", "PlusDMLab", "ItPlusDMLab"}};
const Carried kVolumes[] = {{"V1", "V1Lab", "ItV1Lab"},
                            {"V2", "V2Lab", "ItV2Lab"},
                            {"dVminus", "MinusDVLab", "ItMinusDVLab"},
                            {"dVplus", "PlusDVLab", "ItPlusDVLab"}};
const Carried kMassTextsAsVolumes[] = {{"V1", "M1Lab", "ItM1Lab"},
                                       {"V2", "M2Lab", "ItM2Lab"},
                                       {"dVminus", "MinusDMLab", "ItMinusDMLab"},
                                       {"dVplus", "PlusDMLab", "ItPlusDMLab"}};
// Sent only where the export sends them at all.
const Carried kWhereSent[] = {{"Q2", "E2Lab", "ItE2Lab"}, {"G3", "M3Lab", "ItM3Lab"}, {"V3", "M3Lab", "ItM3Lab"}};

class Across {
public:
  Across(const MeterFacts& facts, const ErrorsDump& errors, std::vector<Break>& out)
      : facts_(facts), errors_(errors), out_(out) {}

  void HourlyAgainstDaily(const HourlyDump& h, const DailyDump& d) {
    const QString day = platform::DateToStr(h.day);
    const DumpRow* const row = DayRowOf(d, day);
    if (!row) return;
    statement_ = QStringLiteral("hourly ") + day;
    const bool volumes = facts_.volumeColumns;
    const bool allHours = AllCoveredHoursFound(h);
    // The summary's figure, the row's, and the summary's readings of the
    // counter (start, end).
    using Readings = std::pair<const char*, const char*>;
    struct Pair {
      const char* summary;
      const char* row;
      std::initializer_list<Readings> readings;
    };
    const Pair pairs[] = {
        {"DSQLab", "QLab", {{"S1QLab", "S2QLab"}}},
        {volumes ? "DSV1Lab" : "DSM1Lab", volumes ? "V1Lab" : "M1Lab",
         {{"S1V1Lab", "S2V1Lab"}, {"S1M1Lab", "S2M1Lab"}}},
        {volumes ? "DSV2Lab" : "DSM2Lab", volumes ? "V2Lab" : "M2Lab",
         {{"S1V2Lab", "S2V2Lab"}, {"S1M2Lab", "S2M2Lab"}}},
        {"DSTnarLab", "TimeLab", {{"S1TnarLab", "S2TnarLab"}}},
        {"DSM3Lab", "M3Lab", {{"S1M3Lab", "S2M3Lab"}}},
    };
    for (Pair p : pairs) {
      // The day row's operating time and the flow errors the line shows
      // beside it come to no more than the day: the row is the counter's time
      // less the flow errors' hours the counter ran on through, and less the
      // hours a clock set back gave the counter beyond the rows (an hour
      // stamped twice is one row). Without the counter's time the summary's
      // Tраб, which leaves room for them too.
      double most = HUGE_VAL, mostHalf = 0.0;
      bool rowCut = false;  // the row is cut to `most`, else the summary
      const Fields* shown = &h.summary;
      Place place = Place::HourSummary;
      if (qstrcmp(p.summary, "DSTnarLab") == 0) {
        const Figure flow = LineFlowHours(h);
        // A clock set back gave the day more hours of the meter's running.
        most = std::max(0.0, 24.0 + ClockBack(h) - flow.value - StoppedHours(h.day));
        mostHalf = flow.half;
        rowCut = ReadFigure(FieldText(h.summary, p.summary)).kind == Figure::Number;
        if (!rowCut) p.summary = "TrabLab";
        // A statement without the line prints the day's time in its "Итого",
        // the figure Tраб is.
        if (!rowCut && !facts_.hourlyFields.contains(QLatin1String(p.summary))) {
          p.summary = "ItTimeLab";
          shown = &h.totals;
          place = Place::HourTotals;
        }
      }
      if (!facts_.hourlyFields.contains(QLatin1String(p.summary)) || !facts_.dailyFields.contains(QLatin1String(p.row)))
        continue;
      const QString printed = FieldText(*shown, p.summary);
      const Figure s = ReadFigure(printed), r = ReadFigure(FieldText(row->fields, p.row));
      if (s.kind != Figure::Number || r.kind != Figure::Number) continue;
      // Cut to `most`, the figure is as near as the flow errors' printed hours
      // and the steps of the counter's float readings; within those hours'
      // rounding of the cut it may have been cut too.
      const double cutHalf =
          (rowCut ? s.value : r.value) > most - mostHalf ? mostHalf + CounterRounding(h) : 0.0;
      // Tраб is the log's minutes, the row the counter's float readings.
      const double countedHalf = !rowCut && qstrcmp(p.row, "TimeLab") == 0 ? CounterRounding(h) : 0.0;
      if (rowCut ? Agrees(r.value, std::min(s.value, most), s.half + r.half + cutHalf, std::fabs(s.value))
                 : Agrees(s.value, std::min(r.value, most), s.half + r.half + cutHalf + countedHalf,
                          std::fabs(r.value)))
        continue;
      if (rowCut) {
        const double cut = std::min(s.value, most), halves = s.half + r.half + cutHalf + 1e-6 * std::fabs(s.value);
        if (r.value >= cut - ClockBack(h) - halves && r.value <= cut + halves) continue;
        // With every hour there, the row is what they show operating: the
        // counter's time less the part of the flow errors (dT below dTmin
        // too) it ran on through that the hours leave to them. That time is
        // of the counter's float readings; the row may be the record's own.
        const Figure hoursTime = ReadFigure(FieldText(h.totals, "ItTimeLab"));
        double flows = 0.0, flowHalves = 0.0;
        for (const char* f : {"TminLab", "TmaxLab", "T5Lab"})
          if (const Figure e = ReadFigure(FieldText(h.summary, f)); e.IsFigure()) {
            flows += e.value;
            flowHalves += e.half;
          }
        if (allHours && hoursTime.kind == Figure::Number &&
            Agrees(r.value, hoursTime.value, r.half + hoursTime.half + CounterRounding(h), 24.0) &&
            r.value >= cut - flows - ClockBack(h) - halves - flowHalves &&
            r.value <= cut + halves + CounterRounding(h))
          continue;
        // Without every hour nothing tells which hours a QX61Modif counter
        // short of the day ran: the row is its difference less all the dT
        // time (T5) it runs on through.
        const Figure dt = ReadFigure(FieldText(h.summary, "T5Lab"));
        if (!allHours && facts_.className == QLatin1String("QX61Modif") && dt.IsFigure() &&
            s.value - dt.value < most &&
            Agrees(r.value, s.value - dt.value, s.half + r.half + dt.half + CounterRounding(h), std::fabs(s.value)))
          continue;
      }
      // The "Итого" standing in for the line, of a page keeping the first of
      // its repeated hours' records: those hours' other runs are the row's
      // too, up to an hour each (as HourlyTimesAgainstDaily takes it).
      if (place == Place::HourTotals && FirstOfRepeatedKept(h) &&
          std::fabs(s.value - r.value) <= RepeatedHourRecords(h) + s.half + r.half + CounterRounding(h))
        continue;
      // So too the third pipe's day summary, which adds up the page's hours
      // beside a row that has the other runs too: short of the row by no
      // more than an hour's largest flow of the page each.
      if (qstrcmp(p.summary, "DSM3Lab") == 0 && FirstOfRepeatedKept(h) && r.value >= s.value - s.half - r.half &&
          r.value <= s.value + RepeatedHourRecords(h) * LargestHourly(h, p.row) + s.half + r.half)
        continue;
      // Where a figure is cut, the figure it should be.
      const QString expected =
          (rowCut ? s.value : r.value) > most
              ? QString::number(most, 'f', 3) +
                    QStringLiteral(" = 24 h less the line's flow errors and the mains' stops, for the ") +
                    QLatin1String(p.row) + QStringLiteral(" ") + FieldText(row->fields, p.row) +
                    QStringLiteral(" of the daily row ") + day
              : FieldText(row->fields, p.row) + QStringLiteral(" (") + QLatin1String(p.row) +
                    QStringLiteral(" of the daily row ") + day + u')';
      Break& b = Report(place, {}, QLatin1String(p.summary), printed, expected);
      // The counter ran through the hours with dT below dTmin, which the
      // row leaves out: the counter's difference less T5.
      if (rowCut) {
        const Figure dt = ReadFigure(FieldText(h.summary, "T5Lab"));
        if (dt.IsFigure() &&
            Agrees(r.value, std::min(s.value - dt.value, most), s.half + r.half + dt.half, std::fabs(s.value)))
          b.excuses |= kCounterHoldsDtTime;
      }
      // The counter started again within the day: its end reading below its
      // start reading, and not by a roll-over (which the day's figure past
      // the counter's limit would explain).
      for (const auto& [start, end] : p.readings) {
        const Figure a = ReadFigure(FieldText(h.summary, start)), e = ReadFigure(FieldText(h.summary, end));
        const bool withCounter = IntegratorsStartedWithCounter(h);
        // The operating time since the restart leaves room for the flow
        // errors the line shows beside it, as any day row's does.
        const bool time = qstrcmp(p.row, "TimeLab") == 0;
        // A QX-61/3 integrator whose own reset the hours told started
        // again, its end reading above its start or not (it restarted from
        // near 0). The normal 'M' firmware restarts its integrators
        // together: a heat reset the hours told is every counter's.
        // The QX-61/3 and the 'M' line's modified firmware start the third
        // pipe with the others, whose reset the hours may tell alone, or
        // the counter's readings (a restart past the hours).
        const bool thirdWithOthers = qstrcmp(start, "S1M3Lab") == 0 && ThirdPipeRestartsWithTheOthers() &&
                                     (HeatResetTold(h) || WorkTimeResetTold(h) || CounterReadingsTellRestart(h));
        if (a.kind != Figure::Number || e.kind != Figure::Number ||
            !(RestartedOrByGain(h, a, e) || withCounter || (RestartsWithTheHeat() && HeatResetTold(h)) ||
              (!time && RestartedByGain() && IntegratorResetTold(h, start)) || thirdWithOthers ||
              (!time && GainShortOfTheHours(h, start, end, TotalOf(start)))))
          continue;
        // A counter whose reset the hours told started again, though the
        // rows' time may come to what a roll-over of its readings would; on
        // a QX-61/3, whose integrators restart together, so did one beside
        // the heat's reset the hours told; on a QX61Modif, whose integrators
        // restart with the counter, so did they beside the counter's. So is
        // an integrator whose own reset the hours told, though its readings
        // come to what a roll-over past its limit would count.
        const std::vector<double>& limits = facts_.counterLimits;
        const bool counterTold =
            WorkTimeResetTold(h) || ((RestartedByGain() || RestartsWithTheHeat()) && HeatResetTold(h));
        const bool told = time ? counterTold
                               : IntegratorResetTold(h, start) || (IntegratorsRestartWithCounter() && counterTold) ||
                                     IntegratorsRestartedWithTheCounter(h) || thirdWithOthers;
        // The operating-time counter's fall counted the day's hours only as
        // near as its own float steps allow (CounterRolledOverTo).
        const bool rolledOver = !told && !withCounter &&
                                (time ? CounterRolledOverTo(h, a, e, s)
                                      : std::any_of(limits.begin(), limits.end(), [&](double limit) {
                                          return Agrees(e.value - a.value + limit, s.value, a.half + e.half + s.half,
                                                        limit);
                                        }));
        const Figure flow = time ? LineFlowHours(h) : Figure{Figure::Number};
        const double since = time ? std::min(TimeSinceRestart(h.day, e.value), 24.0 - flow.value) : e.value;
        const double through = time ? TimeSinceRestartThroughFlows(h.day, e.value, flow.value) : -1.0;
        const double running = time ? TimeSinceRestartRunning(h.day, e.value) : -1.0;
        const double stood = time ? TimeSinceRestartStood(h, e.value) : -1.0;
        // One figure by the statement's rule, not any that some rule gives:
        // a counter that stood through the dT beside its hours operates its
        // whole reading.
        const bool onlyStood = StoodRuleHolds(stood, through);
        if (!rolledOver && (onlyStood ? Agrees(r.value, stood, r.half + e.half, 24.0)
                                      : Agrees(r.value, since, r.half + e.half + flow.half, std::fabs(e.value)) ||
                                            (through >= 0.0 && Agrees(r.value, through, r.half + e.half + flow.half, 24.0)) ||
                                            (running >= 0.0 && Agrees(r.value, running, r.half + e.half + flow.half, 24.0))))
          b.excuses |= ReadingAfterReset(h);
        // A counter that ran on through the flow errors holds those after
        // its restart: the row leaves them out of its reading.
        if (time && !rolledOver && !onlyStood && facts_.ArchiveTo() > facts_.ArchiveFrom()) {
          const double held = FlowHoursSinceRestart(errors_, h.day, e.value, facts_.ArchiveTo());
          if (held > 0.0 && Agrees(r.value, e.value - held, r.half + e.half, 24.0)) b.excuses |= ReadingAfterReset(h);
          if (ReadingOfTheDayLivedLongerLessItsFlows(h, r, e, flow)) b.excuses |= ReadingAfterReset(h);
        }
        if (!time && !rolledOver && QByteArray(end).endsWith(p.row) &&
            HoursBeforeTheRestartAndReadingSince(h, p.row, r, e))
          b.excuses |= ReadingAfterReset(h);
      }
      if (qstrncmp(p.summary, "DSV", 3) == 0 && VolumeSinceRestart(h, *row, p.summary[3], r, s))
        b.excuses |= ReadingAfterReset(h);
    }
    RowThroughFlowsSinceRestart(h, *row, day);
    // The line's operating time is the day's: the row's, on a day whose hours
    // all have their records, or whose row has the day's records to tell it
    // (a day short of hours operates no less for that).
    const bool dayKnown = row->facts.record && row->facts.recordBefore;
    if ((!allHours && !dayKnown) || !facts_.hourlyFields.contains(QStringLiteral("TrabLab")) ||
        !facts_.dailyFields.contains(QStringLiteral("TimeLab")))
      return;
    const QString trab = FieldText(h.summary, "TrabLab");
    const Figure t = ReadFigure(trab), r = ReadFigure(FieldText(row->fields, "TimeLab"));
    // A row of all its hours sums their counter's differences, each off the
    // log's minutes by the float steps of its readings.
    const double rowsRounding = allHours ? CounterRowsRounding(h.hours) : 0.0;
    if (t.kind != Figure::Number || r.kind != Figure::Number ||
        Agrees(t.value, r.value, t.half + r.half + CounterRounding(h) + rowsRounding, 24.0) ||
        LineToldErrorTime(h, t, r))
      return;
    Break& b = Report(Place::HourSummary, {}, QStringLiteral("TrabLab"), trab,
                      FieldText(row->fields, "TimeLab") + QStringLiteral(" (TimeLab of the daily row ") + day +
                          (allHours ? QStringLiteral(", every hour with its record)")
                                    : QStringLiteral(", the day's records)")));
    // A day short of hours whose counter started again: the row operates the
    // counter's reading since then, leaving room for the line's flow errors.
    const Figure a = ReadFigure(FieldText(h.summary, "S1TnarLab")), e = ReadFigure(FieldText(h.summary, "S2TnarLab"));
    const Figure flow = LineFlowHours(h);
    if (a.kind == Figure::Number && e.kind == Figure::Number && RestartedOrByGain(h, a, e)) {
      const double through = TimeSinceRestartThroughFlows(h.day, e.value, flow.value);
      const double running = TimeSinceRestartRunning(h.day, std::min(e.value, 24.0));
      const double stood = TimeSinceRestartStood(h, e.value);
      if (StoodRuleHolds(stood, through)
              ? Agrees(r.value, stood, r.half + e.half, 24.0)
              : Agrees(r.value, std::min(TimeSinceRestart(h.day, std::min(e.value, 24.0)), 24.0 - flow.value),
                       r.half + e.half + flow.half, 24.0) ||
                    (through >= 0.0 && Agrees(r.value, through, r.half + e.half + flow.half, 24.0)) ||
                    (running >= 0.0 && Agrees(r.value, running, r.half + e.half + flow.half, 24.0)) ||
                    ReadingOfTheDayLivedLongerLessItsFlows(h, r, e, flow))
        b.excuses |= ReadingAfterReset(h);
    }
  }

  // A page that kept the first of an hour's two records (a clock set back)
  // misses the other's amounts, which the readings hold: the row may be the
  // rows' `column` before the hour the hours found the integrators started
  // again in, with the reading of that column since then (`e`).
  static bool HoursBeforeTheRestartAndReadingSince(const HourlyDump& h, const char* column, const Figure& r,
                                                   const Figure& e) {
    if (!FirstOfRepeatedKept(h)) return false;
    static const QRegularExpression told(QStringLiteral("за \\d\\d-\\d\\d-\\d\\d (\\d\\d):00:00 произошёл сброс"));
    int hour = -1;
    for (const QString& message : h.statisticsMessages) {
      const auto m = told.match(message);
      if (!m.hasMatch()) continue;
      const int at = m.captured(1).toInt();
      if (hour >= 0 && at != hour) return false;  // restarts in two hours
      hour = at;
    }
    if (hour <= 0 || std::size_t(hour) > h.hours.size()) return false;
    double before = 0.0, halves = r.half + e.half;
    for (std::size_t n = 0; n < std::size_t(hour); ++n) {
      const Figure f = ReadFigure(FieldText(h.hours[n].fields, column));
      if (!h.hours[n].facts.record || f.kind != Figure::Number) return false;
      before += f.value;
      halves += f.half;
    }
    return Agrees(r.value, before + e.value, halves, std::fabs(r.value));
  }

  // A clock set back gave the day an hour twice: a counter reading since
  // its restart above the hours the mains and the work mode left the day,
  // by no more than that, ran through all of the day's run, the line's flow
  // errors with it (the rows may miss the lost record's part of them). The
  // row is that reading less the line's flow errors.
  bool ReadingOfTheDayLivedLongerLessItsFlows(const HourlyDump& h, const Figure& r, const Figure& e,
                                              const Figure& flow) const {
    const double back = ClockBack(h);
    if (back <= 0.0 || flow.kind != Figure::Number || flow.value <= 0.0 ||
        facts_.ArchiveTo() <= facts_.ArchiveFrom())
      return false;
    const double live = 24.0 - StoppedHours(h.day), step = 1.0 / 60.0;
    if (!(e.value > live + step && e.value <= live + back + step) ||
        !Agrees(r.value, e.value - flow.value, r.half + e.half + flow.half, 24.0))
      return false;
    // Its span starts no earlier than the last moment whose live hours to
    // the day's end, with the hour lived twice, hold the reading: no flow
    // error the log holds before then is of its run.
    const TDateTime from = std::max(std::floor(h.day + 1e-9), facts_.ArchiveFrom());
    const TDateTime to = std::min(std::floor(h.day + 1e-9) + 1.0, facts_.ArchiveTo());
    if (!(to > from)) return false;
    const auto liveSince = [&](TDateTime since) {
      return (to - since) * 24.0 - LoggedHours(errors_, {1, 2}, since, to, facts_.ArchiveTo());
    };
    TDateTime lo = from, hi = to;
    for (int i = 0; i < 40; ++i) {
      const TDateTime mid = (lo + hi) / 2.0;
      (liveSince(mid) + back >= e.value - step ? lo : hi) = mid;
    }
    return !(lo > from) || LoggedHours(errors_, {10, 11, 12, 13, 16, 17}, from, lo, facts_.ArchiveTo()) <= step;
  }

  // On a day whose hours all have their records, the hourly page's "Итого"
  // and its day summary print one figure for one quantity: the operating
  // time of the day; and where every hour worked whole without an error,
  // the heat and the masses (volumes) too, the hours' sums then being the
  // counters' differences. (The masses of the "Итого" may take the day
  // before's last hour for the last row.) On a day with errors, or with
  // hours whose figure is not known, the "Итого" of the heat and the masses
  // is off the day by no more than what those hours could count (the
  // meter's most in an hour each), unless the day's counters started again.
  void TotalsAgainstSummary(const HourlyDump& h) {
    if (!AllCoveredHoursFound(h) || !WholeDayInArchive(h.day)) return;
    const bool clean = std::all_of(h.hours.begin(), h.hours.end(), [](const DumpRow& r) {
      const Figure idle = ReadFigure(FieldText(r.fields, "TimeErrLab"));
      return FieldText(r.fields, "ErrLab").trimmed().isEmpty() && idle.IsFigure() && idle.value <= idle.half;
    });
    statement_ = QStringLiteral("hourly ") + platform::DateToStr(h.day);
    const bool volumes = facts_.volumeColumns;
    // A clock set back gave the day more hours than the rows took records
    // of (a repeated stamp where an hour's record was lost): its amounts
    // are the counters' over the longer day.
    const bool hoursShort = ClockSetBackHours(h) > RepeatedHourRecords(h) + 1.0 / 60.0;
    // A clock correction the log holds beyond the stamps the rows repeat:
    // the hour lived twice kept one record, the other lost, and the "Итого"
    // falls short of the day by at most that many hours' amounts.
    const TDateTime day = std::floor(h.day + 1e-9);
    const double lostHours = std::max(0.0, LoggedClockSetBackHours(errors_, day, day + 1.0) - RepeatedHourRecords(h));
    const std::pair<const char*, const char*> pairs[] = {
        {"ItQLab", "DSQLab"},
        {volumes ? "ItV1Lab" : "ItM1Lab", volumes ? "DSV1Lab" : "DSM1Lab"},
        {volumes ? "ItV2Lab" : "ItM2Lab", volumes ? "DSV2Lab" : "DSM2Lab"},
        {"ItTimeLab", "TrabLab"},
    };
    for (const auto& [total, summary] : pairs) {
      if (!facts_.hourlyFields.contains(QLatin1String(total)) || !facts_.hourlyFields.contains(QLatin1String(summary)))
        continue;
      // Each hour with its figure of the column: an hour's "0" (not known)
      // leaves the "Итого" short of the day.
      const bool time = qstrcmp(total, "ItTimeLab") == 0;
      const QString rowField = time ? QStringLiteral("HourTimeLab") : QString::fromLatin1(total).mid(2);
      // The hours that may leave the "Итого" short: without their figure,
      // or with an error or time not operating.
      double couldMiss = 0.0;
      for (const DumpRow& r : h.hours) {
        const Figure idle = ReadFigure(FieldText(r.fields, "TimeErrLab"));
        const bool unknown = ReadFigure(FieldText(r.fields, rowField)).kind != Figure::Number;
        if (unknown || !FieldText(r.fields, "ErrLab").trimmed().isEmpty() || !idle.IsFigure() || idle.value > idle.half)
          couldMiss += 1.0;
        if (unknown && time) couldMiss = HUGE_VAL;
      }
      if ((hoursShort && !time) || couldMiss == HUGE_VAL) continue;
      const bool bounded = !time && (!clean || couldMiss > 0.0);
      const QString printed = FieldText(h.totals, total);
      const Figure t = ReadFigure(printed), s = ReadFigure(FieldText(h.summary, summary));
      if (t.kind != Figure::Number || s.kind != Figure::Number) continue;
      // The hours' times are their counter's differences, the summary's the
      // event log's minutes.
      const double rounding =
          qstrcmp(total, "ItTimeLab") == 0 ? CounterRounding(h) + CounterRowsRounding(h.hours) : 0.0;
      // An hour whose counter reads NaN operates what its error statistics
      // leave; the summary keeps the counter's difference within an hour of
      // theirs, which those hours may then miss by up to it.
      const double unread =
          qstrcmp(total, "ItTimeLab") == 0
              ? std::min(1.0, double(std::count_if(h.hours.begin(), h.hours.end(),
                                                   [](const DumpRow& r) { return !r.facts.counterRead; })))
              : 0.0;
      if (Agrees(t.value, s.value, t.half + s.half + rounding + unread, std::fabs(s.value))) continue;
      // Off the day by what the hours not known or not whole could count.
      double bound = 0.0;
      if (bounded) {
        // A day whose counters started again within it: its summary may
        // take their readings since then (the across rules hold it to its
        // row).
        if (RestartTold(h)) continue;
        // An hour not known may have counted up to the meter's most, or
        // less than nothing (a reading gone back).
        const double most = qstrcmp(total, "ItQLab") == 0 ? facts_.heatMostPerHour : facts_.pipeMostPerHour;
        if (!(most > 0.0)) continue;  // not known
        bound = couldMiss * most + t.half + s.half + 1e-9;
        for (const DumpRow& r : h.hours) bound += ReadFigure(FieldText(r.fields, rowField)).half;
        if (std::fabs(s.value - t.value) <= bound) continue;
      }
      if (lostHours > 0.0 && qstrcmp(total, "ItTimeLab") != 0) {
        double largest = 0.0, halves = t.half + s.half;
        for (const DumpRow& r : h.hours) {
          const Figure f = ReadFigure(FieldText(r.fields, rowField));
          largest = std::max(largest, std::fabs(f.value));
          halves = std::max(halves, t.half + s.half + f.half);
        }
        const double keptLargest = largest;
        // A lost hour may have run more than any hour kept; a pipe adds no
        // more in an hour than its Qmax.
        if (qstrcmp(total, "ItQLab") != 0) largest = std::max(largest, facts_.pipeMostPerHour);
        const double shortfall = s.value - t.value;
        // QX61Normal's day summary and the adapter data's day amounts are
        // mean flows times the day's hours, the mean over the longer day the
        // lost record's hour is of: the "Итого" may as well exceed them by up
        // to that hour's amount.
        const bool meanFlows =
            facts_.className == QLatin1String("QX61Normal") || facts_.className == QLatin1String("Pn7701Modif");
        const double above = meanFlows ? lostHours * keptLargest : 0.0;
        if (shortfall >= -above - halves - 1e-9 && shortfall <= lostHours * largest + halves + 1e-9) continue;
      }
      Break& b = Report(Place::HourTotals, {}, QLatin1String(total), printed,
                        FieldText(h.summary, summary) + QStringLiteral(" (") + QLatin1String(summary) +
                            QStringLiteral(", the day summary of the same page)"));
      // The "Итого" masses of the classes that take the day before's last
      // hour in place of the last row's.
      const QString row = QString::fromLatin1(total).mid(2);
      const Figure last = ReadFigure(FieldText(h.hours.back().fields, row));
      const Figure before = ReadFigure(FieldText(h.hourBefore.fields, row));
      if (last.IsFigure() && before.IsFigure() && h.hourBefore.facts.record &&
          (Agrees(t.value, s.value - last.value + before.value, t.half + s.half + last.half + before.half,
                  std::fabs(s.value)) ||
           SummaryTakesShareBefore(h, row, s) ||
           (bounded && std::fabs(s.value - last.value + before.value - t.value) <= bound + last.half + before.half)))
        b.excuses |= kLastHourOfDayBefore;
    }
  }

  // The same rule in the day summary's masses (volumes): the day's mean
  // flow times the hours the pipe counted, the day before's last hour's
  // share in place of the last row's. The rows give that mean flow: their
  // amounts over their shares; a mass at the day's temperature, not the
  // hours', within half a percent.
  static bool SummaryTakesShareBefore(const HourlyDump& h, const QString& row, const Figure& shown) {
    if (row == QLatin1String("QLab") || row.contains(QLatin1String("Time"))) return false;
    double amount = 0.0, shares = 0.0, halves = shown.half;
    for (const DumpRow& r : h.hours) {
      const Figure a = ReadFigure(FieldText(r.fields, row)), share = ReadFigure(FieldText(r.fields, "HourTimeLab"));
      if (a.kind != Figure::Number || share.kind != Figure::Number) return false;
      amount += a.value;
      shares += share.value;
      halves += a.half;
    }
    const Figure lastShare = ReadFigure(FieldText(h.hours.back().fields, "HourTimeLab"));
    const Figure shareBefore = ReadFigure(FieldText(h.hourBefore.fields, "HourTimeLab"));
    if (!(shares > 0.0) || !lastShare.IsFigure() || !shareBefore.IsFigure()) return false;
    const double expected = amount * (shares - lastShare.value + shareBefore.value) / shares;
    const double densities = row.startsWith(u'M') ? 0.005 * std::fabs(expected) : 0.0;
    return Agrees(shown.value, expected, halves + densities, std::fabs(expected));
  }

  // The hours' times are the counter's readings' differences, with their
  // single-precision rounding; the line's Tраб leaves the flow errors exact.
  static double CounterRounding(const HourlyDump& h) { return CounterReadingsRounding(h.summary); }

  // Where the counter's time and the error statistics' differ by more than
  // an hour, the summary's line takes the error statistics' (`trab`) and
  // says so, naming both, while the day row keeps the counter's less the dT
  // hours (`row`): the records allow both, and the message tells which is
  // which.
  static bool LineToldErrorTime(const HourlyDump& h, const Figure& trab, const Figure& row) {
    static const QRegularExpression told(QStringLiteral(
        "Несовпадение времени наработки\\. Согласно статистики ошибок счетчик работал c .* в течение\\s+(\\S+) "
        "часов\\. В суточной статистике зафиксировано время наработки\\s+(\\S+) часов\\."));
    const Figure dt = ReadFigure(FieldText(h.summary, "T5Lab"));
    const double dtHours = dt.IsFigure() ? dt.value : 0.0, dtHalf = dt.IsFigure() ? dt.half : 0.0;
    for (const QString& message : h.summaryMessages) {
      const QRegularExpressionMatch m = told.match(message);
      if (!m.hasMatch()) continue;
      const Figure byErrors = ReadFigure(m.captured(1)), counted = ReadFigure(m.captured(2));
      if (byErrors.kind != Figure::Number || counted.kind != Figure::Number) continue;
      const double kept = counted.value - dtHours, halves = counted.half + dtHalf + row.half + CounterRounding(h);
      if (std::fabs(kept - byErrors.value) > 1.0 && Agrees(trab.value, byErrors.value, trab.half + byErrors.half, 24.0) &&
          Agrees(row.value, std::clamp(kept, 0.0, 24.0), halves, 24.0))
        return true;
    }
    return false;
  }

  // A counter started again within the day: its end reading `e` below its
  // start reading `a`, or, where an earlier roll-over left the end above
  // the start, the hours' reset of the operating-time counter, with which
  // the integrators start again.
  // `byGain`: a QX-61/3, whose counter that gained less than the day's
  // hours started again ahead of them too.
  static bool Restarted(const HourlyDump& h, const Figure& a, const Figure& e, bool byGain = false) {
    if (e.value < a.value) return true;
    // The operating-time counter reads at the day's end above its start and
    // below what the day's hours operated (or, `byGain`, gained less than
    // they did): it started again within the day.
    const Figure ta = ReadFigure(FieldText(h.summary, "S1TnarLab")), te = ReadFigure(FieldText(h.summary, "S2TnarLab"));
    const Figure operated = ReadFigure(FieldText(h.totals, "ItTimeLab"));
    const double gained = byGain ? te.value - ta.value + ta.half : te.value;
    if (ta.kind == Figure::Number && te.kind == Figure::Number && operated.kind == Figure::Number &&
        te.value >= ta.value && gained + te.half + operated.half + 1.0 / 60.0 < operated.value)
      return true;
    return WorkTimeResetTold(h);
  }
  // The operating-time counter's readings fell, not by a roll-over of the
  // day's hours, or gained less than its hours operated: it started again.
  bool CounterReadingsTellRestart(const HourlyDump& h) const {
    const Figure a = ReadFigure(FieldText(h.summary, "S1TnarLab")), e = ReadFigure(FieldText(h.summary, "S2TnarLab"));
    const Figure d = ReadFigure(FieldText(h.summary, "DSTnarLab"));
    if (a.kind != Figure::Number || e.kind != Figure::Number) return false;
    if (e.value < a.value - a.half - e.half) return !(d.IsFigure() && CounterRolledOverTo(h, a, e, d));
    return Restarted(h, a, e, true);
  }
  // Modification 07 starts its integrators again with its operating-time
  // counter: the counter's readings going back, not by a roll-over of the
  // day's time, tell their restart too, though their own readings rose or
  // came to what a roll-over would.
  bool IntegratorsStartedWithCounter(const HourlyDump& h) const {
    if (facts_.className != QLatin1String("QX61Modif07")) return false;
    const Figure a = ReadFigure(FieldText(h.summary, "S1TnarLab")), e = ReadFigure(FieldText(h.summary, "S2TnarLab"));
    const Figure d = ReadFigure(FieldText(h.summary, "DSTnarLab"));
    if (a.kind != Figure::Number || e.kind != Figure::Number || e.value >= a.value - a.half - e.half) return false;
    return !(d.IsFigure() && CounterRolledOverTo(h, a, e, d));
  }
  // The operating-time counter's fall from `a` to `e` is a roll-over that
  // counted the day's `d` hours: past its limit, as near as its float
  // readings and a minute allow. (A counter near 100,000 h that fell a few
  // minutes short of what the day operated started again: the slack of a
  // sum's float digits, 0.1 h there, does not make a roll-over of it.)
  bool CounterRolledOverTo(const HourlyDump& h, const Figure& a, const Figure& e, const Figure& d) const {
    const std::vector<double>& limits = facts_.counterLimits;
    return std::any_of(limits.begin(), limits.end(), [&](double limit) {
      return Agrees(e.value - a.value + limit, d.value, a.half + e.half + d.half + CounterRounding(h) + 1.0 / 60.0,
                    0.0);
    });
  }
  // The hours' statistics told the operating-time counter's reset.
  static bool WorkTimeResetTold(const HourlyDump& h) {
    return std::any_of(h.statisticsMessages.begin(), h.statisticsMessages.end(), [](const QString& m) {
      return m.contains(QStringLiteral("сброс индикатора времени наработки"));
    });
  }

  // The hours' statistics told the reset of the integrator whose start
  // reading the summary names `start` (S1QLab, S1M1Lab, ...).
  static bool IntegratorResetTold(const HourlyDump& h, const char* start) {
    const char* told = qstrcmp(start, "S1QLab") == 0 ? "сброс интегратора количества теплоты."
                       : qstrcmp(start, "S1M1Lab") == 0 || qstrcmp(start, "S1V1Lab") == 0
                           ? "сброс интегратора массы теплоносителя для первого трубопровода"
                       : qstrcmp(start, "S1M2Lab") == 0 || qstrcmp(start, "S1V2Lab") == 0
                           ? "сброс интегратора массы теплоносителя для второго трубопровода"
                       : qstrcmp(start, "S1M3Lab") == 0
                           ? "сброс интегратора массы теплоносителя для третьего трубопровода"
                           : nullptr;
    const auto tells = [&](const QStringList& messages) {
      return std::any_of(messages.begin(), messages.end(),
                         [&](const QString& m) { return m.contains(QString::fromUtf8(told)); });
    };
    // The third pipe's restart the day summary tells (its hours may not).
    return told && (tells(h.statisticsMessages) || (qstrcmp(start, "S1M3Lab") == 0 && tells(h.summaryMessages)));
  }
  // The page tells a counter's restart within its day.
  static bool RestartTold(const HourlyDump& h) {
    for (const QStringList* messages : {&h.statisticsMessages, &h.summaryMessages})
      for (const QString& m : *messages)
        if (m.contains(QStringLiteral("сброс"))) return true;
    const Figure a = ReadFigure(FieldText(h.summary, "S1TnarLab")), e = ReadFigure(FieldText(h.summary, "S2TnarLab"));
    return a.kind == Figure::Number && e.kind == Figure::Number && e.value < a.value;
  }
  // The page's "Итого" of the counter whose start reading the summary
  // names `start`.
  static const char* TotalOf(const char* start) {
    static const std::pair<const char*, const char*> totals[] = {
        {"S1QLab", "ItQLab"},   {"S1M1Lab", "ItM1Lab"}, {"S1V1Lab", "ItV1Lab"}, {"S1M2Lab", "ItM2Lab"},
        {"S1V2Lab", "ItV2Lab"}, {"S1M3Lab", "ItM3Lab"}, {"S1TnarLab", "ItTimeLab"},
    };
    for (const auto& [s1, total] : totals)
      if (qstrcmp(s1, start) == 0) return total;
    return "";
  }
  // The hours' statistics told the heat integrator's reset.
  static bool HeatResetTold(const HourlyDump& h) {
    return std::any_of(h.statisticsMessages.begin(), h.statisticsMessages.end(), [](const QString& m) {
      return m.contains(QStringLiteral("сброс интегратора количества теплоты."));
    });
  }

  bool RestartedByGain() const { return facts_.className.startsWith(QLatin1String("QX613")); }
  bool ThirdPipeRestartsWithTheOthers() const {
    return RestartedByGain() || facts_.className == QLatin1String("QX61ModifM02") ||
           facts_.className == QLatin1String("QX61ModifM401_00");
  }
  // A QX61Modif counter that gained less than its day's hours operated
  // started again within the day too, as its statements read it (its
  // integrators are not held to their own resets for it).
  bool CounterRestartedByGain() const {
    return RestartedByGain() || facts_.className == QLatin1String("QX61Modif");
  }
  // Restarted, by the class's rule; and on modification 07 also a counter
  // that gained less than the day's hours operated while its reading fits
  // within what the day left running: a counter that ran on would have
  // gained at least that, so its reading is the time since a restart.
  // (The integrators start again with the counter: its readings tell it.)
  bool RestartedOrByGain(const HourlyDump& h, const Figure& a, const Figure& e) const {
    if (Restarted(h, a, e, CounterRestartedByGain())) return true;
    if (facts_.className != QLatin1String("QX61Modif07")) return false;
    const Figure ta = ReadFigure(FieldText(h.summary, "S1TnarLab")), te = ReadFigure(FieldText(h.summary, "S2TnarLab"));
    return ta.kind == Figure::Number && te.kind == Figure::Number &&
           te.value <= 24.0 - StoppedHours(h.day) + ClockBack(h) + te.half + 1.0 / 60.0 && Restarted(h, ta, te, true);
  }
  // The QX61Modif and its modification 07 start every integrator again
  // with the operating-time counter.
  bool IntegratorsRestartWithCounter() const {
    return facts_.className == QLatin1String("QX61Modif") || facts_.className == QLatin1String("QX61Modif07");
  }
  // The normal 'M' firmware, whose counters restart with its heat.
  bool RestartsWithTheHeat() const { return facts_.className == QLatin1String("QX61NormalM02"); }
  // On the normal 'M' firmware an operating-time counter whose fall no
  // roll-over of the day's hours counts started again, and every
  // integrator with it, though their own readings pass for a roll-over and
  // no hour told it.
  bool IntegratorsRestartedWithTheCounter(const HourlyDump& h) const {
    if (!RestartsWithTheHeat()) return false;
    const Figure a = ReadFigure(FieldText(h.summary, "S1TnarLab")), e = ReadFigure(FieldText(h.summary, "S2TnarLab"));
    const Figure d = ReadFigure(FieldText(h.summary, "DSTnarLab"));
    return a.kind == Figure::Number && e.kind == Figure::Number && d.IsFigure() && e.value < a.value &&
           !CounterRolledOverTo(h, a, e, d);
  }
  // The excuses of a row that takes a counter's reading since a restart
  // within its day: with the mark of a day its hours do not cover.
  unsigned ReadingAfterReset(const HourlyDump& h) const {
    return kDayTakesReadingAfterReset | (HoursCoverDay(h) ? 0u : unsigned(kResetDayShortOfItsHours));
  }
  // The hours of day `day` within the archive the event log has the mains
  // off or the work mode left: the meter counted nothing then.
  double StoppedHours(TDateTime day) const {
    if (facts_.ArchiveTo() <= facts_.ArchiveFrom()) return 0.0;
    const TDateTime from = std::max(std::floor(day + 1e-9), facts_.ArchiveFrom());
    const TDateTime to = std::min(std::floor(day + 1e-9) + 1.0, facts_.ArchiveTo());
    return to > from ? LoggedHours(errors_, {1, 2}, from, to, facts_.ArchiveTo()) : 0.0;
  }
  // The operating time a day row takes of the counter's `reading` since its
  // restart within day `day`: the reading, less the hours of dT below dTmin
  // within its last hours where the counter runs on through them.
  double TimeSinceRestart(TDateTime day, double reading) const {
    if (!facts_.counterThroughDt || facts_.ArchiveTo() <= facts_.ArchiveFrom()) return reading;
    const TDateTime end = std::floor(day + 1e-9) + 1.0;
    const double since = std::min(reading, 24.0);
    const TDateTime from = std::max(end - since / 24.0, facts_.ArchiveFrom()), to = std::min(end, facts_.ArchiveTo());
    return to > from ? reading - DtHoursApart(errors_, from, to, facts_.ArchiveTo()) : reading;
  }
  // The same where the counter stood within its last hours (the mains off,
  // the work mode left, a flow error but dT): its reading reaches back over
  // those, and it ran through the dT hours beside them only. -1 where it
  // ran every one of its last hours (TimeSinceRestart's span).
  double TimeSinceRestartRunning(TDateTime day, double reading) const {
    if (!facts_.counterThroughDt || facts_.ArchiveTo() <= facts_.ArchiveFrom() || !(reading >= 0.0)) return -1.0;
    const TDateTime end = std::floor(day + 1e-9) + 1.0;
    const TDateTime first = std::max(end - 1.0, facts_.ArchiveFrom()), to = std::min(end, facts_.ArchiveTo());
    const std::initializer_list<int> stood = {1, 2, 10, 11, 12};
    const auto stoodSince = [&](TDateTime from) {
      return from < to ? LoggedHours(errors_, stood, from, to, facts_.ArchiveTo()) : 0.0;
    };
    const double span = std::min(reading, 24.0);
    if (stoodSince(std::max(end - span / 24.0, first)) <= 0.0) return -1.0;
    const TDateTime from = SpanStart(errors_, stood, first, to, span, facts_.ArchiveTo());
    if (!(to > from)) return -1.0;
    const double dt = std::max(0.0, LoggedHours(errors_, {1, 2, 10, 11, 12, 16}, from, to, facts_.ArchiveTo()) -
                                        LoggedHours(errors_, stood, from, to, facts_.ArchiveTo()));
    return std::max(0.0, reading - dt);
  }
  // A QX61Modif07 counter that started again within the day and read just
  // what the page's last hours recorded operating (HoursOwnTimeSinceReads)
  // stood through the dT beside them: the row operates its whole reading.
  // -1 where the hours do not read it.
  double TimeSinceRestartStood(const HourlyDump& h, double reading) const {
    if (facts_.className != QLatin1String("QX61Modif07") || !(reading >= 0.0)) return -1.0;
    const double since = std::min(reading, 24.0);
    return HoursOwnTimeSinceReads(h, since) ? since : -1.0;
  }
  // Modification 07's rule for a counter that started again: one that
  // reads more than the day left beside its flow errors ran on through
  // them (`through`), else one that reads what its last hours recorded
  // operating stood through the dT beside them (`stood`, its whole
  // reading), else it ran on through the dT, which the row leaves out.
  static bool StoodRuleHolds(double stood, double through) { return stood >= 0.0 && through < 0.0; }
  // A QX61Modif07 counter that started again within the day and ran on
  // through its flow errors (TimeSinceRestartThroughFlows): the row operates
  // its reading less those of its span, not the hours before the restart.
  void RowThroughFlowsSinceRestart(const HourlyDump& h, const DumpRow& row, const QString& day) {
    const Figure a = ReadFigure(FieldText(h.summary, "S1TnarLab")), e = ReadFigure(FieldText(h.summary, "S2TnarLab"));
    const Figure r = ReadFigure(FieldText(row.fields, "TimeLab"));
    if (a.kind != Figure::Number || e.kind != Figure::Number || r.kind != Figure::Number || TimeSinceRestart(h) < 0.0)
      return;
    const Figure flow = LineFlowHours(h);
    const double through = TimeSinceRestartThroughFlows(h.day, e.value, flow.value);
    if (through < 0.0 || Agrees(r.value, through, r.half + e.half + flow.half + 1.0 / 60.0, 24.0)) return;
    Report(Place::Day, day, QStringLiteral("TimeLab"), FieldText(row.fields, "TimeLab"),
           QString::number(through, 'f', 3) +
               QStringLiteral(" = the counter's reading since its restart less the logged flow errors within it"));
  }
  // QX61Modif07: a counter that started again within day `day` and reads
  // more than the day leaves beside its flow errors (`flow`) and its stops
  // ran on through the flow errors: the row takes its `reading` less those
  // the log holds within the span it counted since the restart, its last
  // running hours. -1 where the reading or the log does not show it.
  double TimeSinceRestartThroughFlows(TDateTime day, double reading, double flow) const {
    if (facts_.className != QLatin1String("QX61Modif07") || facts_.ArchiveTo() <= facts_.ArchiveFrom() ||
        reading > 24.0 ||
        reading <= 24.0 - flow - StoppedHours(day) + 1.0 / 60.0)
      return -1.0;
    const TDateTime end = std::min(std::floor(day + 1e-9) + 1.0, facts_.ArchiveTo());
    const TDateTime dayStart = std::max(std::floor(day + 1e-9), facts_.ArchiveFrom());
    // The span reaches back over the stops within it, however long.
    const TDateTime from = SpanStart(errors_, {1, 2}, dayStart, end, reading, facts_.ArchiveTo());
    const double flows = LoggedHours(errors_, {10, 11, 12, 16}, from, end, facts_.ArchiveTo());
    return flows > 1.0 / 60.0 ? std::max(0.0, reading - flows) : -1.0;
  }
  // Every hour of the day has its record and so has the hour before the
  // day's first, and each hour prints its heat and M1 as figures: the
  // hours give the whole day's consumption.
  bool HoursCoverDay(const HourlyDump& h) const {
    if (h.hours.size() != 24 || !h.hourBefore.facts.record) return false;
    for (const DumpRow& hour : h.hours) {
      if (!hour.facts.record) return false;
      for (const char* field : {"QLab", "M1Lab"})
        if (ReadFigure(FieldText(hour.fields, field)).kind != Figure::Number) return false;
    }
    return true;
  }

  // A volume the summary shows no readings of, in a row whose operating
  // time or the pipe's mass takes its counter's reading since a restart
  // within the day: of that span, the day's volume in the proportion that
  // figure bears to the day's.
  static bool VolumeSinceRestart(const HourlyDump& h, const DumpRow& row, char pipe, const Figure& r,
                                 const Figure& s) {
    const bool first = pipe == '1';
    const std::array<const char*, 4> spans[] = {
        {"TimeLab", "DSTnarLab", "S1TnarLab", "S2TnarLab"},
        {first ? "M1Lab" : "M2Lab", first ? "DSM1Lab" : "DSM2Lab", first ? "S1M1Lab" : "S1M2Lab",
         first ? "S2M1Lab" : "S2M2Lab"},
    };
    for (const auto& [rowField, dayField, startField, endField] : spans) {
      const Figure x = ReadFigure(FieldText(row.fields, rowField)), whole = ReadFigure(FieldText(h.summary, dayField));
      const Figure a = ReadFigure(FieldText(h.summary, startField)), e = ReadFigure(FieldText(h.summary, endField));
      if (x.kind != Figure::Number || whole.kind != Figure::Number || a.kind != Figure::Number ||
          e.kind != Figure::Number || !Restarted(h, a, e) ||
          !Agrees(x.value, e.value, x.half + e.half, std::fabs(e.value)))
        continue;
      // The hours the summary has hold none of the pipe's mass nor volume
      // (they begin after the span's flow): no share to take; the row's
      // volume is of its mass since the restart, as the densities hold it.
      if (whole.value == 0.0) {
        if (rowField[0] == 'M' && s.value == 0.0) return true;
        continue;
      }
      const double share = x.value / whole.value;
      const double halves = r.half + s.half * share + s.value * (x.half + share * whole.half) / whole.value;
      if (Agrees(r.value, s.value * share, halves, std::fabs(s.value))) return true;
    }
    return HoursSinceRestart(h, first ? "V1Lab" : "V2Lab", r);
  }
  // The volume of the hours since the operating-time counter's last restart
  // the hours' statistics report (its reset at hh:00, the hour ending then
  // on): where every one of them has its volume, the row is theirs.
  static bool HoursSinceRestart(const HourlyDump& h, const char* field, const Figure& r) {
    int first = -1;
    for (const QString& m : h.statisticsMessages) {
      if (!m.contains(QStringLiteral("сброс индикатора времени наработки"))) continue;
      const QRegularExpressionMatch hour = QRegularExpression(QStringLiteral(" (\\d{2}):00:00 ")).match(m);
      if (hour.hasMatch()) first = std::max(first, hour.captured(1).toInt() - 1);
    }
    if (first < 0 || first >= int(h.hours.size())) return false;
    double sum = 0.0, halves = r.half;
    for (std::size_t i = std::size_t(first); i < h.hours.size(); ++i) {
      const Figure v = ReadFigure(FieldText(h.hours[i].fields, field));
      if (v.kind != Figure::Number) return false;
      sum += v.value;
      halves += v.half;
    }
    return Agrees(r.value, sum, halves, std::fabs(sum));
  }

  // One row, one span of time. A counter started again within the day (its
  // end reading below its start, not by a roll-over) gives the row the
  // figure since then, its end reading; the row's other counters that
  // started again that day cover that span too: none of them takes the
  // whole day's figure of the hourly statement beside one that takes its
  // reading since the restart. The operating time among them: a row whose
  // heat is of the hours after the restart does not show the day's 24 hours.
  void OneSpanPerRow(const HourlyDump& h, const DailyDump& d) {
    const QString day = platform::DateToStr(h.day);
    const DumpRow* const row = DayRowOf(d, day);
    if (!row) return;
    statement_ = QStringLiteral("daily");
    struct Counter {
      const char* summary;
      const char* row;
      const char* start;
      const char* end;
    };
    const Counter counters[] = {
        {"DSQLab", "QLab", "S1QLab", "S2QLab"},
        {"DSM1Lab", "M1Lab", "S1M1Lab", "S2M1Lab"},
        {"DSM2Lab", "M2Lab", "S1M2Lab", "S2M2Lab"},
        {"DSV1Lab", "V1Lab", "S1V1Lab", "S2V1Lab"},
        {"DSV2Lab", "V2Lab", "S1V2Lab", "S2V2Lab"},
        {"DSM3Lab", "M3Lab", "S1M3Lab", "S2M3Lab"},
        {"DSTnarLab", "TimeLab", "S1TnarLab", "S2TnarLab"},
    };
    struct Taken {
      const Counter* counter;
      double end;
    };
    std::vector<Taken> sinceRestart, wholeDay;
    for (const Counter& c : counters) {
      if (!facts_.dailyFields.contains(QLatin1String(c.row))) continue;
      const Figure r = ReadFigure(FieldText(row->fields, c.row));
      const Figure s = ReadFigure(FieldText(h.summary, c.summary));
      const Figure a = ReadFigure(FieldText(h.summary, c.start)), e = ReadFigure(FieldText(h.summary, c.end));
      if (r.kind != Figure::Number || s.kind != Figure::Number || a.kind != Figure::Number ||
          e.kind != Figure::Number || e.value >= a.value)
        continue;
      const std::vector<double>& limits = facts_.counterLimits;
      if (std::any_of(limits.begin(), limits.end(), [&](double limit) {
            return Agrees(e.value - a.value + limit, s.value, a.half + e.half + s.half, limit);
          }))
        continue;
      // The operating time since the restart leaves room for the flow
      // errors the line shows beside it and for the mains' and the work
      // mode's stops, as any day row's does, and leaves out the dT hours
      // within it that the counter ran on through; the span's flow errors,
      // which the counter ran on through too, are off it: it lies between
      // the counter's reading less all of them and that.
      const bool time = qstrcmp(c.row, "TimeLab") == 0;
      const Figure flow = time ? LineFlowHours(h) : Figure{Figure::Number};
      const double since =
          time ? std::min(TimeSinceRestart(h.day, e.value), std::max(0.0, 24.0 - flow.value - StoppedHours(h.day)))
               : e.value;
      const double least = time ? std::max(0.0, e.value - flow.value) : e.value;
      const double endHalves = r.half + e.half + flow.half;
      // The stops may bound the span below the reading less the flow
      // errors: the row lies between the two either way round.
      const bool takesEnd =
          Agrees(r.value, since, endHalves, std::fabs(since)) ||
          (time && r.value >= std::min(least, since) - endHalves && r.value <= std::max(least, since) + endHalves);
      const bool takesDay = Agrees(r.value, s.value, r.half + s.half, std::fabs(s.value));
      // A row operating what the line's Tраб gives the whole day is the
      // day's time as well: where the hours before the restart operated
      // none of it, the time tells no span.
      const Figure trab = ReadFigure(FieldText(h.summary, "TrabLab"));
      const bool dayTime =
          time && trab.kind == Figure::Number && Agrees(r.value, trab.value, r.half + trab.half, 24.0);
      if (takesEnd && !takesDay && !dayTime) sinceRestart.push_back({&c, since});
      if (takesDay && !takesEnd) wholeDay.push_back({&c, since});
    }
    if (sinceRestart.empty()) return;
    for (const Taken& t : wholeDay)
      Report(Place::Day, day, QLatin1String(t.counter->row), FieldText(row->fields, t.counter->row),
             QString::number(t.end, 'f', 3) + QStringLiteral(" (") + QLatin1String(t.counter->end) +
                 QStringLiteral(": the counter started again within the day, and the row's ") +
                 QLatin1String(sinceRestart.front().counter->row) + QStringLiteral(" is of the span since then)"));
  }

  // The hours before a restart within a day that no row's heat covers: the
  // row of a day whose heat and operating-time counters started again takes
  // their readings since then, so the day's hours before the restart are
  // hours not operating in the summary's line, and the consumption rates
  // their heat (QerrLab, at the metered heat's rate over the operating time).
  void HoursBeforeRestarts(const std::vector<HourlyDump>& hourly, const DailyDump& d) {
    statement_ = QStringLiteral("daily");
    double before = 0.0, halves = 0.0;
    for (const HourlyDump& h : hourly) {
      const QString day = platform::DateToStr(h.day);
      const DumpRow* const row = DayRowOf(d, day);
      if (!row) continue;
      const Figure q = ReadFigure(FieldText(row->fields, "QLab")), s = ReadFigure(FieldText(h.summary, "DSQLab"));
      const Figure a = ReadFigure(FieldText(h.summary, "S1QLab")), e = ReadFigure(FieldText(h.summary, "S2QLab"));
      const Figure ta = ReadFigure(FieldText(h.summary, "S1TnarLab")),
                   te = ReadFigure(FieldText(h.summary, "S2TnarLab"));
      if (q.kind != Figure::Number || s.kind != Figure::Number || a.kind != Figure::Number ||
          e.kind != Figure::Number || ta.kind != Figure::Number || te.kind != Figure::Number ||
          e.value >= a.value || te.value >= ta.value || te.value >= 24.0)
        continue;
      if (!Agrees(q.value, e.value, q.half + e.half, std::fabs(e.value)) ||
          Agrees(q.value, s.value, q.half + s.half, std::fabs(s.value)))
        continue;
      before += 24.0 - te.value;
      halves += te.half;
    }
    if (before == 0.0) return;
    // The counter's reading counts the hours operated since the restart:
    // the day's other hours are the hours before it or the flow errors'
    // after it, which the line shows apart (dT below dTmin too, where the
    // line adds it).
    for (const char* flow : {"TminLab", "TmaxLab", "T5Lab"}) {
      if (qstrcmp(flow, "T5Lab") == 0 && d.answers.showT5) continue;
      if (const Figure f = ReadFigure(FieldText(d.summary, flow)); f.IsFigure()) {
        before -= f.value;
        halves += f.half;
      }
    }
    if (before <= 0.0) return;
    const QString why = QStringLiteral(" hours before the counters started again within a day, which no row's heat covers");
    const QString idle = FieldText(d.summary, "T4Lab");
    if (const Figure t4 = ReadFigure(idle); t4.IsFigure() && t4.value + t4.half + halves < before)
      Report(Place::Summary, {}, QStringLiteral("T4Lab"), idle, QStringLiteral("at least ") + QString::number(before, 'f', 3) + why);
    const QString rated = FieldText(d.consumption, "QerrLab");
    const Figure err = ReadFigure(rated);
    const Figure heat = ReadFigure(FieldText(d.summary, "DSQLab")), work = ReadFigure(FieldText(d.summary, "DSTnarLab"));
    if (!err.IsFigure() || heat.kind != Figure::Number || work.kind != Figure::Number || work.value <= 0.0) return;
    const double least = heat.value * before / work.value;
    const double slack = err.half + (heat.half * before + heat.value * halves) / work.value;
    if (err.value + slack < least)
      Report(Place::Consumption, {}, QStringLiteral("QerrLab"), rated,
             QStringLiteral("at least ") + QString::number(least, 'f', 3) + QStringLiteral(", DSQLab x ") +
                 QString::number(before, 'f', 3) + QStringLiteral(" / DSTnarLab: the heat of the") + why);
  }

  // Where every hour of the day within the archive has its record, the
  // hourly statement's "Итого" times and the daily row's of that day are one
  // day's operating and not operating hours: the same figures. Hours outside
  // the archive are neither.
  void HourlyTimesAgainstDaily(const HourlyDump& h, const DailyDump& d) {
    const QString day = platform::DateToStr(h.day);
    const DumpRow* const row = DayRowOf(d, day);
    if (!row || !AllCoveredHoursFound(h)) return;
    // An hour whose counter reading is NaN operates what its error
    // statistics leave, not the counter's difference the row takes.
    if (std::any_of(h.hours.begin(), h.hours.end(), [](const DumpRow& r) { return !r.facts.counterRead; })) return;
    statement_ = QStringLiteral("hourly ") + day;
    for (const auto& [total, own] : {std::pair{"ItTimeLab", "TimeLab"}, std::pair{"ItTimeErrLab", "TimeErrLab"}}) {
      if (!facts_.hourlyFields.contains(QLatin1String(total)) || !facts_.dailyFields.contains(QLatin1String(own)))
        continue;
      const QString printed = FieldText(h.totals, total);
      const Figure t = ReadFigure(printed), r = ReadFigure(FieldText(row->fields, own));
      if (t.kind != Figure::Number || r.kind != Figure::Number) continue;
      // The "Итого" adds up the hours' counter differences; their idle
      // minutes are the rest of each hour, of the same float steps.
      const double rows = CounterRowsRounding(h.hours);
      if (Agrees(t.value, r.value, t.half + r.half + CounterStep(h, *row) + rows, std::fabs(r.value))) continue;
      // A page whose repeated stamps (a clock set back) keep the first of
      // their records leaves the other runs out of its "Итого", which the
      // row takes: the two differ by up to an hour each, where the page
      // shows no line of its own or its line's Tраб is the row's.
      const bool firstKept = FirstOfRepeatedKept(h);
      const bool line = facts_.hourlyFields.contains(QStringLiteral("TrabLab"));
      const Figure trab = ReadFigure(FieldText(h.summary, "TrabLab")), dayRow = ReadFigure(FieldText(row->fields, "TimeLab"));
      const double halves = t.half + r.half + CounterStep(h, *row) + rows;
      if (firstKept && dayRow.kind == Figure::Number &&
          (!line || (trab.kind == Figure::Number &&
                     Agrees(trab.value, dayRow.value, trab.half + dayRow.half + CounterStep(h, *row), 24.0))) &&
          std::fabs(t.value - r.value) <= RepeatedHourRecords(h) + halves)
        continue;
      Break& b = Report(Place::HourTotals, {}, QLatin1String(total), printed,
                        FieldText(row->fields, own) + QStringLiteral(" (") + QLatin1String(own) +
                            QStringLiteral(" of the daily row ") + day + u')');
      // The counter started again within the day: the row operates its
      // reading since then and not the hours before it.
      if (const double reading = TimeSinceRestart(h); reading >= 0.0) {
        const double since = TimeSinceRestart(h.day, reading);
        const double expected = qstrcmp(own, "TimeLab") == 0 ? since : 24.0 - since;
        // Or, where it ran on through the flow errors, less those within
        // its span.
        const double through = TimeSinceRestartThroughFlows(h.day, reading, LineFlowHours(h).value);
        const double expectedThrough = qstrcmp(own, "TimeLab") == 0 ? through : 24.0 - through;
        const double running = TimeSinceRestartRunning(h.day, reading);
        const double expectedRunning = qstrcmp(own, "TimeLab") == 0 ? running : 24.0 - running;
        const double stood = TimeSinceRestartStood(h, reading);
        const double expectedStood = qstrcmp(own, "TimeLab") == 0 ? stood : 24.0 - stood;
        const bool onlyStood = StoodRuleHolds(stood, through);
        if (onlyStood ? Agrees(r.value, expectedStood, r.half + 0.0005, 24.0)
                      : Agrees(r.value, expected, r.half, 24.0) ||
                            (through >= 0.0 && Agrees(r.value, expectedThrough, r.half + LineFlowHours(h).half, 24.0)) ||
                            (running >= 0.0 && Agrees(r.value, expectedRunning, r.half + LineFlowHours(h).half, 24.0)))
          b.excuses |= ReadingAfterReset(h);
        // Less the flow errors after the restart it ran on through.
        const double held = facts_.ArchiveTo() > facts_.ArchiveFrom() && !onlyStood
                                ? FlowHoursSinceRestart(errors_, h.day, reading, facts_.ArchiveTo())
                                : 0.0;
        const double kept = qstrcmp(own, "TimeLab") == 0 ? reading - held : 24.0 - reading + held;
        if (held > 0.0 && Agrees(r.value, kept, r.half + 0.0005, 24.0)) b.excuses |= ReadingAfterReset(h);
      }
    }
  }
  // Where the daily row's time is the operating-time counter's difference
  // (the day summary's DSTnarLab), that difference is one of two float
  // readings and may be a step of them off the hours: near 100,000 h a
  // float counts in 1/128 h. 0 otherwise.
  static double CounterStep(const HourlyDump& h, const DumpRow& row) {
    const Figure a = ReadFigure(FieldText(h.summary, "S1TnarLab")), e = ReadFigure(FieldText(h.summary, "S2TnarLab"));
    const Figure s = ReadFigure(FieldText(h.summary, "DSTnarLab"));
    const Figure rowTime = ReadFigure(FieldText(row.fields, "TimeLab"));
    if (a.kind != Figure::Number || e.kind != Figure::Number || s.kind != Figure::Number ||
        rowTime.kind != Figure::Number)
      return 0.0;
    // The row is the counter's difference, or, where the counter ran on
    // through the line's flow errors, that less their hours.
    const Figure flow = LineFlowHours(h);
    if (!Agrees(s.value, rowTime.value, s.half + rowTime.half, 24.0) &&
        !(flow.value > 0.0 &&
          Agrees(s.value - flow.value, rowTime.value, s.half + flow.half + rowTime.half, 24.0)))
      return 0.0;
    const float reading = float(std::max(std::fabs(a.value), std::fabs(e.value)));
    return double(std::nextafter(reading, HUGE_VALF) - reading);
  }
  // The operating-time counter's reading at the day's end where it started
  // again within the day (its end reading below its start, not by a
  // roll-over), capped at the day; -1 otherwise.
  double TimeSinceRestart(const HourlyDump& h) const {
    const Figure a = ReadFigure(FieldText(h.summary, "S1TnarLab")), e = ReadFigure(FieldText(h.summary, "S2TnarLab"));
    const Figure s = ReadFigure(FieldText(h.summary, "DSTnarLab"));
    if (a.kind != Figure::Number || e.kind != Figure::Number || !RestartedOrByGain(h, a, e)) return -1.0;
    // A counter whose reset the hours told started again, whatever a
    // roll-over of its readings would have counted; so did a modification
    // 07 counter whose fall no roll-over of the day's hours explains.
    const std::vector<double>& limits = facts_.counterLimits;
    if (s.kind == Figure::Number && !WorkTimeResetTold(h) && !IntegratorsStartedWithCounter(h) && std::any_of(limits.begin(), limits.end(), [&](double limit) {
          return Agrees(e.value - a.value + limit, s.value, a.half + e.half + s.half, limit);
        }))
      return -1.0;
    return std::min(e.value, 24.0);
  }
  // The hours a clock set back gave the day: its repeated stamps, or where
  // none repeats, the log's clock correction of that day.
  // The page's repeated stamps (a clock set back) keep the first of their
  // records, as its messages say.
  // The largest figure of `column` in the page's hour rows.
  static double LargestHourly(const HourlyDump& h, const char* column) {
    double most = 0.0;
    for (const DumpRow& hour : h.hours)
      if (const Figure f = ReadFigure(FieldText(hour.fields, column)); f.kind == Figure::Number)
        most = std::max(most, f.value + f.half);
    return most;
  }
  static bool FirstOfRepeatedKept(const HourlyDump& h) {
    return std::any_of(h.statisticsMessages.begin(), h.statisticsMessages.end(),
                       [](const QString& m) { return m.contains(QStringLiteral("первая из них")); });
  }
  double ClockBack(const HourlyDump& h) const {
    const TDateTime day = std::floor(h.day + 1e-9);
    return std::max(ClockSetBackHours(h), LoggedClockSetBackHours(errors_, day, day + 1.0));
  }
  bool WholeDayInArchive(TDateTime day) const {
    constexpr double kSlack = 1.0 / 86400.0;
    return facts_.ArchiveFrom() <= std::floor(day) + kSlack && std::floor(day) + 1.0 <= facts_.ArchiveTo() + kSlack;
  }
  bool AllCoveredHoursFound(const HourlyDump& h) const {
    if (facts_.ArchiveTo() <= facts_.ArchiveFrom()) return false;
    constexpr double kSlack = 1.0 / 86400.0;
    int covered = 0;
    for (std::size_t n = 0; n < h.hours.size(); ++n) {
      const TDateTime from = std::floor(h.day) + double(n) / 24.0, to = std::floor(h.day) + double(n + 1) / 24.0;
      if (from < facts_.ArchiveFrom() - kSlack || to > facts_.ArchiveTo() + kSlack) continue;
      if (!h.hours[n].facts.record) return false;
      ++covered;
    }
    return covered > 0;
  }

  // The daily summary's flow-error hours lie within the period and the
  // archive: no more than the event log's error periods there (all kinds
  // together; overlaps only raise the bound). An hourly summary's within its
  // day. The log is stamped by the meter's clock: a clock set back within a
  // period makes it that much longer than its stamps' difference
  // (ClockSetBackHours of the days' pages), or by the corrections the log
  // holds (where no stamp shows the step: a day without its hours).
  void FlowErrorsWithinArchive(const ErrorsDump& e, const DailyDump& d, const std::vector<HourlyDump>& pages) {
    statement_ = QStringLiteral("daily");
    const TDateTime first = std::floor(d.from), end = std::floor(d.to) + 1.0;
    double clockBack = 0.0;
    for (TDateTime day = first; day < end - 0.5; day += 1.0) {
      double back = LoggedClockSetBackHours(e, day, day + 1.0);
      for (const HourlyDump& h : pages)
        if (std::floor(h.day + 1e-9) == day) back = std::max(back, ClockSetBackHours(h));
      clockBack += back;
    }
    FlowErrorsWithin(e, d.summary, Place::Summary, first, end, clockBack);
  }
  void FlowErrorsWithinDay(const ErrorsDump& e, const HourlyDump& h) {
    statement_ = QStringLiteral("hourly ") + platform::DateToStr(h.day);
    const TDateTime day = std::floor(h.day);
    FlowErrorsWithin(e, h.summary, Place::HourSummary, day, day + 1.0,
                     std::max(ClockSetBackHours(h), LoggedClockSetBackHours(e, day, day + 1.0)));
  }
  void FlowErrorsWithin(const ErrorsDump& e, const Fields& summary, Place place, TDateTime first, TDateTime end,
                        double clockBack) {
    if (facts_.ArchiveTo() <= facts_.ArchiveFrom() || e.lines.isEmpty()) return;
    const TDateTime from = std::max(first, facts_.ArchiveFrom());
    const TDateTime to = std::min(end, facts_.ArchiveTo());
    std::map<QString, TDateTime> open;
    double hours = 0.0;
    // Each period the clock was set back within runs that hour longer than
    // its stamps, overlapping ones alike: the corrections the log holds
    // between a period's start and its end (counted as
    // LoggedClockSetBackHours counts them). By the log's order, not its
    // stamps: a period begun in the hour's first run is stamped after the
    // correction that repeats it.
    constexpr double kSlack = 1.0 / 86400.0;
    double steps = 0.0, steppedWithin = 0.0;
    std::optional<TDateTime> correcting;
    std::map<QString, double> stepsAtStart;
    for (const QString& line : e.lines) {
      const std::optional<ErrorEvent> event = ReadErrorEvent(line);
      if (!event) continue;
      const TDateTime at = event->at;
      const QString& code = event->code;
      if (code == QStringLiteral("9")) {
        const bool counts = event->start || !correcting || std::fabs(*correcting - at) > kSlack;
        correcting = event->start ? std::optional<TDateTime>(at) : std::nullopt;
        if (counts && at >= from - kSlack && at < to - kSlack) steps += 1.0;
      }
      if (event->start) {
        open.emplace(code, at);
        stepsAtStart.emplace(code, steps);
        continue;
      }
      // An end never started counts from the start of its hour, as the
      // statements take it.
      const auto start = open.find(code);
      const TDateTime began = start == open.end() ? std::floor(at * 24.0 + 1e-9) / 24.0 : start->second;
      // An end dated before its start: the clock was set back an hour
      // between them, and the period ran that hour longer than its stamps.
      const TDateTime ended = at < began ? at + 1.0 / 24.0 : at;
      hours += std::max(0.0, std::min(ended, to) - std::max(began, from)) * 24.0;
      if (start != open.end()) {
        if (ended == at) steppedWithin += steps - stepsAtStart[code];
        open.erase(start);
        stepsAtStart.erase(code);
      }
    }
    for (const auto& [code, start] : open) {
      hours += std::max(0.0, to - std::max(start, from)) * 24.0;
      steppedWithin += steps - stepsAtStart[code];
    }
    if (hours > 0.0) hours += std::max(clockBack, steppedWithin);
    double shown = 0.0, halves = 0.0;
    for (const char* field : {"TminLab", "TmaxLab"})
      if (const Figure f = ReadFigure(FieldText(summary, field)); f.IsFigure()) {
        shown += f.value;
        halves += f.half;
      }
    if (shown > std::max(0.0, hours) + halves + 1e-6)
      Report(place, {}, QStringLiteral("TminLab+TmaxLab"),
             FieldText(summary, "TminLab") + QStringLiteral(" + ") + FieldText(summary, "TmaxLab"),
             QStringLiteral("at most ") + QString::number(std::max(0.0, hours), 'f', 3) +
                 QStringLiteral(" h, the event log's error periods within the period and the archive"));
  }

  // The daily statement's row of `day`, null where it has none.
  static const DumpRow* DayRowOf(const DailyDump& d, const QString& day) {
    const auto row = std::find_if(d.rows.begin(), d.rows.end(), [&](const DumpRow& r) { return r.label == day; });
    return row == d.rows.end() ? nullptr : &*row;
  }

  // The flow errors' hours the hourly summary's line shows beside Tраб.
  static Figure LineFlowHours(const HourlyDump& h) { return golden::LineFlowHours(h.summary, h.answers); }

  // The day row's mean temperatures lie within the min..max of the hours
  // the hourly statement shows for that day (hours printed "0" or "----"
  // aside); unless an hour's temperature was rejected, which the daily
  // record's own mean may hold.
  void DayMeansWithinHours(const HourlyDump& h, const DailyDump& d) {
    const QString day = platform::DateToStr(h.day);
    const DumpRow* const row = DayRowOf(d, day);
    // A day short of hours may show its record's own mean, of hours the page
    // does not show; so may a day whose repeated stamps kept the first of
    // their records (the hour lived twice read in its record's mean).
    if (!row || !AllCoveredHoursFound(h) || FirstOfRepeatedKept(h)) return;
    statement_ = QStringLiteral("daily");
    for (const char* field : {"T1Lab", "T2Lab"}) {
      if (!facts_.dailyFields.contains(QLatin1String(field)) || !facts_.hourlyFields.contains(QLatin1String(field)))
        continue;
      double low = HUGE_VAL, high = -HUGE_VAL, half = 0.0;
      bool rejected = false;
      for (const DumpRow& hour : h.hours) {
        const Figure f = ReadFigure(FieldText(hour.fields, field));
        rejected = rejected || (hour.facts.record && f.kind == Figure::Zero);
        if (f.kind != Figure::Number || f.value == 0.0) continue;
        low = std::min(low, f.value);
        high = std::max(high, f.value);
        half = std::max(half, f.half);
      }
      const QString printed = FieldText(row->fields, field);
      const Figure t = ReadFigure(printed);
      // Every hour's reading rejected: a mean of none is no 0.0.
      if (rejected && low > high && t.kind == Figure::Number && t.value == 0.0)
        Report(Place::Day, day, QLatin1String(field), printed,
               QStringLiteral("\"0\": every hour of the day has its reading rejected"));
      if (rejected || low > high || t.kind != Figure::Number) continue;
      if (t.value < low - half - t.half || t.value > high + half + t.half)
        Report(Place::Day, day, QLatin1String(field), printed,
               QStringLiteral("within %1 .. %2, the day's hours in its hourly statement")
                   .arg(QString::number(low), QString::number(high)));
    }
  }

  void ZeltAgainstDaily(const ZeltDump& z, const DailyDump& d) {
    statement_ = QStringLiteral("ZELT");
    if (z.records.empty() && z.recordsSum.empty()) return;  // no protocol
    std::vector<const DumpRow*> days;
    for (const DumpRow& r : d.rows)
      if (r.label != QStringLiteral("Итого")) days.push_back(&r);
    // One record a day, in the rows' order, each sent for its row's date.
    for (std::size_t i = 0; i < z.records.size() && i < days.size(); ++i) {
      const QString where = QStringLiteral("#") + z.records[i].label;
      const QString date = FieldText(z.records[i].fields, "Time");
      if (date != days[i]->label)
        Report(Place::Record, where, QStringLiteral("Time"), date,
               days[i]->label + QStringLiteral(" (the date of the daily row it stands for)"));
      Carries(Place::Record, where, z.records[i].fields, days[i]->fields, &Carried::row,
              QStringLiteral("the daily row ") + days[i]->label);
    }
    if (z.records.size() != days.size())
      Report(Place::RecordsSum, {}, QStringLiteral("records"), QString::number(z.records.size()),
             QString::number(days.size()) + QStringLiteral(", the days of the daily statement"));
    Carries(Place::RecordsSum, {}, z.recordsSum, d.footer, &Carried::total, QStringLiteral("the daily footer"));
  }

  // One operating time for one period: the work counters' and the records
  // sum's; the counters are the daily summary's line.
  void WorkCounters(const ZeltDump& z, const DailyDump& d) {
    statement_ = QStringLiteral("ZELT");
    const auto counter = [&](const char* id) -> const Fields* {
      for (const Fields& c : z.workCounters)
        if (FieldText(c, "ID") == QLatin1String(id)) return &c;
      return nullptr;
    };
    if (const Fields* tnar = counter("Tnar")) {
      const QString value = FieldText(*tnar, "VALUE");
      const QString sum = FieldText(z.recordsSum, "Tnar");
      if (!SameFigure(value, sum))
        Report(Place::WorkCounters, QStringLiteral("Tnar"), QStringLiteral("VALUE"), value,
               (sum.isEmpty() ? QStringLiteral("(empty)") : sum) + QStringLiteral(" (RECORDS_SUM Tnar)"));
    }
    const std::pair<const char*, QString> line[] = {
        {"Tnar", FieldText(d.summary, "TrabLab")}, {"Tmin", FieldText(d.summary, "TminLab")},
        {"Tmax", FieldText(d.summary, "TmaxLab")}, {"Tdt", d.answers.t4},
        {"Tother", d.answers.t5},
    };
    for (const auto& [id, shown] : line) {
      const Fields* c = counter(id);
      if (!c) continue;
      const QString value = FieldText(*c, "VALUE");
      if (!SameFigure(value, shown))
        Report(Place::WorkCounters, QLatin1String(id), QStringLiteral("VALUE"), value,
               shown + QStringLiteral(" (the daily summary's line)"));
    }
    if (const Fields* work = counter("Twork")) {
      const QString value = FieldText(*work, "VALUE");
      const QString all = QString(d.allHours).remove(u'=').trimmed();
      if (!value.isEmpty() && !SameFigure(value, all))
        Report(Place::WorkCounters, QStringLiteral("Twork"), QStringLiteral("VALUE"), value,
               all + QStringLiteral(" (the daily summary's period)"));
    }
    // The period's heat beside its hours: the summary's where it shows one,
    // else the footer's; the same figure beside the operating time.
    const QString ds = FieldText(d.summary, "DSQLab");
    const Figure heat = ReadFigure(ds);
    const bool metered = heat.kind == Figure::Number;
    const QString expected = metered ? ds : FieldText(d.footer, "ItQLab");
    for (const char* id : {"Twork", "Tnar"}) {
      const Fields* c = counter(id);
      if (!c || z.records.empty()) continue;
      const QString value = FieldText(*c, "QVALUE");
      if (!SameFigure(value.trimmed(), expected))
        Report(Place::WorkCounters, QLatin1String(id), QStringLiteral("QVALUE"), value,
               (Sent(expected).isEmpty() ? QStringLiteral("(empty)") : expected) +
                   (metered ? QStringLiteral(" (DSQLab, the period's heat)")
                            : QStringLiteral(" (ItQLab: the summary shows no heat of the period)")));
    }
  }

  // The readings at the period's ends are the summary's; where the days
  // are the counters' differences, the records sum is the readings'
  // difference. A record that sends "0" for a figure its readings could not
  // give is no counter difference: the sum is then the records', which
  // Carries holds to the footer.
  void Totals(const ZeltDump& z, const DailyDump& d) {
    statement_ = QStringLiteral("ZELT");
    if (z.totals.size() != 2) return;
    if (DaysFromCounters(z, d))
      for (const char* element : {"Q", "G1", "G2", "V1", "V2"}) {
        if (SomeRecordSendsZero(z, element)) continue;
        const Figure a = ReadFigure(FieldText(z.totals[0], element)), e = ReadFigure(FieldText(z.totals[1], element));
        const QString sum = FieldText(z.recordsSum, element);
        const Figure f = ReadFigure(sum);
        if (a.kind != Figure::Number || e.kind != Figure::Number || !f.IsFigure() || e.value < a.value) continue;
        if (!Agrees(f.value, e.value - a.value, a.half + e.half + f.half, std::fabs(e.value)))
          Report(Place::RecordsSum, {}, QLatin1String(element), sum,
                 QString::number(e.value - a.value, 'f', 3) + QStringLiteral(" (TOTAL 2 less TOTAL 1)"));
      }
    const std::pair<const char*, const char*> ends[2][2] = {{{"Q", "S1QLab"}, {"Tnar", "S1TnarLab"}},
                                                           {{"Q", "S2QLab"}, {"Tnar", "S2TnarLab"}}};
    for (int i = 0; i < 2; ++i)
      for (const auto& [element, field] : ends[i]) {
        const QString sent = FieldText(z.totals[std::size_t(i)], element);
        const QString shown = FieldText(d.summary, field);
        if (!SameFigure(sent, shown))
          Report(Place::WorkCounters, i == 0 ? QStringLiteral("TOTAL 1") : QStringLiteral("TOTAL 2"),
                 QLatin1String(element), sent, Sent(shown) + QStringLiteral(" (") + QLatin1String(field) + u')');
      }
  }

private:
  // A record sends "0" (a figure not known) for `element`.
  static bool SomeRecordSendsZero(const ZeltDump& z, const char* element) {
    return std::any_of(z.records.begin(), z.records.end(), [&](const DumpRow& r) {
      return ReadFigure(FieldText(r.fields, element)).kind == Figure::Zero;
    });
  }

  // Every day with its record and the day before's, and no counter reset
  // among the messages.
  bool DaysFromCounters(const ZeltDump& z, const DailyDump& d) const {
    if (!facts_.counterDays || d.rows.empty()) return false;
    for (const DumpRow& r : d.rows)
      if (r.label != QStringLiteral("Итого") && (!r.facts.record || !r.facts.recordBefore)) return false;
    for (const DumpRow& r : z.records)
      for (const QString& note : r.notes)
        if (note.contains(QStringLiteral("сброс"))) return false;
    return true;
  }

  // The protocol's elements against the statement's fields they carry.
  void Carries(Place place, const QString& where, const Fields& sent, const Fields& shown,
               const char* Carried::*field, const QString& what) {
    const auto compare = [&](const Carried& c, bool whereSent) {
      const QString s = FieldText(sent, c.zelt);
      const QString p = FieldText(shown, c.*field);
      if (whereSent && s.isEmpty()) return;
      if (!SameFigure(s, p))
        Report(place, where, QLatin1String(c.zelt), s,
               (Sent(p).isEmpty() ? QStringLiteral("(empty)") : p) + QStringLiteral(" (") + QLatin1String(c.*field) +
                   QStringLiteral(" of ") + what + u')');
    };
    for (const Carried& c : kCarried) compare(c, false);
    if (place == Place::Record && FieldText(sent, "Tnar.ERRORS") != FieldText(shown, "ErrorMarks"))
      Report(place, where, QStringLiteral("Tnar.ERRORS"), FieldText(sent, "Tnar.ERRORS"),
             QStringLiteral("\"") + FieldText(shown, "ErrorMarks") + QStringLiteral("\" (the error marks of ") + what + u')');
    for (const Carried& c : kWhereSent) compare(c, true);
    for (const Carried& c : Pipes()) compare(c, false);
    // A zero sent for a pipe the statement shows a flow in.
    const bool volumes = facts_.volumeColumns;
    const char* const printed[2] = {volumes ? "V1Lab" : "M1Lab", volumes ? "V2Lab" : "M2Lab"};
    for (int pipe = 0; pipe < 2; ++pipe) {
      const QString shownText = FieldText(shown, place == Place::Record ? printed[pipe] : Total(printed[pipe]));
      const Figure flow = ReadFigure(shownText);
      if (flow.kind != Figure::Number || flow.value == 0.0) continue;
      // Where the statement prints the pipe's mass beside its volume, the
      // mass sent is held to that mass (above) and that mass to the volume
      // (the rule "density"): a mass not known (its temperature rejected,
      // say) is sent as not known, a sum of masses of the days that have one.
      const char* const mass = pipe == 0 ? "M1Lab" : "M2Lab";
      const bool massShown = volumes && ReadFigure(FieldText(shown, place == Place::Record ? mass : Total(mass))).IsFigure();
      for (const char* element : {pipe == 0 ? "G1" : "G2", pipe == 0 ? "V1" : "V2"}) {
        if (massShown && element[0] == 'G') continue;
        const QString s = FieldText(sent, element);
        const Figure f = ReadFigure(s);
        if (f.IsFigure() && f.value == 0.0)
          Report(place, where, QLatin1String(element), s,
                 QStringLiteral("the pipe's flow, where the statement shows ") + shownText + QStringLiteral(" (") +
                     QLatin1String(printed[pipe]) + QStringLiteral(" of ") + what + u')');
      }
    }
  }
  static QString Total(const char* rowField) { return QStringLiteral("It") + QLatin1String(rowField); }
  std::vector<Carried> Pipes() const {
    switch (facts_.zeltPipes) {
      case MeterFacts::ZeltPipes::Masses: return {std::begin(kMasses), std::end(kMasses)};
      case MeterFacts::ZeltPipes::Volumes: return {std::begin(kVolumes), std::end(kVolumes)};
      case MeterFacts::ZeltPipes::MassTextsAsVolumes:
        return {std::begin(kMassTextsAsVolumes), std::end(kMassTextsAsVolumes)};
    }
    return {};
  }

  Break& Report(Place place, const QString& row, const QString& field, const QString& printed,
                const QString& expected) {
    out_.push_back({QStringLiteral("across"), statement_, place, row, field, printed, expected});
    return out_.back();
  }

  const MeterFacts& facts_;
  const ErrorsDump& errors_;
  std::vector<Break>& out_;
  QString statement_;
};

}  // namespace

void FindBreaksAcross(const StatementSet& s, const MeterFacts& facts, std::vector<Break>& out) {
  Across across(facts, s.errors, out);
  for (const HourlyDump& h : s.hourly) {
    across.HourlyAgainstDaily(h, s.daily);
    across.HourlyTimesAgainstDaily(h, s.daily);
    across.DayMeansWithinHours(h, s.daily);
    across.OneSpanPerRow(h, s.daily);
    across.TotalsAgainstSummary(h);
    across.FlowErrorsWithinDay(s.errors, h);
  }
  across.HoursBeforeRestarts(s.hourly, s.daily);
  across.ZeltAgainstDaily(s.zelt, s.daily);
  across.WorkCounters(s.zelt, s.daily);
  across.Totals(s.zelt, s.daily);
  across.FlowErrorsWithinArchive(s.errors, s.daily, s.hourly);
}

}  // namespace golden
