/*
 * Decides the daily parameters dialog's contents from a meter and checks its number inputs,
 * without touching widgets.
 */
#include "reports/DailyParamsLogic.h"

#include "common/MeterModel.h"
#include "meters/QX61base.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"

// With a third channel: a QX-61/1 gives OdnopotochG3, otherwise the dependent-system flag chooses
// Zavis or Nezavis. Without one: a QX-61/1 gives Odnopotoch and any other meter gives Zavis.
LeakPanel ChooseLeakPanel(bool haveM3, bool devQX61_1, bool zavisSystem) {
  if (haveM3) {
    if (devQX61_1) return LeakPanel::OdnopotochG3;
    return zavisSystem ? LeakPanel::Zavis : LeakPanel::Nezavis;
  }
  return devQX61_1 ? LeakPanel::Odnopotoch : LeakPanel::Zavis;
}

std::optional<bool> HeatLossTermShown(bool devQX61_1, bool heatingSeason) {
  if (devQX61_1) return std::nullopt;
  return heatingSeason;
}

// Fills the contract load texts in order from ContractLoads, one per slot, so ContractLoads must
// not hold more than five values. Each text is fixed with three decimals in a 10-wide field.
DailyParamsLoad LoadDailyParams(const QX61base& meter) {
  DailyParamsLoad load;
  QString* loads[] = {&load.Qtv, &load.Gut, &load.Qotop, &load.Qvent, &load.Qgvs};
  for (std::size_t i = 0; i < meter.ContractLoads.size(); ++i)
    *loads[i] = platform::FixedText(meter.ContractLoads[i], 10, 3);
  load.DevQX61_1 = meter.Model == kModelQX61_1;
  load.HaveM3 = meter.HasChannel3 != 0;
  // The system label is shown, and the meter's dependent flag read, only for a three-channel meter
  // that is not a QX-61/1; otherwise ZavisSystem stays false and the label text is the
  // independent-system one.
  if (load.HaveM3 && !load.DevQX61_1) {
    load.ZavisLabelShown = true;
    load.ZavisSystem = meter.DependentSystem != 0;
  }
  load.ZavisLabel = load.ZavisSystem ? QStringLiteral("ЗАВИСИМАЯ СИСТЕМА") : QStringLiteral("НЕЗАВИСИМАЯ СИСТЕМА");
  load.OtopSezon = meter.OtopSezon;
  load.TholWater = TholWaterText(meter.TholWater);
  load.AirT = AirTText(meter.AirT);
  return load;
}

QString TholWaterText(float value) {
  // Up to 9 significant digits tell every float apart.
  QString text;
  // Tries 1 to 9 significant digits and keeps the first text that reads back to the same float.
  // For 7.3f, "7" reads back as 7 and fails, while "7.3" matches. If none matches, as with NaN,
  // the 9-digit text is kept.
  for (int precision = 1; precision <= 9; ++precision) {
    text = platform::FloatToStrF(value, platform::FloatFormat::General, precision, 0);
    float back = 0;
    if (ReadParamValue(text, back) && back == value) break;
  }
  return text;
}

QString AirTText(float value) { return platform::FixedText(value, 15, 1); }

// Parsed as a double and then narrowed, so the result compares equal to floats made from the same
// text.
bool ReadParamValue(const QString& text, float& value) {
  double number = 0;
  if (!platform::TryStrToFloat(text, number)) return false;
  value = static_cast<float>(number);
  return true;
}

// A text that does not parse gets the input-error message and an out-of-range value the
// invalid-value message, each followed by the text itself; note that the upper bound comes first.
bool CheckParamValue(const QString& text, float upper, float lower) {
  float value = 0;
  QString message;
  if (!ReadParamValue(text, value))
    message = QStringLiteral("Ошибка ввода параметра: ");
  else if (value < lower || value > upper)
    message = QStringLiteral("Недопустимая величина: ");
  else
    return true;
  platform::MessageBox(message + text, QStringLiteral("Ошибка ввода"), platform::MB_OK | platform::MB_ICONERROR);
  return false;
}
