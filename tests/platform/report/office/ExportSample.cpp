// Writes reports in every document format, for the independent readers in
// check_exports.py:
//   export_sample <folder>
// writes a two-page Russian sample as sample.xlsx, .docx, .ods, .rtf and
// .pdf, and the shipped daily statement template over 31 days as daily.*.

#include "platform/report/ExportFilters.h"
#include "platform/report/ReportObjects.h"
#include "platform/report/TemplateLoader.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <memory>

namespace {

using namespace platform;

// A landscape statement: a title block, a column header with a group caption
// over two columns and subscripts, 40 day rows (so the table runs on to a
// second page, under its header again), totals on a grey ground, and a page
// footer with the page number. The address holds characters that XML and
// RTF must escape, and one no document may hold.
const char kTemplate[] = R"({
  "name": "Образец", "title": "Ведомость учёта", "font": "Arial", "size": 8,
  "pages": [{
    "name": "Page1", "orientation": "landscape", "margins": [10, 10, 15, 5],
    "bands": [
      {"band": "ReportTitle", "name": "ReportTitle1", "height": 22, "objects": [
        {"name": "TitleMemo", "text": "ВЕДОМОСТЬ УЧЁТА ТЕПЛОВОЙ ЭНЕРГИИ", "top": 0, "height": 6,
         "width": "100%", "size": 10, "bold": true, "align": "center", "valign": "center"},
        {"name": "PeriodMemo", "text": "с [FromDate] по [ToDate]", "top": 6, "height": 5, "width": "100%",
         "size": 10, "align": "center"},
        {"grid": {"left": 0, "top": 13, "width": 120, "rowHeight": 4.5, "columns": ["30mm", 1],
                  "frame": "all", "rows": [
          {"cells": ["Адрес", "[Address]"]},
          {"cells": ["Номер прибора", "[Number]"]}]}}]},
      {"table": {
        "html": true, "frame": "all", "align": "center", "valign": "center",
        "header": {"name": "Header1", "rowHeights": [8, 8], "reprint": true},
        "data": {"name": "MasterData", "dataset": "Days", "height": 4.5},
        "footer": {"name": "Footer1", "height": 4.5, "prefix": "It",
                   "first": {"name": "ItDate", "text": "Итого"}},
        "columns": [
          {"caption": "Дата", "var": "DateLab", "weight": 20, "totalStyle": {"fill": "#e0e0e0", "bold": true}},
          {"caption": "Масса теплоносителя, т", "captionName": "MCaptMemo", "columns": [
            {"caption": "Подающий\nM<sub>1</sub>", "var": "M1Lab", "weight": 20,
             "totalStyle": {"fill": "#e0e0e0", "bold": true}},
            {"caption": "Обратный\nM<sub>2</sub>", "var": "M2Lab", "weight": 20,
             "totalStyle": {"fill": "#e0e0e0", "bold": true}}]},
          {"caption": "Тепловая энергия Q<sub>из</sub>, Гкал", "var": "QLab", "weight": 25,
           "totalStyle": {"fill": "#e0e0e0", "bold": true}},
          {"caption": "Т<sub>раб</sub>, ч", "var": "TimeLab", "weight": 15,
           "totalStyle": {"fill": "#e0e0e0", "bold": true}}]}},
      {"band": "PageFooter", "name": "PageFooter1", "height": 5, "objects": [
        {"name": "FooterMemo", "text": "Отчёт подготовлен программой KelvorM", "width": 150, "height": 5},
        {"name": "PageNumber", "system": true, "text": "Страница [PAGE#]", "left": 227, "width": 50,
         "height": 5, "align": "right"}]}
    ]}]})";

// The day is row % 31 + 1 and the month is row / 31 + 1, both zero-padded to two digits. So row 0
// gives 01.01.2024, row 30 gives 31.01.2024, row 31 gives 01.02.2024 and row 39 gives 09.02.2024,
// which matches ToDate for the sample's 40 rows.
QString Day(int row) {
  return QStringLiteral("%1.%2.2024").arg(row % 31 + 1, 2, 10, QLatin1Char('0')).arg(row / 31 + 1, 2, 10, QLatin1Char('0'));
}

// The report calls this handler for each bracketed name it evaluates. The handler reads the
// dataset's current record number at that moment, so per-row values follow the data band. It
// captures the dataset by reference, so the dataset must stay alive while the report is prepared.
void AnswerSample(TfrxReport& report, TfrxUserDataSet& days) {
  report.OnNewGetValue = [&days](TfrxComponent*, const QString& name, QVariant& value) {
    const int row = days.RecNo();
    // Worked values for row 0: M1Lab is 100.250, M2Lab is 90.125 and QLab is 1.100. For row 39,
    // M1Lab is 139.250. Any unanswered name prints as "?" plus the name, so it shows up in every
    // output format.
    if (name == QLatin1String("FromDate")) value = QStringLiteral("01.01.2024");
    else if (name == QLatin1String("ToDate")) value = QStringLiteral("09.02.2024");
    // Markup characters, and a stray control byte as meter memory may hold.
    else if (name == QLatin1String("Address")) value = QStringLiteral("ул. Садовая, 5 & <корп. 2>\x01");
    else if (name == QLatin1String("Number")) value = QStringLiteral("000123");
    else if (name == QLatin1String("DateLab")) value = Day(row);
    else if (name == QLatin1String("M1Lab")) value = QStringLiteral("%1.250").arg(100 + row);
    else if (name == QLatin1String("M2Lab")) value = QStringLiteral("%1.125").arg(90 + row);
    else if (name == QLatin1String("QLab")) value = QStringLiteral("1.%1").arg(row + 100);
    else if (name == QLatin1String("TimeLab")) value = QStringLiteral("24");
    else if (name == QLatin1String("ItM1Lab")) value = QStringLiteral("4780.000");
    else if (name == QLatin1String("ItM2Lab")) value = QStringLiteral("4380.000");
    else if (name == QLatin1String("ItQLab")) value = QStringLiteral("45.580");
    else if (name == QLatin1String("ItTimeLab")) value = QStringLiteral("960");
    else value = QStringLiteral("?") + name;
  };
}

