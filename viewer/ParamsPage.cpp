/*
 * Builds every text of the current-values page from a meter object. A static table ties each panel
 * parameter to its design caption and unit, its QX-61/3 parameter index and the meter's value
 * getter. Labels come either from a QX-61/3 object's own names or from the design texts adjusted
 * for the meter's region; values always come from the getters. BuildParamsPage then fills the
 * panel's head fields and the list rows, and records where the current-values section begins so
 * that reports can slice the list.
 */
#include "viewer/ParamsPage.h"

#include "meters/QX61base.h"
#include "meters/lines/QX613Base.h"
#include "platform/Format.h"

namespace {

// A meter whose RegionCode equals this character shows its pipe quantities as mass (t, t/h) rather
// than volume.
constexpr std::uint32_t kRegionM = 'M';

// The table is indexed by PanelParam, so its rows must stay in the enum's order:
// kPanelRows[kParamV1] must be the V1 row. Value is a pointer-to-member getter called on the
// meter.
struct PanelRow {
  const char16_t* Caption;  // design texts
  const char16_t* Units;
  // This is the argument given to GetParameterName, not the panel position; the two orders differ.
  unsigned QX613Index;      // QX613Base::GetParameterName
  QString (QX61base::*Value)() const;
};

// "MПа" with a Latin M and "МПa" with a Latin a are the layout's own.
const PanelRow kPanelRows[kPanelParamCount] = {
    {u"E-Количество теплоты", u"Гкал", 7, &QX61base::GetHeatText},
    {u"P-Потребляемая тепловая мощность", u"Мкал/ч", 6, &QX61base::GetPowerText},
    {u"Q1-Расход теплоносителя в прямом трубопроводе", u"м3/час", 0, &QX61base::GetQ1Text},
    {u"Q2-Расход теплоносителя в обратном трубопроводе", u"м3/час", 1, &QX61base::GetQ2Text},
    {u"V1-Объем теплоносителя в прямом трубопроводе", u"м3", 8, &QX61base::GetV1Text},
    {u"V2-Объем теплоносителя в обратном трубопроводе", u"м3", 9, &QX61base::GetV2Text},
    {u"t1-Температура в прямом трубопроводе", u"°С", 2, &QX61base::GetT1Text},
    {u"t2-Температура в обратном трубопроводе", u"°С", 3, &QX61base::GetT2Text},
    {u"dt-Разность температур", u"°С", 5, &QX61base::GetDTText},
    {u"t3-Температура в третьем трубопроводе", u"°С", 4, &QX61base::GetT3Text},
    {u"p1-Давление в первом канале измерения", u"MПа", 14, &QX61base::GetP1Text},
    {u"p2-Давление во втором канале измерения", u"МПa", 15, &QX61base::GetP2Text},
    {u"M3-Масса теплоносителя  в подпиточном трубопроводе", u"т", 13, &QX61base::GetChannel3Text},
};

// Every heat meter but a QX-61/3: the pipes by region, and the third
// temperature, make-up and dT captions of this program.
std::array<PanelLabels, kPanelParamCount> RegionPanelLabels(const QX61base& meter) {
  // Starting from the design texts keeps the captions and units of rows not touched below (E, P,
  // t1, t2, p1, p2) as designed.
  std::array<PanelLabels, kPanelParamCount> labels = DesignPanelLabels();
  // Both branches replace the V1/V2 captions and units and the Q1/Q2 units; the Q1/Q2 captions
  // keep their design texts.
  if (meter.RegionCode == kRegionM) {
    labels[kParamV1].Caption = QStringLiteral("M1-Масса теплоносителя в прямом трубопроводе");
    labels[kParamV2].Caption = QStringLiteral("M2-Масса теплоносителя в обратном трубопроводе");
    labels[kParamV1].Units = labels[kParamV2].Units = QStringLiteral("т");
    labels[kParamQ1].Units = labels[kParamQ2].Units = QStringLiteral("т/ч");
  } else {
    labels[kParamV1].Caption = QStringLiteral("V1-Объем теплоносителя в прямом трубопроводе");
    labels[kParamV2].Caption = QStringLiteral("V2-Объем теплоносителя в обратном трубопроводе");
    labels[kParamV1].Units = labels[kParamV2].Units = QStringLiteral("м³");
    labels[kParamQ1].Units = labels[kParamQ2].Units = QStringLiteral("м³/ч");
  }
  // These overrides apply whatever the region.
  labels[kParamT3].Caption = QStringLiteral("t3-Температура в 3-м трубопроводе");
  labels[kParamM3].Caption = QStringLiteral("M3-Масса теплоносителя  в подпиточном трубопроводе");
  labels[kParamM3].Units = QStringLiteral("т");
  labels[kParamDT].Caption = QStringLiteral("dt-Разность температур dt=t1-t2");
  return labels;
}

}  // namespace

// Converts the char16_t literals of the table into QStrings in enum order; the result does not
// depend on any meter.
std::array<PanelLabels, kPanelParamCount> DesignPanelLabels() {
  std::array<PanelLabels, kPanelParamCount> labels;
  for (std::size_t p = 0; p < kPanelParamCount; ++p)
    labels[p] = {QString::fromUtf16(kPanelRows[p].Caption), QString::fromUtf16(kPanelRows[p].Units)};
  return labels;
}

