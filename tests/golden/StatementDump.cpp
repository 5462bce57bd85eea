#include "tests/golden/StatementDump.h"

#include "common/Uses.h"
#include "export/ZeltExport.h"
#include "meters/CurrentMeter.h"
#include "meters/Qx61modif07.h"
#include "meters/Qx61modifm02.h"
#include "meters/Qx61normalm02.h"
#include "meters/ReportTexts.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/XmlDocument.h"
#include "platform/report/ReportObjects.h"
#include "reports/FastErrorsReport.h"
#include "tests/support/DailyStatementPass.h"
#include "viewer/LogGrids.h"
#include "viewer/StringGridModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace golden {

QString FieldText(const Fields& fields, QStringView name) {
  for (const auto& [n, text] : fields)
    if (n == name) return text;
  return {};
}

QString FieldText(const Fields& fields, const char* name) {
  for (const auto& [n, text] : fields)
    if (n == QLatin1String(name)) return text;
  return {};
}

std::optional<ErrorEvent> ReadErrorEvent(const QString& line) {
  const QStringList f = line.split(QStringLiteral(" | "));
  if (f.size() < 4) return std::nullopt;
  const QString kind = f[0].trimmed();
  if (kind != QStringLiteral("Нач") && kind != QStringLiteral("Кон")) return std::nullopt;
  TDateTime date = 0.0;
  const QStringList dmy = f[1].split(u'.'), hms = f[2].split(u':');
  if (dmy.size() != 3 || hms.size() != 3 ||
      !platform::TryEncodeDate(dmy[2].toInt(), dmy[1].toInt(), dmy[0].toInt(), date))
    return std::nullopt;
  const TDateTime at = date + (hms[0].toInt() * 3600 + hms[1].toInt() * 60 + hms[2].toInt()) / 86400.0;
  return ErrorEvent{kind == QStringLiteral("Нач"), at, f[3].trimmed()};
}

namespace {

// Every text on one line: its line breaks written as "\n".
QString OneLine(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
  return text;
}

QString Date(TDateTime day) { return platform::DateToStr(day); }

// The report text block's fields in four runs, in declaration order:
// period summary, row, statement totals, consumption texts.
enum class Group { Summary, Row, Totals, Consumption };

Group GroupOf(std::size_t index) {
  static const auto firstOf = [](const char* name) {
    std::size_t i = 0;
    for (const ReportTextField& f : ReportTextFields()) {
      if (std::strcmp(f.Name, name) == 0) return i;
      ++i;
    }
    return i;
  };
  static const std::size_t row = firstOf("QLab"), totals = firstOf("ItQLab"), consumption = firstOf("QpotrLab");
  if (index >= consumption) return Group::Consumption;
  if (index >= totals) return Group::Totals;
  if (index >= row) return Group::Row;
  return Group::Summary;
}

Fields FieldsOf(const ReportTexts& texts, Group group) {
  Fields out;
  std::size_t i = 0;
  for (const ReportTextField& f : ReportTextFields()) {
    if (GroupOf(i++) == group) out.emplace_back(QString::fromLatin1(f.Name), texts.*(f.Field));
  }
  return out;
}

// The row of a daily or hourly statement: the row's fields and the day's
// error marks, which the ZELT export reads after each day.
Fields RowFields(const ReportTexts& texts) {
  Fields out = FieldsOf(texts, Group::Row);
  out.emplace_back(QStringLiteral("ErrorMarks"), texts.ErrorMarks);
  return out;
}

// ---- Asking the meter ----

// The processing messages as the meter posts them, one line each, its note
// named by key.
class MessageLog {
public:
  MessageLog(QX61base& meter, QStringList& notes) : m_(meter), notes_(notes) {
    m_.OnProcessingStage = [this](int stage, const QString& message, const QString& note) {
      QString line = QStringLiteral("! [%1] %2").arg(stage).arg(OneLine(message));
      if (!note.isEmpty()) line += QStringLiteral(" | ") + NoteKey(note);
      pending_ << line;
    };
  }
  ~MessageLog() { m_.OnProcessingStage = nullptr; }

  // The messages posted since the last look.
  QStringList Take() { return std::exchange(pending_, {}); }

private:
  QString NoteKey(const QString& note) {
    qsizetype i = notes_.indexOf(note);
    if (i < 0) {
      notes_ << note;
      i = notes_.size() - 1;
    }
    return QStringLiteral("N%1").arg(i + 1);
  }

