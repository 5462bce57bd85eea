#include "link/MeterFactory.h"

#include "common/MeterModel.h"
#include "common/Uses.h"
#include "link/MeterDetector.h"
#include "meterdb/CounterDescr.h"
#include "meterdb/MeterDatabase.h"
#include "meters/CurrentMeter.h"
#include "meters/Qx61modif.h"
#include "meters/Qx61modif06.h"
#include "meters/Qx61modif07.h"
#include "meters/Qx61modifm02.h"
#include "meters/Qx61modifm401_00.h"
#include "meters/Qx61normal.h"
#include "meters/Qx61normalm02.h"
#include "meters/lines/Pn7701Modif.h"
#include "meters/lines/QX613Close.h"
#include "meters/lines/QX613Close411_04.h"
#include "meters/lines/QX613Close411_a4.h"
#include "meters/lines/QX613Open.h"
#include "meters/lines/Rw58modif.h"
#include "meters/lines/Rw58normal.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"

#include <limits>
#include <new>
#include <span>

namespace {

constexpr std::uint32_t kRegionM = 'M';
// Status byte: bit 0x10 set while the meter counts (clear: stop mode), bit
// 0x04 an open heating system of a QX-61/3.
constexpr std::uint8_t kCountingBit = 0x10;
constexpr std::uint8_t kOpenSystemBit = 0x04;
// Configuration bytes of the 411 modification number, tens first.
constexpr std::size_t kModificationTens = 248;
constexpr std::size_t kModificationUnits = 249;
constexpr int kFirst411ModificationWithoutT3 = 4;

// Adapter kinds (RECORD_INFO::DataSource): 1 without version answer, 2 and 3
// with one, whose entries carry the meter's whole configuration block.
constexpr std::uint32_t kAdapterWithoutVersion = 1;

const QString kStopModeText = QStringLiteral("Прибор находится в режиме <СТОП>!!!");
const QString kTypeUpdatedLine = QStringLiteral("Автоматическое обновление типа прибора в базе данных");
const QString kParamsUpdatedLine =
    QStringLiteral("Автоматическое обновление параметров прибора в базе данных");
// The 'c' before "версией" is the Latin letter, kept letter for letter:
// users know the message.
const QString kLiquidKind1Refused = QStringLiteral(
    "Считывание данных водосчетчиков из адаптеров переноса PN7701\n"
    "c версией внутренней программы меньше 07 не поддерживается");
const QString kMeterBusyText = QStringLiteral(
    "Данные текущего прибора ещё обрабатываются.\nПовторите считывание после окончания обработки.");
const QString kInputErrorCaption = QStringLiteral("Ошибка ввода");
const QString kErrorCaption = QStringLiteral("Ошибка");

using ClassFacts = MeterClassFacts;

// The record's subscriber and model: every object made for a record takes them.
void TakeSubscriberAndModel(QX61base& meter, const tagCOUNTER_DESCR& record) {
  meter.SubscriberNumber = record.ABONENT;
  meter.Model = static_cast<std::uint32_t>(record.TYPE);
}

void TakeSystemFlags(QX61base& meter, const tagCOUNTER_DESCR& record) {
  meter.DependentSystem = record.ZAVIS_SYSTEM;
  meter.Channel3Off = record.CHAN3OFF;
  meter.Channel2Off = record.CHAN2OFF;
}

bool HasMteFirmware(const ClassFacts& f) {
  const bool te = f.Config.VersionChar(2) == 'T' && f.Config.VersionChar(3) == 'E';
  return f.FromAdapter ? te : te && f.Config.VersionChar(1) == 'M';
}

template <class Meter>
std::unique_ptr<QX61base> Make(const ClassFacts&) {
  return std::make_unique<Meter>();
}

// A QX-61/3 object gets its variant flag right after construction.
template <class Meter>
std::unique_ptr<QX61base> MakeQX613(const ClassFacts& f) {
  auto meter = std::make_unique<Meter>();
  meter->SetVariantFlag(std::span(f.Config.Bytes).subspan(ConfigBlock::kVersionAreaOffset),
                        f.StatusByte & QX613Base::kSchemeCodeMask);
  return meter;
}

std::unique_ptr<QX61base> Make411(const ClassFacts& f) {
  return MeterFactory::CreateModification411Meter(f.Model, f.Config);
}

struct ClassRow {
  bool Modified;  // the row serves the modified (true) or the normal firmware
  bool (*Applies)(const ClassFacts&);
  std::unique_ptr<QX61base> (*Create)(const ClassFacts&);
};

// First match wins. The liquid-meter test comes before the region test, so
// an RW58 is never taken for an 'M' meter; the QX-61/3 is tested before both
// among the modified firmwares; the 411 rule needs the third channel, and
// the version numbers count only outside the 'M' line.
const ClassRow kClassChoice[] = {
    {false, [](const ClassFacts& f) { return IsLiquidModel(f.Model); }, Make<RW58Normal>},
    {false, [](const ClassFacts& f) { return f.RegionCode == kRegionM; }, Make<QX61NormalM02>},
    {false, [](const ClassFacts&) { return true; }, Make<QX61Normal>},
    {true, [](const ClassFacts& f) { return f.Model == kModelQX61_3 && (f.StatusByte & kOpenSystemBit) != 0; },
     MakeQX613<QX613Open>},
    {true, [](const ClassFacts& f) { return f.Model == kModelQX61_3; }, MakeQX613<QX613Close>},
    {true, [](const ClassFacts& f) { return IsLiquidModel(f.Model); }, Make<RW58Modif>},
    {true, [](const ClassFacts& f) { return f.RegionCode == kRegionM && f.HasChannel3 != 0; }, Make411},
    {true, [](const ClassFacts& f) { return f.RegionCode == kRegionM && HasMteFirmware(f); },
     Make<QX61Modif07>},
    {true, [](const ClassFacts& f) { return f.RegionCode == kRegionM; }, Make<QX61ModifM02>},
    {true, [](const ClassFacts& f) { return f.Version == 3; }, Make<QX61Modif>},
    {true, [](const ClassFacts& f) { return f.Version == 6; }, Make<QX61Modif06>},
    {true, [](const ClassFacts&) { return true; }, Make<QX61Modif07>},
};

// Construction that fails for want of memory yields no object, which the
// user is told about like an unknown firmware.
template <class Create>
std::unique_ptr<QX61base> Construct(Create create) {
  try {
    return create();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::unique_ptr<QX61base> ChooseMeterClass(const ClassFacts& facts) {
  const bool modified = facts.Modified != 0;
  for (const ClassRow& row : kClassChoice)
    if (row.Modified == modified && row.Applies(facts)) return Construct([&] { return row.Create(facts); });
  return nullptr;
}

bool IsAsciiDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

QString ModifiedText(std::uint32_t modified) {
  return modified != 0 ? ModifiedMeterText : UnmodifiedMeterText;
}

}  // namespace

MeterFactory::MeterFactory(MeterFactoryView& view, MeterDatabase& database)
    : view_(view), database_(database) {}

bool MeterFactory::DestroyCurrentMeter() {
  if (CurrentMeter.Clear()) return true;
  ReportMeterBusy();
  return false;
}

bool MeterFactory::Install(std::unique_ptr<QX61base>& meter) {
  // The slot was emptied first; only a handler run from the view in the
  // meantime could have put a busy object there again.
  if (CurrentMeter.Replace(meter)) return true;
  ReportMeterBusy();
  return false;
}

void MeterFactory::ReportMeterBusy() {
  view_.AddLogLine(kMeterBusyText);
  platform::MessageBox(kMeterBusyText, ReadingCaption, platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
}

void MeterFactory::ReportNoMeterObject() {
  view_.AddLogLine(UnknownFirmwareText);
  platform::MessageBox(UnknownFirmwareText, ReadingCaption, platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
}

void MeterFactory::ShowModelName(std::int32_t model) { view_.SetTypeText(MeterModelName(model)); }

void MeterFactory::ShowDnAndQmax(std::int32_t dn, float qmax) {
  view_.SetDyText(platform::IntToStr(dn));
  view_.SetGmaxText(platform::FixedText(qmax, 10, 3));
}

bool MeterFactory::CreateMeterObject(const CMeterDetector& detector, tagCOUNTER_DESCR& record) {
  if (!DestroyCurrentMeter()) return false;

  // The number box names the meter in the database and becomes its serial;
  // a text that is no number stops here, before anything is written.
  const QString numberText = view_.MeterNumberText();
  std::int32_t serial = 0;
  if (!ParseMeterNumber(numberText, serial)) {
    platform::MessageBox(QStringLiteral("Неверный номер прибора: \"") + numberText +
                             QStringLiteral("\".\nНомер прибора должен состоять только из цифр."),
                         kInputErrorCaption, platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
    return false;
  }

  view_.SetCounterModifText(ModifiedText(detector.Modified));
  std::unique_ptr<QX61base> meter = ChooseMeterClass({detector.Modified, detector.Model, detector.RegionCode,
                                                      detector.HasChannel3, detector.Version,
                                                      detector.StatusByte, detector.Config, false});
  if (!meter) {
    ReportNoMeterObject();
    return false;
  }

  bool changed = false;
  if (record.MODIF != static_cast<std::int64_t>(detector.Modified)) {
    record.MODIF = static_cast<std::int32_t>(detector.Modified);
    changed = true;
  }
  if (record.AUTODETECTTYPE != 0 && record.TYPE != static_cast<std::int64_t>(detector.Model)) {
    view_.AddLogLine(kTypeUpdatedLine);
    record.TYPE = static_cast<std::int32_t>(detector.Model);
    ShowModelName(record.TYPE);
    changed = true;
  }
  // A NaN on either side counts as a difference.
  if (record.DY != static_cast<std::int64_t>(detector.Dn1) || !(record.Gmax == detector.Qmax1) ||
      record.BOUNDRATE != static_cast<std::int64_t>(detector.BaudRate)) {
    view_.AddLogLine(kParamsUpdatedLine);
    ShowDnAndQmax(static_cast<std::int32_t>(detector.Dn1), detector.Qmax1);
    view_.SetBoundRateText(platform::IntToStr(detector.BaudRate));
    record.BOUNDRATE = static_cast<std::int32_t>(detector.BaudRate);
    record.DY = static_cast<std::int32_t>(detector.Dn1);
    record.Gmax = detector.Qmax1;
    changed = true;
  }
  if (changed) database_.SaveMeterToDatabase(numberText, record);

  meter->DataSource = 0;
  meter->BaudRate = detector.BaudRate;
  meter->SetQmax(detector.Qmax1);
  meter->Qmax2 = detector.Qmax2;
  meter->Qmax3 = detector.Qmax3;
  meter->Qmin1Percent = detector.Qmin1Percent;
  meter->Qmin2Percent = detector.Qmin2Percent;
  meter->SetDn(detector.Dn1);
  meter->SetDn2(detector.Dn2);
  meter->SetDn3(detector.Dn3);
  meter->Version = detector.Version;
  meter->RegionCode = detector.RegionCode;
  meter->HasChannel3 = detector.HasChannel3;
  TakeSubscriberAndModel(*meter, record);
  meter->SetSerialNumber(serial);
  meter->StatusByte = detector.StatusByte;
  meter->ColdWaterTemp = detector.ColdWaterTemp;

  // A stopped meter can still be read; the user is warned.
  if ((detector.StatusByte & kCountingBit) == 0) {
    view_.SetStopWarningText(kStopModeText);
    view_.AddLogLine(kStopModeText);
    view_.BeepExclamation();
  } else {
    view_.SetStopWarningText(QString());
  }

  meter->Config = detector.Config;
  return Install(meter);
}

std::unique_ptr<QX61base> MeterFactory::CreateMeterOfClass(const MeterClassFacts& facts) {
  return ChooseMeterClass(facts);
}

std::unique_ptr<QX61base> MeterFactory::CreateMeterObjectForAdapter(const QX61::RECORD_INFO& entry) {
  return ChooseMeterClass({entry.Modified, entry.Model, entry.RegionCode, entry.HasChannel3, entry.Version,
                           entry.StatusByte, entry.Config, true});
}

std::unique_ptr<QX61base> MeterFactory::CreateModification411Meter(std::uint32_t model,
                                                                   const ConfigBlock& config) {
  return Construct([&]() -> std::unique_ptr<QX61base> {
    if (model == kModelQX61_2M) return std::make_unique<QX61ModifM401_00>();
    const std::uint8_t tens = config.Bytes[kModificationTens];
    const std::uint8_t units = config.Bytes[kModificationUnits];
    if (!IsAsciiDigit(tens) || !IsAsciiDigit(units)) return std::make_unique<QX613Close411_a4>();
    if ((tens - '0') * 10 + (units - '0') >= kFirst411ModificationWithoutT3)
      return std::make_unique<QX613Close411_04>();
    return std::make_unique<QX61ModifM401_00>();
  });
}

bool MeterFactory::CreateAdapterMeterObject(tagCOUNTER_DESCR& record, QX61::RECORD_INFO& entry) {
  if (!DestroyCurrentMeter()) return false;

  // First match wins.
  std::unique_ptr<QX61base> meter;
  if (entry.DataSource == 2 || entry.DataSource == 3) {
    meter = CreateMeterObjectForAdapter(entry);
  } else if (IsLiquidModel(entry.Model) && entry.DataSource == kAdapterWithoutVersion) {
    // Without the version answer the adapter cannot tell a liquid meter's
    // records apart.
    platform::MessageBox(kLiquidKind1Refused, kErrorCaption, platform::MB_ICONINFORMATION);
    return false;
  } else if (entry.RegionCode == kRegionM) {
    meter = Construct([] { return std::make_unique<QX61NormalM02>(); });
  } else if (record.MOSKOWVER != 0) {
    // The database knows it is a Moscow meter; the entry is told.
    meter = Construct([] { return std::make_unique<QX61NormalM02>(); });
    entry.Version = 1;
    entry.RegionCode = kRegionM;
  } else if (entry.Modified == 1) {
    meter = Construct([] { return std::make_unique<Pn7701Modif>(); });
  } else if (entry.Modified == 0 && record.MODIF != 0) {
    meter = Construct([] { return std::make_unique<Pn7701Modif>(); });
    entry.Modified = 1;
  } else if (entry.Modified == 0) {
    meter = Construct([] { return std::make_unique<QX61Normal>(); });
  }
  if (!meter) {
    ReportNoMeterObject();
    return false;
  }

  bool changed = false;
  if (entry.RegionCode == kRegionM && record.MOSKOWVER == 0) {
    record.MOSKOWVER = 1;
    changed = true;
  }
  if (record.MODIF != static_cast<std::int64_t>(entry.Modified)) {
    record.MODIF = static_cast<std::int32_t>(entry.Modified);
    changed = true;
  }
  if (record.AUTODETECTTYPE != 0 && record.TYPE != static_cast<std::int64_t>(entry.Model)) {
    view_.AddLogLine(kTypeUpdatedLine);
    meter->Model = entry.Model;
    record.TYPE = static_cast<std::int32_t>(entry.Model);
    ShowModelName(record.TYPE);
    changed = true;
  }
  // The adapter keeps no reading speed: only DN and Qmax are compared.
  if (record.DY != static_cast<std::int64_t>(entry.Dn1) || !(record.Gmax == entry.Qmax1)) {
    view_.AddLogLine(kParamsUpdatedLine);
    ShowDnAndQmax(static_cast<std::int32_t>(entry.Dn1), entry.Qmax1);
    record.DY = static_cast<std::int32_t>(entry.Dn1);
    record.Gmax = entry.Qmax1;
    changed = true;
  }
  if (changed) database_.SaveMeterToDatabase(platform::IntToStr(entry.SerialNumber), record);

  view_.ShowCatalogEntry();

  // Only the statistics the entry has and the user left chosen are read.
  QX61::RECORD_INFO chosen = entry;
  chosen.HourPresent = entry.HourPresent != 0 && view_.AdapterHourChecked() ? 1 : 0;
  chosen.DayPresent = entry.DayPresent != 0 && view_.AdapterDayChecked() ? 1 : 0;
  meter->SetParamsFromCatalog(chosen);

  TakeSubscriberAndModel(*meter, record);
  return Install(meter);
}

void ApplyDescriptorToMeter(QX61base& meter, const tagCOUNTER_DESCR& record) {
  meter.ContractLoads = {record.Qtv, record.Gut, record.Qotop, record.Qvent, record.Qgvs};
  TakeSystemFlags(meter, record);
}

void SetDescriptor(QX61base& meter, const tagCOUNTER_DESCR& record) {
  TakeSubscriberAndModel(meter, record);
  meter.Dn1 = static_cast<std::uint32_t>(record.DY);
  meter.Qmax1 = record.Gmax;
  meter.SetRolloverLimits();
  meter.BaudRate = static_cast<std::uint32_t>(record.BOUNDRATE);
  meter.AutoDetectType = record.AUTODETECTTYPE != 0;
  TakeSystemFlags(meter, record);
  meter.SetSerialText();
  meter.Address = RecordAddress(record);
}

bool ParseMeterNumber(const QString& text, std::int32_t& number) {
  if (text.isEmpty()) return false;
  std::int64_t value = 0;
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    value = value * 10 + (c.unicode() - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) return false;
  }
  number = static_cast<std::int32_t>(value);
  return true;
}

