#include "reports/StatementOutput.h"

#include "common/MeterModel.h"
#include "meters/CurrentMeter.h"
#include "platform/Shell.h"
#include "platform/report/PreparedPages.h"
#include "reports/ClassicReportsForm.h"
#include "reports/FastDailyReport.h"
#include "reports/FastHourReport.h"
#include "reports/ReportsForm.h"
#include "reports/StatementPeers.h"

#include <QFileInfo>

namespace {

constexpr std::uint8_t kSchemeCloseXBC2Code = 0x40;

// The QX-61/3 templates by heat scheme, as a name suffix. Tested in this
// order: channel 3 off, then the scheme.
struct QX613Choice {
  QString suffix;
  bool blankT3Option = false;
};

QX613Choice ChooseQX613(const QX61base& meter, TemplateStyle style, bool showEp) {
  if (meter.Channel3Off) return {QString()};
  switch (meter.GetHeatScheme()) {
    case 1:
      return {QStringLiteral("OpenIst")};
    case 2:
      return {QStringLiteral("OpenGBC")};
    case 9:
      // An open system with make-up: the current style prints it as hot water.
      return {style == TemplateStyle::Classic ? QStringLiteral("OpenPodpit") : QStringLiteral("OpenGBC")};
    case 3:
      return {meter.VolumeCaptions ? QStringLiteral("OpenXBC2") : QStringLiteral("OpenXBC1")};
    case 4:
    case 5:
    case 6:
      return {showEp ? QStringLiteral("ClosePodpitEp") : QStringLiteral("ClosePodpit"), true};
    case 7:
      return {QStringLiteral("CloseGBC")};
    case 8:
      return {(meter.StatusByte & 0x6F) == kSchemeCloseXBC2Code ? QStringLiteral("CloseXBC2")
                                                                 : QStringLiteral("CloseXBC1")};
    default:
      return {QStringLiteral("T3")};
  }
}

StatementTemplate FromHolder(TTemplateHolder* holder, StatementKind kind, const QString& name) {
  StatementTemplate t;
  if (!holder) return t;
  t.Holder = holder;
  t.Report = holder->FindTemplate(name);
  t.DataSet = kind == StatementKind::Daily ? &holder->frxUserDailyDataSet : &holder->frxUserHoursDataSet;
  return t;
}

}  // namespace

StatementTemplate ChooseStatementTemplate(const QX61base& meter, StatementKind kind, TemplateStyle style,
                                          bool showEp) {
  const bool daily = kind == StatementKind::Daily;
  const bool classic = style == TemplateStyle::Classic;
  TTemplateHolder* styleHolder = classic ? static_cast<TTemplateHolder*>(ClassicReportsFrm) : ReportsFrm;
  const QString base = daily ? QStringLiteral("frxDailyRpt") : QStringLiteral("frxHourRpt");

  // The classic hourly statement reaches the QX-61/3 table through the
  // third-channel test only (every QX-61/3 meter object has it).
  const bool qx613 = meter.Model == kModelQX61_3 && (daily || !classic || meter.HasChannel3);
  if (qx613) {
    const QX613Choice choice = ChooseQX613(meter, style, showEp);
    QString name = base + choice.suffix;
    // The current hourly open cold-water templates are spelt so.
    if (!daily && !classic && choice.suffix.startsWith(QLatin1String("OpenXBC")))
      name = QStringLiteral("frxHourRprt") + choice.suffix;
    StatementTemplate t = FromHolder(styleHolder, kind, name);
    t.BlankT3Option = choice.blankT3Option;
    return t;
  }
  if (meter.HasChannel3) return FromHolder(styleHolder, kind, classic ? base + QStringLiteral("M3") : base);
  if (meter.IsLiquidMeter()) {
    // Both styles print a liquid meter with the current holder's templates.
    const QString prefix = daily ? QStringLiteral("frxDailyRW58") : QStringLiteral("frxHourRW58");
    StatementTemplate t =
        FromHolder(ReportsFrm, kind, prefix + (meter.Modified ? QStringLiteral("ModifReport") : QStringLiteral("Report")));
    t.LiquidColumns = true;
    return t;
  }
  return FromHolder(styleHolder, kind, base);
}

bool VolumeColumnsWanted(const StatementWindowOptions& options) {
  return options.NoMoscowPanelVisible && !options.ShowInTonn;
}

void SetLiquidColumnFlags(QX61base& meter, StatementKind kind, const StatementWindowOptions& options) {
  if (meter.Modified) {
    // The daily window has one p1/p2 box for both firmware panels.
    meter.BlankP1P2Columns = kind == StatementKind::Daily ? options.BlankWMP1P2 : options.BlankWMmodifP1P2;
    return;
  }
  meter.BlankP1P2Columns = options.BlankWMP1P2;
  meter.BlankT1Column = options.BlankWMT1;
  meter.BlankT2Column = options.BlankWMT2;
}

// ---- The export dialog ------------------------------------------------------

TStatementOutput::TStatementOutput() : ExportDialogWrapper(&ExportSaveDialog, false) {
  ExportSaveDialog.Title = QStringLiteral("Экспорт отчёта");
  ExportSaveDialog.OverwritePrompt = true;
}

