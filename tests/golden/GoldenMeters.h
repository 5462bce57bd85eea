#pragma once
// The fixture meters of the statement goldens. A meter is made as the data
// file loader makes it (the class chosen from a file header and
// configuration block, the header's settings taken over), and its archive is
// written from a small, deterministic model of the meter's hours: flows,
// temperatures, pressures and operating time per hour, the integrator
// readings they add up to, and the event log. Each class gets that archive
// in its own records: hour values or integrator readings, stamped with the
// end or the start of the hour, in the units it keeps.
//
// A scenario changes the model's archive the way real archives go wrong:
// hours and days without a record, integrators that restart from zero or
// roll over at their limit, error periods across hours and midnight, values
// out of range, an empty hourly store.

#include "meters/QX61base.h"
#include "tests/golden/ArchiveTruth.h"
#include "tests/golden/StatementDump.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace golden {

// The class a data file's header and configuration block choose.
struct MeterSpec {
  QString name = {};       // of its golden files
  QString className = {};  // what the loader must make of it
  std::uint8_t model = 2;
  std::uint8_t modified = 0;
  std::uint8_t version = 0;
  std::uint8_t region = 0;  // 0 or 'M'
  std::uint8_t storage = 0;  // 0 read from the meter, 1..3 the kind of adapter
  std::uint8_t status = 0x10;  // counting; the QX-61/3 scheme code in & 0x6F
  std::uint8_t channel3 = 0;
  QByteArray versionText = " 210  001";  // configuration bytes 241..249
  std::uint8_t channel2Off = 1;
  std::uint8_t channel3Off = 1;
  std::uint8_t dependentSystem = 0;
  // "в тоннах" left unchecked: the statements show volumes in place of
  // masses, where the windows offer the choice.
  bool volumeColumns = false;
};

