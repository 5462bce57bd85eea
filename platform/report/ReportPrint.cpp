/*
 * Report printing, preview and export, with printing and preview handed to a process-wide
 * ReportUiService that SetReportUiService installs. Printing and export return false when there
 * are no prepared pages, and export also returns false for a null filter. Without a service,
 * printing returns false and preview is skipped, and each writes one line to stderr.
 */
#include "platform/report/ReportPrint.h"

#include "platform/report/ExportFilters.h"
#include "platform/report/ReportUi.h"

#include <atomic>
#include <cstdio>

namespace platform {
namespace {

// Each reader copies the pointer once into a local, so a single call uses one service even if
// another thread swaps it meanwhile.
std::atomic<ReportUiService*> g_service{nullptr};

}  // namespace

void SetReportUiService(ReportUiService* service) { g_service = service; }

ReportUiService* CurrentReportUiService() { return g_service; }

bool PrintPreparedPages(const TfrxPreparedPages& pages, const QString& documentName) {
  if (pages.Count() == 0) return false;
  ReportUiService* service = g_service;
  if (!service) {
    std::fprintf(stderr, "[print cancelled] %s\n", documentName.toLocal8Bit().constData());
    return false;
  }
  return service->Print(pages, documentName);
}

// ---- Report outputs ---------------------------------------------------------

void TfrxReport::ShowReport() {
  // The preview opens only when preparation succeeds.
  if (PrepareReport()) ShowPreparedReport();
}

void TfrxReport::ShowPreparedReport() {
  if (ReportUiService* service = g_service) {
    service->Preview(PreparedPages(), FileName);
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
