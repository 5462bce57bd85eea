/*
 * Implements the out-of-line helpers. RowOf finds the page that holds the given object and gathers
 * every object on it whose top is within 0.01 of that object's top, the object itself included.
 * PreviewAndClose queues an empty preview handler before previewing. PdfText runs pdftotext with
 * layout kept and reads its standard output.
 */
#include "tests/reports/StatementTestSupport.h"

#include "tests/support/RunProgram.h"
#include "tests/support/ScriptedReportUi.h"

#include <cmath>

namespace statementtest {

std::vector<const platform::TfrxPreparedObject*> RowOf(const platform::TfrxReport& report,
                                                      const platform::TfrxPreparedObject* o) {
  std::vector<const platform::TfrxPreparedObject*> out;
  for (const platform::TfrxPreparedPage& page : report.PreparedPages().Pages()) {
    bool here = false;
    // An object address seen on no page leaves the result empty.
    for (const platform::TfrxPreparedObject& p : page.Objects) here |= &p == o;
    if (!here) continue;
    for (const platform::TfrxPreparedObject& p : page.Objects)
      if (std::abs(p.Rect.top() - o->Rect.top()) < 0.01) out.push_back(&p);
  }
  return out;
}

void PreviewAndClose(TStatementBuilder& builder) {
  // Queued before Preview, so the scripted UI already has a handler when the preview form opens.
  testsupport::ReportUi().ExpectPreview([](platform::TfrxPreviewForm&) {});
  builder.Preview();
}

QString PdfText(const QString& pdfFile) {
  return QString::fromUtf8(testsupport::RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfFile,
                                                                                 QStringLiteral("-")}));
}

}  // namespace statementtest
