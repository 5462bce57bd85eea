// The export dialog's check box through the scripted file dialog: the state
// the user leaves it in is what the caller reads and what the next showing
// shows, a cancelled showing included.

#include "common/FileSaveWrapper.h"
#include "tests/support/ScriptedFileDialogs.h"

#include <gtest/gtest.h>

namespace {

using platform::FileDialogRequest;
using platform::FileDialogResult;
using testsupport::FileDialogs;

// The next showing: the box as shown is recorded, the user leaves it as
// `leave` and confirms `fileName` (empty: cancels).
void ExpectShowing(bool* shownChecked, bool leave, const QString& fileName, int filterIndex = 1) {
  FileDialogs().Expect([=](const FileDialogRequest& request) {
    EXPECT_EQ(request.checkBoxText, QStringLiteral("Открыть файл после экспорта"));
    EXPECT_EQ(request.mode, FileDialogRequest::Mode::Save);
    *shownChecked = request.checkBoxChecked;
    FileDialogResult result;
    result.accepted = !fileName.isEmpty();
    result.fileName = fileName;
    result.filterIndex = filterIndex;
    result.checkBoxChecked = leave;
    return result;
  });
}

class FileSaveWrapperTest : public ::testing::Test {
protected:
  void SetUp() override {
    dialog_.title = QStringLiteral("Экспорт");
    dialog_.filter = QStringLiteral("Документ (*.docx)|*.docx|Книга (*.xlsx)|*.xlsx");
    dialog_.defaultExt = QStringLiteral("docx");
  }
  FileDialogRequest dialog_;
  TFileSaveDialogWrapper wrapper_{&dialog_, false};
  bool shown_ = true;
};

TEST_F(FileSaveWrapperTest, ACheckedBoxIsReportedAndShownCheckedNextTime) {
  ExpectShowing(&shown_, true, QStringLiteral("/tmp/отчёт"));
  EXPECT_TRUE(wrapper_.Execute());
  EXPECT_FALSE(shown_) << "the first export shows the box unchecked";
  EXPECT_TRUE(wrapper_.Checked());
  EXPECT_EQ(dialog_.fileName, QStringLiteral("/tmp/отчёт.docx"));

  ExpectShowing(&shown_, true, QStringLiteral("/tmp/b.xlsx"), 2);
  EXPECT_TRUE(wrapper_.Execute());
  EXPECT_TRUE(shown_);
  EXPECT_EQ(dialog_.fileName, QStringLiteral("/tmp/b.xlsx"));
  EXPECT_EQ(dialog_.filterIndex, 2);
}

TEST_F(FileSaveWrapperTest, AToggleBeforeCancellingIsRemembered) {
  const QString proposed = dialog_.fileName = QStringLiteral("предложено.docx");
  ExpectShowing(&shown_, true, QString());
  EXPECT_FALSE(wrapper_.Execute());
  EXPECT_TRUE(wrapper_.Checked());
  EXPECT_EQ(dialog_.fileName, proposed) << "a cancel chooses no name";

  ExpectShowing(&shown_, false, QString());
  EXPECT_FALSE(wrapper_.Execute());
  EXPECT_TRUE(shown_);
  EXPECT_FALSE(wrapper_.Checked());
}

TEST(FileSaveWrapper, WithoutADialogNothingIsShown) {
  TFileSaveDialogWrapper wrapper(nullptr, true);
  EXPECT_FALSE(wrapper.Execute());  // an unscripted dialog would fail the test
  EXPECT_TRUE(wrapper.Checked());
}

}  // namespace
