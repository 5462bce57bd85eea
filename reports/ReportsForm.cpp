/*
 * Holds the report templates and the six export filters shared by the statement builders, and
 * works out the file names they are saved under from the current meter. The constructor declares
 * each template of a fixed table with its kind, sets the stored filter options, and registers the
 * meter's data folder as the engine's report folder; the destructor unregisters it. The naming
 * helpers build a base name from the meter number, an optional address and a date. They then write
 * that name to every filter, with or without each filter's extension, and to the prepared report.
 */
#include "reports/ReportsForm.h"

#include "common/Uses.h"
#include "meters/CurrentMeter.h"
#include "platform/Format.h"
#include "platform/report/PreparedPages.h"
#include "platform/report/ReportFolder.h"

// Stays null until the window is made. The errors builder checks it before naming files.
TReportsFrm* ReportsFrm = nullptr;

namespace {

using Kind = TTemplateHolder::TemplateKind;

// Each entry ties a template name to its member and kind. The constructor declares only the
// templates this table lists.
const TTemplateHolder::TemplateSlot<TReportsFrm> kTemplates[] = {
    {"frxDailyRpt", &TReportsFrm::frxDailyRpt, Kind::HeatDaily},
    {"frxDailyRptT3", &TReportsFrm::frxDailyRptT3, Kind::HeatDaily},
    {"frxDailyRptOpenIst", &TReportsFrm::frxDailyRptOpenIst, Kind::HeatDaily},
    {"frxDailyRptOpenGBC", &TReportsFrm::frxDailyRptOpenGBC, Kind::HeatDaily},
    {"frxDailyRptOpenXBC1", &TReportsFrm::frxDailyRptOpenXBC1, Kind::HeatDaily},
    {"frxDailyRptOpenXBC2", &TReportsFrm::frxDailyRptOpenXBC2, Kind::HeatDaily},
    {"frxDailyRptCloseGBC", &TReportsFrm::frxDailyRptCloseGBC, Kind::HeatDaily},
    {"frxDailyRptClosePodpit", &TReportsFrm::frxDailyRptClosePodpit, Kind::HeatDaily},
    {"frxDailyRptClosePodpitEp", &TReportsFrm::frxDailyRptClosePodpitEp, Kind::HeatDaily},
    {"frxDailyRptCloseXBC1", &TReportsFrm::frxDailyRptCloseXBC1, Kind::HeatDaily},
    {"frxDailyRptCloseXBC2", &TReportsFrm::frxDailyRptCloseXBC2, Kind::HeatDaily},
    {"frxHourRpt", &TReportsFrm::frxHourRpt, Kind::HeatHourly},
    {"frxHourRptT3", &TReportsFrm::frxHourRptT3, Kind::HeatHourly},
    {"frxHourRptOpenIst", &TReportsFrm::frxHourRptOpenIst, Kind::HeatHourly},
    {"frxHourRptOpenGBC", &TReportsFrm::frxHourRptOpenGBC, Kind::HeatHourly},
    {"frxHourRprtOpenXBC1", &TReportsFrm::frxHourRprtOpenXBC1, Kind::HeatHourly},
    {"frxHourRprtOpenXBC2", &TReportsFrm::frxHourRprtOpenXBC2, Kind::HeatHourly},
    {"frxHourRptCloseGBC", &TReportsFrm::frxHourRptCloseGBC, Kind::HeatHourly},
    {"frxHourRptClosePodpit", &TReportsFrm::frxHourRptClosePodpit, Kind::HeatHourly},
    {"frxHourRptClosePodpitEp", &TReportsFrm::frxHourRptClosePodpitEp, Kind::HeatHourly},
    {"frxHourRptCloseXBC1", &TReportsFrm::frxHourRptCloseXBC1, Kind::HeatHourly},
    {"frxHourRptCloseXBC2", &TReportsFrm::frxHourRptCloseXBC2, Kind::HeatHourly},
    {"frxDailyRW58Report", &TReportsFrm::frxDailyRW58Report, Kind::LiquidDaily},
    {"frxDailyRW58ModifReport", &TReportsFrm::frxDailyRW58ModifReport, Kind::LiquidDaily},
    {"frxHourRW58Report", &TReportsFrm::frxHourRW58Report, Kind::LiquidHourly},
    {"frxHourRW58ModifReport", &TReportsFrm::frxHourRW58ModifReport, Kind::LiquidHourly},
    {"frxErrorsRpt", &TReportsFrm::frxErrorsRpt, Kind::Errors},
};

QString MeterNumber() {
  return CurrentMeter ? CurrentMeter->SerialText : QString();
}

QString MeterAddress() {
  return CurrentMeter ? CurrentMeter->Address : QString();
}

// Free text made fit for a file name: nothing that names another folder or
// that a file system refuses.
QString FileNameSafe(const QString& text) {
  // Control characters are replaced as well as the listed ones. Example: "A/B: 5" becomes "A_B_
  // 5".
  static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
  QString out = text;
  for (QChar& c : out)
    if (c.category() == QChar::Other_Control || kRefused.contains(c)) c = u'_';
  return out;
}

// The statement names: the address (untouched blanks included) and a comma
// in front, unless the address is blank.
QString WithAddress(const QString& text) {
  const QString address = MeterAddress();
  if (platform::Trim(address).isEmpty()) return text;
  return FileNameSafe(address) + u',' + text;
}

}  // namespace

// Returns empty when no meter is current. The constructor hands this function to the engine as its
// report folder source.
QString CurrentMeterReportFolder() { return CurrentMeter ? DataFolder(CurrentMeter->SerialText) : QString(); }