void TStatementOutput::ExportReport(TStatementBuilder& builder, platform::TfrxCustomExportFilter* filter) {
  const QString ext = filter->DefaultExt();
  const QString desc = filter->FilterDesc().section(u'|', 0, 0);
  filter->ShowDialog = false;
  ExportSaveDialog.FileName = filter->FileName;
  // The meter's own folder, not wherever the last file dialog was left.
  ExportSaveDialog.DefaultFolder = CurrentMeterReportFolder();
  ExportSaveDialog.DefaultExtension = ext.startsWith(u'.') ? ext.mid(1) : ext;
  ExportSaveDialog.FileTypes = {{desc, u'*' + ext}};
  if (!ExportDialogWrapper.Execute()) return;

  filter->FileName = ExportSaveDialog.FileName;
  // The dialog has asked already before replacing a file.
  const bool prompt = filter->OverwritePrompt;
  filter->OverwritePrompt = false;
  const bool written = builder.Export(filter);
  filter->OverwritePrompt = prompt;
  // A failed export leaves no new file: an older one of that name stays shut.
  if (written && ExportDialogWrapper.Checked() && QFileInfo::exists(filter->FileName))
    platform::ShellOpen(filter->FileName);
}

// ---- The steps both windows share -------------------------------------------

namespace {

// Empties the viewer's messages, sets the volume columns, chooses the
// template and, for a liquid meter's template, sets its dash flags.
StatementTemplate BeginOutput(QX61base& meter, StatementKind kind, TemplateStyle style,
                              const StatementWindowOptions& options) {
  // The statement operations post their own messages from here on.
  ClearViewerProcessingMessages();
  meter.ReportVolumeColumns = VolumeColumnsWanted(options);
  const StatementTemplate t = ChooseStatementTemplate(meter, kind, style, options.ShowEp);
  if (t.Report && t.LiquidColumns) SetLiquidColumnFlags(meter, kind, options);
  return t;
}

// A preview, or the Word or RTF export; false when the request is none of
// them.
bool PreviewOrDocument(TStatementOutput& output, TStatementBuilder& builder, bool preview, int exportKind) {
  if (preview) {
    builder.Preview();
  } else if (exportKind == kExportDocx) {
    output.ExportReport(builder, &ReportsFrm->frxDOCXExport1);
  } else if (exportKind == kExportRtf) {
    output.ExportReport(builder, &ReportsFrm->frxRTFExport1);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// ---- Daily ------------------------------------------------------------------

void TDailyStatementOutput::BuildReport(const DailyOutputRequest& request, const StatementWindowOptions& options,
                                        int subtotalMode) {
  Build(TemplateStyle::Current, request, options, subtotalMode);
}

void TDailyStatementOutput::BuildClassicReport(const DailyOutputRequest& request,
                                               const StatementWindowOptions& options, int subtotalMode) {
  Build(TemplateStyle::Classic, request, options, subtotalMode);
}

void TDailyStatementOutput::Build(TemplateStyle style, const DailyOutputRequest& request,
                                  const StatementWindowOptions& options, int subtotalMode) {
  QX61base* meter = CurrentMeter.get();
  if (!meter || !ReportsFrm) return;
  ReportsFrm->SetDailyExportFileNames(request.Preview, request.From);
  const StatementTemplate t = BeginOutput(*meter, StatementKind::Daily, style, options);
  if (!t.Report) return;

  TFastDailyReport builder(request.From, request.To, t.Report, t.DataSet, subtotalMode);
  if (t.BlankT3Option) builder.BlankT3Column = options.BlankT3;
  t.Report->FileName = ReportsFrm->DailyReportBaseName(request.From) + platform::kPreparedReportExt;
  if (PreviewOrDocument(*this, builder, request.Preview, request.ExportKind)) return;
  if (request.ToExcel) {
    ExportReport(builder, &ReportsFrm->frxXLSXExport1);
  } else if (request.ToZelt) {
    builder.TransferToZelt(request.From, request.To);
  } else {
    builder.Print();
  }
}

// ---- Hourly -----------------------------------------------------------------

THourStatementOutput::THourStatementOutput() {
  ExportSaveDialog.FileTypes = {{QStringLiteral("Microsoft word DOCX file"), QStringLiteral("*.docx")}};
}

void THourStatementOutput::BuildReport(const HourOutputRequest& request, const StatementWindowOptions& options) {
  Build(TemplateStyle::Current, request, options);
}

void THourStatementOutput::BuildClassicReport(const HourOutputRequest& request,
                                              const StatementWindowOptions& options) {
  Build(TemplateStyle::Classic, request, options);
}

void THourStatementOutput::Build(TemplateStyle style, const HourOutputRequest& request,
                                 const StatementWindowOptions& options) {
  QX61base* meter = CurrentMeter.get();
  if (!meter || !ReportsFrm) return;
  ReportsFrm->SetHourExportFileNames(request.Preview, request.Day);
  const StatementTemplate t = BeginOutput(*meter, StatementKind::Hourly, style, options);
  if (!t.Report) return;

  TFastHourReport builder(request.Day, t.Report, t.DataSet);
  if (t.BlankT3Option) builder.BlankT3 = options.BlankT3;
  t.Report->FileName = ReportsFrm->HourReportBaseName(request.Day) + platform::kPreparedReportExt;
  if (!PreviewOrDocument(*this, builder, request.Preview, request.ExportKind)) builder.Print();
}
