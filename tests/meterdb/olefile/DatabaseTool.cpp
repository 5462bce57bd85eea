// Helper of the olefile check (check_with_olefile.py):
//   DatabaseTool write FILE  writes a known set of meters into FILE
//   DatabaseTool dump FILE   loads FILE and prints its meters as JSON
// Any message box makes it fail.

#include "meterdb/MeterDatabase.h"
#include "platform/Dialogs.h"
#include "tests/meterdb/ExampleMeter.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

class FailingDialogs : public platform::DialogService {
public:
  int MessageBox(const platform::MessageBoxRequest& request) override {
    std::fprintf(stderr, "message box: %s\n", qPrintable(request.text));
    shown = true;
    return platform::IDOK;
  }
  bool shown = false;
};


void Write(MeterDatabase& db) {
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

void Dump(MeterDatabase& db) {
  db.LoadMeterDatabase();
  QJsonArray meters;
  for (int i = 0; i < db.Meters.Count(); ++i) {
    const tagCOUNTER_DESCR& r = *db.Meters.Record(i);
    meters.append(QJsonObject{
        {"number", db.Meters.Text(i)},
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
    });
  }
  std::fputs(QJsonDocument(meters).toJson().constData(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s write|dump FILE\n", argv[0]);
    return 2;
  }
  FailingDialogs dialogs;
  platform::SetDialogService(&dialogs);
  MeterDatabase db;
  db.DbFileName = QString::fromLocal8Bit(argv[2]);
  const QByteArray mode = argv[1];
  if (mode == "write")
    Write(db);
  else if (mode == "dump")
    Dump(db);
  else
    return 2;
  platform::SetDialogService(nullptr);
  return dialogs.shown ? 1 : 0;
}
