#pragma once
// Everything the statement code of a meter makes: the hourly statements of
// some days, the daily statement of a period, the ZELT statement of that
// period and the errors statement of the whole event log, each with the
// processing messages posted while it was made. The meter is asked exactly
// as the report builders and the export ask it, in their order, one
// statement after the other on the same object (the statement state
// persists between statements, as in the program).
//
// CollectStatements keeps what the meter answered as data (field name ->
// text, per row and per statement); StatementsText writes it as the plain
// text of a golden file.

#include "meters/QX61base.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace golden {

struct StatementRun {
  std::vector<TDateTime> hourlyDays;  // one hourly statement each, in this order
  TDateTime from = 0.0;               // the daily and the ZELT statement's period
  TDateTime to = 0.0;
  int blockDays = 7;  // days per "Итого" block of the daily statement
  bool makeupHeat = false;  // the ZELT export's "Ep" choice
};

using Field = std::pair<QString, QString>;
using Fields = std::vector<Field>;

// The text of the field of that name, a null string when there is none.
QString FieldText(const Fields& fields, QStringView name);
QString FieldText(const Fields& fields, const char* name);

// What the meter knew of a row beside its texts, for the invariant check;
// not in the golden text.
struct RowFacts {
  bool record = true;  // an hour: its record was found; a day: its daily record was
  // An hour: its operating-time counter's readings (its record's and the
  // hour before's), where the class keeps them, are numbers.
  bool counterRead = true;
  bool recordBefore = true;  // a day: the day before's daily record was found
  int hoursFound = -1;       // a day: the hours its hourly records were found for
  bool ownDayTime = false;   // a day: its record's own operating time of the day lies within 0..24 h
  double ownHours = 0.0;     // ... and is that many hours
  double flowHours = 0.0;    // a day: its record's hours of flow errors (each within 0..24 h, at most 24)
  double sharedFlowHours = 0.0;  // ... of which its hours show two kinds sharing (an hour's over 1 h)
  // ... and the least those can cover together: the kinds may overlap (the
  // event log tells by how much), so the largest of them.
  double leastFlowHours = -1.0;  // below 0: flowHours
};

// One row of a statement: an hour, a day, an "Итого" row or a ZELT record.
struct DumpRow {
  QString label;
  Fields fields;
  QStringList notes;  // the messages posted while the row was made
  RowFacts facts = {};
};

// What the builders answer from the meter's operations beside the text
// block's fields: the deviation pair and the times of the operating-time
// line.
struct Answers {
  QString deviation;  // M1minM2Lab
  QString t4, t5;     // GetT4ValueText, GetT5ValueText
  bool showT5 = true;
  QString tnopower;   // empty while ShowTnopower does not hold
};

struct HourlyDump {
  TDateTime day = 0.0;
  QStringList statisticsMessages, totalsMessages, summaryMessages;
  Fields totals;   // FormatHourSummary
  Fields summary;  // BuildDayWorkTimeSummary
  Answers answers;
  QString periodText;  // the hours the summary's line adds up to; not in the golden text
  std::vector<DumpRow> hours;
  // The day before's last hour as that day's hourly statement prints it,
  // asked after every statement; not in the golden text.
  DumpRow hourBefore;
  Fields captions;  // of the pipes' columns; not in the golden text
};

struct DailyDump {
  TDateTime from = 0.0, to = 0.0;
  std::vector<DumpRow> rows;  // days and "Итого" rows in the order printed
  QStringList footerMessages, summaryMessages, consumptionMessages;
  Fields footer, summary, consumption;
  Answers answers;
  QString allHours;  // AllHoursLab
  Fields captions;   // of the pipes' columns; not in the golden text
};

struct ZeltDump {
  TDateTime from = 0.0, to = 0.0;
  Fields header;
  std::vector<DumpRow> records;
  QStringList afterRecordsMessages;
  Fields recordsSum;
  std::vector<Fields> workCounters, totals;
  QString hash;
};

struct ErrorsDump {
  QString title;
  QStringList lines;  // two a row: the event, then its marks
  QStringList messages;
};

// A start or an end of an error period, as a line of the errors statement
// shows it: "Нач | dd.mm.yyyy | hh:mm:ss | code | text" ("Кон" for an end).
struct ErrorEvent {
  bool start = false;
  TDateTime at = 0.0;
  QString code;
};
// The line's event; nothing for a line of marks or one that names no time.
std::optional<ErrorEvent> ReadErrorEvent(const QString& line);

struct StatementSet {
  std::vector<HourlyDump> hourly;
  DailyDump daily;
  ZeltDump zelt;
  ErrorsDump errors;
  QStringList notes;  // the messages' notes; a message names its note "N<index + 1>"
  QString problem;    // not empty when the meter could not be made current
};

// The meter is the current meter while its statements are made (the errors
// statement's builder takes CurrentMeter) and is destroyed afterwards.
StatementSet CollectStatements(std::unique_ptr<QX61base> meter, const StatementRun& run);
QString StatementsText(const StatementSet& statements);
inline QString StatementsText(std::unique_ptr<QX61base> meter, const StatementRun& run) {
  return StatementsText(CollectStatements(std::move(meter), run));
}

}  // namespace golden
