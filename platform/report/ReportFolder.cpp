/*
 * Keeps the one installed folder source in a file-local pointer and forwards each request to it.
 */
#include "platform/report/ReportFolder.h"

namespace platform {
namespace {

ReportFolderSource g_source = nullptr;

}  // namespace

void SetReportFolderSource(ReportFolderSource source) { g_source = source; }

QString ReportFolder() { return g_source ? g_source() : QString(); }

}  // namespace platform
