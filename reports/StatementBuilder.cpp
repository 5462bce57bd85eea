/*
 * Implements the shared work of the statement builders. The constructor snapshots the template's
 * four events and every memo's font and frame. It notes whether any memo text names [M1Lab] and
 * any names [V1Lab], and collects the memos of the MasterData band. The destructor puts those
 * events and looks back. The three outputs set the title and limit the user data set to a row
 * count before the engine runs. Template variables are answered from static name tables: field
 * rules pointing into the meter's ReportTexts, identification answers and caption rules, each
 * looked up by the variable's or memo's name.
 */
#include "reports/StatementBuilder.h"

#include "common/Uses.h"
#include "platform/Format.h"

namespace {

using platform::TfrxMemoView;

// Only direct memo children of the object of this name become row memos; a template without it
// leaves rowMemos_ empty, so SetRowBold then changes nothing.
const QString kRowBand = QStringLiteral("MasterData");

// Names spelt with the Cyrillic capital Ie in place of the Latin E.
constexpr const char16_t* kGEbLab = u"G\u0415bLab";
constexpr const char16_t* kItGEbLab = u"ItG\u0415bLab";

// A caption text of the meter; `trimLeft`: leading blanks and control
// characters removed.
struct CaptionRule {
  // Takes the meter and returns the caption text; the captureless lambdas made by CAPTION convert
  // to this plain function pointer.
  QString (*text)(QX61base& meter);
  bool trimLeft = false;
};

// Expands to a captureless lambda that calls the named text operation on the meter; it is
// undefined right after the table so the macro stays local to it.
#define CAPTION(op) [](QX61base& m) { return m.op(); }

// Built once on first call, as a function-local static, and looked up by memo name; entries given
// no second value keep trimLeft false.
const QHash<QString, CaptionRule>& SharedCaptions() {
  static const QHash<QString, CaptionRule> rules = {
      {QStringLiteral("TimeWorkMemo"), {CAPTION(GetTimeWorkCaption)}},
      {QStringLiteral("TrabCaption"), {CAPTION(GetTrabCaption)}},
      {QStringLiteral("TminCaption"), {CAPTION(GetTminCaption)}},
      {QStringLiteral("TmaxCaption"), {CAPTION(GetTmaxCaption)}},
      {QStringLiteral("T4Caption"), {CAPTION(GetT4Caption)}},
      {QStringLiteral("T5Caption"), {CAPTION(GetT5Caption)}},
      {QStringLiteral("TnopowerCaption"), {CAPTION(GetTnopowerCaption)}},
      {QStringLiteral("M1ItogiMemo"), {CAPTION(GetM1ItogiText), true}},
      {QStringLiteral("M2ItogiMemo"), {CAPTION(GetM2ItogiText), true}},
      {QStringLiteral("M4ItogiMemo"), {CAPTION(GetM4ItogiText), true}},
      {QStringLiteral("QItogiMemo"), {CAPTION(GetQItogiText), true}},
      {QStringLiteral("M3ItogiMemo"), {CAPTION(GetM3ItogiText), true}},
      {QStringLiteral("E2ItogiMemo"), {CAPTION(GetE2ItogiText), true}},
      {QStringLiteral("M1CaptionMemo"), {CAPTION(GetM1Caption), true}},
      {QStringLiteral("M2CaptionMemo"), {CAPTION(GetM2Caption), true}},
      {QStringLiteral("M3CaptionMemo"), {CAPTION(GetM3Caption), true}},
      {QStringLiteral("M4CaptionMemo"), {CAPTION(GetM4Caption), true}},
      {QStringLiteral("E2CaptionMemo"), {CAPTION(GetE2Caption), true}},
      {QStringLiteral("PlusDMCaptionMemo"), {CAPTION(GetPlusDMCaption)}},
      {QStringLiteral("MinusDMCaptionMemo"), {CAPTION(GetMinusDMCaption)}},
      {QStringLiteral("DMCaptionMemo"), {CAPTION(GetDMCaption)}},
      {QStringLiteral("TprogCaptMemo"),
       {[](QX61base& m) {
          // The caption is blanked when the cold-water temperature text is empty after a left
          // trim, so the caption disappears with its value.
          return platform::TrimLeft(m.GetColdWaterTempWithUnit()).isEmpty() ? QString() : m.GetTprogCaption();
        }}},
  };
  return rules;
}

#undef CAPTION

}  // namespace

