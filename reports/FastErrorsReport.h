#pragma once
// TFastErrorsReport: the errors statement of the rows the user selected in
// the data viewer's event grid, printed, previewed or exported through the
// template frxErrorsRpt of ReportsFrm and its frxUserDailyDataSet.
//
// The statement is a chart drawn as a table: one row per selected event, one
// narrow column per error code, and in each cell whether that error began
// ("˄"), went on ("I") or ended ("˅") at the row; the last column describes
// the error that began at the row. The marks are worked out once, when the
// builder is made, from a copy of the selected rows, so the grid may change
// afterwards.
//
// How the viewer uses it (its errors button):
//
//   std::vector<ErrorEventRow> rows;   // the selected grid rows, top down:
//   rows.push_back({edgeText, dateText, timeText, codeText});
//   TFastErrorsReport report(from, to, std::move(rows), ReportsFrm->frxErrorsRpt,
//                            &ReportsFrm->frxUserDailyDataSet);
//   report.Preview();
//
// `from` and `to` are the period printed in the title and in the file
// names: preparing the report names the six export filters of ReportsFrm
// and the prepared report after the meter and the period, except that
// Export keeps a file name its caller gave the filter. A code that is no number or lies outside 1..37 gets no mark; such a
// row still prints with its date and time.

#include "reports/StatementBuilder.h"

#include <array>
#include <cstdint>
#include <vector>

// One row of the viewer's event grid as shown: the edge ("Нач" for a start,
// "Кон" for an end), the date, the time and the event code as decimal text.
struct ErrorEventRow {
  QString Edge;
  QString Date;
  QString Time;
  QString Code;
};

class TFastErrorsReport : public TStatementBuilder {
public:
  // Codes 1..37 have columns (the template leaves out 5, 7 and 29).
  static constexpr int kMaxCode = 37;

  enum Mark : std::uint8_t { kNoMark = 0, kBegan = 1, kGoingOn = 2, kEnded = 3 };

  TFastErrorsReport(platform::TDateTime from, platform::TDateTime to, std::vector<ErrorEventRow> rows,
                    platform::TfrxReport* report, platform::TfrxUserDataSet* dataSet);
  ~TFastErrorsReport() override;

  bool Print() override;
  void Preview() override;
  bool Export(platform::TfrxCustomExportFilter* filter) override;

  platform::TDateTime From() const { return from_; }
  platform::TDateTime To() const { return to_; }
  // Rows of the statement: one per selected event.
  int RowCount() const { return int(rows_.size()); }
  // The mark of `code` at statement row `row`; kNoMark outside the table.
  Mark MarkAt(int code, int row) const;
  // "", "˄", "I", "˅".
  static QString MarkText(int mark);
  // The code and the event text of the first error that began at the row,
  // else a single blank.
  QString ErrorDescription(int row) const;

protected:
  QString StatementTitle() const override;

private:
  using RowMarks = std::array<Mark, kMaxCode + 1>;

  void BuildMarks();
  void BeginDoc();
  void GetValue(const QString& name, QVariant& value);
  void BeforePrint();

  platform::TDateTime from_;
  platform::TDateTime to_;
  std::vector<ErrorEventRow> rows_;
  std::vector<RowMarks> marks_;
  // The file names are set once per preparation.
  bool fileNamesSet_ = false;
  // A direct export keeps the file name its caller gave the filter.
  platform::TfrxCustomExportFilter* exportFilter_ = nullptr;
  QString exportFileName_;
};
