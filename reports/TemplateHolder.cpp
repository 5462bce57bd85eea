#include "reports/TemplateHolder.h"

#include "platform/Exception.h"
#include "platform/report/TemplateLoader.h"

namespace {

constexpr int kHoursPerDay = 24;
constexpr int kDaysPerMonth = 31;

}  // namespace

TTemplateHolder::TTemplateHolder(QString caption, QString folder)
    : caption_(std::move(caption)), folder_(std::move(folder)) {
  frxUserHoursDataSet.RangeEnd = platform::TfrxRangeEnd::reCount;
  frxUserHoursDataSet.RangeEndCount = kHoursPerDay;
  frxUserDailyDataSet.RangeEnd = platform::TfrxRangeEnd::reCount;
  frxUserDailyDataSet.RangeEndCount = kDaysPerMonth;
}

TTemplateHolder::~TTemplateHolder() = default;

std::vector<platform::TfrxReport*> TTemplateHolder::Templates() const {
  std::vector<platform::TfrxReport*> out;
  auto* self = const_cast<TTemplateHolder*>(this);  // a first use loads: nothing its users see changes
  for (size_t i = 0; i < templates_.size(); ++i) out.push_back(self->Loaded(i));
  return out;
}

platform::TfrxReport* TTemplateHolder::FindTemplate(const QString& name) const {
  auto* self = const_cast<TTemplateHolder*>(this);
  for (size_t i = 0; i < templates_.size(); ++i)
    if (templates_[i].name == name) return self->Loaded(i);
  return nullptr;
}

void TTemplateHolder::DeclareTemplate(Template& member, const QString& name, TemplateKind kind, bool newValueEvent) {
  member.holder_ = this;
  member.index_ = templates_.size();
  templates_.push_back({name, kind, newValueEvent, nullptr});
}

void TTemplateHolder::frxHourRptGetValue(const QString&, QVariant& value) {
  value = QStringLiteral("-----");
}

void TTemplateHolder::frxHourRptNewGetValue(platform::TfrxComponent*, const QString&, QVariant&) {}

void TTemplateHolder::frxHourRptBeforePrint(platform::TfrxComponent*) {}

platform::TfrxReport* TTemplateHolder::Loaded(size_t index) {
  Declared& declared = templates_.at(index);
  if (declared.report) return declared.report.get();
  const QString& name = declared.name;
  const TemplateKind kind = declared.kind;
  const QString path = QStringLiteral(":/reports/%1/%2.json").arg(folder_, name);
  QString error;
  std::unique_ptr<platform::TfrxReport> report = platform::LoadReportTemplate(path, &error);
  if (!report) throw platform::Exception(QStringLiteral("%1: %2").arg(caption_, error));
  if (report->Name() != name)
    throw platform::Exception(QStringLiteral("%1: %2 describes the report \"%3\"").arg(caption_, path, report->Name()));

  const bool hourly = kind == TemplateKind::HeatHourly || kind == TemplateKind::LiquidHourly;
  const bool liquid = kind == TemplateKind::LiquidDaily || kind == TemplateKind::LiquidHourly;
  platform::TfrxUserDataSet* rows = hourly ? &frxUserHoursDataSet : &frxUserDailyDataSet;
  // The master band names its data set itself, so the liquid templates,
  // whose report lists none, still get their rows.
  auto* master = dynamic_cast<platform::TfrxMasterData*>(report->FindObject(QStringLiteral("MasterData")));
  if (!master) throw platform::Exception(QStringLiteral("%1: %2 has no MasterData band").arg(caption_, path));
  master->DataSet = rows;
  if (!liquid) {
    report->AddDataSet(rows);
    report->OnGetValue = [this](const QString& varName, QVariant& value) { frxHourRptGetValue(varName, value); };
    report->OnBeforePrint = [this](platform::TfrxComponent* sender) { frxHourRptBeforePrint(sender); };
    if (declared.newValueEvent)
      report->OnNewGetValue = [this](platform::TfrxComponent* sender, const QString& varName, QVariant& value) {
        frxHourRptNewGetValue(sender, varName, value);
      };
  }
  declared.report = std::move(report);
  return declared.report.get();
}