TReportsFrm::TReportsFrm() : TTemplateHolder(QStringLiteral("ReportsFrm"), QStringLiteral("current")) {
  for (const auto& slot : kTemplates) {
    // Only the plain hourly template carries the stored new-style value event.
    const bool newValueEvent = slot.member == &TReportsFrm::frxHourRpt;
    DeclareTemplate(this->*slot.member, QString::fromLatin1(slot.name), slot.kind, newValueEvent);
  }

  // The filters as stored; what the engine keeps no setting for is left out.
  for (platform::TfrxCustomExportFilter* filter : ExportFilters()) {
    // All six filters get the same base options first. The per-format settings below then override
    // some of them, such as the JPEG overwrite prompt.
    filter->UseFileCache = true;
    filter->ShowProgress = true;
    filter->DataOnly = false;
    filter->OpenAfterExport = false;
    filter->OverwritePrompt = true;
  }
  frxRTFExport1.Creator = QStringLiteral("KelvorM");
  frxRTFExport1.AutoSize = false;
  frxODSExport1.CreationTime = 0;
  frxODSExport1.Background = true;
  frxODSExport1.Creator = QStringLiteral("FastReport");
  frxODSExport1.SingleSheet = false;
  frxODSExport1.Language = QStringLiteral("en");
  frxJPEGExport1.ShowDialog = false;
  frxJPEGExport1.OverwritePrompt = false;
  frxJPEGExport1.JPEGQuality = 100;
  frxPDFExport.FileName = QStringLiteral(".pdf");
  frxPDFExport.Outline = false;
  frxPDFExport.Background = false;
  frxPDFExport.Quality = 95;
  frxPDFExport.Author = QStringLiteral("KelvorM user");
  frxPDFExport.Subject = QStringLiteral("KelvorM2.1 PDF export");
  frxPDFExport.Producer = QStringLiteral("KelvorM");

  // Set by the constructor over what is stored: one image of every page.
  frxJPEGExport1.Resolution = 200;
  frxJPEGExport1.SeparateFiles = false;

  platform::SetReportFolderSource(&CurrentMeterReportFolder);
}

TReportsFrm::~TReportsFrm() { platform::SetReportFolderSource(nullptr); }

std::array<platform::TfrxCustomExportFilter*, 6> TReportsFrm::ExportFilters() {
  // SetExportFileNames walks the filters in this order. The pointers refer to the window's own
  // members and stay valid as long as the window does.
  return {&frxDOCXExport1, &frxRTFExport1, &frxJPEGExport1, &frxODSExport1, &frxXLSXExport1, &frxPDFExport};
}

QString TReportsFrm::DailyReportBaseName(platform::TDateTime date) const {
  // The "mmmm yyyy" pattern gives the month name and year, so a daily name covers a month. The
  // hourly name below carries the full day.
  return WithAddress(MeterNumber() + platform::FormatDateTime(QStringLiteral(" за mmmm yyyy"), date));
}

QString TReportsFrm::HourReportBaseName(platform::TDateTime date) const {
  return WithAddress(MeterNumber() + platform::FormatDateTime(QStringLiteral(" за dd.mm.yyyy"), date));
}

void TReportsFrm::SetExportFileNames(bool appendExt, const QString& name) {
  // With appendExt, each filter gets the base name plus its own default extension. Without it, all
  // six get the bare name.
  for (platform::TfrxCustomExportFilter* filter : ExportFilters())
    filter->FileName = appendExt ? name + filter->DefaultExt() : name;
}

void TReportsFrm::SetDailyExportFileNames(bool appendExt, platform::TDateTime date) {
  SetExportFileNames(appendExt, DailyReportBaseName(date));
}

void TReportsFrm::SetHourExportFileNames(bool appendExt, platform::TDateTime date) {
  SetExportFileNames(appendExt, HourReportBaseName(date));
}

void TReportsFrm::SetHourXlsxFileName(const QString& text) {
  frxXLSXExport1.FileName = MeterNumber() + QStringLiteral(" часовая ") + text;
  // The extension is added only when the save dialog will show.
  if (frxXLSXExport1.ShowDialog) frxXLSXExport1.FileName += frxXLSXExport1.DefaultExt();
}

void TReportsFrm::SetDailyXlsxFileName(const QString& text) {
  frxXLSXExport1.FileName = MeterNumber() + QStringLiteral(" суточная ") + text;
  if (frxXLSXExport1.ShowDialog) frxXLSXExport1.FileName += frxXLSXExport1.DefaultExt();
}

void TReportsFrm::SetReportFileNames(platform::TfrxReport* report, const QString& name) {
  SetExportFileNames(false, name);
  // The filters get the bare name, and only the prepared report file gets kPreparedReportExt.
  report->FileName = name + platform::kPreparedReportExt;
}

void TReportsFrm::SetPassportFileNames(platform::TfrxReport* report) {
  SetReportFileNames(report, QStringLiteral("Паспорт прибора ") + MeterNumber());
}

void TReportsFrm::SetErrorsFileNames(platform::TfrxReport* report, platform::TDateTime from,
                                     platform::TDateTime to) {
  const QString dates = QStringLiteral("dd.mm.yyyy");
  QString name = MeterNumber() + QStringLiteral(" ведомость учёта ошибок");
  // If either date is unread (0), the period is left out and the name is just the number and the
  // statement's words. Otherwise both dates follow in dd.mm.yyyy.
  if (from != 0 && to != 0)
    name += QStringLiteral(" с ") + platform::FormatDateTime(dates, from) + QStringLiteral(" по ") +
            platform::FormatDateTime(dates, to);
  SetReportFileNames(report, name);
}
