#include "tests/golden/StatementDump.h"

#include "common/Uses.h"
#include "export/ZeltExport.h"
#include "meters/CurrentMeter.h"
#include "meters/ReportTexts.h"
#include "platform/Format.h"
#include "platform/XmlDocument.h"
#include "platform/report/ReportObjects.h"
#include "reports/FastErrorsReport.h"
#include "tests/support/DailyStatementPass.h"
#include "viewer/LogGrids.h"
#include "viewer/StringGridModel.h"

#include <QStringList>

#include <cstring>
#include <utility>

namespace golden {

namespace {

using Field = std::pair<QString, QString>;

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

std::vector<Field> FieldsOf(const ReportTexts& texts, Group group) {
  std::vector<Field> out;
  std::size_t i = 0;
  for (const ReportTextField& f : ReportTextFields()) {
    if (GroupOf(i++) == group) out.emplace_back(QString::fromLatin1(f.Name), texts.*(f.Field));
  }
  return out;
}

// The row of a daily or hourly statement: the row's fields and the day's
// error marks, which the ZELT export reads after each day.
std::vector<Field> RowFields(const ReportTexts& texts) {
  std::vector<Field> out = FieldsOf(texts, Group::Row);
  out.emplace_back(QStringLiteral("ErrorMarks"), texts.ErrorMarks);
  return out;
}

// Rows of one statement; a column equal in every row is written once.
struct Table {
  QString labelTitle;
  QStringList columns;
  struct Row {
    QString label;
    QStringList values;
    QStringList notes;  // the messages posted while the row was made
  };
  std::vector<Row> rows;

  void Add(const QString& label, const std::vector<Field>& fields, const QStringList& notes) {
    if (columns.isEmpty())
      for (const Field& f : fields) columns << f.first;
    QStringList values;
    for (const Field& f : fields) values << f.second;
    rows.push_back({label, values, notes});
  }
};

class Writer {
public:
  explicit Writer(QX61base& meter) : m_(meter) {
    m_.OnProcessingStage = [this](int stage, const QString& message, const QString& note) {
      QString line = QStringLiteral("! [%1] %2").arg(stage).arg(OneLine(message));
      if (!note.isEmpty()) line += QStringLiteral(" | ") + NoteKey(note);
      pending_ << line;
    };
  }
  ~Writer() { m_.OnProcessingStage = nullptr; }

  void Line(const QString& line) { text_ += line + QLatin1Char('\n'); }
  void Heading(const QString& title) { Line(QStringLiteral("== ") + title); }
  void Step(const QString& title) {
    Line(QStringLiteral("-- ") + title);
    Messages();
  }
  // The messages posted since the last look.
  QStringList TakeMessages() { return std::exchange(pending_, {}); }
  void Messages() {
    for (const QString& m : TakeMessages()) Line(QStringLiteral("  ") + m);
  }

  // name = value, one a line; the "----" ones listed by name, the empty ones
  // left out.
  void Fields(const std::vector<Field>& fields, const QString& indent = QStringLiteral("  ")) {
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
    std::vector<bool> same(std::size_t(t.columns.size()), t.rows.size() > 1);
    for (std::size_t c = 0; c < same.size(); ++c)
      for (const Table::Row& r : t.rows) same[c] = same[c] && r.values[qsizetype(c)] == t.rows.front().values[qsizetype(c)];
    std::vector<Field> constant;
    QStringList header{t.labelTitle};
    for (std::size_t c = 0; c < same.size(); ++c) {
      if (same[c]) {
        if (!t.rows.front().values[qsizetype(c)].isEmpty())
          constant.emplace_back(t.columns[qsizetype(c)], t.rows.front().values[qsizetype(c)]);
      } else
        header << t.columns[qsizetype(c)];
    }
    if (!constant.empty()) {
      Line(QStringLiteral("  in every row:"));
      Fields(constant, QStringLiteral("    "));
    }
    Line(QStringLiteral("  ") + header.join(QStringLiteral(" | ")));
    const Table::Row* previous = nullptr;
    for (const Table::Row& r : t.rows) {
      QStringList cells{r.label};
      if (previous && r.values == previous->values) {
        cells << QStringLiteral("= ") + previous->label;
      } else {
        for (std::size_t c = 0; c < same.size(); ++c)
          if (!same[c]) cells << OneLine(r.values[qsizetype(c)]);
      }
      Line(QStringLiteral("  ") + cells.join(QStringLiteral(" | ")));
      for (const QString& note : r.notes) Line(QStringLiteral("    ") + note);
      previous = &r;
    }
  }