  QX61base& m_;
  QStringList& notes_;
  QStringList pending_;
};

// ---- What the meter knew of a row ----

// The modified firmware's counter readings of the records stamped `stamp`:
// a NaN among them reads nothing (no record: nothing to read).
bool CounterReadAt(const QX61Modif& m, TDateTime stamp) {
  constexpr double kSecond = 1.0 / 86400.0;
  for (std::uint32_t k = 0; k < m.HourCount.Value(); ++k)
    if (std::fabs(m.HourRecords[k].DateTime - stamp) < kSecond && !std::isfinite(m.HourExtRecords[k].WorkTime))
      return false;
  return true;
}

RowFacts HourFacts(QX61base& m, int hour, TDateTime day) {
  RowFacts f;
  if (const auto* n = dynamic_cast<const QX61Normal*>(&m)) f.record = !n->HourInfo[std::size_t(hour)].NoRecord;
  if (const auto* modif = dynamic_cast<const QX61Modif*>(&m)) {
    const TDateTime start = std::floor(day + 1e-9) + double(hour) / 24.0;
    f.counterRead = CounterReadAt(*modif, start) && CounterReadAt(*modif, start + 1.0 / 24.0);
  }
  return f;
}

// The daily record of `day` in the store the class keeps its days in, and
// the record's own operating time of the day where the class's record has
// one (the 'M' line's modified records, modification 06).
struct DayRecordOf {
  bool found = false;
  bool ownTime = false;
  double ownHours = 0.0;
  double flowHours = 0.0;  // the 'M' record's hours of flow errors
  double sharedFlowHours = 0.0;  // the time its hours show two kinds sharing
  double leastFlowHours = 0.0;  // the least time they cover together (RowFacts)
  DayRecordOf(QX61base& m, TDateTime day) {
    int index = 0;
    if (auto* mm = dynamic_cast<QX61ModifM02*>(&m)) {
      const ModifM02ExtRecord* r = mm->FindDailyExtRecord(index, day);
      found = r != nullptr;
      ownTime = found && r->DayWork() >= 0.0f && r->DayWork() <= 24.0f;
      ownHours = ownTime ? r->DayWork() : 0.0;
      if (found) {
        const auto accepted = [](float h) { return h >= 0.0f && h <= 24.0f ? double(h) : 0.0; };
        flowHours = std::min(24.0, accepted(r->TmaxHours) + accepted(r->TminHours) + accepted(r->TdtHours));
        leastFlowHours = std::max({accepted(r->TmaxHours), accepted(r->TminHours), accepted(r->TdtHours)});
        // The time two kinds share, which the day's hours show where an
        // hour's kinds come to more than the hour.
        for (std::uint32_t k = 0; k < mm->HourCount.Value(); ++k) {
          const ModifM02ExtRecord& h = mm->HourMRecords[k];
          if (std::floor(h.DateTime + 1.0 / 86400.0) != day) continue;
          sharedFlowHours +=
              std::max(0.0, accepted(h.TmaxHours) + accepted(h.TminHours) + accepted(h.TdtHours) - 1.0);
        }
        sharedFlowHours = std::min(sharedFlowHours, flowHours);
      }
    } else if (auto* nm = dynamic_cast<QX61NormalM02*>(&m)) {
      found = nm->FindDailyExtRecord(index, day) != nullptr;
    } else {
      found = m.FindDailyRecord(index, day) != nullptr;
      // Modification 06 keeps the day's own hours where 07 keeps the counter.
      auto* m06 = dynamic_cast<QX61Modif06*>(&m);
      if (found && m06 && !dynamic_cast<QX61Modif07*>(&m)) {
        const float hours = m06->DayExtRecords[std::size_t(index)].WorkTime;
        ownTime = hours >= 0.0f && hours <= 24.0f;
        ownHours = ownTime ? hours : 0.0;
      }
    }
  }
};

// The hours found are asked once the statements are made (a day row need
// not run the day's hourly statistics).
RowFacts DayFacts(QX61base& m, TDateTime day) {
  RowFacts f;
  const DayRecordOf record(m, day);
  f.record = record.found;
  f.recordBefore = DayRecordOf(m, day - 1).found;
  f.ownDayTime = record.ownTime;
  f.ownHours = record.ownHours;
  f.flowHours = record.flowHours;
  f.sharedFlowHours = record.sharedFlowHours;
  f.leastFlowHours = record.leastFlowHours;
  return f;
}

// The captions the builders put over the pipes' columns.
Fields PipeCaptions(const QX61base& m, bool hourly) {
  Fields out{{QStringLiteral("GetM1Caption"), m.GetM1Caption()}, {QStringLiteral("GetM2Caption"), m.GetM2Caption()}};
  if (hourly)
    out.emplace_back(QStringLiteral("GetMassPerHourCaption"), m.GetMassPerHourCaption());
  else
    out.emplace_back(QStringLiteral("GetMCaption"), m.GetMCaption());
  return out;
}

Answers AnswersOf(QX61base& m) {
  return {m.GetDeviationText(), m.GetT4ValueText(), m.GetT5ValueText(), m.ShowT5(),
          m.ShowTnopower() ? m.ReportTextBlock.TnopowerLab : QString()};
}

// The hourly statement builder's calls: the day's statistics, its totals
// and summary when the report begins, then each hour's row.
HourlyDump AskHourly(MessageLog& log, QX61base& m, TDateTime day) {
  HourlyDump h;
  h.day = day;
  m.ReportInProgress = true;
  m.BuildHourStatistics(day);
  h.statisticsMessages = log.Take();
  m.FormatHourSummary();
  h.totalsMessages = log.Take();
  h.totals = FieldsOf(m.ReportTextBlock, Group::Totals);
  m.BuildDayWorkTimeSummary(day);
  h.summaryMessages = log.Take();
  h.summary = FieldsOf(m.ReportTextBlock, Group::Summary);
  h.answers = AnswersOf(m);
  h.periodText = m.GetHourPeriodText();
  h.captions = PipeCaptions(m, true);
  for (int row = 0; row < 24; ++row) {
    m.FormatHourRow(row);
    h.hours.push_back({QStringLiteral("%1").arg(row + 1, 2, 10, QLatin1Char('0')), RowFields(m.ReportTextBlock),
                       log.Take(), HourFacts(m, row, day)});
  }
  return h;
}

// The daily statement builder's calls (testsupport::RunDailyPass keeps
// their order), then the builder's answers.
DailyDump AskDaily(MessageLog& log, QX61base& m, const StatementRun& run) {
  DailyDump d;
  d.from = run.from;
  d.to = run.to;
  testsupport::DailyPass pass;
  pass.from = run.from;
  pass.to = run.to;
  pass.blockDays = run.blockDays;
  pass.onDay = [&](TDateTime day, const ReportTexts& t) {
    d.rows.push_back({Date(day), RowFields(t), log.Take(), DayFacts(m, day)});
  };
  pass.onTotals = [&](const ReportTexts& t) {
    d.rows.push_back({QStringLiteral("Итого"), RowFields(t), log.Take()});
  };
  pass.onFooter = [&](const ReportTexts& t) {
    d.footer = FieldsOf(t, Group::Totals);
    d.footerMessages = log.Take();
  };
  pass.onSummary = [&](const ReportTexts& t) {
    d.summary = FieldsOf(t, Group::Summary);
    d.summaryMessages = log.Take();
  };
  testsupport::RunDailyPass(m, pass);
  d.answers = AnswersOf(m);
  d.allHours = m.GetAllHoursText(run.from, run.to);
  d.captions = PipeCaptions(m, false);
  d.consumptionMessages = log.Take();
  d.consumption = FieldsOf(m.ReportTextBlock, Group::Consumption);
  return d;
}

// An element's children flattened: "name" for an element's VALUE or own
// text, "name.child" for its other children, "name.n.child" for the n-th
// of repeated groups (the channels).
void Flatten(const platform::XmlNode& node, const QString& prefix, Fields& out) {
  for (const platform::XmlNode& child : node.ChildElements()) {
    const QString name = prefix + child.Name();
    const QList<platform::XmlNode> inner = child.ChildElements();
    if (inner.isEmpty()) {
      out.emplace_back(name, child.Text());
      continue;
    }
    int position = 0;
    for (const platform::XmlNode& g : inner) {
      ++position;
      if (!g.ChildElements().isEmpty())
        Flatten(g, name + u'.' + QString::number(position) + u'.', out);
      else if (g.Name() == QLatin1String("VALUE"))
        out.emplace_back(name, g.Text());
      else
        out.emplace_back(name + u'.' + g.Name(), g.Text());
    }
  }
}

Fields Flattened(const platform::XmlNode& node) {
  Fields out;
  Flatten(node, QString(), out);
  return out;
}

// The ZELT export's own pass into its sample template of the heat-supply
// statement ("TE.HTML").
ZeltDump AskZelt(MessageLog& log, QX61base& m, const StatementRun& run) {
  ZeltDump z;
  z.from = run.from;
  z.to = run.to;
  ZeltExportRequest request;
  request.DateFrom = run.from;
  request.DateTo = run.to;
  request.ShowEp = run.makeupHeat;
  request.TypeItem = kZeltTE;
  request.TemplateFolder = QStringLiteral(KELVOR_SOURCE_DIR "/resources/zelt");
  request.SealConstant = QStringLiteral("GOLDEN0STATEMENT00");
  ZeltExport run_(m, request);
  // A message belongs to the record whose day row is being built.
  std::vector<QStringList> recordMessages(std::size_t(std::max(run_.DayCount, 0)) + 1);
  const QX61base::TProcessingStageEvent logSink = m.OnProcessingStage;
  m.OnProcessingStage = [&](int stage, const QString& text, const QString& note) {
    logSink(stage, text, note);
    const int built = run_.RecordsNode.IsNull() ? 0 : run_.RecordsNode.ChildNodeCount();
    recordMessages[std::size_t(std::min<int>(built, int(recordMessages.size()) - 1))] += log.Take();
  };
  run_.BuildStatement();
  m.OnProcessingStage = logSink;

  z.header = Flattened(run_.HeaderNode);
  int n = 0;
  for (const platform::XmlNode& record : run_.RecordsNode.ChildElements()) {
    z.records.push_back({QString::number(n + 1), Flattened(record), recordMessages[std::size_t(n)]});
    ++n;
  }
  z.afterRecordsMessages = recordMessages.back();
  z.recordsSum = Flattened(run_.RecordsSumNode);
  for (const platform::XmlNode& counter : run_.WorkCountersNode.ChildElements())
    z.workCounters.push_back(Flattened(counter));
  for (const platform::XmlNode& total : run_.TotalsNode.ChildElements()) z.totals.push_back(Flattened(total));
  z.hash = run_.HashNode.FindChild(QStringLiteral("HASH")).Text();
  return z;
}

// The errors statement of every row of the viewer's errors page, as the
// viewer hands its selected rows to the builder.
ErrorsDump AskErrors(MessageLog& log, QX61base& m) {
  ErrorsDump e;
  TStringGridModel grid(6, 1);
  FillErrorsGrid(grid, m);
  std::vector<ErrorEventRow> rows;
  QStringList descriptions;
  for (int row = 1; row < grid.RowCount(); ++row) {
    rows.push_back({grid.Cells(1, row), grid.Cells(2, row), grid.Cells(3, row), grid.Cells(4, row)});
    descriptions << grid.Cells(5, row);
  }
  platform::TfrxReport report;
  platform::TfrxUserDataSet dataSet;
  const TFastErrorsReport statement(0.0, 0.0, rows, &report, &dataSet);
  e.title = statement.Title();
  for (int r = 0; r < statement.RowCount(); ++r) {
    const ErrorEventRow& event = rows[std::size_t(r)];
    QStringList marks;
    for (int code = 1; code <= TFastErrorsReport::kMaxCode; ++code) {
      const auto mark = statement.MarkAt(code, r);
      if (mark != TFastErrorsReport::kNoMark) marks << QString::number(code) + TFastErrorsReport::MarkText(mark);
    }
    e.lines << QStringList{event.Edge, event.Date, event.Time, event.Code, descriptions[r]}.join(QStringLiteral(" | "));
    e.lines << marks.join(u' ') + QStringLiteral(" | ") + statement.ErrorDescription(r);
  }
  e.messages = log.Take();
  return e;
}

// ---- Writing it down ----

// Rows of one statement; a column equal in every row is written once.
struct Table {
  QString labelTitle;
  const std::vector<DumpRow>& rows;
};

class Writer {
public:
  void Line(const QString& line) { text_ += line + QLatin1Char('\n'); }
  void Heading(const QString& title) { Line(QStringLiteral("== ") + title); }
  void Step(const QString& title, const QStringList& messages) {
    Line(QStringLiteral("-- ") + title);
    Messages(messages);
  }
  void Messages(const QStringList& messages) {
    for (const QString& m : messages) Line(QStringLiteral("  ") + m);
  }

