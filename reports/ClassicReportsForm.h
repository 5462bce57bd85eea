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
  Template frxDailyRpt;
  Template frxDailyRptM3;
  Template frxDailyRptT3;
  Template frxDailyRptOpenIst;
  Template frxDailyRptOpenGBC;
  Template frxDailyRptOpenPodpit;
  Template frxDailyRptOpenXBC1;
  Template frxDailyRptOpenXBC2;
  Template frxDailyRptCloseGBC;
  Template frxDailyRptClosePodpit;
  Template frxDailyRptClosePodpitEp;
  Template frxDailyRptCloseXBC1;
  Template frxDailyRptCloseXBC2;
  // Hourly templates.
  Template frxHourRpt;
  Template frxHourRptM3;
  Template frxHourRptT3;
  Template frxHourRptOpenIst;
  Template frxHourRptOpenGBC;
  Template frxHourRptOpenPodpit;
  Template frxHourRptOpenXBC1;
  Template frxHourRptOpenXBC2;
  Template frxHourRptCloseGBC;
  Template frxHourRptClosePodpit;
  Template frxHourRptClosePodpitEp;
  Template frxHourRptCloseXBC1;
  Template frxHourRptCloseXBC2;
};

// Made at start, deleted at the end.
extern TClassicReportsFrm* ClassicReportsFrm;