TStatementBuilder::TStatementBuilder(platform::TfrxReport* report, platform::TfrxUserDataSet* dataSet)
    : report_(report), dataSet_(dataSet), meter_(CurrentMeter.get()), hold_(meter_) {
  // Saved before a derived builder installs its own events, so the destructor can restore whatever
  // the template had.
  savedGetValue_ = report_->OnGetValue;
  savedNewGetValue_ = report_->OnNewGetValue;
  savedBeforePrint_ = report_->OnBeforePrint;
  savedBeginDoc_ = report_->OnBeginDoc;
  bool masses = false, volumes = false;
  for (platform::TfrxComponent* c : report_->FindObjectsOfClass(QStringLiteral("TfrxMemoView"))) {
    auto* memo = static_cast<TfrxMemoView*>(c);
    savedLooks_.push_back({memo, memo->Font(), memo->Frame()});
    // A single memo containing either bracketed name is enough; the flags accumulate over every
    // memo of the template.
    masses = masses || memo->Text().contains(QLatin1String("[M1Lab]"));
    volumes = volumes || memo->Text().contains(QLatin1String("[V1Lab]"));
  }
  // Example: one memo with [M1Lab] and another with [V1Lab] give true, so FieldText ignores
  // ReportVolumeColumns and the deviation captions keep the template's text.
  bothForms_ = masses && volumes;
  if (platform::TfrxComponent* band = report_->FindObject(kRowBand)) {
    for (const auto& child : band->Objects())
      if (child->ClassName() == QLatin1String("TfrxMemoView")) rowMemos_.push_back(static_cast<TfrxMemoView*>(child.get()));
  }
}

TStatementBuilder::~TStatementBuilder() {
  // Runs after a derived builder's destructor, so the events go back only once the derived part is
  // gone.
  report_->OnGetValue = savedGetValue_;
  report_->OnNewGetValue = savedNewGetValue_;
  report_->OnBeforePrint = savedBeforePrint_;
  report_->OnBeginDoc = savedBeginDoc_;
  // Undoes the bold rows and the left-frame changes made by SetRowBold and SetSharedCaption.
  for (SavedLook& look : savedLooks_) {
    look.memo->Font() = look.font;
    look.memo->Frame() = look.frame;
  }
}

QString TStatementBuilder::StatementTitle() const {
  // Without a meter this is false, as is newForm below, so the upper-case heat title is returned.
  const bool liquid = meter_ && meter_->IsLiquidMeter();
  // Only CaptionForm 1 selects the sentence-case titles; any other value gives the upper-case
  // ones.
  const bool newForm = meter_ && meter_->CaptionForm == 1;
  if (liquid) {
    return newForm ? QStringLiteral("Отчетная ведомость учёта жидкости")
                   : QStringLiteral("ОТЧЁТНАЯ ВЕДОМОСТЬ УЧЁТА ЖИДКОСТИ");
  }
  return newForm ? QStringLiteral("Ведомость учёта потреблённой тепловой энергии в водяной системе теплоснабжения")
                 : QStringLiteral("ОТЧЁТНАЯ ВЕДОМОСТЬ ЗА ПОТРЕБЛЁННОЕ ТЕПЛО И ТЕПЛОНОСИТЕЛЬ");
}

void TStatementBuilder::SetTitle() {
  title_ = StatementTitle();
  report_->ReportOptions.Name = title_;
}

bool TStatementBuilder::PrintRows(int rows) {
  SetTitle();
  // With reCount the data set yields RangeEndCount records, so `rows` decides how many master-band
  // rows are produced.
  dataSet_->RangeEnd = platform::TfrxRangeEnd::reCount;
  dataSet_->RangeEndCount = rows;
  // A failed preparation returns false without printing.
  if (!report_->PrepareReport()) return false;
  return report_->Print();
}

void TStatementBuilder::PreviewRows(int rows) {
  SetTitle();
  // Every registered filter is switched on, not only the holder's six, so exporting from the
  // preview asks for a file; the flag is left on afterwards.
  for (platform::TfrxCustomExportFilter* filter : platform::RegisteredExportFilters()) filter->ShowDialog = true;
  dataSet_->RangeEnd = platform::TfrxRangeEnd::reCount;
  dataSet_->RangeEndCount = rows;
  report_->ShowReport();
}

bool TStatementBuilder::ExportRows(platform::TfrxCustomExportFilter* filter, int rows) {
  SetTitle();
  // The dialog is off, so the filter writes to the FileName it already holds; the caller must set
  // it first.
  filter->ShowDialog = false;
  dataSet_->RangeEnd = platform::TfrxRangeEnd::reCount;
  dataSet_->RangeEndCount = rows;
  if (!report_->PrepareReport()) return false;
  return report_->Export(filter);
}

