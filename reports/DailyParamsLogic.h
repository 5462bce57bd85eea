#pragma once
// What the daily calculation parameters dialog decides, without widgets: what
// it loads from a meter, which formula parts it shows, and the check of its
// two number inputs.

#include <QString>

#include <optional>

class QX61base;

// The leak term's panel.
enum class LeakPanel {
  Zavis,         // "=G1-G2"
  Nezavis,       // "=(G1-G2)+G3"
  Odnopotoch,    // "=0"
  OdnopotochG3,  // "=G3"
};
LeakPanel ChooseLeakPanel(bool haveM3, bool devQX61_1, bool zavisSystem);
// Whether the heat-loss formula shows its annual term (Qгод т/в × 1/7, else
// Qт/в = 0); nullopt: the QX-61/1's formula is left as it stands.
std::optional<bool> HeatLossTermShown(bool devQX61_1, bool heatingSeason);

// The dialog's fields as a meter fills them.
struct DailyParamsLoad {
  QString Qtv, Gut, Qotop, Qvent, Qgvs;  // the contract loads
  bool DevQX61_1 = false;
  bool HaveM3 = false;
  bool ZavisSystem = false;
  bool ZavisLabelShown = false;
  QString ZavisLabel;
  bool OtopSezon = false;
  QString TholWater;
  QString AirT;
};
DailyParamsLoad LoadDailyParams(const QX61base& meter);

// The texts the inputs show. Both read back to the very value they show, so
// a dialog closed unchanged stores what it found: the cold-water temperature
// in the shortest text that does ("5", "7.3"), the air temperature with one
// decimal ("-25.5").
QString TholWaterText(float value);
QString AirTText(float value);

// An input read with the program's number format as a 32-bit float.
bool ReadParamValue(const QString& text, float& value);
// The input checked against its bounds (both allowed); a refused text gets
// its box, captioned "Ошибка ввода".
bool CheckParamValue(const QString& text, float upper, float lower);
