// The file dialogs' own layer: a save answers the name that will be written,
// with its type's extension whatever dots the name holds, and asks before
// replacing a file about that name, not the one typed.

#include "platform/FileDialogs.h"

#include "platform/Dialogs.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::FileDialogRequest;
using testsupport::Dialogs;
using testsupport::FileDialogs;

FileDialogRequest Save(const QString& ext) {
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Save;
  request.defaultExt = ext;
  return request;
}

TEST(FileDialogLayer, ASaveAnswersTheNameWithItsTypesExtension) {
  struct Case {
    const char* typed;
    const char* ext;
    const char* written;
  };
  const Case cases[] = {
      // Dots in an address or a date are no extension.
      {"/d/ул. Садовая, 12,123456 за Июль 2021", "docx", "/d/ул. Садовая, 12,123456 за Июль 2021.docx"},
      {"/d/123456 за 20.07.2021", ".rtf", "/d/123456 за 20.07.2021.rtf"},
      {"/d/270721_143005", "QXR", "/d/270721_143005.QXR"},
      {"/d/протокол", "html", "/d/протокол.html"},
      // The type's own extension, in any letter case, is kept as typed.
      {"/d/отчёт.FP3", "fp3", "/d/отчёт.FP3"},
      {"/d/данные.qxr", "QXR", "/d/данные.qxr"},
      {"/d/книга.xlsx", ".xlsx", "/d/книга.xlsx"},
      // Another type's extension is part of the name.
      {"/d/отчёт.doc", "docx", "/d/отчёт.doc.docx"},
      // Without a type nothing is added.
      {"/d/как есть.", "", "/d/как есть."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FileDialogs().ExpectAccept(QString::fromUtf8(c.typed));
    const platform::FileDialogResult answer = platform::ExecuteFileDialog(Save(QString::fromLatin1(c.ext)));
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.fileName, QString::fromUtf8(c.written));
  }
  // An open dialog answers the file chosen as it is.
  FileDialogRequest open = Save(QStringLiteral("QXR"));
  open.mode = FileDialogRequest::Mode::Open;
  FileDialogs().ExpectAccept(QStringLiteral("/d/ул. Садовая, 12"));
  EXPECT_EQ(platform::ExecuteFileDialog(open).fileName, QStringLiteral("/d/ул. Садовая, 12"));
}

TEST(FileDialogLayer, TheReplaceQuestionNamesTheFileWritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString typed = dir.filePath(QStringLiteral("ул. Садовая, 12"));
  for (const QString& name : {typed, typed + QStringLiteral(".xlsx")}) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  FileDialogRequest request = Save(QStringLiteral("docx"));
  request.overwritePrompt = true;
  request.fileName = QStringLiteral("предложено");

  // "ул. Садовая, 12" is there, but the Word file is not: nothing to ask.
  FileDialogs().ExpectAccept(typed);
  EXPECT_EQ(platform::ExecuteFileDialog(request).fileName, typed + QStringLiteral(".docx"));
  EXPECT_TRUE(Dialogs().Shown().empty());

  // The workbook is: asked about by its whole name. No shows the dialog
  // again with that name; Yes takes it.
  request.defaultExt = QStringLiteral("xlsx");
  const QString workbook = typed + QStringLiteral(".xlsx");
  FileDialogs().ExpectAccept(typed);
  Dialogs().ExpectReplaceQuestion(workbook, platform::IDNO);
  FileDialogs().ExpectAccept(typed);
  Dialogs().ExpectReplaceQuestion(workbook, platform::IDYES);
  const platform::FileDialogResult answer = platform::ExecuteFileDialog(request);
  EXPECT_TRUE(answer.accepted);
  EXPECT_EQ(answer.fileName, workbook);
  const auto& shown = FileDialogs().Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2].fileName, workbook) << "shown again with the name that would be written";

  // No, then cancelled: nothing chosen.
  FileDialogs().ExpectAccept(typed);
  Dialogs().ExpectReplaceQuestion(workbook, platform::IDNO);
  FileDialogs().ExpectCancel();
  EXPECT_FALSE(platform::ExecuteFileDialog(request).accepted);
}

}  // namespace