  // name = value, one a line; the "----" ones listed by name, the empty ones
  // left out.
  void WriteFields(const Fields& fields, const QString& indent = QStringLiteral("  ")) {
    QStringList dashes;
    for (const auto& [name, value] : fields) {
      if (value == NoValueText)
        dashes << name;
      else if (!value.isEmpty())
        Line(indent + name + QStringLiteral(" = ") + OneLine(value));
    }
    if (!dashes.isEmpty()) Line(indent + QStringLiteral("---- : ") + dashes.join(u' '));
  }

  void WriteTable(const Table& t) {
    if (t.rows.empty()) {
      Line(QStringLiteral("  (no rows)"));
      return;
    }
    const Fields& first = t.rows.front().fields;
    std::vector<bool> same(first.size(), t.rows.size() > 1);
    for (std::size_t c = 0; c < same.size(); ++c)
      for (const DumpRow& r : t.rows) same[c] = same[c] && r.fields[c].second == first[c].second;
    Fields constant;
    QStringList header{t.labelTitle};
    for (std::size_t c = 0; c < same.size(); ++c) {
      if (same[c]) {
        if (!first[c].second.isEmpty()) constant.push_back(first[c]);
      } else
        header << first[c].first;
    }
    if (!constant.empty()) {
      Line(QStringLiteral("  in every row:"));
      WriteFields(constant, QStringLiteral("    "));
    }
    Line(QStringLiteral("  ") + header.join(QStringLiteral(" | ")));
    const DumpRow* previous = nullptr;
    for (const DumpRow& r : t.rows) {
      QStringList cells{r.label};
      if (previous && r.fields == previous->fields) {
        cells << QStringLiteral("= ") + previous->label;
      } else {
        for (std::size_t c = 0; c < same.size(); ++c)
          if (!same[c]) cells << OneLine(r.fields[c].second);
      }
      Line(QStringLiteral("  ") + cells.join(QStringLiteral(" | ")));
      for (const QString& note : r.notes) Line(QStringLiteral("    ") + note);
      previous = &r;
    }
  }