std::array<PanelLabels, kPanelParamCount> QX613PanelLabels(const QX61base& meter) {
  // BuildParamsPage picks this path by model number, but the object can still be of another class;
  // the cast catches that and falls back to the design labels.
  const auto* line = dynamic_cast<const QX613Base*>(&meter);
  if (!line) return DesignPanelLabels();
  std::array<PanelLabels, kPanelParamCount> labels;
  for (std::size_t p = 0; p < kPanelParamCount; ++p)
    line->GetParameterName(kPanelRows[p].QX613Index, labels[p].Caption, labels[p].Units);
  return labels;
}

// Worked cases: "" hides the row but leaves the controls shown, " " hides both, and "5" shows
// both.
bool ColdWaterRowShown(const QString& text) { return !text.isEmpty() && text != QLatin1String(" "); }
bool ColdWaterControlsShown(const QString& text) { return text != QLatin1String(" "); }

ParamsPageTexts BuildParamsPage(QX61base& m, const QString& currentsHeaderCaption) {
  ParamsPageTexts page;
  page.Labels = m.Model == kModelQX61_3 ? QX613PanelLabels(m) : RegionPanelLabels(m);
  // Values are read in the same enum order as the labels, so Values[p] always pairs with
  // Labels[p].
  for (std::size_t p = 0; p < kPanelParamCount; ++p) page.Values[p] = (m.*kPanelRows[p].Value)();

  page.Type = m.GetModelName();
  page.Version = m.GetVersionText();
  // The status byte becomes "0x" plus two hex digits; for example, 16 gives "0x10".
  page.StatusByte = QStringLiteral("0x") + platform::IntToHex(m.StatusByte, 2);
  page.Dn = platform::IntToStr(m.Dn1);
  page.Qmax = m.GetQmaxText();
  page.Qmin = m.GetQminText();
  page.Abonent = m.SubscriberNumber;
  page.ColdWaterTemp = m.GetColdWaterTempText();
  page.ColdWaterShown = ColdWaterControlsShown(page.ColdWaterTemp);
  page.Date = m.GetClockDateText();
  page.Time = m.GetClockTimeText();
  page.OperatingHours = m.GetOperatingHoursText();

  std::vector<ParamsListRow>& rows = page.ListRows;
  // A section caption row, with an empty value and unit.
  rows.push_back({QStringLiteral("Информация о приборе:"), {}, {}});
  rows.push_back({QStringLiteral("Номер"), m.SerialText, {}});
  // The optional System row shifts every later row by one. This is why the head of the current
  // values is recorded rather than fixed.
  if (m.HasChannel3 != 0) rows.push_back({QStringLiteral("Система"), m.GetSystemTypeText(), {}});
  rows.push_back({QStringLiteral("Тип прибора"), page.Type, {}});
  rows.push_back({QStringLiteral("Номер абонента"), m.SubscriberNumber, {}});
  rows.push_back({QStringLiteral("Конфигурация"), page.Version, {}});
  rows.push_back({QStringLiteral("Статус"), page.StatusByte, {}});
  rows.push_back({QStringLiteral("Ду1"), page.Dn, QStringLiteral("мм")});
  rows.push_back({QStringLiteral("Q1max"), page.Qmax, QStringLiteral("м³/ч")});
  rows.push_back({QStringLiteral("Q1min"), page.Qmin, QStringLiteral("м³/ч")});
  rows.push_back({QStringLiteral("Ду2"), platform::IntToStr(m.Dn2), QStringLiteral("мм")});
  rows.push_back({QStringLiteral("Q2max"), m.GetQ2maxText(), QStringLiteral("м³/ч")});
  rows.push_back({QStringLiteral("Q2min"), m.GetQ2minText(), QStringLiteral("м³/ч")});
  // Left out when the cold-water text is empty or a single blank.
  if (ColdWaterRowShown(page.ColdWaterTemp))
    rows.push_back({QStringLiteral("T3прог"), page.ColdWaterTemp, QStringLiteral("°С")});
  rows.push_back({QStringLiteral("dTmin"), m.GetDTminText(), QStringLiteral("°С")});
  rows.push_back({QStringLiteral("K1"), m.GetK1Text(), {}});
  rows.push_back({QStringLiteral("K2"), m.GetK2Text(), {}});
  rows.push_back({QStringLiteral("K3"), m.GetK3Text(), {}});
  rows.push_back({QStringLiteral("K4"), m.GetK4Text(), {}});
  rows.push_back({QStringLiteral("Kt"), m.GetKtText(), {}});
  // This is a 0-based index into ListRows. With both the System and T3прог rows present, 20 rows
  // precede it, so it is 20; without either row, it is 18.
  page.CurrentsHeaderIndex = int(rows.size());
  rows.push_back({currentsHeaderCaption, {}, {}});
  rows.push_back({QStringLiteral("Дата"), page.Date, {}});
  rows.push_back({QStringLiteral("Время"), page.Time, {}});
  rows.push_back({QStringLiteral("Наработка"), page.OperatingHours, QStringLiteral("час")});
  // The list ends with the panel's rows in enum order, with the same labels and values as the
  // panel; with both optional rows present, the list holds 37 rows.
  for (std::size_t p = 0; p < kPanelParamCount; ++p)
    rows.push_back({page.Labels[p].Caption, page.Values[p], page.Labels[p].Units});
  return page;
}
