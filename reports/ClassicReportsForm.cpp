/*
 * Declares the classic report templates from one table: each entry gives the template's name, the
 * member that holds it and whether it is a daily or hourly statement. The constructor walks that
 * table once.
 */
#include "reports/ClassicReportsForm.h"

// Stays null until the program creates the holder.
TClassicReportsFrm* ClassicReportsFrm = nullptr;

namespace {

using Kind = TTemplateHolder::TemplateKind;

// The name string is the template's name, the member pointer says which LazyTemplate of the holder
// stands for it, and the kind sorts the thirteen daily entries from the thirteen hourly ones. A
// new template needs both a member in the header and a line here.
const TTemplateHolder::TemplateSlot<TClassicReportsFrm> kTemplates[] = {
    {"frxDailyRpt", &TClassicReportsFrm::frxDailyRpt, Kind::HeatDaily},
    {"frxDailyRptM3", &TClassicReportsFrm::frxDailyRptM3, Kind::HeatDaily},
    {"frxDailyRptT3", &TClassicReportsFrm::frxDailyRptT3, Kind::HeatDaily},
    {"frxDailyRptOpenIst", &TClassicReportsFrm::frxDailyRptOpenIst, Kind::HeatDaily},
    {"frxDailyRptOpenGBC", &TClassicReportsFrm::frxDailyRptOpenGBC, Kind::HeatDaily},
    {"frxDailyRptOpenPodpit", &TClassicReportsFrm::frxDailyRptOpenPodpit, Kind::HeatDaily},
    {"frxDailyRptOpenXBC1", &TClassicReportsFrm::frxDailyRptOpenXBC1, Kind::HeatDaily},
    {"frxDailyRptOpenXBC2", &TClassicReportsFrm::frxDailyRptOpenXBC2, Kind::HeatDaily},
    {"frxDailyRptCloseGBC", &TClassicReportsFrm::frxDailyRptCloseGBC, Kind::HeatDaily},
    {"frxDailyRptClosePodpit", &TClassicReportsFrm::frxDailyRptClosePodpit, Kind::HeatDaily},
    {"frxDailyRptClosePodpitEp", &TClassicReportsFrm::frxDailyRptClosePodpitEp, Kind::HeatDaily},
    {"frxDailyRptCloseXBC1", &TClassicReportsFrm::frxDailyRptCloseXBC1, Kind::HeatDaily},
    {"frxDailyRptCloseXBC2", &TClassicReportsFrm::frxDailyRptCloseXBC2, Kind::HeatDaily},
    {"frxHourRpt", &TClassicReportsFrm::frxHourRpt, Kind::HeatHourly},
    {"frxHourRptM3", &TClassicReportsFrm::frxHourRptM3, Kind::HeatHourly},
    {"frxHourRptT3", &TClassicReportsFrm::frxHourRptT3, Kind::HeatHourly},
    {"frxHourRptOpenIst", &TClassicReportsFrm::frxHourRptOpenIst, Kind::HeatHourly},
    {"frxHourRptOpenGBC", &TClassicReportsFrm::frxHourRptOpenGBC, Kind::HeatHourly},
    {"frxHourRptOpenPodpit", &TClassicReportsFrm::frxHourRptOpenPodpit, Kind::HeatHourly},
    {"frxHourRptOpenXBC1", &TClassicReportsFrm::frxHourRptOpenXBC1, Kind::HeatHourly},
    {"frxHourRptOpenXBC2", &TClassicReportsFrm::frxHourRptOpenXBC2, Kind::HeatHourly},
    {"frxHourRptCloseGBC", &TClassicReportsFrm::frxHourRptCloseGBC, Kind::HeatHourly},
    {"frxHourRptClosePodpit", &TClassicReportsFrm::frxHourRptClosePodpit, Kind::HeatHourly},
    {"frxHourRptClosePodpitEp", &TClassicReportsFrm::frxHourRptClosePodpitEp, Kind::HeatHourly},
    {"frxHourRptCloseXBC1", &TClassicReportsFrm::frxHourRptCloseXBC1, Kind::HeatHourly},
    {"frxHourRptCloseXBC2", &TClassicReportsFrm::frxHourRptCloseXBC2, Kind::HeatHourly},
};

}  // namespace

TClassicReportsFrm::TClassicReportsFrm()
    : TTemplateHolder(QStringLiteral("ClassicReportsFrm"), QStringLiteral("classic")) {
  // Every classic template carries all three stored events.
  for (const auto& slot : kTemplates)
    DeclareTemplate(this->*slot.member, QString::fromLatin1(slot.name), slot.kind, true);
}

TClassicReportsFrm::~TClassicReportsFrm() = default;
