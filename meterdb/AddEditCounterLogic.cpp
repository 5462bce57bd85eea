/*
 * Holds the form-independent logic of the meter add and edit dialog: item lists for its choices,
 * the presets for a new meter, the conversion of a tagCOUNTER_DESCR record into
 * CounterDialogValues and back, and the check run before the dialog closes. Choices travel as list
 * indexes, so the conversions depend on the order of the model, DN, rate and port lists. Decimal
 * fields stay text until TakeBackValues converts them without reporting errors, so
 * CheckCounterClose is where bad text is refused.
 */
#include "meterdb/AddEditCounterLogic.h"

#include "common/MeterModel.h"
#include "link/line/Modem.h"
#include "meterdb/MeterDatabase.h"
#include "platform/Format.h"

namespace {

const QString kDefaultAbonent = QStringLiteral("00000/0000");
const QString kZeroLoad = QStringLiteral("0.000");
const QString kDefaultPortItem = QStringLiteral("По умолчанию для программы");
// COM1 to COM255, so a READPORT index always fits in a byte.
constexpr int kPortCount = 255;
// What the add command presets: DN 40 (item 3), Qmax 16, 2400 baud.
constexpr int kAddDyIndex = 3;
const QString kAddGmax = QStringLiteral("16");
constexpr int kSlowRateIndex = 0;
// Used when no valid rate item is selected.
constexpr std::int32_t kDefaultBoundRate = 2400;
constexpr int kPhoneLength = 16;

const QString kEmptyNumber = QStringLiteral("Поле номера прибора не должно быть пустым");
const QString kFloatInputError = QStringLiteral("Ошибка ввода параметра :");

float DecimalValue(const QString& text) {
  double value = 0;
  platform::TryStrToFloat(text.trimmed(), value);
  return static_cast<float>(value);
}

// E.g. DnItems index 3 gives 40, while index -1, index 11 or a non-numeric item gives `none`.
std::int32_t ItemNumber(const QStringList& items, int index, std::int32_t none) {
  int value = 0;
  if (index < 0 || index >= items.size() || !platform::TryStrToInt(items[index], value)) return none;
  return value;
}

}  // namespace

const QStringList& MeterModelNames() {
  // Built once, in model order, so a list index is the model minus kModelQX61_1.
  static const QStringList names = [] {
    QStringList list;
    for (int model = kModelQX61_1; model <= kModelRW5802; ++model) list << MeterModelName(model);
    return list;
  }();
  return names;
}

int ModelListIndex(std::int64_t model) {
  return model >= kModelQX61_1 && model <= kModelRW5802 ? static_cast<int>(model - kModelQX61_1) : -1;
}

// No range check here; TakeBackValues only skips negative indexes.
std::int32_t ModelAtListIndex(int index) { return kModelQX61_1 + index; }

const QStringList& DnItems() {
  static const QStringList items{"10", "15", "25", "40", "50", "80", "100", "150", "200", "300", "400"};
  return items;
}

const QStringList& BoundRateItems() {
  static const QStringList items{"2400", "4800"};
  return items;
}

QStringList ComPortNames() {
  QStringList names;
  for (int n = 1; n <= kPortCount; ++n) names << QStringLiteral("COM%1").arg(n);
  return names;
}

// Item 0 is the default, so item n is COMn, the index READPORT stores.
QStringList MeterPortItems() { return QStringList{kDefaultPortItem} + ComPortNames(); }

QString DecimalFieldText(float value) { return platform::FixedText(value, 10, 3); }

QString DefaultPortItemText(const QString& program_port) {
  // E.g. "COM2" gives the default item followed by " (COM2)".
  return kDefaultPortItem + QStringLiteral(" (") + program_port + u')';
}

CounterDialogValues InitialCounterDialogValues() {
  CounterDialogValues v;
  v.TypeIndex = ModelListIndex(kModelQX61_1);
  // These differ from PresetForAdd's values: DN item 0 and Gmax "000.00".
  v.DyIndex = 0;
  v.Gmax = QStringLiteral("000.00");
  v.Abonent = kDefaultAbonent;
  v.BoundRateIndex = kSlowRateIndex;
  v.Qtv = v.Gut = v.Qotop = v.Qvent = v.Qgvs = kZeroLoad;
  v.CreateCatalog = true;
  return v;
}

// Number (unless cleared), TypeIndex and Abonent keep their current values.
void PresetForAdd(CounterDialogValues& v, bool clear_number) {
  if (clear_number) v.Number.clear();
  v.Info.clear();
  v.Modif = false;
  v.BoundRateIndex = kSlowRateIndex;
  v.AutoDetectType = true;
  v.MoskowVer = false;
  v.CreateCatalog = true;
  v.Gmax = kAddGmax;
  v.DyIndex = kAddDyIndex;
  v.Qtv = v.Gut = v.Qotop = v.Qvent = v.Qgvs = kZeroLoad;
  v.Phone.clear();
  v.ConnectViaModem = false;
  v.ZavisSystem = false;
  v.Channel3Off = false;
  v.Channel2Off = false;
  v.ReadPortIndex = 0;
}

