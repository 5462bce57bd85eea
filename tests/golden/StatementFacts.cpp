#include "tests/golden/StatementFacts.h"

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
  static const BuilderRules::FieldRules hourly = BuilderRules::SharedFieldRules({
      {u"ItDMLab", {&T::ItDMLab}},
      {u"TimeLab", {&T::HourTimeLab}},
      {u"TimeMinutLab", {&T::TimeLab}},
      {u"TimeErrLab", {&T::TimeErrLab}},
      {u"TrabLab", {&T::TrabLab}},
      {u"TminLab", {&T::TminLab}},
      {u"TmaxLab", {&T::TmaxLab}},
  });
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

QString FieldName(QString ReportTexts::*field) {
  for (const ReportTextField& f : ReportTextFields())
    if (f.Field == field) return QString::fromLatin1(f.Name);
  return {};
}

QSet<QString> ShownFields(const QX61base& meter, StatementKind kind) {
  QSet<QString> out;
  const BuilderRules::FieldRules& rules = RulesOf(kind);
  for (const TemplateStyle style : {TemplateStyle::Current, TemplateStyle::Classic})
    for (const bool showEp : {false, true}) {
      const StatementTemplate t = ChooseStatementTemplate(meter, kind, style, showEp);
      if (!t.Report) continue;
      for (const platform::TfrxComponent* memo : t.Report->FindObjectsOfClass(QStringLiteral("TfrxMemoView"))) {
        const auto rule = rules.constFind(memo->Name());
        if (rule == rules.constEnd()) continue;
        const bool volumes = rule->volumeField && meter.ReportVolumeColumns;
        out.insert(FieldName(volumes ? rule->volumeField : rule->field));
      }
    }
  return out;
}

}  // namespace

MeterFacts FactsOf(const QX61base& meter) {
  MeterFacts facts;
  facts.className = ClassName(meter);
  facts.volumeColumns = meter.ReportVolumeColumns;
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
  constexpr double kGcalPerMWh = 0.8598456;
  constexpr double kWorkTimeLimit = 99999.99;
  facts.counterLimits = {meter.HeatLimitGcal, meter.HeatLimit * kGcalPerMWh, meter.VolumeLimit, meter.Volume3Limit,
                         kWorkTimeLimit};
  return facts;
}

}  // namespace golden
