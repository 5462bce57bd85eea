#pragma once
// TReportsFrm: the holder of the current-style statement templates, the
// liquid meters' templates and the errors statement, with its own row data
// sets, the six export filters every statement output uses, and the names
// those filters and the prepared reports are given. Made once at start
// (ReportsFrm), never shown.
//
// The names are built from the current meter's number and, for the
// statements, its free-text address. The address may hold anything a user
// typed into the meter database, so the characters a file name cannot carry
// or that would lead into another folder ("/", "\", control characters and
// : * ? " < > |) become "_".
//
// While a holder lives, the save dialogs of every report output (the export
// filters', the preview's) start in the current meter's data folder: it
// installs CurrentMeterReportFolder as the report engine's folder source.

#include "platform/DateTime.h"
#include "platform/report/ExportFilters.h"
#include "reports/TemplateHolder.h"

#include <array>

class TReportsFrm : public TTemplateHolder {
public:
  TReportsFrm();
  ~TReportsFrm() override;

  // Heat meter daily templates.
  platform::LazyTemplate frxDailyRpt;
  platform::LazyTemplate frxDailyRptT3;
  platform::LazyTemplate frxDailyRptOpenIst;
  platform::LazyTemplate frxDailyRptOpenGBC;
  platform::LazyTemplate frxDailyRptOpenXBC1;
  platform::LazyTemplate frxDailyRptOpenXBC2;
  platform::LazyTemplate frxDailyRptCloseGBC;
  platform::LazyTemplate frxDailyRptClosePodpit;
  platform::LazyTemplate frxDailyRptClosePodpitEp;
  platform::LazyTemplate frxDailyRptCloseXBC1;
  platform::LazyTemplate frxDailyRptCloseXBC2;
  // Heat meter hourly templates (the two open-system ones are spelt "Rprt").
  platform::LazyTemplate frxHourRpt;
  platform::LazyTemplate frxHourRptT3;
  platform::LazyTemplate frxHourRptOpenIst;
  platform::LazyTemplate frxHourRptOpenGBC;
  platform::LazyTemplate frxHourRprtOpenXBC1;
  platform::LazyTemplate frxHourRprtOpenXBC2;
  platform::LazyTemplate frxHourRptCloseGBC;
  platform::LazyTemplate frxHourRptClosePodpit;
  platform::LazyTemplate frxHourRptClosePodpitEp;
  platform::LazyTemplate frxHourRptCloseXBC1;
  platform::LazyTemplate frxHourRptCloseXBC2;
  // Liquid meter templates.
  platform::LazyTemplate frxDailyRW58Report;
  platform::LazyTemplate frxDailyRW58ModifReport;
  platform::LazyTemplate frxHourRW58Report;
  platform::LazyTemplate frxHourRW58ModifReport;
  // The errors statement.
  platform::LazyTemplate frxErrorsRpt;

  // Export filters.
  platform::TfrxDOCXExport frxDOCXExport1;
  platform::TfrxRTFExport frxRTFExport1;
  platform::TfrxXLSXExport frxXLSXExport1;
  platform::TfrxODSExport frxODSExport1;
  platform::TfrxJPEGExport frxJPEGExport1;
  platform::TfrxPDFExport frxPDFExport;

  // The six filters in the order their names are set.
  std::array<platform::TfrxCustomExportFilter*, 6> ExportFilters();

  // Address, comma, meter number, " за ", month name and year; without the
  // address and the comma when the address is blank.
  QString DailyReportBaseName(platform::TDateTime date) const;
  // The same with " за dd.mm.yyyy".
  QString HourReportBaseName(platform::TDateTime date) const;
  // Every filter's file name := name, followed by the filter's own extension
  // when appendExt is set (a preview, whose export dialogs propose the name).
  void SetExportFileNames(bool appendExt, const QString& name);
  void SetDailyExportFileNames(bool appendExt, platform::TDateTime date);
  void SetHourExportFileNames(bool appendExt, platform::TDateTime date);
  // The viewer's grid exports: meter number + " часовая " / " суточная " +
  // the text of its period label, with ".xlsx" when the filter asks itself.
  void SetHourXlsxFileName(const QString& text);
  void SetDailyXlsxFileName(const QString& text);
  // The filters' names, and the report's prepared-report name with ".fp3".
  void SetReportFileNames(platform::TfrxReport* report, const QString& name);
  void SetPassportFileNames(platform::TfrxReport* report);
  void SetErrorsFileNames(platform::TfrxReport* report, platform::TDateTime from, platform::TDateTime to);
};

// Made at start, deleted at the end.
extern TReportsFrm* ReportsFrm;

// Where the save dialogs of statements and reports start: the current
// meter's data folder (DataFolder: the program's folder when the meter has
// none of its own); empty without a current meter.
QString CurrentMeterReportFolder();
