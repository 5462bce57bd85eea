// Writes ZELT statements for the independent check (check_zelt_files.py):
//   export_zelt_tool <templates folder> <output folder> <seal constant>
// One statement of each type for each meter below, through the export run
// with the save dialog answered by the output name, and one from a template
// whose DATAFROM carries attributes.

#include "export/ZeltExport.h"
#include "platform/FileDialogs.h"
#include "platform/DateTime.h"
#include "tests/export/CannedMeter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// Stands in for the file dialog service. Every request is accepted with `path` as the file name,
// so each export writes wherever Export last pointed it.
class SaveAs : public platform::FileDialogService {
public:
  QString path;
  platform::FileDialogResult Execute(const platform::FileDialogRequest&) override {
    platform::FileDialogResult result;
    result.accepted = true;
    result.fileName = path;
    return result;
  }
};

// A meter of a closed system with a make-up third channel, texts as a real
// pass writes them, a few that need escaping among them.
void QX613Makeup(CannedMeter& m) {
  m.Model = 4;
  m.StatusByte = 0x10 | 0x28;
  m.Channel3Off = 0;
  m.HasChannel3 = 1;
  m.Address = QStringLiteral("ул. Садовая & Ко, д. 5 <корп. 2>");
  m.DayTexts = {{"QLab", "1.234"}, {"E2Lab", "0.120"}, {"T1Lab", "85.3"}, {"T2Lab", "52.1"}, {"M1Lab", "30.25"},
                {"M2Lab", "29.80"}, {"MinusDMLab", "----"}, {"PlusDMLab", "0.45"}, {"M3Lab", "1.05"},
                {"P1KgfLab", "6.2"}, {"P2KgfLab", "4.1"}, {"P3KgfLab", "----"}, {"TimeLab", "24.00"},
                {"ErrorMarks", "<T"}};
  m.FooterTexts = {{"ItQLab", "38.254"}, {"ItE2Lab", "3.72"}, {"ItT1Lab", "85.1"}, {"ItT2Lab", "52.0"},
                   {"ItM1Lab", "937.75"}, {"ItM2Lab", "923.80"}, {"ItMinusDMLab", "----"},
                   {"ItPlusDMLab", "13.95"}, {"ItM3Lab", "32.55"}, {"ItP1KgfLab", "6.2"},
                   {"ItP2KgfLab", "4.1"}, {"ItP3KgfLab", "\"<2.0 & 3>\""}, {"ItTimeLab", "Итого 744.0"}};
  m.SummaryTexts = {{"S1QLab", "1020.500"}, {"S2QLab", "1058.754"}, {"DSQLab", "38.254"}, {"S1M1Lab", "51000.1"},
                    {"S2M1Lab", "51937.8"}, {"S1M2Lab", "50000.2"}, {"S2M2Lab", "50924.0"}, {"S1M3Lab", "100.0"},
                    {"S2M3Lab", "132.6"}, {"S1E2Lab", "10.0"}, {"S2E2Lab", "13.7"}, {"S1TnarLab", "8000.0"},
                    {"S2TnarLab", "8744.0"}, {"TrabLab", "744.0"}, {"TminLab", "0.0"}, {"TmaxLab", "0.0"}};
  // Matches the DSQLab and ItQLab texts, 38.254, so the figures agree with one another.
  m.SummaryPeriodHeat = 38.254f;
}

// An open system with make-up whose statement is in volumes.
void QX612Volumes(CannedMeter& m) {
  m.Model = 2;
  m.Modified = 1;
  m.ReportVolumeColumns = true;
  // An address of blanks only.
  m.Address = QStringLiteral("  ");
  m.DayTexts = {{"QLab", "0.9"}, {"V1Lab", "12.1"}, {"V2Lab", "11.9"}, {"MinusDVLab", "0.0"}, {"PlusDVLab", "0.2"},
                {"TimeLab", "24.00"}};
  m.FooterTexts = {{"ItQLab", "----"}, {"ItV1Lab", "375.1"}, {"ItV2Lab", "368.9"}, {"ItT1Lab", "61.0"},
                   {"ItT2Lab", "----"}, {"ItTimeLab", "744.0"}};
  m.SummaryTexts = {{"DSQLab", "----"}, {"S1V1Lab", "100.0"}, {"S2V1Lab", "475.1"}};
}

