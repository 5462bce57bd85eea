// The save dialog with the check box "Открыть файл после экспорта": the box
// keeps the state the user left it in from one showing to the next, also
// across a cancelled showing.

#include "common/FileSaveWrapper.h"
#include "tests/support/ScriptedFileDialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(FileSaveWrapper, TheBoxKeepsItsStateBetweenShowingsAndAcrossACancel) {
  platform::TFileSaveDialog dialog;
  dialog.DefaultExtension = QStringLiteral("docx");
  TFileSaveDialogWrapper wrapper(&dialog, false);

  struct Step {
    const char* label;
    bool accept;
    bool boxLeft;   // as the user leaves it
    bool boxShown;  // as the dialog shows it
    const char* chosen;
    const char* saved;  // the dialog's name afterwards
  };
  const Step steps[] = {
      // The default extension joins a name that has none.
      {"first showing: unchecked; checked and saved", true, true, false, "/tmp/a", "/tmp/a.docx"},
      {"shown checked; unchecked, then cancelled", false, false, true, "", "/tmp/a.docx"},
      {"the cancelled toggle stays; checked, then cancelled", false, true, false, "", "/tmp/a.docx"},
      {"shown checked again; saved as it is", true, true, true, "/tmp/b.DOCX", "/tmp/b.DOCX"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.label);
    testsupport::FileDialogs().Expect([&s](const platform::FileDialogRequest& request) {
      EXPECT_EQ(request.checkBoxText, "Открыть файл после экспорта");
      EXPECT_EQ(request.checkBoxChecked, s.boxShown);
      platform::FileDialogResult r;
      r.accepted = s.accept;
      r.fileName = QString::fromUtf8(s.chosen);
      r.checkBoxChecked = s.boxLeft;
      return r;
    });
    EXPECT_EQ(wrapper.Execute(), s.accept);
    EXPECT_EQ(wrapper.Checked(), s.boxLeft);
    EXPECT_EQ(dialog.FileName, QString::fromUtf8(s.saved));
  }
}

TEST(FileSaveWrapper, NoDialogIsACancel) {
  TFileSaveDialogWrapper wrapper(nullptr, true);
  EXPECT_FALSE(wrapper.Execute());
  EXPECT_TRUE(wrapper.Checked());
}

}  // namespace
