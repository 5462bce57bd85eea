#pragma once
// The output procedures of the daily and the hourly statement windows, as
// plain code the windows call with their option states: each output chooses
// the template holder and template that fit CurrentMeter, hands the
// window's check boxes to the meter and to the builder, makes one builder,
// names the prepared report and the export files, prints, previews or
// exports the statement (through the window's export dialog) or hands the
// period to the ZELT export, and deletes the builder. The window has checked
// its period or date and set the meter's CaptionForm before; nothing here
// shows a message. Without a current meter nothing happens.
//
// The template holders are the program's ReportsFrm and ClassicReportsFrm;
// the export filters are always those of ReportsFrm.

#include "common/FileSaveWrapper.h"
#include "platform/DateTime.h"
#include "platform/report/ExportFilters.h"
#include "reports/TemplateHolder.h"

class QX61base;
class TStatementBuilder;

// The option panels and check boxes of a statement window as they stand
// when the output runs (a hidden panel's boxes keep their last state).
struct StatementWindowOptions {
  bool NoMoscowPanelVisible = false;  // AddNoMoscowQX43_2ParamsBox shown
  bool ShowInTonn = false;            // its ShowInTonnCheckBox
  bool ShowEp = false;                // ShowEpCheckBox of AddParamsBox
  bool BlankT3 = false;               // BlankT3CheckBox of AddParamsBox
  bool BlankWMP1P2 = false;           // BlankWMP1P2CheckBox
  bool BlankWMmodifP1P2 = false;      // BlankWMmodifP1P2CheckBox (hourly window)
  bool BlankWMT1 = false;             // BlankWMT1CheckBox
  bool BlankWMT2 = false;             // BlankWMT2CheckBox
};

enum class StatementKind { Daily, Hourly };
enum class TemplateStyle { Current, Classic };

// The template an output uses and what comes with it.
struct StatementTemplate {
  TTemplateHolder* Holder = nullptr;
  platform::TfrxReport* Report = nullptr;  // null: no template fits
  platform::TfrxUserDataSet* DataSet = nullptr;  // the holder's own
  // A QX-61/3 make-up scheme: the builder's blank-t3 option follows the
  // window's BlankT3CheckBox.
  bool BlankT3Option = false;
  // A liquid meter's template: the meter's column flags follow the window.
  bool LiquidColumns = false;
};

// The choice of the template for the meter, the kind and style of the
// statement and the window's ShowEpCheckBox.
StatementTemplate ChooseStatementTemplate(const QX61base& meter, StatementKind kind, TemplateStyle style,
                                          bool showEp);
// ReportVolumeColumns as the window's options ask: volumes in the mass
// columns while the open-system panel is shown and "in tonnes" unchecked.
bool VolumeColumnsWanted(const StatementWindowOptions& options);
// The liquid meters' dash flags (BlankP1P2Columns, BlankT1Column,
// BlankT2Column) from the window's check boxes.
void SetLiquidColumnFlags(QX61base& meter, StatementKind kind, const StatementWindowOptions& options);

// Export kinds of the output requests.
constexpr int kNoExport = -1;
constexpr int kExportDocx = 0;
constexpr int kExportRtf = 2;

// One window's export dialog ("Экспорт отчёта", with the check box to open
// the file afterwards) and the export through it.
class TStatementOutput {
public:
  TStatementOutput();
  TStatementOutput(const TStatementOutput&) = delete;
  TStatementOutput& operator=(const TStatementOutput&) = delete;

  platform::TFileSaveDialog ExportSaveDialog;
  TFileSaveDialogWrapper ExportDialogWrapper;

  // Proposes the filter's file name with the filter's one file type; when
  // the user accepts, the builder writes the file there, and it is opened
  // by the desktop when the check box is checked. Cancelled: nothing.
  void ExportReport(TStatementBuilder& builder, platform::TfrxCustomExportFilter* filter);
};

struct DailyOutputRequest {
  platform::TDateTime From = 0;  // the picker's period
  platform::TDateTime To = 0;
  // The first that applies wins: preview, DOCX, RTF, Excel, ZELT, else print.
  bool Preview = false;
  int ExportKind = kNoExport;
  bool ToExcel = false;
  bool ToZelt = false;
};

// TDailyReportFrm's output procedures. `subtotalMode` is the main window's
// setting DAILYITOG.
class TDailyStatementOutput : public TStatementOutput {
public:
  // Current templates (TReportsFrm).
  void BuildReport(const DailyOutputRequest& request, const StatementWindowOptions& options, int subtotalMode);
  // Classic templates (TClassicReportsFrm).
  void BuildClassicReport(const DailyOutputRequest& request, const StatementWindowOptions& options,
                          int subtotalMode);

private:
  void Build(TemplateStyle style, const DailyOutputRequest& request, const StatementWindowOptions& options,
             int subtotalMode);
};

struct HourOutputRequest {
  platform::TDateTime Day = 0;  // the window's ReportDate
  // Preview wins, then DOCX, then RTF, else print.
  bool Preview = false;
  int ExportKind = kNoExport;
};

// THourReportFrm's output procedures.
class THourStatementOutput : public TStatementOutput {
public:
  THourStatementOutput();
  void BuildReport(const HourOutputRequest& request, const StatementWindowOptions& options);
  void BuildClassicReport(const HourOutputRequest& request, const StatementWindowOptions& options);

private:
  void Build(TemplateStyle style, const HourOutputRequest& request, const StatementWindowOptions& options);
};
