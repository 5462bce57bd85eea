#pragma once
// A statement must agree with itself, and the statements of one period with
// each other. The check reads what the statements of a golden print
// (StatementSet: field name -> text, per row, per statement) and reports
// every figure that breaks one of these rules:
//
//   sum      an additive column's "Итого" or footer is not the sum of the
//            rows it covers, a footer not the sum of its "Итого" rows, the
//            ZELT records sum not the sum of the records;
//   mean     a mean's total (temperatures, pressures, a liquid meter's
//            flows) is no mean of the rows that have a reading, plain or
//            weighted by the pipe-1 mass, or lies outside their min..max;
//   dT       dT is not t1 - t2 where all three are printed as numbers, or is
//            a figure beside a rejected t1 or t2 ("0");
//   hours    a row's, day's or period's operating and not-operating times
//            do not add up to its hours (the summary's line "24 = Tраб + ..."
//            too; a day without its times counts as its row shows them), or
//            an hour's minutes and hours disagree; the operating time and the
//            time without power come to more than the period; the protocol's
//            period ("Отч.пер") is not the period's hours;
//   period   the hourly summary's period is not the hours of the day that
//            the archive covers (a day the daily archive holds is whole);
//   range    an operating, not-operating or no-power time above the hours of
//            its row, day or period, or below 0; a heat, mass or volume above
//            the range of the readings (10,000,000), a temperature above
//            200 °C;
//   negative a temperature, mass, volume or heat below 0; a time of the
//            summary's line, its not-operating or its no-power time below 0;
//   unknown  a pipe's mass or volume printed as a number where the meter
//            reported its reading going back (a figure no reading gives: "0"),
//            a zero heat or mass of a day without its daily record that
//            operated;
//   rejected a mass taken from a volume at a temperature that failed its
//            check ("0" beside it);
//   have     a figure printed or sent for a quantity that the daily
//            statement shows "----" for (the meter does not have it);
//   lacks    "----" in a row where the same statement's other rows print a
//            figure of that quantity (the meter has it);
//   balance  +ΔM + −ΔM (+ΔV + −ΔV) is not M1 − M2 (V1 − V2) where a row
//            prints all four, a signed M1 − M2 not the difference; a balance
//            printed beside an M1 or M2 (V1 or V2) not known ("0");
//   reading  a summary's difference is not its end reading less its start
//            reading (across a roll-over: plus the counter's limit), where
//            no counter reset lies between;
//   source   a period figure that the summary and the footer take from the
//            same source (after a counter reset: the rows) printed
//            differently in the two (the rows' operating time is the
//            counter's less the flow errors' hours it ran on through, at
//            most the line's); a class without volume counters: the
//            hourly day summary's volumes not the "Итого"'s where every hour
//            has its record, or "----" beside them (StatementDayVolumes.cpp);
//   consumption  a consumption text that is not what the figures the
//            statement shows give by the statement's formulas;
//   figure   a field that is shown but holds no figure (empty, "----" where
//            the statement shows a quantity);
//   nan      "NAN" (in any case) in a field shown, an answer of the
//            builders or an element of the protocol;
//   density  a pipe's mass beside its volume of the same hour, day or
//            period (printed, or the mass sent beside the volume printed)
//            that no water between 0 and 200 °C has (StatementDensity.cpp);
//   caption  a pipe column's caption naming masses over volumes, or volumes
//            over masses;
//   across   the hourly statement's day summary against the daily row of
//            that day (the row's operating time: the counter's, cut to the
//            hours the line's flow errors leave); one span per day row
//            where its counters started again within the day (none takes
//            the whole day's figure beside one that takes its reading since
//            the restart), and the hours before such a restart not operating
//            in the summary's line and QerrLab; a ZELT record against its
//            daily row (its date, temperatures, heat, pipes, times, marks),
//            one a day; the ZELT records sum against the daily footer; the
//            work counters against the records sum and the daily summary;
//            on a day whose hours all have their records, the hourly
//            "Итого" against its own day summary (heat, masses, volumes,
//            Tраб; the heat and the pipes of a day with errors or hours not
//            known off it by no more than those hours could count) and the
//            summary's Tраб against the daily row's;
//            the
//            protocol's period heat ("Отч.пер", "Нараб." QVALUE) against the
//            summary's; the flow errors of an hourly summary within the day's
//            error periods (and any hour its clock was set back);
//   codes    an hour not operating without an error code, a day's or a
//            summary's flow-error time without an hour or a mark of that
//            error; a record's error marks other than its daily row's;
//   stopped  an operating time (an hour's, a day's, a line's Tраб) over
//            the hours the event log leaves it beside the mains off and
//            the work mode left (codes 1 and 2), within the archive;
//   truth    where the archive's truth is known (MeterFacts::truth): an
//            hour's, day's or ZELT record's amount that is not what the meter
//            counted then, or "0" where the records hold it
//            (StatementTruth.cpp);
//   heat     an hour that operated no time showing heat beyond what the
//            meter counts in an hour; a heat computed from a t1 that was
//            rejected;
//   restart  the modified firmware's day whose operating-time counter
//            started again within it operating more than the counter's
//            reading since the restart (its hourly summary's end reading)
//            less the dT-below-dTmin hours (code 16, which the counter runs
//            on through) within the reading's last hours.
//
// Each printed figure may be off by half a unit of its last digit. Only the
// fields some statement template of the meter shows are looked at.