// `request` is taken by value, so setting TypeItem here leaves main's request unchanged between
// calls.
bool Export(CannedMeter& meter, ZeltExportRequest request, int type, SaveAs& dialog, const QString& path) {
  request.TypeItem = type;
  dialog.path = path;
  // A run that ends in Close but leaves no file still counts as a failure.
  if (RunZeltExport(meter, request) != ZeltRunEnd::Close || !QFile::exists(path)) {
    std::fprintf(stderr, "no statement %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <templates> <output folder> <seal constant>\n", argv[0]);
    return 2;
  }
  const QString templates = QString::fromLocal8Bit(argv[1]);
  const QDir out(QString::fromLocal8Bit(argv[2]));
  SaveAs dialog;
  // Registered before any export so the save dialog of each run reaches SaveAs. It is unset at the
  // end because `dialog` is a local of main.
  platform::SetFileDialogService(&dialog);

  ZeltExportRequest request;
  platform::TryEncodeDate(2024, 3, 1, request.DateFrom);
  platform::TryEncodeDate(2024, 3, 31, request.DateTo);
  request.ShowEp = true;
  // Quotes, an ampersand and angle brackets in the customer name.
  request.Customer = QStringLiteral("ООО \"Тепло\" & <Север>");
  request.Responsible = QStringLiteral("Иванов И. И.");
  request.Phone = QStringLiteral("(812) 555-01-02");
  request.TemplateFolder = templates;
  request.SealConstant = QString::fromLocal8Bit(argv[3]);

  // Each name plus the type number gives a file name, such as "qx613-makeup-2.html".
  const struct {
    const char* name;
    void (*setup)(CannedMeter&);
  } meters[] = {{"qx613-makeup", QX613Makeup}, {"qx612-volumes", QX612Volumes}};
  bool ok = true;
  for (const auto& m : meters) {
    for (int type = 0; type < 3; ++type) {
      // A fresh meter for each type, so nothing one run changes carries into the next.
      CannedMeter meter;
      m.setup(meter);
      // Export is called before `&& ok` is read, so every statement is still attempted after a
      // failure.
      ok = Export(meter, request, type, dialog,
                  out.filePath(QStringLiteral("%1-%2.html").arg(QLatin1String(m.name)).arg(type))) && ok;
    }
  }

  // Attributes of a sealed element are sealed as they stand.
  QFile te(templates + QStringLiteral("/TE.HTML"));
  if (!te.open(QIODevice::ReadOnly)) return 1;
  QByteArray page = te.readAll();
  // If the template has no bare "<DATAFROM/>", the page is copied unchanged.
  page.replace("<DATAFROM/>", "<DATAFROM fmt=\"dd.mm.yyyy &amp; &quot;x&quot;\" n='1'/>");
  const QString variant = out.filePath(QStringLiteral("templates"));
  QDir().mkpath(variant);
  QFile copy(variant + QStringLiteral("/TE.HTML"));
  // A short write is treated like a failed open, and the tool exits with 1.
  if (!copy.open(QIODevice::WriteOnly) || copy.write(page) != page.size()) return 1;
  // Closing flushes the copy before the export reads it from the variant folder.
  copy.close();
  request.TemplateFolder = variant;
  CannedMeter meter;
  QX613Makeup(meter);
  ok = Export(meter, request, 0, dialog, out.filePath(QStringLiteral("attributes-0.html"))) && ok;

  platform::SetFileDialogService(nullptr);
  // Exit 0 only if every export succeeded; a wrong argument count gives 2.
  return ok ? 0 : 1;
}
