/*
 * Gathers what the invariant check needs to know about one meter beyond its statement texts.
 * FactsOf copies the meter's form settings and counter limits, and sets flags that depend on its
 * class. It learns which ReportTexts fields the templates can show through ShownFields, which maps
 * each template memo through the builders' field rules and FieldName. ConsumptionOf records how
 * the consumption texts are computed and which summary fields hold the leakage mass. ShownFields
 * needs report-form holders installed, so FactsOf puts temporary ones in place around those calls.
 */
#include "tests/golden/StatementFacts.h"

#include "meters/Qx61modifm02.h"
#include "meters/Qx61normalm02.h"
#include "meters/lines/QX613Base.h"
#include "meters/lines/QX613Open.h"
#include "reports/ClassicReportsForm.h"
#include "reports/ReportsForm.h"
#include "reports/StatementBuilder.h"
#include "reports/StatementOutput.h"
#include "tests/golden/GoldenMeters.h"

namespace golden {

namespace {

// The memo -> field rules both builders share.
struct BuilderRules : TStatementBuilder {
  using TStatementBuilder::FieldRule;
  using TStatementBuilder::FieldRules;
  using TStatementBuilder::SharedFieldRules;
};

// The rules each builder adds to the shared ones (TFastHourReport's and
// TFastDailyReport's own), and the answers of the operating-time line.
const BuilderRules::FieldRules& RulesOf(StatementKind kind) {
  using T = ReportTexts;
  // Built once, on the first call. The hourly builder answers the TimeLab memo with HourTimeLab
  // and TimeMinutLab with TimeLab, so the same memo name maps to different fields in the two
  // builders.
  static const BuilderRules::FieldRules hourly = BuilderRules::SharedFieldRules({
      {u"ItDMLab", {&T::ItDMLab}},
      {u"TimeLab", {&T::HourTimeLab}},
      {u"TimeMinutLab", {&T::TimeLab}},
      {u"TimeErrLab", {&T::TimeErrLab}},
      {u"TrabLab", {&T::TrabLab}},
      {u"TminLab", {&T::TminLab}},
      {u"TmaxLab", {&T::TmaxLab}},
  });
  // Where a rule lists two fields, ShownFields takes the second (the volume one) only when the
  // meter has ReportVolumeColumns set. For example, dMLab gives DVLab with volume columns and
  // DMLab without them.
  static const BuilderRules::FieldRules daily = BuilderRules::SharedFieldRules({
      {u"dMLab", {&T::DMLab, &T::DVLab}},
      {u"ItDMLab", {&T::ItDMLab, &T::ItDVLab}},
      {u"ItdMLab", {&T::ItDMLab, &T::ItDVLab}},
      {u"TimeLab", {&T::TimeLab}},
      {u"TimeMinutLab", {&T::TimeLab}},
      {u"TimeErrLab", {&T::TimeErrLab}},  // answered by the current templates
      {u"QtcLab", {&T::QtcLab}},
      {u"TrabLab", {&T::TrabLab}},
      {u"TminLab", {&T::TminLab}},
      {u"TmaxLab", {&T::TmaxLab}},
  });
  return kind == StatementKind::Hourly ? hourly : daily;
}

// A linear search of ReportTextFields; a pointer that is not listed gives a null QString.
QString FieldName(QString ReportTexts::*field) {
  for (const ReportTextField& f : ReportTextFields())
    if (f.Field == field) return QString::fromLatin1(f.Name);
  return {};
}

QSet<QString> ShownFields(const QX61base& meter, StatementKind kind) {
  QSet<QString> out;
  const BuilderRules::FieldRules& rules = RulesOf(kind);
  // Four template choices are tried: both styles, each with and without Ep. A field counts as
  // shown if any of them shows it, and a choice with no Report adds nothing.
  for (const TemplateStyle style : {TemplateStyle::Current, TemplateStyle::Classic})
    for (const bool showEp : {false, true}) {
      const StatementTemplate t = ChooseStatementTemplate(meter, kind, style, showEp);
      if (!t.Report) continue;
      for (const platform::TfrxComponent* memo : t.Report->FindObjectsOfClass(QStringLiteral("TfrxMemoView"))) {
        // The consumption texts, which the daily builder answers marked.
        static const QSet<QString> consumption{QStringLiteral("QpotrLab"), QStringLiteral("QtcLab"),
                                               QStringLiteral("QgminLab"), QStringLiteral("QgmaxLab"),
                                               QStringLiteral("QerrLab"),  QStringLiteral("QtvLab"),
                                               QStringLiteral("QutLab")};
        // These memos are added under their own memo names, not mapped through a rule, and only
        // for the daily statement.
        if (kind == StatementKind::Daily && consumption.contains(memo->Name())) out.insert(memo->Name());
        const auto rule = rules.constFind(memo->Name());
        if (rule == rules.constEnd()) continue;
        const bool volumes = rule->volumeField && meter.ReportVolumeColumns;
        out.insert(FieldName(volumes ? rule->volumeField : rule->field));
      }
    }
  return out;
}

// The consumption texts' formulas (Parts 4.106, 6.106): a meter of the
// 'M' line outside the MTE firmware, and the QX-61/3, compute the parts of
// the whole consumption; the others show the metered heat only.
ConsumptionFacts ConsumptionOf(const QX61base& m) {
  ConsumptionFacts c;
  const bool qx613 = dynamic_cast<const QX613Base*>(&m) != nullptr;
  c.rated = qx613 || m.IsMoscowNotMte();
  // A meter that is not rated keeps every other member at its default.
  if (!c.rated) return c;
  c.scheme3Open = dynamic_cast<const QX613Open*>(&m) && m.GetHeatScheme() == 3;
  c.qmin = m.GetQmin();
  c.qmax = m.Qmax1;
  c.heatingSeason = m.OtopSezon;
  // A quarter of the losses comes from the first contract load divided by seven; for example, a
  // load of 14 gives 2.
  c.losses = m.ContractLoads[0] / 7.0f;
  c.coldWater = m.TholWater;
  // The leakage: on one pipe the third channel's mass (the summary's where
  // it shows one); on two, the positive deviation and, for an independent
  // system, the third channel.
  const auto thirdChannel = [&] {
    return std::vector<const char*>{"DSM3Lab"};
  };
  if (qx613) {
    c.idleWithTdt = m.Modified != 0 || m.RegionCode == 'M';
    if (m.IsOneChannel()) {
      c.leakageCounts = m.HasChannel3 != 0;
      c.leakageMass = thirdChannel();
    } else {
      // In the heating season, leakage counts only for a closed system; outside it, it counts for
      // any system that is not open.
      c.leakageCounts = m.OtopSezon ? m.IsClosedSystem() : !m.IsOpenSystem();
      const int scheme = m.GetHeatScheme();
      // For heat schemes 4 to 6, the third channel's total is added only when DependentSystem is
      // 0.
      if (scheme >= 4 && scheme <= 6)
        c.leakageMass = m.DependentSystem == 0 ? std::vector<const char*>{"ItPlusDMLab", "ItM3Lab"}
                                               : std::vector<const char*>{"ItPlusDMLab"};
      else if (m.IsClosedSystem())
        c.leakageMass = {"ItPlusDMLab"};
    }
  } else if (m.Model == 1) {
    c.leakageCounts = m.HasChannel3 != 0;
    c.leakageMass = thirdChannel();
  } else {
    // Model 3 counts leakage in the heating season; outside it, every model except 2 does.
    c.leakageCounts = m.OtopSezon ? m.Model == 3 : m.Model != 2;
    c.leakageMass = {"ItPlusDMLab"};
    if (m.HasChannel3 && m.DependentSystem == 0) c.leakageMass.push_back("ItM3Lab");
  }
  return c;
}

}  // namespace

MeterFacts FactsOf(const QX61base& meter) {
  MeterFacts facts;
  facts.className = ClassName(meter);
  facts.volumeColumns = meter.ReportVolumeColumns;
  facts.volumeCaptions = meter.VolumeCaptions;
  // The report forms currently installed are saved here and put back after the block, so callers
  // see the same forms after FactsOf returns.
  TReportsFrm* const installed = ReportsFrm;
  TClassicReportsFrm* const installedClassic = ClassicReportsFrm;
  {
    TReportsFrm current;
    TClassicReportsFrm classic;
    ReportsFrm = &current;
    ClassicReportsFrm = &classic;
    facts.hourlyFields = ShownFields(meter, StatementKind::Hourly);
    facts.dailyFields = ShownFields(meter, StatementKind::Daily);
  }
  ReportsFrm = installed;
  ClassicReportsFrm = installedClassic;
  // Converts the MWh heat limit into Gcal so that all heat limits share one unit; for example,
  // 1000 MWh gives 859.8456 Gcal. The limits are listed as heat in Gcal, heat from MWh, volume,
  // third volume and operating time.
  constexpr double kGcalPerMWh = 0.8598456;
  constexpr double kWorkTimeLimit = 99999.99;
  facts.counterLimits = {meter.HeatLimitGcal, meter.HeatLimit * kGcalPerMWh, meter.VolumeLimit, meter.Volume3Limit,
                         kWorkTimeLimit};
  facts.pipeCounterLimit = meter.VolumeLimit;
  facts.pipeMostPerHour = meter.QmaxPerHour;
  facts.heatMostPerHour = meter.HeatPerHourMax;
  facts.consumption = ConsumptionOf(meter);
  facts.deviationPair =
      dynamic_cast<const QX61ModifM02*>(&meter) != nullptr || dynamic_cast<const QX61NormalM02*>(&meter) != nullptr;
  static const QStringList counterDayClasses{
      QStringLiteral("QX61Modif"),        QStringLiteral("QX61Modif07"),      QStringLiteral("QX61NormalM02"),
      QStringLiteral("QX61ModifM02"),     QStringLiteral("QX61ModifM401_00"), QStringLiteral("QX613Close"),
      QStringLiteral("QX613Open"),        QStringLiteral("QX613Close411_04"), QStringLiteral("QX613Close411_a4"),
      QStringLiteral("RW58Normal"),       QStringLiteral("RW58Modif")};
  // The class name must match exactly; a derived class with another name does not count.
  facts.counterDays = counterDayClasses.contains(facts.className);
  using Pipes = MeterFacts::ZeltPipes;
  // Hours are stamped at their start for every class except these three.
  facts.hoursStampedAtStart = !QStringList{QStringLiteral("QX61Normal"), QStringLiteral("QX61Modif"),
                                           QStringLiteral("Pn7701Modif")}
                                   .contains(facts.className);
  facts.dayMarks = !QStringList{QStringLiteral("Pn7701Modif"), QStringLiteral("RW58Normal"), QStringLiteral("RW58Modif")}
                         .contains(facts.className);
  facts.mainsDayByErrors = facts.className == QStringLiteral("QX61Modif06");
  facts.counterThroughDt =
      facts.className == QStringLiteral("QX61Modif") || facts.className == QStringLiteral("QX61Modif07");
  facts.volumesOfMeanFlows = facts.className == QStringLiteral("QX61Modif");
  facts.massesFromVolumes =
      facts.className == QStringLiteral("QX61Normal") || facts.className == QStringLiteral("Pn7701Modif");
  // An open system with makeup uses volumes or masses according to ReportVolumeColumns. Any other
  // meter has mass texts read as volumes when it shows VolumeCaptions, and masses otherwise.
  facts.zeltPipes = meter.IsOpenWithMakeup() ? (meter.ReportVolumeColumns ? Pipes::Volumes : Pipes::Masses)
                                             : (meter.VolumeCaptions ? Pipes::MassTextsAsVolumes : Pipes::Masses);
  return facts;
}

}  // namespace golden
