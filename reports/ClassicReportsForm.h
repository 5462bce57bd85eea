#pragma once
// TClassicReportsFrm: the holder of the classic statement templates (plain
// captions, portrait page, numbered columns) with its own row data sets. Its
// template names are those of TReportsFrm's current-style templates, but
// each names a template of its own. Made once at start (ClassicReportsFrm),
// never shown.

#include "reports/TemplateHolder.h"

class TClassicReportsFrm : public TTemplateHolder {
public:
  TClassicReportsFrm();
  ~TClassicReportsFrm() override;

  // Daily templates.
  platform::TfrxReport* frxDailyRpt = nullptr;
  platform::TfrxReport* frxDailyRptM3 = nullptr;
  platform::TfrxReport* frxDailyRptT3 = nullptr;
  platform::TfrxReport* frxDailyRptOpenIst = nullptr;
  platform::TfrxReport* frxDailyRptOpenGBC = nullptr;
  platform::TfrxReport* frxDailyRptOpenPodpit = nullptr;
  platform::TfrxReport* frxDailyRptOpenXBC1 = nullptr;
  platform::TfrxReport* frxDailyRptOpenXBC2 = nullptr;
  platform::TfrxReport* frxDailyRptCloseGBC = nullptr;
  platform::TfrxReport* frxDailyRptClosePodpit = nullptr;
  platform::TfrxReport* frxDailyRptClosePodpitEp = nullptr;
  platform::TfrxReport* frxDailyRptCloseXBC1 = nullptr;
  platform::TfrxReport* frxDailyRptCloseXBC2 = nullptr;
  // Hourly templates.
  platform::TfrxReport* frxHourRpt = nullptr;
  platform::TfrxReport* frxHourRptM3 = nullptr;
  platform::TfrxReport* frxHourRptT3 = nullptr;
  platform::TfrxReport* frxHourRptOpenIst = nullptr;
  platform::TfrxReport* frxHourRptOpenGBC = nullptr;
  platform::TfrxReport* frxHourRptOpenPodpit = nullptr;
  platform::TfrxReport* frxHourRptOpenXBC1 = nullptr;
  platform::TfrxReport* frxHourRptOpenXBC2 = nullptr;
  platform::TfrxReport* frxHourRptCloseGBC = nullptr;
  platform::TfrxReport* frxHourRptClosePodpit = nullptr;
  platform::TfrxReport* frxHourRptClosePodpitEp = nullptr;
  platform::TfrxReport* frxHourRptCloseXBC1 = nullptr;
  platform::TfrxReport* frxHourRptCloseXBC2 = nullptr;
};

// Made at start, deleted at the end.
extern TClassicReportsFrm* ClassicReportsFrm;
