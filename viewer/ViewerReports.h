#pragma once
// The viewer's own reports: the hourly and daily statistics (a cross table
// repeating a grid cell for cell), the current-values report built from the
// current-values list, and the insert for the meter's passport. The
// templates are the viewer's (":/reports/viewer/"); what their events put
// in them is decided here, without a window.

#include "platform/report/LazyTemplate.h"
#include "platform/report/ReportObjects.h"
#include "reports/FastErrorsReport.h"
#include "viewer/StringGridModel.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class QX61base;

// The four templates, each loaded at its first use, and the passport's
// one-record data set.
class TViewerReports {
public:
  // A template that cannot be loaded is a broken build: platform::Exception
  // at its first use.
  TViewerReports();
  ~TViewerReports();

  platform::LazyTemplate frxHourReport;
  platform::LazyTemplate frxDailyReport;
  platform::LazyTemplate frxCurrentReport;
  platform::LazyTemplate frxPassportReport;
  platform::TfrxUserDataSet frxUserDataSet1{QStringLiteral("frxUserDataSet1")};
};

// The statistics' before-print event for one object: the memo "NumberLab"
// names the meter, a cross table takes every cell of the grid, captions and
// numbering included.
void FillStatisticsObject(platform::TfrxComponent* sender, const TStringGridModel& grid, const QString& serialText);

// The items of the current-values list (item i is the list's row i + 1)
// that the report prints, first to last (none when first > last), and its
// title, by the two check boxes.
struct CurrentReportChoice {
  int First = 0;
  int Last = -1;
  QString Title;
};
CurrentReportChoice ChooseCurrentItems(bool meterInfo, bool currentValues, int itemCount, int headerIndex,
                                       const QString& serialText);

// The current-values report's before-print event for one object: the memo
// "CurrentTitle" gets the title, a cross table the list's caption row and
// the chosen items (caption, value, unit).
void FillCurrentObject(platform::TfrxComponent* sender, const TStringGridModel& list,
                       const CurrentReportChoice& choice);

// The base name of the current-values report's files: title, meter number
// and the meter clock's date.
QString CurrentReportFileName(const CurrentReportChoice& choice, const QX61base& meter);

// The passport insert's variables; names compared without letter case.
// False for a name it does not know (the value left as it is).
bool PassportValue(const QX61base& meter, const QString& varName, QVariant& value);

// Whether a list row is drawn as a section header: the first item, and any
// item whose caption is the current values' header.
bool IsCurrentsHeaderRow(const TStringGridModel& list, int gridRow, const QString& headerCaption);

// The three check boxes of the current-values page: the report boxes and
// the passport box exclude each other; printing needs a meter and a box.
struct PrintChecks {
  bool MeterInfo = true;
  bool MeterCurrents = true;
  bool Passport = false;
};
enum class PrintCheck { MeterInfo, MeterCurrents, Passport };
// The boxes after `clicked` took its new state.
PrintChecks AfterPrintCheckClick(PrintChecks checks, PrintCheck clicked);
bool PrintEnabled(const PrintChecks& checks, bool hasMeter);

// What the errors statement takes of the errors page: the selected rows'
// edge, date, time and code texts (columns 1 to 4), top down, and the
// period from the first to the last selected row's date. The dates stay 0
// when the selection starts on the caption row or a date text is no date.
struct ErrorsSelection {
  platform::TDateTime From = 0;
  platform::TDateTime To = 0;
  std::vector<ErrorEventRow> Rows;
};
ErrorsSelection SelectedErrorRows(const TStringGridModel& errors);