#include "tests/golden/ArchiveTruth.h"
#include "tests/golden/StatementDump.h"

#include <QSet>
#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

namespace golden {

// A printed text read as a figure.
struct Figure {
  enum Kind { Blank, NoValue, Zero, Number, Pair, Other };
  Kind kind = Blank;
  double value = 0.0;
  double half = 0.0;  // half a unit of the last digit printed
  bool IsFigure() const { return kind == Zero || kind == Number; }
};
// "----", "0", fixed-point numbers with an optional sign, the hourly
// totals' ",час" and ",ч", the two-unit times ("390.000 = 6.500 час.",
// "6.500 = 390.000 мин", read in hours) and the deviation pairs.
Figure ReadFigure(const QString& text);
// Whether `printed` may be the figure `expected`: within the half units of
// every printed figure that went into either side, and a float's error.
bool Agrees(double printed, double expected, double halves, double magnitude);
// The flow errors' hours a summary's line shows beside Tраб: Tmin, Tmax
// and, where the line adds it in T4's place, Tdt. Their sum, as near as
// their printed digits (T5 may have one decimal).
Figure LineFlowHours(const Fields& summary, const Answers& answers);

// The rounding of the operating-time counter's single-precision readings a
// summary shows (S1TnarLab, S2TnarLab), which the hours' times taken from
// them carry: two steps of a float at the larger reading (28 s each near
// 99,990 h); 0 without readings.
double CounterReadingsRounding(const Fields& summary);
// How far hour rows' counter times (in minutes) may stand off the event
// log's minutes: readings near the operating-time counter's limit step by
// 2^-7 h, so a row whose time is off a whole minute may be off by the
// steps of its two readings (seconds, then hours).
double CounterRowsRounding(const std::vector<DumpRow>& hours);

// The hours a day's operating-time counter may run beyond what its rows
// can show when the meter's clock was set back in it: a record more for an
// hour its hourly statement reports stamped twice (the row is one hour), or
// the counter's difference over the day's hours beside the day's summary
// (its row is no more than the day). 0 on any other day.
double ClockSetBackHours(const HourlyDump& h);
// The hours the meter's own log says its clock was set back within
// [from, to): an hour for each clock correction (code 9) logged there, a
// start and its end at one moment being one correction. A step back of an
// hour at most, as a clock set back to repeat one hour stamp.
double LoggedClockSetBackHours(const ErrorsDump& e, TDateTime from, TDateTime to);
// On a day whose operating-time counter started again (its readings fell),
// a pipe's counter whose readings (the summary's `start`, `end`) rose less than
// the page's hours counted of it (its "Итого" `total`) by more than its
// largest hour: it started again within the day too, though its readings
// rose (past an earlier restart of its own).
bool GainShortOfTheHours(const HourlyDump& h, const char* start, const char* end, const char* total);
// The records beyond one an hourly page's hours took where a stamp was
// repeated (its statistics' messages say so).
double RepeatedHourRecords(const HourlyDump& h);

// Where in the statements a figure stands.
enum class Place {
  Hour, HourTotals, HourSummary, Day, Totals, Footer, Summary, Consumption, Record, RecordsSum, WorkCounters, Captions
};
QString PlaceName(Place place);

// The rules of the statements under which a figure differs from what an
// invariant expects. Each is exact: where the check finds a break, it works
// out what the rule makes of the figure and marks the break when the figure
// printed is just that.
enum Excuse : unsigned {
  // The hourly "Итого" masses (volumes) take the day before's last hour in
  // place of the last row: Σ rows − the last row + that hour; the last row's
  // mass balance is that hour's.
  kLastHourOfDayBefore = 1u << 0,
  // A day without its daily record (or the day before's) whose operating
  // time neither the record's own day time nor its hours give: 0 + 0 hours.
  kDayWithoutTimes = 1u << 1,
  // The operating-time counter runs while dT is below dTmin: the summary's
  // DSTnar + DSTerr are the period's hours plus that time (T5Lab).
  kCounterHoldsDtTime = 1u << 2,
  // A daily row of a day whose counter started again takes the counter's
  // reading at the day's end (the hourly day summary's S2 reading), where
  // the hourly statement adds up the day's hours; a volume without readings
  // the day's in the proportion of the row's time (or mass) since then.
  kDayTakesReadingAfterReset = 1u << 3,
  // The same rule where the day's hours do not cover it (an hour without
  // its record, the day before's last hour without its, or an hour whose
  // consumption is no figure): the 'M' line and the QX-61/3 take the
  // readings' span only then; with all the hours, their whole day.
  kResetDayShortOfItsHours = 1u << 4,
  // An hour whose record holds no operating time, without an error period
  // of the event log in it: its codes are the log's, none.
  kIdleHourNothingLogged = 1u << 5,
  // An hour whose hour before has no record takes the difference from the
  // latest earlier record: what the meter counted since then.
  kHourSinceLatestRecord = 1u << 6,
  // An hour of a class whose hourly records hold the hour's own amounts
  // prints what its record holds: amounts that went wrong in memory (read
  // doubled) within what the meter could count look like a true hour's.
  kHourRecordsOwnAmounts = 1u << 7,
  // An hour after one whose record reads below the hour before's (no
  // figure) takes the difference from that record: the hour before's
  // amounts and how far that record read low, in one row.
  kHourAfterRecordBelow = 1u << 8,
};

// The consumption texts' formulas, as the meter's statements take them.
struct ConsumptionFacts {
  bool rated = false;        // the parts of the whole consumption are computed, else the metered heat only
  bool scheme3Open = false;  // an open QX-61/3 of heat scheme 3: the metered heat only, the parts "----"
  double qmin = 0.0, qmax = 0.0;  // m³/h, of the heat under Qmin and over Qmax
  bool heatingSeason = false;     // the pipe losses Qtv / 7 count
  double losses = 0.0;            // Qtv / 7
  double coldWater = 0.0;         // °C
  bool leakageCounts = false;
  // Fields of the footer or the summary whose figures add up to the leakage
  // mass, and the one of the return temperature it leaks at.
  std::vector<const char*> leakageMass;
  const char* leakageT = "ItT2Lab";
  bool idleWithTdt = true;  // the hours not operating take the dT-below-dTmin hours in
};

// What the check needs of the meter beside its statements.
struct MeterFacts {
  QString className;
  bool volumeColumns = false;
  bool volumeCaptions = false;  // a QX-61/3 whose mass texts hold volumes
  // Report text fields a template of the meter shows (current or classic,
  // with or without Ep), in its form: memos that read another field in the
  // volume form count as that field.
  QSet<QString> hourlyFields, dailyFields;
  // A counter that passes one of these starts again from 0 (a roll-over).
  std::vector<double> counterLimits;
  // The pipes' counters' limit, and the most they add an hour: a reading
  // within a day's most of the limit may pass it (a roll-over); 0: not known.
  double pipeCounterLimit = 0.0, pipeMostPerHour = 0.0;
  // The most heat the meter counts in an hour (its increments' ceiling);
  // 0: not known.
  double heatMostPerHour = 0.0;
  // From the start of the hourly archive's first hour to the end of its
  // last; both 0 where not known.
  TDateTime hourArchiveFrom = 0.0, hourArchiveTo = 0.0;
  // The archive the daily statement counts its days' hours within: the
  // hourly archive widened to the whole days the daily archive holds
  // (the hourly archive's where not set).
  TDateTime archiveFrom = 0.0, archiveTo = 0.0;
  TDateTime ArchiveFrom() const { return archiveTo > 0.0 ? archiveFrom : hourArchiveFrom; }
  TDateTime ArchiveTo() const { return archiveTo > 0.0 ? archiveTo : hourArchiveTo; }
  ConsumptionFacts consumption;
  // The signed-difference cells (DMLab) print the deviation pair's one value
  // in the current templates.
  bool deviationPair = false;
  // The day rows take the counters' daily differences (heat, masses,
  // volumes): over days that all have their records and no counter reset,
  // they add up to the period's difference.
  bool counterDays = false;
  // How the ZELT records and their sum carry the pipes: the mass texts as
  // masses, the volume texts as volumes, or the mass texts as volumes.
  enum class ZeltPipes { Masses, Volumes, MassTextsAsVolumes };
  ZeltPipes zeltPipes = ZeltPipes::Masses;
  // What the archive truly holds (the fixture's model), where known: the
  // rule "truth" holds the figures to it.
  std::shared_ptr<const ArchiveTruth> truth;
  // The hourly records (and the messages that name an hour) are stamped
  // with the hour's start, else its end.
  bool hoursStampedAtStart = true;
  // The day rows write the day's error marks; the adapter data's and the
  // liquid meters' leave the last text there, and the protocol sends it.
  bool dayMarks = true;
  // A day with the mains off operates the error statistics' time, where the
  // day's own recorded time (which the mains off may have cut) differs
  // (modification 06).
  bool mainsDayByErrors = false;
  // The masses are the volumes at the temperatures' densities (the normal
  // firmware): no mass beside a temperature that failed its check.
  bool massesFromVolumes = false;
  // The operating-time counter runs on through dT below dTmin (code 16),
  // which the statements take off its time (the modified firmware's
  // counter readings).
  bool counterThroughDt = false;
  // The volumes are the records' mean flows over the operating hours, no
  // mass reading's (the modified firmware).
  bool volumesOfMeanFlows = false;
};

struct Break {
  QString rule;
  QString statement;  // "hourly 07.11.2021", "daily", "ZELT"
  Place place = Place::Day;
  QString row;        // the hour, the day, "Итого 2", empty for totals and summaries
  QString field;
  QString printed;
  QString expected;
  unsigned excuses = 0;  // the rules whose figure this is (Excuse)
  QString Text() const;
};

std::vector<Break> FindBreaks(const StatementSet& statements, const MeterFacts& facts);

// The rules across statements (StatementAcross.cpp).
void FindBreaksAcross(const StatementSet& statements, const MeterFacts& facts, std::vector<Break>& out);
// A pipe's mass against its volume (StatementDensity.cpp).
void FindDensityBreaks(const StatementSet& statements, const MeterFacts& facts, std::vector<Break>& out);
// The hourly day summary's volumes of a class without volume counters
// against the hours' (StatementDayVolumes.cpp).
void FindDayVolumeBreaks(const StatementSet& statements, const MeterFacts& facts, std::vector<Break>& out);
// The error codes of the hours and the error marks of the days against the
// times they stand beside (StatementCodes.cpp).
void FindCodeBreaks(const StatementSet& statements, const MeterFacts& facts, std::vector<Break>& out);
// The hours within [from, to) of the event log's periods of `codes`, as
// the errors statement lists them and the statements take them (an end
// never started from its hour's start, a start never ended up to `end`, the
// mains' codes ending the others).
double LoggedHours(const ErrorsDump& errors, std::initializer_list<int> codes, TDateTime from, TDateTime to,
                   TDateTime end);
// The moment within [from, to] whose hours to `to` outside the logged
// periods of `stood` come to `hours` (they fall as the moment runs on):
// where a counter reading `hours` at `to` started, its span reaching back
// over those periods. `from` where even it leaves no more.
TDateTime SpanStart(const ErrorsDump& errors, std::initializer_list<int> stood, TDateTime from, TDateTime to,
                    double hours, TDateTime end);
// The hourly page's last hours, from some hour on, recorded operating (their
// HourTimeLab) a counter's `reading`, within their texts' rounding and a
// minute: a counter that started again then and counted just those.
bool HoursOwnTimeSinceReads(const HourlyDump& h, double reading);
// The modified firmware's hours of dT below dTmin (code 16) within
// [from, to), apart from its flow errors above Qmax and below Qmin (codes
// 10, 11, 12), whose time it is where they overlap: the statements' Tdt.
double DtHoursApart(const ErrorsDump& errors, TDateTime from, TDateTime to, TDateTime end);
// A counter that started again within day `day` and ran on through the flow
// errors (codes 10 to 17), reading `reading` hours at the day's end: the
// flow-error hours its reading holds, those the log puts after the restart,
// which lies where the day's last hours, less the mains' and the work
// mode's stops (codes 1, 2), come to the reading. 0 where the reading is
// more than the day less its stops.
double FlowHoursSinceRestart(const ErrorsDump& errors, TDateTime day, double reading, TDateTime end);
// The amounts against the archive's truth, where known (StatementTruth.cpp).
void FindTruthBreaks(const StatementSet& statements, const MeterFacts& facts, std::vector<Break>& out);
// An hour's heat beside no operating time or a rejected t1
// (StatementHeat.cpp).
void FindHeatBreaks(const StatementSet& statements, const MeterFacts& facts, std::vector<Break>& out);
// The operating times against the hours the event log has the meter not
// counting (StatementStops.cpp).
void FindStoppedTimeBreaks(const StatementSet& statements, const MeterFacts& facts, std::vector<Break>& out);

}  // namespace golden
