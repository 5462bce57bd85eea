/*
 * Provides the toolkit side of report output: printing prepared pages through QPrinter and a print
 * dialog, and showing the preview dialog. PrintOnPrinter takes the dialog step as a callback, and
 * Print supplies a real QPrintDialog for it.
 */
#include "platform/report/forms/QtReportUi.h"

#include "platform/forms/DialogOwner.h"

#include "platform/report/PreparedPages.h"
#include "platform/report/ReportRender.h"
#include "platform/report/forms/PreviewForm.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace platform {
namespace {

// Builds the printer layout for one page: the page size is given short side by long side, and the
// orientation comes from the page. For example a 297 × 210 mm page gives a 210 × 297 size in
// landscape. FuzzyMatch lets a near-standard size be taken as the named size.
QPageLayout PrinterLayout(const TfrxPreparedPage& page) {
  const double shortSide = std::min(page.Width, page.Height);
  const double longSide = std::max(page.Width, page.Height);
  return QPageLayout(QPageSize(QSizeF(shortSide, longSide), QPageSize::Millimeter, QString(),
                               QPageSize::FuzzyMatch),
                     page.Width > page.Height ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF());
}

}  // namespace

bool PrintOnPrinter(const TfrxPreparedPages& pages, const QString& documentName, const PrinterSetUp& setUp) {
  if (pages.Count() == 0) return false;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(documentName);
  printer.setFullPage(true);
  // The first page's layout is set before the dialog so the dialog shows a matching paper and
  // orientation, and the range defaults to all pages.
  printer.setPageLayout(PrinterLayout(pages.Pages().front()));
  printer.setFromTo(1, pages.Count());
  if (!setUp(printer, pages.Count())) return false;

  int from = 1, to = pages.Count();
  // A page range chosen in the dialog is clamped to the document; for example from 3 with "to"
  // left at 0 in a 5-page report prints pages 3 to 5.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    from = std::clamp(printer.fromPage(), 1, pages.Count());
    to = std::clamp(printer.toPage() > 0 ? printer.toPage() : pages.Count(), from, pages.Count());
  }
  // The layout must be set before painter.begin so the first printed page gets its own
  // orientation; each later page sets its layout before newPage.
  printer.setPageLayout(PrinterLayout(pages.Pages()[from - 1]));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  for (int n = from; n <= to; ++n) {
    const TfrxPreparedPage& page = pages.Pages()[n - 1];
    if (n > from) {
      printer.setPageLayout(PrinterLayout(page));
      if (!printer.newPage()) return false;
    }
    // printer.resolution() / 25.4 converts millimetres to printer dots, so pages print at actual
    // size.
    DrawPreparedPage(painter, page, printer.resolution() / 25.4);
  }
  return painter.end();
}

bool QtReportUiService::AnyPrinterInstalled() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

bool QtReportUiService::Print(const TfrxPreparedPages& pages, const QString& documentName) {
  return PrintOnPrinter(pages, documentName, [](QPrinter& printer, int pageCount) {
    // Page numbers are limited to the document's pages; there is no "current page" choice.
    QPrintDialog dialog(&printer, DialogOwner());
    dialog.setMinMax(1, std::max(1, pageCount));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return ExecOwned(dialog) == QDialog::Accepted;
  });
}

// Runs the preview modally; pages may be replaced inside it when the user opens another prepared
// report.
void QtReportUiService::Preview(TfrxPreparedPages& pages, const QString& fileName) {
  TfrxPreviewForm form(pages, fileName);
  ExecOwned(form);
}

}  // namespace platform