  void WriteAnswers(const Answers& a) {
    Line(QStringLiteral("  answers: M1minM2Lab = ") + a.deviation + QStringLiteral(" | T4Lab = ") + a.t4 +
         (a.showT5 ? QString() : QStringLiteral("+")) + QStringLiteral(" | T5Lab = ") + a.t5 +
         QStringLiteral(" | TnopowerLab = ") + a.tnopower);
  }

  // The flattened children of an element on one line.
  void WriteCells(const Fields& fields) {
    QStringList cells;
    for (const Field& f : fields) cells << f.first + QStringLiteral("=") + f.second;
    Line(QStringLiteral("  ") + cells.join(QStringLiteral(" | ")));
  }

  const QString& Text() const { return text_; }

private:
  QString text_;
};

void WriteHourly(Writer& w, const HourlyDump& h) {
  w.Heading(QStringLiteral("hourly statement ") + Date(h.day));
  w.Step(QStringLiteral("BuildHourStatistics"), h.statisticsMessages);
  w.Step(QStringLiteral("FormatHourSummary"), h.totalsMessages);
  w.WriteFields(h.totals);
  w.Step(QStringLiteral("BuildDayWorkTimeSummary"), h.summaryMessages);
  w.WriteFields(h.summary);
  w.WriteAnswers(h.answers);
  w.Line(QStringLiteral("-- FormatHourRow"));
  w.WriteTable({QStringLiteral("hour"), h.hours});
}

void WriteDaily(Writer& w, const DailyDump& d) {
  w.Heading(QStringLiteral("daily statement ") + Date(d.from) + QStringLiteral(" - ") + Date(d.to));
  w.Line(QStringLiteral("-- BuildDayRow, BuildTotalsRow"));
  w.WriteTable({QStringLiteral("day"), d.rows});
  w.Line(QStringLiteral("-- BuildDailyFooter"));
  w.Messages(d.footerMessages);
  w.WriteFields(d.footer);
  w.Line(QStringLiteral("-- BuildWorkTimeSummary"));
  w.Messages(d.summaryMessages);
  w.WriteFields(d.summary);
  w.WriteAnswers(d.answers);
  w.Line(QStringLiteral("  AllHoursLab = ") + OneLine(d.allHours));
  w.Step(QStringLiteral("BuildConsumptionTexts"), d.consumptionMessages);
  w.WriteFields(d.consumption);
}

void WriteZelt(Writer& w, const ZeltDump& z) {
  w.Heading(QStringLiteral("ZELT statement ") + Date(z.from) + QStringLiteral(" - ") + Date(z.to));
  w.Line(QStringLiteral("-- AV_HEADER"));
  w.WriteFields(z.header);
  w.Line(QStringLiteral("-- RECORDS"));
  w.WriteTable({QStringLiteral("#"), z.records});
  w.Line(QStringLiteral("-- after the records"));
  w.Messages(z.afterRecordsMessages);
  w.Line(QStringLiteral("-- RECORDS_SUM"));
  w.WriteFields(z.recordsSum);
  w.Line(QStringLiteral("-- WORKCOUNTERS"));
  for (const Fields& counter : z.workCounters) w.WriteCells(counter);
  w.Line(QStringLiteral("-- TOTALS"));
  for (const Fields& total : z.totals) w.WriteCells(total);
  w.Line(QStringLiteral("-- AV_HASH"));
  w.Line(QStringLiteral("  HASH = ") + z.hash);
}

void WriteErrors(Writer& w, const ErrorsDump& e) {
  w.Heading(QStringLiteral("errors statement: ") + e.title);
  if (e.lines.isEmpty()) w.Line(QStringLiteral("  (no events)"));
  for (qsizetype i = 0; i < e.lines.size(); ++i) w.Line((i % 2 ? QStringLiteral("    ") : QStringLiteral("  ")) + e.lines[i]);
  w.Messages(e.messages);
}

}  // namespace

