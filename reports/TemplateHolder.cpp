/*
 * Loads a holder's templates lazily and binds each one to one of the holder's two row data sets.
 * DeclareTemplate gives a member a loader closure and records it by name. The member's first use
 * runs LoadTemplate, which reads the resource, checks its name and master band, and attaches the
 * rows and, for heat and errors templates, the holder's stored events.
 */
#include "reports/TemplateHolder.h"

#include "platform/Exception.h"
#include "platform/report/TemplateLoader.h"

namespace {

constexpr int kHoursPerDay = 24;
constexpr int kDaysPerMonth = 31;

}  // namespace

TTemplateHolder::TTemplateHolder(QString caption, QString folder)
    : caption_(std::move(caption)), folder_(std::move(folder)) {
  // Both data sets end by count. The counts are 24 hours and 31 days until a builder sets its own.
  frxUserHoursDataSet.RangeEnd = platform::TfrxRangeEnd::reCount;
  frxUserHoursDataSet.RangeEndCount = kHoursPerDay;
  frxUserDailyDataSet.RangeEnd = platform::TfrxRangeEnd::reCount;
  frxUserDailyDataSet.RangeEndCount = kDaysPerMonth;
}

TTemplateHolder::~TTemplateHolder() = default;

std::vector<platform::TfrxReport*> TTemplateHolder::Templates() const {
  std::vector<platform::TfrxReport*> out;
  // Each get() loads a template not yet loaded, so listing the templates loads every one.
  for (const auto& [name, member] : templates_) out.push_back(member->get());
  return out;
}

platform::TfrxReport* TTemplateHolder::FindTemplate(const QString& name) const {
  for (const auto& [known, member] : templates_)
    if (known == name) return member->get();
  return nullptr;
}

void TTemplateHolder::DeclareTemplate(platform::LazyTemplate& member, const QString& name, TemplateKind kind,
                                      bool newValueEvent) {
  // The loader captures this, so it relies on the holder outliving the member's first load.
  member.SetLoader([this, name, kind, newValueEvent] { return LoadTemplate(name, kind, newValueEvent); });
  templates_.emplace_back(name, &member);
}

void TTemplateHolder::frxHourRptGetValue(const QString&, QVariant& value) {
  value = QStringLiteral("-----");
}

void TTemplateHolder::frxHourRptNewGetValue(platform::TfrxComponent*, const QString&, QVariant&) {}

void TTemplateHolder::frxHourRptBeforePrint(platform::TfrxComponent*) {}

std::unique_ptr<platform::TfrxReport> TTemplateHolder::LoadTemplate(const QString& name, TemplateKind kind,
                                                                   bool newValueEvent) {
  const QString path = QStringLiteral(":/reports/%1/%2.json").arg(folder_, name);
  QString error;
  std::unique_ptr<platform::TfrxReport> report = platform::LoadReportTemplate(path, &error);
  if (!report) throw platform::Exception(QStringLiteral("%1: %2").arg(caption_, error));
  // A resource that describes another component name is refused, even when its file name matches.
  if (report->Name() != name)
    throw platform::Exception(QStringLiteral("%1: %2 describes the report \"%3\"").arg(caption_, path, report->Name()));

  const bool hourly = kind == TemplateKind::HeatHourly || kind == TemplateKind::LiquidHourly;
  const bool liquid = kind == TemplateKind::LiquidDaily || kind == TemplateKind::LiquidHourly;
  // The errors kind takes the daily rows, like the daily kinds.
  platform::TfrxUserDataSet* rows = hourly ? &frxUserHoursDataSet : &frxUserDailyDataSet;
  // The master band names its data set itself, so the liquid templates,
  // whose report lists none, still get their rows.
  auto* master = dynamic_cast<platform::TfrxMasterData*>(report->FindObject(QStringLiteral("MasterData")));
  if (!master) throw platform::Exception(QStringLiteral("%1: %2 has no MasterData band").arg(caption_, path));
  master->DataSet = rows;
  // Liquid templates keep only the master band binding: no listed data set and no stored events.
  if (!liquid) {
    report->AddDataSet(rows);
    report->OnGetValue = [this](const QString& varName, QVariant& value) { frxHourRptGetValue(varName, value); };
    report->OnBeforePrint = [this](platform::TfrxComponent* sender) { frxHourRptBeforePrint(sender); };
    if (newValueEvent)
      report->OnNewGetValue = [this](platform::TfrxComponent* sender, const QString& varName, QVariant& value) {
        frxHourRptNewGetValue(sender, varName, value);
      };
  }
  return report;
}