CounterDialogValues ValuesForEdit(const QString& number, const tagCOUNTER_DESCR& r) {
  CounterDialogValues v;
  v.Number = number;
  // Only one info line is shown, and TakeBackValues stores just that line back.
  v.Info = RecordInfoLine(r);
  v.TypeIndex = ModelListIndex(r.TYPE);
  // -1 when the stored DN is not one of the listed diameters.
  v.DyIndex = DnItems().indexOf(QString::number(r.DY));
  v.Gmax = DecimalFieldText(r.Gmax);
  v.Abonent = r.ABONENT;
  v.Modif = r.MODIF != 0;
  // E.g. MODIF 1 with 4800 gives index 1, MODIF 0 always shows 2400, and an unlisted rate gives
  // -1.
  v.BoundRateIndex = r.MODIF == 0 ? kSlowRateIndex : BoundRateItems().indexOf(QString::number(r.BOUNDRATE));
  v.AutoDetectType = r.AUTODETECTTYPE != 0;
  v.MoskowVer = r.MOSKOWVER != 0;
  v.Qtv = DecimalFieldText(r.Qtv);
  v.Gut = DecimalFieldText(r.Gut);
  v.Qotop = DecimalFieldText(r.Qotop);
  v.Qvent = DecimalFieldText(r.Qvent);
  v.Qgvs = DecimalFieldText(r.Qgvs);
  v.Phone = r.PHONE.left(kPhoneLength);
  v.ConnectViaModem = r.CONTYPE != 0;
  v.ZavisSystem = r.ZAVIS_SYSTEM != 0;
  v.Channel3Off = r.CHAN3OFF != 0;
  v.Channel2Off = r.CHAN2OFF != 0;
  v.ReadPortIndex = r.READPORT;
  v.CreateCatalog = true;
  return v;
}

void TakeBackValues(const CounterDialogValues& v, tagCOUNTER_DESCR& r) {
  r.INFOLINES = QStringList{v.Info};  // further lines are dropped
  // A negative index keeps the stored model, and an invalid DN item keeps the stored diameter.
  if (v.TypeIndex >= 0) r.TYPE = ModelAtListIndex(v.TypeIndex);
  r.DY = ItemNumber(DnItems(), v.DyIndex, r.DY);
  r.Gmax = DecimalValue(v.Gmax);
  r.ABONENT = v.Abonent;
  r.MODIF = v.Modif ? 1 : 0;
  r.AUTODETECTTYPE = v.AutoDetectType ? 1 : 0;
  r.MOSKOWVER = v.MoskowVer ? 1 : 0;
  r.Qtv = DecimalValue(v.Qtv);
  r.Gut = DecimalValue(v.Gut);
  r.Qotop = DecimalValue(v.Qotop);
  r.Qvent = DecimalValue(v.Qvent);
  r.Qgvs = DecimalValue(v.Qgvs);
  r.PHONE = v.Phone.trimmed().left(kPhoneLength);
  r.CONTYPE = v.ConnectViaModem ? 1 : 0;
  r.ZAVIS_SYSTEM = v.ZavisSystem ? 1 : 0;
  r.CHAN3OFF = v.Channel3Off ? 1 : 0;
  r.CHAN2OFF = v.Channel2Off ? 1 : 0;
  // Over a modem the rate is forced to 4800 whatever is selected; otherwise it is the selected
  // item, or 2400 when there is none.
  r.BOUNDRATE = r.CONTYPE == 1 ? static_cast<std::int32_t>(kModemBaudRate)
                               : ItemNumber(BoundRateItems(), v.BoundRateIndex, kDefaultBoundRate);
  // A port index outside 1-255 is stored as 0, the program's default.
  r.READPORT = static_cast<std::uint8_t>(v.ReadPortIndex > 0 && v.ReadPortIndex <= kPortCount ? v.ReadPortIndex : 0);
}

bool IsValidFloatText(const QString& text) {
  double value = 0;
  return platform::TryStrToFloat(text.trimmed(), value);
}

QString FloatInputErrorText(const QString& text) { return kFloatInputError + text; }

// Checks run in order: an empty number, then the decimals from Gmax on, then duplicates; the first
// failure names the field at fault and its message.
CounterCloseCheck CheckCounterClose(const CounterDialogValues& v, bool add_mode, const QStringList* known_numbers,
                                    const QString& original_number) {
  const QString number = v.Number.trimmed();
  if (number.isEmpty()) return {CounterField::Number, kEmptyNumber, {}};

  const std::pair<CounterField, const QString*> decimals[] = {
      {CounterField::Gmax, &v.Gmax},   {CounterField::Qtv, &v.Qtv},     {CounterField::Gut, &v.Gut},
      {CounterField::Qotop, &v.Qotop}, {CounterField::Qvent, &v.Qvent}, {CounterField::Qgvs, &v.Qgvs},
  };
  for (const auto& [field, text] : decimals)
    if (!IsValidFloatText(*text)) return {field, FloatInputErrorText(*text), {}};

  const QString padded = PaddedMeterNumber(number);
  // When editing, keeping the meter's own number is no duplicate; in add mode every known number
  // counts.
  const bool own_number = !add_mode && padded == PaddedMeterNumber(original_number.trimmed());
  // A null list skips the duplicate check.
  if (known_numbers != nullptr && !own_number && known_numbers->contains(padded))
    return {CounterField::Number, QStringLiteral("Прибор с номером ") + number + QStringLiteral(" уже определен"), {}};
  // Success carries no message and the padded number.
  return {CounterField::None, {}, padded};
}