TStatementBuilder::FieldRules TStatementBuilder::SharedFieldRules(
    std::initializer_list<std::pair<const char16_t*, FieldRule>> extra) {
  using T = ReportTexts;
  FieldRules rules;
  // A rule added without a volume field never switches to volumes.
  auto add = [&rules](const char16_t* name, QString T::*field, QString T::*volumeField = nullptr) {
    rules.insert(QString::fromUtf16(name), FieldRule{field, volumeField});
  };
  // A day's, a totals or an hour's row.
  add(u"QLab", &T::QLab);
  add(u"Q1Lab", &T::Q1Lab);
  add(u"Q2Lab", &T::Q2Lab);
  add(u"V1Lab", &T::V1Lab);
  add(u"V2Lab", &T::V2Lab);
  add(u"E2Lab", &T::E2Lab);
  add(u"M3Lab", &T::M3Lab);
  add(u"V1m3Lab", &T::V1m3Lab);
  add(kGEbLab, &T::GEbLab);
  add(u"T1Lab", &T::T1Lab);
  add(u"T2Lab", &T::T2Lab);
  add(u"T3Lab", &T::T3Lab);
  add(u"DTLab", &T::DTLab);
  add(u"P1Lab", &T::P1Lab);
  add(u"P2Lab", &T::P2Lab);
  add(u"P3Lab", &T::P3Lab);
  add(u"ErrLab", &T::ErrLab);
  // Only the mass fields and their deviations carry a volume alternative.
  add(u"M1Lab", &T::M1Lab, &T::V1Lab);
  add(u"M2Lab", &T::M2Lab, &T::V2Lab);
  add(u"PlusDMLab", &T::PlusDMLab, &T::PlusDVLab);
  add(u"MinusDMLab", &T::MinusDMLab, &T::MinusDVLab);
  add(u"DMLab", &T::DMLab, &T::DVLab);
  // The totals of the statement.
  add(u"ItQLab", &T::ItQLab);
  add(u"ItQ1Lab", &T::ItQ1Lab);
  add(u"ItQ2Lab", &T::ItQ2Lab);
  add(u"ItV1Lab", &T::ItV1Lab);
  add(u"ItV2Lab", &T::ItV2Lab);
  add(u"ItM3Lab", &T::ItM3Lab);
  add(u"ItV1m3Lab", &T::ItV1m3Lab);
  add(u"ItE2Lab", &T::ItE2Lab);
  add(kItGEbLab, &T::ItGEbLab);
  add(u"ItT1Lab", &T::ItT1Lab);
  add(u"ItT2Lab", &T::ItT2Lab);
  add(u"ItT3Lab", &T::ItT3Lab);
  add(u"ItDTLab", &T::ItDTLab);
  // A second spelling mapped to the same field, so a template using either name gets the totals'
  // temperature difference.
  add(u"ItdTLab", &T::ItDTLab);
  add(u"ItP1Lab", &T::ItP1Lab);
  add(u"ItP2Lab", &T::ItP2Lab);
  add(u"ItP3Lab", &T::ItP3Lab);
  add(u"ItTimeLab", &T::ItTimeLab);
  add(u"ItTimeErrLab", &T::ItTimeErrLab);
  add(u"ItM1Lab", &T::ItM1Lab, &T::ItV1Lab);
  add(u"ItM2Lab", &T::ItM2Lab, &T::ItV2Lab);
  add(u"ItPlusDMLab", &T::ItPlusDMLab, &T::ItPlusDVLab);
  add(u"ItMinusDMLab", &T::ItMinusDMLab, &T::ItMinusDVLab);
  // The integrator readings at the period's start and end.
  const std::pair<const char16_t*, QString T::*> readings[] = {
           {u"S1QLab", &T::S1QLab}, {u"S2QLab", &T::S2QLab}, {u"DSQLab", &T::DSQLab},
           {u"S1Q1Lab", &T::S1Q1Lab}, {u"S2Q1Lab", &T::S2Q1Lab}, {u"DSQ1Lab", &T::DSQ1Lab},
           {u"S1Q2Lab", &T::S1Q2Lab}, {u"S2Q2Lab", &T::S2Q2Lab}, {u"DSQ2Lab", &T::DSQ2Lab},
           {u"S1E2Lab", &T::S1E2Lab}, {u"S2E2Lab", &T::S2E2Lab}, {u"DSE2Lab", &T::DSE2Lab},
           {u"S1M3Lab", &T::S1M3Lab}, {u"S2M3Lab", &T::S2M3Lab}, {u"DSM3Lab", &T::DSM3Lab},
           {u"S1V1Lab", &T::S1V1Lab}, {u"S2V1Lab", &T::S2V1Lab}, {u"DSV1Lab", &T::DSV1Lab},
           {u"S1V2Lab", &T::S1V2Lab}, {u"S2V2Lab", &T::S2V2Lab}, {u"DSV2Lab", &T::DSV2Lab},
           {u"S1V1m3Lab", &T::S1V1m3Lab}, {u"S2V1m3Lab", &T::S2V1m3Lab}, {u"DSV1m3Lab", &T::DSV1m3Lab},
           {u"S1GEbLab", &T::S1GEbLab}, {u"S2GEbLab", &T::S2GEbLab}, {u"DSGEbLab", &T::DSGEbLab},
           {u"DSM1minusM2Lab", &T::DSM1minusM2Lab}, {u"S2V1minusV2Lab", &T::S2V1minusV2Lab},
           {u"S1TnarLab", &T::S1TnarLab}, {u"S2TnarLab", &T::S2TnarLab}, {u"DSTnarLab", &T::DSTnarLab},
           {u"DSTerrLab", &T::DSTerrLab}};
  // These readings have no volume alternative; the mass readings below do.
  for (const auto& [name, field] : readings) add(name, field);
  add(u"S1M1Lab", &T::S1M1Lab, &T::S1V1Lab);
  add(u"S2M1Lab", &T::S2M1Lab, &T::S2V1Lab);
  add(u"DSM1Lab", &T::DSM1Lab, &T::DSV1Lab);
  add(u"S1M2Lab", &T::S1M2Lab, &T::S1V2Lab);
  add(u"S2M2Lab", &T::S2M2Lab, &T::S2V2Lab);
  add(u"DSM2Lab", &T::DSM2Lab, &T::DSV2Lab);
  // Applied last; QHash::insert replaces an existing key, so a builder's extra rule overrides a
  // shared one of the same name.
  for (const auto& [name, rule] : extra) rules.insert(QString::fromUtf16(name), rule);
  return rules;
}

