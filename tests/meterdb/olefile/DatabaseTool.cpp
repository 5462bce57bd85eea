// Helper of the olefile checks (check_with_olefile.py, check_conversion.py):
//   DatabaseTool write FILE  writes a known set of meters into FILE
//   DatabaseTool dump FILE   loads FILE and prints its meters as JSON
//   DatabaseTool write-many COUNT FILE [LONG]
//                            writes COUNT meters made from their index (see
//                            ManyMeter), the first with a further line of
//                            LONG characters
//   DatabaseTool convert INI FOLDER
//                            converts the older meter list of INI into
//                            FOLDER/QXMeters.db as the program's start does,
//                            and prints the message boxes shown as JSON
//   DatabaseTool damaged FILE
//                            opens FILE as the database does (its result code
//                            and unreadable elements), loads it, adds the
//                            meter 999999 and saves the whole list; prints
//                            all of it and the boxes of load and save as JSON,
//                            with the meters the strict reading
//                            (StrictDatabaseReader.h) holds whole in FILE
//                            before and after
//   DatabaseTool load-then-save FILE
//                            loads FILE and prints its meters and the load's
//                            boxes as one line of JSON, then waits for a line
//                            on its input (another writer changes FILE
//                            meanwhile), adds the meter 999999, saves the
//                            whole list and prints the save's boxes as JSON
// In write and dump, any message box makes it fail.

#include "meterdb/IniMeterList.h"
#include "meterdb/MeterDatabase.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "tests/meterdb/ExampleMeter.h"
#include "tests/meterdb/StrictDatabaseReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

class RecordingDialogs : public platform::DialogService {
public:
  int MessageBox(const platform::MessageBoxRequest& request) override {
    std::fprintf(stderr, "message box: %s\n", qPrintable(request.text));
    shown.append(QJsonObject{{"caption", request.caption}, {"text", request.text}});
    return platform::IDOK;
  }
  QJsonArray shown;
};


// As the parameters dialog does: the list is read before it is saved whole.
void Write(MeterDatabase& db) {
  db.LoadMeterDatabase();
  tagCOUNTER_DESCR first = ExampleMeter();
  first.INFOLINES = QStringList{QStringLiteral("г. Москва, ул. Тверская, д. 1"), QStringLiteral("Котельная №2")};
  db.Meters.Add(QStringLiteral("000123"), std::make_unique<tagCOUNTER_DESCR>(first));

  tagCOUNTER_DESCR second;
  second.TYPE = 5;
  second.DY = 80;
  second.Gmax = 100.0f;
  second.ABONENT = QStringLiteral("Иванов И.И.");
  second.BOUNDRATE = 4800;
  second.MOSKOWVER = 1;
  second.Qtv = 1.5f;
  second.Gut = 2.25f;
  second.Qvent = 0.75f;
  second.CHAN3OFF = 1;
  second.CHAN2OFF = 1;
  second.PHONE = QStringLiteral("8495123456789012");
  second.READPORT = 255;
  db.Meters.Add(QStringLiteral("1234567"), std::make_unique<tagCOUNTER_DESCR>(second));
  db.SaveMeterDatabase();

  // One meter added, one rewritten with a shorter text over its longer one.
  tagCOUNTER_DESCR third = ExampleMeter();
  third.INFOLINES = QStringList{QString()};
  db.SaveMeterToDatabase(QStringLiteral("55"), third);
  first.INFOLINES = QStringList{QStringLiteral("кв. 1")};
  db.SaveMeterToDatabase(QStringLiteral("123"), first);
}

// Meter i of write-many; check_with_olefile.py makes the same.
tagCOUNTER_DESCR ManyMeter(int i) {
  tagCOUNTER_DESCR r;
  r.TYPE = 1 + i % 6;
  r.MODIF = i % 2;
  r.DY = 15 + i % 100;
  r.Gmax = static_cast<float>(i) / 4;
  r.ABONENT = QStringLiteral("%1/Ж").arg(i, 5, 10, QLatin1Char('0'));
  r.BOUNDRATE = i % 3 ? 2400 : 4800;
  r.AUTODETECTTYPE = static_cast<std::uint8_t>(i % 2);
  r.Qotop = static_cast<float>(i % 50) / 8;
  r.CONTYPE = static_cast<std::uint8_t>(i % 2);
  r.PHONE = QStringLiteral("8495%1").arg(i, 7, 10, QLatin1Char('0'));
  r.READPORT = static_cast<std::uint8_t>(i % 256);
  r.INFOLINES = QStringList{QStringLiteral("ул. Садовая, д. %1").arg(i), QStringLiteral("узел %1").arg(i)};
  return r;
}

void WriteMany(MeterDatabase& db, int count, int long_line) {
  for (int i = 0; i < count; ++i) {
    tagCOUNTER_DESCR r = ManyMeter(i);
    if (i == 0 && long_line > 0) r.INFOLINES << QString(long_line, u'Щ');
    db.Meters.Add(PaddedMeterNumber(QString::number(i)), std::make_unique<tagCOUNTER_DESCR>(r));
  }
  db.SaveMeterDatabase();
}

