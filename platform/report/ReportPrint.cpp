#include "platform/report/ReportPrint.h"

#include "platform/report/ExportFilters.h"
#include "platform/report/PreviewForm.h"
#include "platform/report/ReportRender.h"
#include "platform/report/ReportUi.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace platform {
namespace {

std::atomic<ReportUiService*> g_service{nullptr};

QPageLayout PrinterLayout(const TfrxPreparedPage& page) {
  const double shortSide = std::min(page.Width, page.Height);
  const double longSide = std::max(page.Width, page.Height);
  return QPageLayout(QPageSize(QSizeF(shortSide, longSide), QPageSize::Millimeter, QString(),
                               QPageSize::FuzzyMatch),
                     page.Width > page.Height ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF());
}

}  // namespace

void SetReportUiService(ReportUiService* service) { g_service = service; }

ReportUiService* CurrentReportUiService() { return g_service; }

bool QtReportUiService::SetUpPrinter(QPrinter& printer, int pageCount) {
  QPrintDialog dialog(&printer);
  dialog.setMinMax(1, std::max(1, pageCount));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  return dialog.exec() == QDialog::Accepted;
}

void QtReportUiService::RunPreview(TfrxPreviewForm& form) { form.exec(); }

bool PrintPreparedPages(const TfrxPreparedPages& pages, const QString& documentName) {
  if (pages.Count() == 0) return false;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(documentName);
  printer.setFullPage(true);
  printer.setPageLayout(PrinterLayout(pages.Pages().front()));
  printer.setFromTo(1, pages.Count());
  ReportUiService* service = g_service;
  if (!service) {
    std::fprintf(stderr, "[print cancelled] %s\n", documentName.toLocal8Bit().constData());
    return false;
  }
  if (!service->SetUpPrinter(printer, pages.Count())) return false;

  int from = 1, to = pages.Count();
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    from = std::clamp(printer.fromPage(), 1, pages.Count());
    to = std::clamp(printer.toPage() > 0 ? printer.toPage() : pages.Count(), from, pages.Count());
  }
  printer.setPageLayout(PrinterLayout(pages.Pages()[from - 1]));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  for (int n = from; n <= to; ++n) {
    const TfrxPreparedPage& page = pages.Pages()[n - 1];
    if (n > from) {
      printer.setPageLayout(PrinterLayout(page));
      if (!printer.newPage()) return false;
    }
    DrawPreparedPage(painter, page, printer.resolution() / 25.4);
  }
  return painter.end();
}

// ---- Report outputs ---------------------------------------------------------

void TfrxReport::ShowReport() {
  if (PrepareReport()) ShowPreparedReport();
}

void TfrxReport::ShowPreparedReport() {
  TfrxPreviewForm form(PreparedPages(), FileName);
  if (ReportUiService* service = g_service) {
    service->RunPreview(form);
  } else {
    std::fprintf(stderr, "[preview closed] %s\n", ReportOptions.Name.toLocal8Bit().constData());
  }
}

bool TfrxReport::Print() { return PrintPreparedPages(PreparedPages(), ReportOptions.Name); }

bool TfrxReport::Export(TfrxCustomExportFilter* filter) {
  if (!filter || PreparedPages().Count() == 0) return false;
  return filter->Export(PreparedPages());
}

}  // namespace platform
