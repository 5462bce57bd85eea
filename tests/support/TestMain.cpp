// Main of every test executable: a Qt application on the offscreen platform
// (no screen needed) and strict doubles of the message boxes, file dialogs,
// print dialogs, previews and the continue question for each test.

#include "platform/Application.h"
#include "platform/DateTime.h"
#include "platform/MessageLoop.h"
#include "tests/support/ScriptedContinueQuestion.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedReportUi.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace testsupport {
namespace {

ScriptedDialogs* g_dialogs = nullptr;
ScriptedFileDialogs* g_file_dialogs = nullptr;
ScriptedReportUi* g_report_ui = nullptr;
ScriptedContinueQuestion* g_continue = nullptr;

// Listeners' OnTestEnd runs in reverse order of registration, so this one
// runs before the result printer and its failures belong to the test.
class DialogsPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    g_dialogs = new ScriptedDialogs;
    platform::SetDialogService(g_dialogs);
    g_file_dialogs = new ScriptedFileDialogs;
    platform::SetFileDialogService(g_file_dialogs);
    g_report_ui = new ScriptedReportUi;
    platform::SetReportUiService(g_report_ui);
    g_continue = new ScriptedContinueQuestion;
    SetContinueReadQuestion(g_continue);
    platform::ClearQuitRequest();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    // Messages the test's windows left queued go before the next test.
    platform::ProcessMessages();
    g_dialogs->VerifyAndClear();
    platform::SetDialogService(nullptr);
    delete g_dialogs;
    g_dialogs = nullptr;
    g_file_dialogs->VerifyAndClear();
    platform::SetFileDialogService(nullptr);
    delete g_file_dialogs;
    g_file_dialogs = nullptr;
    g_report_ui->VerifyAndClear();
    platform::SetReportUiService(nullptr);
    delete g_report_ui;
    g_report_ui = nullptr;
    g_continue->VerifyAndClear();
    SetContinueReadQuestion(nullptr);
    delete g_continue;
    g_continue = nullptr;
    platform::ClearQuitRequest();
    platform::SetNowOverride(nullptr);
  }
};

}  // namespace

ScriptedDialogs& Dialogs() { return *g_dialogs; }
ScriptedFileDialogs& FileDialogs() { return *g_file_dialogs; }
ScriptedReportUi& ReportUi() { return *g_report_ui; }
ScriptedContinueQuestion& ContinueQuestion() { return *g_continue; }

}  // namespace testsupport

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::SetApplicationTitle(QStringLiteral("KelvorM"));
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::DialogsPerTest);
  return RUN_ALL_TESTS();
}