QJsonObject MeterOf(const QString& number, const tagCOUNTER_DESCR& r) {
  return QJsonObject{
      {"number", number},
      {"TYPE", r.TYPE},
      {"MODIF", r.MODIF},
      {"DY", r.DY},
      {"Gmax", r.Gmax},
      {"ABONENT", r.ABONENT},
      {"BOUNDRATE", r.BOUNDRATE},
      {"AUTODETECTTYPE", r.AUTODETECTTYPE},
      {"MOSKOWVER", r.MOSKOWVER},
      {"Qtv", r.Qtv},
      {"Gut", r.Gut},
      {"Qotop", r.Qotop},
      {"Qvent", r.Qvent},
      {"Qgvs", r.Qgvs},
      {"CONTYPE", r.CONTYPE},
      {"ZAVIS_SYSTEM", r.ZAVIS_SYSTEM},
      {"CHAN3OFF", r.CHAN3OFF},
      {"CHAN2OFF", r.CHAN2OFF},
      {"PHONE", r.PHONE},
      {"READPORT", r.READPORT},
      {"INFOLINES", QJsonArray::fromStringList(r.INFOLINES)},
  };
}

QJsonArray MetersOf(const MeterDatabase& db) {
  QJsonArray meters;
  for (int i = 0; i < db.Meters.Count(); ++i) meters.append(MeterOf(db.Meters.Text(i), *db.Meters.Record(i)));
  return meters;
}

// The meters the strict reading holds whole in the file at `path`, each as
// the list would hold it (a short record's missing bytes zero).
QJsonArray StrictMeters(const QString& path) {
  QFile file(path);
  QJsonArray meters;
  if (!file.open(QIODevice::ReadOnly)) return meters;
  for (const strictdb::Meter& meter : strictdb::WholeMeters(file.readAll())) {
    CounterDescrBytes bytes{};
    std::copy(meter.record.begin(), meter.record.end(), bytes.begin());
    tagCOUNTER_DESCR record;
    DecodeCounterDescr(bytes, &record);
    record.INFOLINES = meter.lines;
    meters.append(MeterOf(meter.name, record));
  }
  return meters;
}

void Dump(MeterDatabase& db) {
  db.LoadMeterDatabase();
  std::fputs(QJsonDocument(MetersOf(db)).toJson().constData(), stdout);
}

void Damaged(MeterDatabase& db, RecordingDialogs& dialogs) {
  QJsonObject result;
  result["strict"] = StrictMeters(db.DbFileName);
  {
    std::shared_ptr<platform::Storage> root;
    result["open"] = MeterDatabase::OpenMeterDatabaseFile(db.DbFileName, &root, platform::StorageAccess::Read);
    result["unreadable"] = QJsonArray::fromStringList(root ? root->UnreadableElements() : QStringList());
  }
  db.LoadMeterDatabase();
  result["meters"] = MetersOf(db);
  result["load_boxes"] = std::exchange(dialogs.shown, QJsonArray());
  db.Meters.Add(QStringLiteral("999999"), std::make_unique<tagCOUNTER_DESCR>(ExampleMeter()));
  db.SaveMeterDatabase();
  result["save_boxes"] = std::exchange(dialogs.shown, QJsonArray());
  result["strict_saved"] = StrictMeters(db.DbFileName);
  std::fputs(QJsonDocument(result).toJson().constData(), stdout);
}

void LoadThenSave(MeterDatabase& db, RecordingDialogs& dialogs) {
  db.LoadMeterDatabase();
  const QJsonObject loaded{{"meters", MetersOf(db)}, {"load_boxes", std::exchange(dialogs.shown, QJsonArray())}};
  std::fputs(QJsonDocument(loaded).toJson(QJsonDocument::Compact).constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  char line[16];
  if (std::fgets(line, sizeof line, stdin) == nullptr) return;
  db.Meters.Add(QStringLiteral("999999"), std::make_unique<tagCOUNTER_DESCR>(ExampleMeter()));
  db.SaveMeterDatabase();
  const QJsonObject saved{{"save_boxes", std::exchange(dialogs.shown, QJsonArray())}};
  std::fputs(QJsonDocument(saved).toJson(QJsonDocument::Compact).constData(), stdout);
}

void Convert(const QString& ini_file, const QString& folder) {
  platform::SetProgramFolderOverride(folder);
  const platform::IniFile ini(ini_file);
  MeterDatabase db;
  ConvertOlderMeterListOnce(ini, db, QStringLiteral("Meters"));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QByteArray mode = argc > 1 ? argv[1] : "";
  const bool many = mode == "write-many" && (argc == 4 || argc == 5);
  const bool one_file = mode == "write" || mode == "dump" || mode == "damaged" || mode == "load-then-save";
  if (!(one_file && argc == 3) && !(mode == "convert" && argc == 4) && !many) {
    std::fprintf(stderr,
                 "usage: %s write|dump|damaged|load-then-save FILE | write-many COUNT FILE [LONG] | "
                 "convert INI FOLDER\n",
                 argv[0]);
    return 2;
  }
  RecordingDialogs dialogs;
  platform::SetDialogService(&dialogs);
  if (mode == "convert") {
    Convert(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    std::fputs(QJsonDocument(dialogs.shown).toJson().constData(), stdout);
    platform::SetDialogService(nullptr);
    return 0;
  }
  MeterDatabase db;
  db.DbFileName = QString::fromLocal8Bit(argv[many ? 3 : 2]);
  if (many)
    WriteMany(db, std::atoi(argv[2]), argc == 5 ? std::atoi(argv[4]) : 0);
  else if (mode == "write")
    Write(db);
  else if (mode == "damaged")
    Damaged(db, dialogs);  // takes the boxes it prints
  else if (mode == "load-then-save")
    LoadThenSave(db, dialogs);  // likewise
  else
    Dump(db);
  platform::SetDialogService(nullptr);
  return dialogs.shown.isEmpty() ? 0 : 1;
}