// The daily statement answered like its builder, with made-up figures.
void AnswerDaily(TfrxReport& report, TfrxUserDataSet& days) {
  // The fallback builds RecNo + 10 and the name's length padded to three digits. For example, row
  // 0 and "M1Lab" (5 characters) give 10.005, so every row and column gets a distinct figure.
  report.OnNewGetValue = [&days](TfrxComponent*, const QString& name, QVariant& value) {
    if (name == QLatin1String("DailyReportTitle"))
      value = QStringLiteral("ОТЧЁТНАЯ ВЕДОМОСТЬ ЗА ПОТРЕБЛЁННОЕ ТЕПЛО И ТЕПЛОНОСИТЕЛЬ");
    else if (name == QLatin1String("DateLab")) value = Day(days.RecNo());
    else if (name == QLatin1String("AdrLab")) value = QStringLiteral("ул. Садовая, 5");
    else value = QStringLiteral("%1.%2").arg(days.RecNo() + 10).arg(name.size(), 3, 10, QLatin1Char('0'));
  };
}

// Prepares the report and writes it as base.xlsx, base.docx ... base.pdf.
bool WriteAll(TfrxReport& report, const QDir& folder, const QString& base) {
  // When preparation fails, no file is written and the caller gets false.
  if (!report.PrepareReport()) return false;
  TfrxXLSXExport xlsx;
  TfrxDOCXExport docx;
  TfrxODSExport ods;
  ods.Creator = QStringLiteral("KelvorM");
  ods.Language = QStringLiteral("ru");
  TfrxRTFExport rtf;
  rtf.Creator = QStringLiteral("KelvorM");
  TfrxPDFExport pdf;
  // Filters run in the order xlsx, docx, ods, rtf, pdf. The first failure reports that file name
  // and stops, so the remaining formats are not written.
  for (TfrxCustomExportFilter* filter : std::vector<TfrxCustomExportFilter*>{&xlsx, &docx, &ods, &rtf, &pdf}) {
    // Without a dialog, an export never waits for user input, so the tool can run unattended.
    filter->ShowDialog = false;
    filter->FileName = folder.filePath(base + filter->DefaultExt());
    if (!report.Export(filter)) {
      std::fprintf(stderr, "%s was not written\n", qPrintable(filter->FileName));
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A platform chosen by the caller is kept. Otherwise the offscreen one is set, which lets the
  // tool run without a display; this must happen before QApplication is constructed.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Exit codes: 2 for wrong usage, 1 for a template, export or page-count failure, 0 when every
  // file is written.
  if (argc != 2) {
    std::fprintf(stderr, "usage: export_sample <folder>\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));

  QString error;
  // An empty base directory is passed because the embedded template holds no includes.
  std::unique_ptr<TfrxReport> sample = LoadReportTemplateFromJson(QByteArray(kTemplate), QString(), &error);
  // The daily template is read from the Qt resource system, not from the disk.
  std::unique_ptr<TfrxReport> daily =
      LoadReportTemplate(QStringLiteral(":/reports/current/frxDailyRpt.json"), &error);
  if (!sample || !daily) {
    std::fprintf(stderr, "template: %s\n", qPrintable(error));
    return 1;
  }
  TfrxUserDataSet sampleDays(QStringLiteral("Days"));
  // Forty rows push the table onto a second page. The page-count check after writing depends on
  // that.
  sampleDays.RangeEndCount = 40;
  sample->AddDataSet(&sampleDays);
  sample->ReportOptions.Name = QStringLiteral("Ведомость учёта");
  AnswerSample(*sample, sampleDays);
  if (!WriteAll(*sample, folder, QStringLiteral("sample"))) return 1;
  // The count is checked only after WriteAll, so a wrong page count still leaves the written files
  // behind.
  if (sample->PreparedPages().Count() != 2) {
    std::fprintf(stderr, "the sample has %d pages, not 2\n", sample->PreparedPages().Count());
    return 1;
  }

  TfrxUserDataSet dailyDays(QStringLiteral("frxUserDailyDataSet"));
  // Thirty-one rows give Day values 01.01.2024 to 31.01.2024, one whole month.
  dailyDays.RangeEndCount = 31;
  daily->AddDataSet(&dailyDays);
  AnswerDaily(*daily, dailyDays);
  // Returns 0 only when every daily file is written, after the sample has already passed.
  return WriteAll(*daily, folder, QStringLiteral("daily")) ? 0 : 1;
}
