// Main of every test executable: a Qt application on the offscreen platform
// (no screen needed) and a strict dialog double for each test.

#include "platform/Application.h"
#include "platform/DateTime.h"
#include "platform/MessageLoop.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace testsupport {
namespace {

ScriptedDialogs* g_dialogs = nullptr;

// Listeners' OnTestEnd runs in reverse order of registration, so this one
// runs before the result printer and its failures belong to the test.
class DialogsPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    g_dialogs = new ScriptedDialogs;
    platform::SetDialogService(g_dialogs);
    platform::ClearQuitRequest();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    // Messages the test's windows left queued go before the next test.
    platform::ProcessMessages();
    g_dialogs->VerifyAndClear();
    platform::SetDialogService(nullptr);
    delete g_dialogs;
    g_dialogs = nullptr;
    platform::ClearQuitRequest();
    platform::SetNowOverride(nullptr);
  }
};

}  // namespace

ScriptedDialogs& Dialogs() { return *g_dialogs; }

}  // namespace testsupport

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::SetApplicationTitle(QStringLiteral("KelvorM"));
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::DialogsPerTest);
  return RUN_ALL_TESTS();
}