// A moment of the scenario: day offset from the period's first day, time.
struct When {
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

struct EventSpec {
  When at;
  int code = 0;
  bool end = false;
};

// A counter of the meter, as one that starts again on its own.
enum class Integrator { Heat, Pipe1, Pipe2, Pipe3, WorkTime };
struct IntegratorReset {
  When at;  // it restarts from 0 in the hour ending here
  Integrator which = Integrator::Heat;
};

// The mains off from `from` to `to`: no record, hourly or daily, is
// written meanwhile.
struct Outage {
  When from, to;
};

struct Scenario {
  QString name = {};
  int year = 2021, month = 3, dayOfMonth = 1;  // the period's first day
  int days = 1;
  std::vector<int> hourlyDays = {};  // day offsets of the hourly statements
  int blockDays = 7;
  std::uint32_t captionForm = 1;
  // Hours are named by the stamp of the hour's end (minutes ignored).
  std::vector<When> missingHours = {};
  std::vector<int> missingDays = {};  // day offsets without a daily record
  std::optional<When> archiveEnd = {};  // no hourly record stamped later
  bool noHourlyRecords = false;
  std::optional<When> resetAt = {};     // every integrator restarts from 0 in the hour ending here
  std::optional<When> rolloverAt = {};  // ... passes its limit in the hour ending here
  std::vector<EventSpec> events = {};
  std::vector<When> hotSupply = {};      // t1 of that hour out of range
  std::vector<When> negativeFlow2 = {};  // Q2 (flows) of that hour negative
  std::vector<int> hotReturnDays = {};   // the daily record's t2 out of range
  std::vector<When> noWorkTime = {};     // an hour that counted with no operating time recorded
  // The operating-time counter runs on through the flow errors (above
  // Qmax, below Qmin, dT below dTmin): only the mains and the work mode
  // stop it.
  bool counterThroughFlowErrors = false;
  // Days of archive before the period: 2 give the period's start reading
  // and the hourly statistics before it; 0 start the period with the
  // archive's first record.
  int daysBefore = 2;
  std::vector<int> nanWorkDays = {};  // the daily record's operating-time counter reads NaN
  // The record of the hour (the day) keeps the operating-time counter's
  // reading where its own operating hours go.
  std::vector<When> counterAsHourWork = {};
  std::vector<int> counterAsDayWork = {};
  // The operating-time counter's readings and the records' own operating
  // times in seconds where the class reads hours: 3600 times the hours.
  float workTimeScale = 1.0f;
  std::vector<int> hotSupplyDays = {};  // the daily record's t1 out of range
  // The daily record's heat-integrator reading out of range (5e7).
  std::vector<int> heatOutOfRangeDays = {};
  // An 'M' daily record's hours above Qmax and below Qmin out of range.
  std::vector<int> flowHoursOutOfRangeDays = {};
  std::vector<int> noFlowDays = {};  // no flow in either pipe all day
  bool steadyFlows = false;  // 2.05 m³/h and 2.00 m³/h every hour
  // The hourly ring is far shorter than the daily archive: no hourly record
  // of an hour ending before `hourlyFrom` or after `hourlyTo`, while the
  // daily records go on around them.
  std::optional<When> hourlyFrom = {};
  std::optional<When> hourlyTo = {};
  // Every integrator restarts from 0 again in the hour ending here (after
  // `resetAt`, or without it).
  std::vector<When> moreResets = {};
  // The third channel's counter passes its limit in the hour ending here.
  std::optional<When> channel3RolloverAt = {};
  // The first pipe's flow and own amounts of that hour below 0, and the
  // third channel's 40 t below: their readings go back, not to 0.
  std::vector<When> negativeFlow1 = {};
  std::vector<When> negativeChannel3 = {};
  // Hourly records whose values all read NaN (erased memory, 0xFF bytes);
  // their stamps are kept.
  std::vector<When> nanHours = {};
  // Every temperature of these days out of range: the hours' t1 and t2 and
  // the daily record's.
  std::vector<int> rejectedTemperatureDays = {};
  // The meter's clock set back an hour (clockStepHours) at the start of
  // the hour ending here, just after it wrote the record before: that
  // hour's record and events and all later ones are stamped an hour early,
  // and the hour before it, by the clock, lives twice (its stamp on two
  // records); set forward, the stamps skip those hours.
  std::optional<When> clockStepBack = {};
  // A meter without mains writes nothing: an hour that ends while the mains
  // is off (code 1) has no hourly record.
  bool noRecordsWhileOff = false;
  // The third pipe's DN where it is not the header's 20 mm: its counter
  // rolls over at another limit than the pipes' (999999.9 from 26 mm).
  int channel3Dn = 0;
  // The daily record's mean flows out of range (Q1 6000 m³/h, Q2 below 0).
  std::vector<int> badFlowDays = {};
  // A counter that stands in the hour a roll-over is placed in passes its
  // limit in the next hour it runs, or, running in none, does not roll
  // over: a meter's counter cannot pass its limit while it stands. Off, the
  // counter is put at its limit there whether it runs or not (it then sits
  // on the limit, or drops to 0 at the end of the last hour it ran), as
  // the goldens' archives were written.
  bool rolloverWhereRunning = false;
  // Records that went wrong in memory, the meter's hours still counted as
  // the model has them: every value 0 (the stamp kept), or every counted
  // value doubled (readings, the hour's or the day's own amounts, flows);
  // the next record is right again.
  std::vector<When> blankHours = {};
  std::vector<int> blankDays = {};
  std::vector<When> doubledHours = {};
  std::vector<int> doubledDays = {};
  // The pipes' readings of the record of that hour 5 kg (5 dm³) below the
  // record's before (where the hourly records hold readings).
  std::vector<When> dippedHours = {};
  // A month without mains, nothing written (the mains' codes logged).
  std::optional<Outage> outage = {};
  // One integrator (its readings in every unit) starts again from 0 alone.
  std::vector<IntegratorReset> resetsAlone = {};
  // The hours the clock goes at `clockStepBack`: back, or (below 0) forward.
  int clockStepHours = 1;
  // Days whose flows run near Qmax (9.9 to 10 m³/h) or near Qmin (0.42 to
  // 0.44 m³/h).
  std::vector<int> nearQmaxDays = {};
  std::vector<int> nearQminDays = {};
  // The heat integrator's reading goes back in the hour ending here.
  std::vector<When> negativeHeat = {};
  // The masses at the water's density at the hour's t1 and t2 (0.9 and
  // 0.5 MPa), not at fixed densities.
  bool massesFollowTemperature = false;
};

// Every hour of day `day` (offset), by the stamps of their ends.
std::vector<When> WholeDay(int day);

// The name of the meter object's class.
QString ClassName(const QX61base& meter);

// The meter of `spec` with the scenario's archive, and its statements' run.
struct FixtureMeter {
  std::unique_ptr<QX61base> meter;
  StatementRun run;
  QString problem;  // not empty when the meter could not be made as asked
  // From the start of the first hour with a record to the end of the last;
  // both 0 without hourly records.
  TDateTime hourArchiveFrom = 0.0, hourArchiveTo = 0.0;
  // The same, widened to the whole days the daily archive holds.
  TDateTime archiveFrom = 0.0, archiveTo = 0.0;
  // What the meter counted and what its records keep of it.
  std::shared_ptr<const ArchiveTruth> truth;
};
FixtureMeter MakeFixtureMeter(const MeterSpec& spec, const Scenario& scenario);

// Every class the loader (and so the factory) can make, with its settings.
const std::vector<MeterSpec>& MeterClasses();
// Further settings of some classes: QX-61/3 schemes and variants, one-pipe
// meters, the volume form, the 'M' line's MTE firmware.
const std::vector<MeterSpec>& MeterVariants();

// clean month, gaps, reset, roll-over, error periods, no hourly records.
const std::vector<Scenario>& Scenarios();
const Scenario& ScenarioNamed(const QString& name);

// A scenario run on some meters only: rules of theirs the common scenarios
// leave unseen.
struct ExtraCase {
  QString meter = {};  // a name of MeterClasses() or MeterVariants()
  Scenario scenario = {};
};
const std::vector<ExtraCase>& ExtraCases();
const MeterSpec& MeterNamed(const QString& name);

// One golden file: a meter and a scenario.
struct GoldenCase {
  MeterSpec spec;
  Scenario scenario;
  QString FileName() const;  // under tests/golden/
};
// The scenarios a class or variant runs: a class every scenario; a variant
// in the volume form too (it changes every statement, with the plain
// captions of the classic templates and either kind of "Итого" blocks);
// another variant the scenario with the most rules at work.
std::vector<Scenario> ScenariosOf(const MeterSpec& spec);
// Every golden: each class and variant with its scenarios, then the extra
// cases.
std::vector<GoldenCase> GoldenCases();

}  // namespace golden
