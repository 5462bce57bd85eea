// The statement outputs reach the program's own data viewer and ZELT export
// dialog through the interfaces those windows implement.

#include "export/forms/XMLExportForm.h"
#include "reports/StatementOutput.h"
#include "reports/StatementPeers.h"
#include "tests/reports/StatementTestSupport.h"
#include "tests/support/ScriptedReportUi.h"
#include "viewer/forms/SementsView.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;
using namespace statementtest;

namespace {

// Checks the statement outputs against real windows: TSegViewFrm as the processing-messages view
// and TXMLExportFrm as the ZELT dialog. Each window is registered through its setter for the test
// and unregistered before the test ends. This helper builds a QX-61/2 with CaptionForm 1 for
// Current<> to install.
std::unique_ptr<QX61Normal> Meter() {
  auto m = std::make_unique<QX61Normal>();
  m->Model = kModelQX61_2;
  m->CaptionForm = 1;
  return m;
}

TEST(StatementPeers, AnOutputEmptiesTheViewersProcessingMessages) {
  InstalledHolders holders;
  Current<QX61Normal> meter(Meter());
  QWidget parent;
  // Owned by parent through Qt parenting, so it is deleted along with parent.
  auto* viewer = new TSegViewFrm(&parent);
  viewer->AddProcessingMessage(QStringLiteral("op"), QStringLiteral("Сообщение"), QString());
  ASSERT_EQ(viewer->ProcessingMessageCount(), 1);
  SetProcessingMessagesView(viewer);
  // The print is cancelled, so only the clearing of the messages is checked.
  testsupport::ReportUi().ExpectPrint([](QPrinter&, int) { return false; });
  THourStatementOutput output;
  output.BuildReport({Date(2021, 3, 5)}, {});
  // Unregistered while the viewer still exists, before parent is destroyed at scope end.
  SetProcessingMessagesView(nullptr);
  EXPECT_EQ(viewer->ProcessingMessageCount(), 0);
}

TEST(StatementPeers, TheZeltDialogGetsThePeriodAndTheMakeupSwitchAndIsShownModally) {
  InstalledHolders holders;
  Current<QX61Normal> meter(Meter());
  TXMLExportFrm dialog;
  SetZeltExportWindow(&dialog);
  for (bool makeup : {true, false}) {
    SCOPED_TRACE(makeup);
    // Starts ShowEp at the opposite of makeup, so the check inside the timer shows that
    // SetShowMakeupHeat wrote it.
    dialog.ShowEp = !makeup;
    CurrentZeltExportWindow()->SetShowMakeupHeat(makeup);
    bool shown = false;
    // ShowModal blocks in the dialog's own event loop, where this zero-delay timer fires. It
    // inspects the open dialog and rejects it so that BuildReport can return.
    QTimer::singleShot(0, [&] {
      shown = dialog.isVisible() && dialog.isModal();
      EXPECT_EQ(DateToStr(dialog.DateFrom), "03.03.2021");
      EXPECT_EQ(DateToStr(dialog.DateTo), "09.03.2021");
      EXPECT_EQ(dialog.ShowEp, makeup);
      dialog.reject();
    });
    TDailyStatementOutput output;
    DailyOutputRequest request{Date(2021, 3, 3), Date(2021, 3, 9)};
    request.ToZelt = true;
    output.BuildReport(request, {}, 1);
    EXPECT_TRUE(shown);
  }
  SetZeltExportWindow(nullptr);
}

}  // namespace
