/*
 * Reads the older INI meter list into a MeterList and, once, hands it to the database to be
 * written as a new file. ConvertIniMeterList walks the COUNTER_n keys of "COUNTERS", pads each
 * meter number to six digits and reads the section of that name into a new record through
 * ReadMeterSection. ConvertOlderMeterListOnce decides whether a conversion is due and passes
 * ConvertIniMeterList to SaveConvertedMeterList as a callback, so the list is filled inside the
 * save that writes it.
 */
#include "meterdb/IniMeterList.h"

#include "common/MeterModel.h"
#include "common/Uses.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"

#include <memory>

namespace {

const QString kCountersSection = QStringLiteral("COUNTERS");
const QString kCount = QStringLiteral("COUNT");
const QString kConvertStep = QStringLiteral("Конвертация базы данных...");

constexpr int kAbonentLength = 35;
constexpr int kPhoneLength = 16;
// Model codes the older list knew; anything else was a QX-61/2.
constexpr int kHighestOlderModel = kModelQX61_3;
constexpr int kDefaultModel = kModelQX61_2;

void ReadMeterSection(const platform::IniFile& ini, const QString& section, tagCOUNTER_DESCR& r) {
  // INI booleans become the record's 1/0 bytes.
  auto flag = [&](const char* key, bool default_value) -> std::uint8_t {
    return ini.ReadBool(section, QString::fromLatin1(key), default_value) ? 1 : 0;
  };
  auto decimal = [&](const char* key) { return static_cast<float>(ini.ReadFloat(section, QString::fromLatin1(key), 0)); };

  r.TYPE = ini.ReadInteger(section, QStringLiteral("TYPE"), kDefaultModel);
  // Negative codes and those above kModelQX61_3 were unknown to the older list and take the
  // default model.
  if (r.TYPE < 0 || r.TYPE > kHighestOlderModel) r.TYPE = kDefaultModel;
  r.Gmax = decimal("Gmax");
  r.DY = ini.ReadInteger(section, QStringLiteral("DY"), 10);
  // Cut to the 35 characters the record stores.
  r.ABONENT = ini.ReadString(section, QStringLiteral("ABONENT"), QStringLiteral("00000/0000")).left(kAbonentLength);
  // Any value above zero counts as modified: 2 becomes 1, while 0 or a negative stays 0.
  r.MODIF = ini.ReadInteger(section, QStringLiteral("MODIF"), 1) > 0 ? 1 : 0;
  // Text that is no whole number takes the default like every other key.
  r.BOUNDRATE = ini.ReadInteger(section, QStringLiteral("BOUNDRATE"), 2400);
  r.AUTODETECTTYPE = flag("AUTODETECTTYPE", true);
  r.MOSKOWVER = flag("MOSKOWVER", true);
  r.Qtv = decimal("Qtv");
  r.Gut = decimal("Gut");
  r.Qotop = decimal("Qotop");
  r.Qvent = decimal("Qvent");
  r.Qgvs = decimal("Qgvs");
  r.PHONE = ini.ReadString(section, QStringLiteral("PHONE"), QString()).left(kPhoneLength);
  // Cast to a byte; a missing key gives 0, a direct line.
  r.CONTYPE = static_cast<std::uint8_t>(ini.ReadInteger(section, QStringLiteral("CONTYPE"), 0));
  r.ZAVIS_SYSTEM = flag("ZAVIS_SYSTEM", false);
  r.CHAN3OFF = flag("CHAN3OFF", false);
  r.CHAN2OFF = flag("CHAN2OFF", false);

  // The section's COUNT gives the number of DESCR_n lines; a missing DESCR_n still adds an empty
  // line, so later lines keep their places.
  const int lines = ini.ReadInteger(section, kCount, 0);
  for (int j = 0; j < lines; ++j)
    r.INFOLINES << ini.ReadString(section, MakeIndexedKey(QStringLiteral("DESCR"), j), QString());
}

}  // namespace

// ("DESCR", 3) gives "DESCR_3".
QString MakeIndexedKey(const QString& prefix, int index) { return prefix + u'_' + QString::number(index); }

void ConvertIniMeterList(const platform::IniFile& ini, MeterList& list, const DBProgressCallbacks* progress) {
  SetNumberDateFormats();
  list.Clear();
  const int count = ini.ReadInteger(kCountersSection, kCount, 0);
  // The progress window is sized by the number of keys, not of meters found.
  if (progress && progress->Show) progress->Show(false, count);
  for (int i = 0; i < count; ++i) {
    const QString key = MakeIndexedKey(QStringLiteral("COUNTER"), i);
    if (progress && progress->ShowStep) progress->ShowStep(kConvertStep, i);
    // A missing key, or one whose value reads below zero, is skipped after its step has been
    // shown.
    if (!ini.ValueExists(kCountersSection, key)) continue;
    const int number = ini.ReadInteger(kCountersSection, key, -1);
    if (number < 0) continue;
    // Number 42 names the section "000042".
    const QString name = PaddedMeterNumber(QString::number(number));
    auto record = std::make_unique<tagCOUNTER_DESCR>();
    ReadMeterSection(ini, name, *record);
    // Written under one storage either way: one entry, so that the later
    // key's lines do not mix with the earlier one's.
    if (const int at = list.IndexOf(name); at >= 0) list.Delete(at);
    list.Add(name, std::move(record));
  }
  // The count reported is the list's, after skipped keys and duplicates.
  if (progress && progress->SetCounterCount) progress->SetCounterCount(list.Count());
}

void ConvertOlderMeterListOnce(const platform::IniFile& ini, MeterDatabase& database, const QString& program_name) {
  // No older list: nothing happens and the file name is left as it was.
  if (ini.ReadInteger(kCountersSection, kCount, 0) == 0) return;
  database.DbFileName = DefaultDbFileName();
  // An existing database means the conversion is not due; the name set above stays.
  if (database.DatabaseFileExists()) return;
  platform::MessageBox(QStringLiteral("База данных теплосчетчиков (файл ") + program_name +
                           QStringLiteral(".ini) \nбудет конвертирована в новый формат (файл QXMeters.db).\n"
                                          "Эта процедура может занять некоторое время."),
                       platform::ApplicationTitle(), platform::MB_OK | platform::MB_ICONINFORMATION);
  // The callback runs inside the save, after the file is opened and before writing, so the list it
  // fills is what gets written.
  database.SaveConvertedMeterList(
      [&] { ConvertIniMeterList(ini, database.Meters, &database.Progress); });
}