QString TStatementBuilder::FieldText(const FieldRule& rule) const {
  if (!meter_) return NoValueText;
  // Example: M1Lab with ReportVolumeColumns set and bothForms_ false answers V1Lab's text. With
  // bothForms_ true it answers M1Lab's own text, and QLab always answers its own field.
  const bool volumes = rule.volumeField && meter_->ReportVolumeColumns && !bothForms_;
  return meter_->ReportTextBlock.*(volumes ? rule.volumeField : rule.field);
}

bool TStatementBuilder::AnswerSharedValue(const QString& name, QVariant& value) {
  using Answer = QVariant (*)(QX61base& m);
  static const QHash<QString, Answer> answers = {
      // The meter's identification.
      {QStringLiteral("NumberLab"), [](QX61base& m) -> QVariant { return m.SerialText; }},
      {QStringLiteral("AbonentLab"), [](QX61base& m) -> QVariant { return m.SubscriberNumber; }},
      {QStringLiteral("AdrLab"), [](QX61base& m) -> QVariant { return m.Address; }},
      {QStringLiteral("TypeLab"), [](QX61base& m) -> QVariant { return m.GetModelName(); }},
      {QStringLiteral("StrVerLab"), [](QX61base& m) -> QVariant { return m.GetVersionText(); }},
      {QStringLiteral("G1minLab"), [](QX61base& m) -> QVariant { return m.GetQminText(); }},
      {QStringLiteral("G2minLab"), [](QX61base& m) -> QVariant { return m.GetQ2minText(); }},
      {QStringLiteral("G1maxLab"), [](QX61base& m) -> QVariant { return m.GetQmaxText(); }},
      {QStringLiteral("G2maxLab"), [](QX61base& m) -> QVariant { return m.GetQ2maxText(); }},
      {QStringLiteral("DY1Lab"), [](QX61base& m) -> QVariant { return int(m.Dn1); }},
      {QStringLiteral("DY2Lab"), [](QX61base& m) -> QVariant { return m.GetDn2Text(); }},
      {QStringLiteral("Tprog"), [](QX61base& m) -> QVariant { return m.GetColdWaterTempWithUnit(); }},
      {QStringLiteral("ZavisLab"),
       [](QX61base& m) -> QVariant { return m.HasChannel3 ? m.GetSystemTypeText() : QString(); }},
      {QStringLiteral("LitrpImpLab"),
       [](QX61base& m) -> QVariant {
         const QString weight = m.GetPulseWeightText();
         // The unit is appended only when there is a weight text, so a blank weight prints
         // nothing.
         return weight.isEmpty() ? QString() : weight + QStringLiteral(" л/имп");
       }},
      {QStringLiteral("ReportFooter"), [](QX61base&) -> QVariant { return ReportFooterText(true); }},
      // The operating-time line of the period or the day.
      {QStringLiteral("M1minM2Lab"), [](QX61base& m) -> QVariant { return m.GetDeviationText(); }},
      // The classic summary's legend of that pair: of the volumes where it
      // holds them.
      {QStringLiteral("DiffLegendLab"),
       [](QX61base& m) -> QVariant {
         return m.ReportVolumeColumns ? QStringLiteral("dV=V1-V2, м³,") : QStringLiteral("dM=M1-M2, т,");
       }},
      {QStringLiteral("TrabLab"), [](QX61base& m) -> QVariant { return m.ReportTextBlock.TrabLab + u'+'; }},
      {QStringLiteral("TminLab"), [](QX61base& m) -> QVariant { return m.ReportTextBlock.TminLab + u'+'; }},
      {QStringLiteral("TmaxLab"), [](QX61base& m) -> QVariant { return m.ReportTextBlock.TmaxLab + u'+'; }},
      {QStringLiteral("T4Lab"),
       [](QX61base& m) -> QVariant { return m.GetT4ValueText() + (m.ShowT5() ? QString() : QStringLiteral("+")); }},
      {QStringLiteral("T5Lab"), [](QX61base& m) -> QVariant { return m.GetT5ValueText(); }},
      {QStringLiteral("TnopowerLab"),
       [](QX61base& m) -> QVariant { return m.ShowTnopower() ? m.ReportTextBlock.TnopowerLab : QString(); }},
  };
  const auto it = answers.constFind(name);
  // An unknown name returns false and leaves `value` untouched, so the caller can try its own
  // names.
  if (it == answers.constEnd()) return false;
  // A known name without a meter still returns true, but `value` is left as the engine passed it.
  if (meter_) value = (*it)(*meter_);
  return true;
}

