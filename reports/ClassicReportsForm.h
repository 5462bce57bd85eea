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
  platform::LazyTemplate frxDailyRpt;
  platform::LazyTemplate frxDailyRptM3;
  platform::LazyTemplate frxDailyRptT3;
  platform::LazyTemplate frxDailyRptOpenIst;
  platform::LazyTemplate frxDailyRptOpenGBC;
  platform::LazyTemplate frxDailyRptOpenPodpit;
  platform::LazyTemplate frxDailyRptOpenXBC1;
  platform::LazyTemplate frxDailyRptOpenXBC2;
  platform::LazyTemplate frxDailyRptCloseGBC;
  platform::LazyTemplate frxDailyRptClosePodpit;
  platform::LazyTemplate frxDailyRptClosePodpitEp;
  platform::LazyTemplate frxDailyRptCloseXBC1;
  platform::LazyTemplate frxDailyRptCloseXBC2;
  // Hourly templates.
  platform::LazyTemplate frxHourRpt;
  platform::LazyTemplate frxHourRptM3;
  platform::LazyTemplate frxHourRptT3;
  platform::LazyTemplate frxHourRptOpenIst;
  platform::LazyTemplate frxHourRptOpenGBC;
  platform::LazyTemplate frxHourRptOpenPodpit;
  platform::LazyTemplate frxHourRptOpenXBC1;
  platform::LazyTemplate frxHourRptOpenXBC2;
  platform::LazyTemplate frxHourRptCloseGBC;
  platform::LazyTemplate frxHourRptClosePodpit;
  platform::LazyTemplate frxHourRptClosePodpitEp;
  platform::LazyTemplate frxHourRptCloseXBC1;
  platform::LazyTemplate frxHourRptCloseXBC2;
};

// Made at start, deleted at the end.
extern TClassicReportsFrm* ClassicReportsFrm;
