#pragma once
// What the daily and the hourly statement builders (TFastDailyReport,
// TFastHourReport) share. A builder fills one template of a template holder
// from the current meter for one output: it installs its own events on the
// template, and while the report engine prepares the report those events ask
// the meter's statement operations for the rows and answer each bracketed
// name from the meter's report text block. It computes nothing itself.
//
// A builder holds the meter busy from construction to deletion, so a reading
// or a file load cannot replace it between the rows of a statement. On
// deletion it gives the template back as it found it: the events it
// replaced, and the fonts and frames its events change.

#include "meters/CurrentMeter.h"
#include "platform/report/ExportFilters.h"
#include "platform/report/ReportObjects.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <vector>

class TStatementBuilder {
public:
  virtual ~TStatementBuilder();
  TStatementBuilder(const TStatementBuilder&) = delete;
  TStatementBuilder& operator=(const TStatementBuilder&) = delete;

  // Prepares the report and prints it; the engine's result.
  virtual bool Print() = 0;
  // Prepares the report and shows it in the preview, every registered
  // export filter with its dialog on.
  virtual void Preview() = 0;
  // Prepares the report and writes it through the filter, whose dialog is
  // turned off; the engine's result.
  virtual bool Export(platform::TfrxCustomExportFilter* filter) = 0;

  platform::TfrxReport* Report() const { return report_; }
  platform::TfrxUserDataSet* DataSet() const { return dataSet_; }
  const QString& Title() const { return title_; }

protected:
  // Takes the current meter (which may be null) and holds it.
  TStatementBuilder(platform::TfrxReport* report, platform::TfrxUserDataSet* dataSet);

  // The meter of this statement, held busy; null without a current meter.
  QX61base* Meter() const { return meter_; }

  // Title() := StatementTitle(); also the report's document name.
  void SetTitle();
  // The statement title by the meter's kind and caption form.
  virtual QString StatementTitle() const;

  // The three outputs over `rows` rows of the data set.
  bool PrintRows(int rows);
  void PreviewRows(int rows);
  bool ExportRows(platform::TfrxCustomExportFilter* filter, int rows);

  // A report text field named by a template variable; with a volume field,
  // that one is answered while the meter's statement shows volumes, unless
  // the template prints the volumes in columns of their own.
  struct FieldRule {
    QString ReportTexts::*field;
    QString ReportTexts::*volumeField = nullptr;
  };
  using FieldRules = QHash<QString, FieldRule>;
  // The rules both builders share: the day's or hour's row, the totals and
  // the period readings. `extra` adds or replaces rules.
  static FieldRules SharedFieldRules(std::initializer_list<std::pair<const char16_t*, FieldRule>> extra);
  // The answer of a field rule, "----" without a meter.
  QString FieldText(const FieldRule& rule) const;

  // The variables of the meter's identification, the operating-time line
  // and the report footer, answered alike by both builders; false for
  // another name.
  bool AnswerSharedValue(const QString& name, QVariant& value);

  // Caption memos both builders set before they print; false for another
  // object. `timeWorkInMinutes` chooses the minute texts of the operating
  // time rows of the integrator table.
  bool SetSharedCaption(platform::TfrxComponent* sender, bool timeWorkInMinutes);

  // The memos of the master band, made bold for a totals row.
  void SetRowBold(bool bold);

private:
  struct SavedLook {
    platform::TfrxMemoView* memo;
    platform::TfrxFont font;
    platform::TfrxFrame frame;
  };

  platform::TfrxReport* report_;
  platform::TfrxUserDataSet* dataSet_;
  QX61base* meter_;
  MeterBusyHold hold_;
  QString title_;
  std::vector<platform::TfrxMemoView*> rowMemos_;
  // The template prints the masses and the volumes side by side: each
  // column shows what its caption names, whatever the statement's form.
  bool bothForms_ = false;

  platform::TfrxGetValueEvent savedGetValue_;
  platform::TfrxNewGetValueEvent savedNewGetValue_;
  platform::TfrxBeforePrintEvent savedBeforePrint_;
  platform::TfrxNotifyEvent savedBeginDoc_;
  std::vector<SavedLook> savedLooks_;
};