bool TStatementBuilder::SetSharedCaption(platform::TfrxComponent* sender, bool timeWorkInMinutes) {
  auto* memo = dynamic_cast<TfrxMemoView*>(sender);
  if (!memo || !meter_) return false;
  QX61base& m = *meter_;
  const QString& name = memo->Name();
  // The left line parts the T5 and the no-power columns from their
  // neighbours only while they are shown.
  if (name == QLatin1String("T5Caption") || name == QLatin1String("T5Lab"))
    memo->Frame().Set(platform::ftLeft, m.ShowT5());
  if (name == QLatin1String("TnopowerCaption") || name == QLatin1String("TnopowerLab"))
    memo->Frame().Set(platform::ftLeft, m.ShowTnopower());

  if (name == QLatin1String("TimeWorkItogiMemo")) {
    // Example: with timeWorkInMinutes true the minute text is used, otherwise the hour text;
    // either is left-trimmed.
    memo->SetText(platform::TrimLeft(timeWorkInMinutes ? m.GetTimeWorkMinutesText() : m.GetTimeWorkHoursText()));
    return true;
  }
  if (name == QLatin1String("TimeNotworkItogiMemo")) {
    memo->SetText(
        platform::TrimLeft(timeWorkInMinutes ? m.GetTimeNotworkMinutesText() : m.GetTimeNotworkHoursText()));
    return true;
  }
  // A template that prints the masses and the volumes in columns of their
  // own shows the masses' deviations under its deviation captions, whatever
  // the statement's form: they keep the template's text.
  if (bothForms_ && (name == QLatin1String("DMCaptionMemo") || name == QLatin1String("PlusDMCaptionMemo") ||
                     name == QLatin1String("MinusDMCaptionMemo")))
    return true;
  const auto it = SharedCaptions().constFind(name);
  // T5Lab and TnopowerLab count as handled after their frame is set above; any other unlisted name
  // returns false.
  if (it == SharedCaptions().constEnd()) return name == QLatin1String("T5Lab") || name == QLatin1String("TnopowerLab");
  const QString text = it->text(m);
  // Only rules marked trimLeft lose leading blanks and control characters.
  memo->SetText(it->trimLeft ? platform::TrimLeft(text) : text);
  return true;
}

void TStatementBuilder::SetRowBold(bool bold) {
  // The change stays on the template's memos until the destructor restores the saved fonts.
  for (TfrxMemoView* memo : rowMemos_) memo->Font().Bold = bold;
}