StatementSet CollectStatements(std::unique_ptr<QX61base> owned, const StatementRun& run) {
  StatementSet s;
  QX61base& m = *owned;
  std::unique_ptr<QX61base> slot = std::move(owned);
  if (!CurrentMeter.Replace(slot)) {
    s.problem = QStringLiteral("the meter could not be made current");
    return s;
  }
  {
    MessageLog log(m, s.notes);
    for (const TDateTime day : run.hourlyDays) s.hourly.push_back(AskHourly(log, m, day));
    s.daily = AskDaily(log, m, run);
    s.zelt = AskZelt(log, m, run);
    s.errors = AskErrors(log, m);
  }
  // The day before's last hour of each hourly statement and the hours each
  // day of the daily statement found, asked with no one listening to the
  // messages, once the statements are made.
  for (HourlyDump& h : s.hourly) {
    m.BuildHourStatistics(h.day - 1);
    m.FormatHourRow(23);
    h.hourBefore = {QStringLiteral("24"), RowFields(m.ReportTextBlock), {}, HourFacts(m, 23, h.day - 1)};
  }
  TDateTime day = run.from;
  for (DumpRow& r : s.daily.rows) {
    if (r.label == QStringLiteral("Итого")) continue;
    m.BuildHourStatistics(day);
    r.facts.hoursFound = m.FilledHourCount;
    day += 1.0;
  }
  (void)CurrentMeter.Clear();
  return s;
}

QString StatementsText(const StatementSet& s) {
  if (!s.problem.isEmpty()) return s.problem;
  Writer w;
  for (const HourlyDump& h : s.hourly) WriteHourly(w, h);
  WriteDaily(w, s.daily);
  WriteZelt(w, s.zelt);
  WriteErrors(w, s.errors);
  QString text = w.Text();
  if (!s.notes.isEmpty()) text += QStringLiteral("== notes of the messages\n");
  for (qsizetype i = 0; i < s.notes.size(); ++i)
    text += QStringLiteral("  N%1 = ").arg(i + 1) + OneLine(s.notes[i]) + QLatin1Char('\n');
  return text;
}

}  // namespace golden
