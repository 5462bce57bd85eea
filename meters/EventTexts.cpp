#include "meters/EventTexts.h"

#include "common/MeterModel.h"

// The texts are kept letter for letter as users and printed statements know
// them: several mix Latin and Cyrillic letters that look alike (the 'С'
// after a degree sign and the 'Т' of codes 18 and 30-34 are Cyrillic, the
// 'р' of codes 35-37 too), and some carry doubled blanks.

namespace {

const QString kUnknownCode = QStringLiteral("Неизвестная ошибка");
// A code that the meter's model cannot report.
const QString kNotForModel = QStringLiteral("???");

// Codes whose text is the same for every meter.
struct FixedEventText {
  int Code;
  const char16_t* Text;
};
constexpr FixedEventText kFixedTexts[] = {
    {1, u"Откл./Вкл. сети 220 В"},
    {2, u"Выход из режима <Работа> <Счёт>"},
    {3, u"Сбой питания при записи статистики"},
    {4, u"Неисправность батареи или таймера"},
    {6, u"Наличие сильных помех по сети питания или отсутствие дополнительного заземления"},
    {9, u"Произведена коррекция внутренних часов"},
    {10, u"1%>Q1>-1% от Q1max"},
    {11, u"Q1 > Q1max"},
    {14, u"T1 > 150°С"},
    {19, u"Отключение циркуляции теплоносителя в контуре теплопотребления"},
    {20, u"1%>Q2>-1% от Q2max"},
    {21, u"Q2 > Q2max"},
    {28, u"Q2 > Q1"},
    {30, u"Т1 > Т1max"},
    {31, u"Т2 > Т2max"},
    {32, u"Т3 > Т3max"},
    {33, u"Т1 < Т1min"},
    {34, u"Т2 < Т2min"},
    {35, u"р1 > р1max"},
    {36, u"р2 > р2max"},
    {37, u"р3 > р3max"},
};

bool IsHeatMeter(int model) { return model >= kModelQX61_1 && model <= kModelQX61_3; }
bool IsTwoPipeQX612(int model) { return model >= kModelQX61_1 && model <= kModelQX61_2M; }

QString Text(const char16_t* text) { return QString::fromUtf16(text); }

// The heat meters by firmware, then the liquid meters' own text.
QString ByFirmware(const EventTextContext& m, const char16_t* normal, const char16_t* modified,
                   const char16_t* liquid) {
  if (IsHeatMeter(m.Model)) return Text(m.Modified ? modified : normal);
  if (IsLiquidModel(m.Model)) return Text(liquid);
  return kNotForModel;
}

}  // namespace

QString EventTextFor(int code, const EventTextContext& m) {
  for (const FixedEventText& fixed : kFixedTexts)
    if (fixed.Code == code) return Text(fixed.Text);

  // The normal firmware of the QX-61/1, /2 and /2M outside the 'M' line has
  // texts of its own for codes 16 and 17.
  const bool classicQX612 = IsTwoPipeQX612(m.Model) && !m.Modified && !m.MoscowLine;
  switch (code) {
    case 8:
      return Text(IsLiquidModel(m.Model) ? u"Обрыв в цепи термопреобразователей T1 и T2"
                                    : u"Неисправность в цепи термопреобразователей");
    case 12:
      return Text(m.Model == kModelQX61_3 || IsLiquidModel(m.Model) ? u"Q1 < Q1min"
                                                    : u"Q1 < Q1min, при запрогр. Q1мин  > 2%");
    case 13:
      return ByFirmware(m, u"Q1 < 2% от Q1max", u"Q1<-1% от Q1max", u"Q1<-1% от Q1max");
    case 15:
      return ByFirmware(m, u"T1 < 20°С", u"T1<0°С", u"T1<0°С");
    case 16:
      if (IsTwoPipeQX612(m.Model)) return Text(classicQX612 ? u"dT > 140°С" : u"dT<dTmin");
      if (m.Model == kModelQX61_3) {
        if (m.Scheme == 2) return Text(u"dT=(T1-Tхв)<dTmin");
        if (m.Scheme == 3 || m.Scheme == 9) return Text(u"dT=(T2-Tхв)<dTmin");
        return Text(u"dT=(T1-T2)<dTmin");
      }
      return IsLiquidModel(m.Model) ? Text(u"p1<0") : kNotForModel;
    case 17:
      if (IsTwoPipeQX612(m.Model))
        return Text(classicQX612 ? u"dT < dTmin, при запрогр. dTmin > 1°С" : u"dT<=0°С");
      if (m.Model == kModelQX61_3) {
        if (m.Scheme == 2) return Text(u"dT=(T1-Tхв)<=0°С");
        if (m.Scheme == 3) return Text(u"dT=(T2-Tхв)<=0°С");
        return Text(u"dT=(T1-T2)<0°С");
      }
      return IsLiquidModel(m.Model) ? Text(u"p1<p1max") : kNotForModel;
    case 18:
      return Text(m.Model == kModelQX61_3 ? u"Т1 < 40°С" : u"dT < 1°С");
    case 22:
      if (IsHeatMeter(m.Model))
        return Text(m.Modified ? u"Q2 < Q2min" : u"Q2 < Q2min, при запрогр. Q2мин  > 2%");
      return m.Model == kModelRW5802 ? Text(u"Q2 < Q2min") : kNotForModel;
    case 23:
      if (IsHeatMeter(m.Model))
        return Text(m.Modified ? u"Q2 < -1% от Q2max" : u"Q2 < 2% от Q2max");
      return m.Model == kModelRW5802 ? Text(u"Q2 < -1% от Q2max") : kNotForModel;
    case 24:
      return ByFirmware(m, u"T2 > 140 гр. С", u"T2 > 150°С", u"T2изм > 150°С");
    case 25:
      return ByFirmware(m, u"T2 < 1 гр. С", u"T2 <= 0°С", u"T2изм <= 0°С");
    case 26:
      if (m.Model == kModelQX61_2) return Text(u"T3 >  50°С");
      if (m.Model == kModelQX61_2M || m.Model == kModelQX61_3)
        return Text(m.Modified ? u"T3 >  150°С" : u"T3 >  140°С");
      return IsLiquidModel(m.Model) ? Text(u"p2<0") : kNotForModel;
    case 27:
      if (m.Model == kModelQX61_2) return Text(u"T3<=0°С");
      if (m.Model == kModelQX61_2M || m.Model == kModelQX61_3) {
        if (!m.Modified) return Text(u"T3 <= 0°С");
        if (!m.HasChannel3) return Text(u"T3 <= 0°С или T3 <= -60°С");
        return Text(m.ConfigBit5 ? u"T3 <=0°С" : u"T3<=-60°С");
      }
      return IsLiquidModel(m.Model) ? Text(u"p2<p2max") : kNotForModel;
    default:
      return kUnknownCode;
  }
}