  // The notes of the messages, written once at the end: a message names
  // its note by key.
  QString Text() const {
    QString text = text_;
    if (!notes_.isEmpty()) text += QStringLiteral("== notes of the messages\n");
    for (qsizetype i = 0; i < notes_.size(); ++i)
      text += QStringLiteral("  N%1 = ").arg(i + 1) + OneLine(notes_[i]) + QLatin1Char('\n');
    return text;
  }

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
  QString text_;
  QStringList pending_;
  QStringList notes_;
};

// What the builders answer from the meter's operations beside the text
// block's fields: the deviation pair and the fourth and fifth times of the
// operating-time line.
void WriteAnswers(Writer& w, QX61base& m) {
  const ReportTexts& t = m.ReportTextBlock;
  w.Line(QStringLiteral("  answers: M1minM2Lab = ") + m.GetDeviationText() + QStringLiteral(" | T4Lab = ") +
         m.GetT4ValueText() + (m.ShowT5() ? QString() : QStringLiteral("+")) + QStringLiteral(" | T5Lab = ") +
         m.GetT5ValueText() + QStringLiteral(" | TnopowerLab = ") + (m.ShowTnopower() ? t.TnopowerLab : QString()));
}

// The hourly statement builder's calls: the day's statistics, its totals
// and summary when the report begins, then each hour's row.
void WriteHourlyStatement(Writer& w, QX61base& m, TDateTime day) {
  w.Heading(QStringLiteral("hourly statement ") + Date(day));
  m.ReportInProgress = true;
  m.BuildHourStatistics(day);
  w.Step(QStringLiteral("BuildHourStatistics"));
  m.FormatHourSummary();
  w.Step(QStringLiteral("FormatHourSummary"));
  w.Fields(FieldsOf(m.ReportTextBlock, Group::Totals));
  m.BuildDayWorkTimeSummary(day);
  w.Step(QStringLiteral("BuildDayWorkTimeSummary"));
  w.Fields(FieldsOf(m.ReportTextBlock, Group::Summary));
  WriteAnswers(w, m);
  w.Line(QStringLiteral("-- FormatHourRow"));
  Table hours{QStringLiteral("hour"), {}, {}};
  for (int row = 0; row < 24; ++row) {
    m.FormatHourRow(row);
    hours.Add(QStringLiteral("%1").arg(row + 1, 2, 10, QLatin1Char('0')), RowFields(m.ReportTextBlock),
              w.TakeMessages());
  }
  w.WriteTable(hours);
}

// The daily statement builder's calls (testsupport::RunDailyPass keeps
// their order), then the builder's answers.
void WriteDailyStatement(Writer& w, QX61base& m, const StatementRun& run) {
  w.Heading(QStringLiteral("daily statement ") + Date(run.from) + QStringLiteral(" - ") + Date(run.to));
  Table rows{QStringLiteral("day"), {}, {}};
  std::vector<Field> footer, summary;
  QStringList footerMessages, summaryMessages;
  testsupport::DailyPass pass;
  pass.from = run.from;
  pass.to = run.to;
  pass.blockDays = run.blockDays;
  pass.onDay = [&](TDateTime day, const ReportTexts& t) { rows.Add(Date(day), RowFields(t), w.TakeMessages()); };
  pass.onTotals = [&](const ReportTexts& t) { rows.Add(QStringLiteral("Итого"), RowFields(t), w.TakeMessages()); };
  pass.onFooter = [&](const ReportTexts& t) {
    footer = FieldsOf(t, Group::Totals);
    footerMessages = w.TakeMessages();
  };
  pass.onSummary = [&](const ReportTexts& t) {
    summary = FieldsOf(t, Group::Summary);
    summaryMessages = w.TakeMessages();
  };
  testsupport::RunDailyPass(m, pass);
  w.Line(QStringLiteral("-- BuildDayRow, BuildTotalsRow"));
  w.WriteTable(rows);
  w.Line(QStringLiteral("-- BuildDailyFooter"));
  for (const QString& message : footerMessages) w.Line(QStringLiteral("  ") + message);
  w.Fields(footer);
  w.Line(QStringLiteral("-- BuildWorkTimeSummary"));
  for (const QString& message : summaryMessages) w.Line(QStringLiteral("  ") + message);
  w.Fields(summary);
  WriteAnswers(w, m);
  w.Line(QStringLiteral("  AllHoursLab = ") + OneLine(m.GetAllHoursText(run.from, run.to)));
  w.Step(QStringLiteral("BuildConsumptionTexts"));
  w.Fields(FieldsOf(m.ReportTextBlock, Group::Consumption));
}

// An element's children flattened: "name" for an element's VALUE or own
// text, "name.child" for its other children, "name.n.child" for the n-th
// of repeated groups (the channels).
void Flatten(const platform::XmlNode& node, const QString& prefix, std::vector<Field>& out) {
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

std::vector<Field> Flattened(const platform::XmlNode& node) {
  std::vector<Field> out;
  Flatten(node, QString(), out);
  return out;
}

// The ZELT export's own pass into its sample template of the heat-supply
// statement ("TE.HTML").
void WriteZeltStatement(Writer& w, QX61base& m, const StatementRun& run) {
  w.Heading(QStringLiteral("ZELT statement ") + Date(run.from) + QStringLiteral(" - ") + Date(run.to));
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
  const QX61base::TProcessingStageEvent writerSink = m.OnProcessingStage;
  m.OnProcessingStage = [&](int stage, const QString& text, const QString& note) {
    writerSink(stage, text, note);
    const int built = run_.RecordsNode.IsNull() ? 0 : run_.RecordsNode.ChildNodeCount();
    recordMessages[std::size_t(std::min<int>(built, int(recordMessages.size()) - 1))] += w.TakeMessages();
  };
  run_.BuildStatement();
  m.OnProcessingStage = writerSink;

  w.Line(QStringLiteral("-- AV_HEADER"));
  w.Fields(Flattened(run_.HeaderNode));
  w.Line(QStringLiteral("-- RECORDS"));
  Table records{QStringLiteral("#"), {}, {}};
  int n = 0;
  for (const platform::XmlNode& record : run_.RecordsNode.ChildElements()) {
    records.Add(QString::number(n + 1), Flattened(record), recordMessages[std::size_t(n)]);
    ++n;
  }
  w.WriteTable(records);
  w.Line(QStringLiteral("-- after the records"));
  for (const QString& message : recordMessages.back()) w.Line(QStringLiteral("  ") + message);
  w.Line(QStringLiteral("-- RECORDS_SUM"));
  w.Fields(Flattened(run_.RecordsSumNode));
  w.Line(QStringLiteral("-- WORKCOUNTERS"));
  for (const platform::XmlNode& counter : run_.WorkCountersNode.ChildElements()) {
    QStringList cells;
    for (const Field& f : Flattened(counter)) cells << f.first + QStringLiteral("=") + f.second;
    w.Line(QStringLiteral("  ") + cells.join(QStringLiteral(" | ")));
  }
  w.Line(QStringLiteral("-- TOTALS"));
  for (const platform::XmlNode& total : run_.TotalsNode.ChildElements()) {
    QStringList cells;
    for (const Field& f : Flattened(total)) cells << f.first + QStringLiteral("=") + f.second;
    w.Line(QStringLiteral("  ") + cells.join(QStringLiteral(" | ")));
  }
  w.Line(QStringLiteral("-- AV_HASH"));
  w.Line(QStringLiteral("  HASH = ") + run_.HashNode.FindChild(QStringLiteral("HASH")).Text());
}

// The errors statement of every row of the viewer's errors page, as the
// viewer hands its selected rows to the builder.
void WriteErrorsStatement(Writer& w, QX61base& m) {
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
  w.Heading(QStringLiteral("errors statement: ") + statement.Title());
  if (rows.empty()) w.Line(QStringLiteral("  (no events)"));
  for (int r = 0; r < statement.RowCount(); ++r) {
    const ErrorEventRow& e = rows[std::size_t(r)];
    QStringList marks;
    for (int code = 1; code <= TFastErrorsReport::kMaxCode; ++code) {
      const auto mark = statement.MarkAt(code, r);
      if (mark != TFastErrorsReport::kNoMark) marks << QString::number(code) + TFastErrorsReport::MarkText(mark);
    }
    w.Line(QStringLiteral("  ") + QStringList{e.Edge, e.Date, e.Time, e.Code, descriptions[r]}.join(QStringLiteral(" | ")));
    w.Line(QStringLiteral("    ") + marks.join(u' ') + QStringLiteral(" | ") + statement.ErrorDescription(r));
  }
  w.Messages();
}

}  // namespace

QString StatementsText(std::unique_ptr<QX61base> owned, const StatementRun& run) {
  QX61base& m = *owned;
  std::unique_ptr<QX61base> slot = std::move(owned);
  if (!CurrentMeter.Replace(slot)) return QStringLiteral("the meter could not be made current");
  QString text;
  {
    Writer w(m);
    for (const TDateTime day : run.hourlyDays) WriteHourlyStatement(w, m, day);
    WriteDailyStatement(w, m, run);
    WriteZeltStatement(w, m, run);
    WriteErrorsStatement(w, m);
    text = w.Text();
  }
  (void)CurrentMeter.Clear();
  return text;
}

}  // namespace golden
