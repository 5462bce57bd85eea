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

#include "platform/DateTime.h"
#include "platform/report/ExportFilters.h"
#include "reports/TemplateHolder.h"

#include <array>

class TReportsFrm : public TTemplateHolder {
public:
  TReportsFrm();
  ~TReportsFrm() override;

  // Heat meter daily templates.
  platform::TfrxReport* frxDailyRpt = nullptr;
  platform::TfrxReport* frxDailyRptT3 = nullptr;
  platform::TfrxReport* frxDailyRptOpenIst = nullptr;
  platform::TfrxReport* frxDailyRptOpenGBC = nullptr;
  platform::TfrxReport* frxDailyRptOpenXBC1 = nullptr;
  platform::TfrxReport* frxDailyRptOpenXBC2 = nullptr;
  platform::TfrxReport* frxDailyRptCloseGBC = nullptr;
  platform::TfrxReport* frxDailyRptClosePodpit = nullptr;
  platform::TfrxReport* frxDailyRptClosePodpitEp = nullptr;
  platform::TfrxReport* frxDailyRptCloseXBC1 = nullptr;
  platform::TfrxReport* frxDailyRptCloseXBC2 = nullptr;
  // Heat meter hourly templates (the two open-system ones are spelt "Rprt").
  platform::TfrxReport* frxHourRpt = nullptr;
  platform::TfrxReport* frxHourRptT3 = nullptr;
  platform::TfrxReport* frxHourRptOpenIst = nullptr;
  platform::TfrxReport* frxHourRptOpenGBC = nullptr;
  platform::TfrxReport* frxHourRprtOpenXBC1 = nullptr;
  platform::TfrxReport* frxHourRprtOpenXBC2 = nullptr;
  platform::TfrxReport* frxHourRptCloseGBC = nullptr;
  platform::TfrxReport* frxHourRptClosePodpit = nullptr;
  platform::TfrxReport* frxHourRptClosePodpitEp = nullptr;
  platform::TfrxReport* frxHourRptCloseXBC1 = nullptr;
  platform::TfrxReport* frxHourRptCloseXBC2 = nullptr;
  // Liquid meter templates.
  platform::TfrxReport* frxDailyRW58Report = nullptr;
  platform::TfrxReport* frxDailyRW58ModifReport = nullptr;
  platform::TfrxReport* frxHourRW58Report = nullptr;
  platform::TfrxReport* frxHourRW58ModifReport = nullptr;
  // The errors statement.
  platform::TfrxReport* frxErrorsRpt = nullptr;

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
