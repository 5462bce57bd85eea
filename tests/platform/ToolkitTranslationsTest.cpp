// The toolkit's standard dialogs speak Russian once the program installs
// the translations, as it does at its start.

#include "platform/ToolkitTranslations.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(ToolkitTranslations, TheStandardDialogsSpeakRussian) {
  const platform::ToolkitTranslations translations;
  // Without the system's Russian catalogues for Qt, every label below would fail, so the test
  // stops here with a hint on what to install.
  ASSERT_TRUE(translations.Loaded()) << "Qt's Russian translations (qt6-translations-l10n) are missing";

  QFileDialog files(nullptr, QStringLiteral("Экспорт отчёта"));
  // Forces the toolkit's own widget dialog, whose labels are the ones checked below.
  files.setOption(QFileDialog::DontUseNativeDialog);
  // Save mode gives the accept button its save label, expected as &Сохранить.
  files.setAcceptMode(QFileDialog::AcceptSave);
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                           QDialogButtonBox::No);
  const std::pair<QString, QString> texts[] = {
      {files.labelText(QFileDialog::LookIn), QStringLiteral("Перейти к:")},
      {files.labelText(QFileDialog::FileName), QStringLiteral("&Имя файла:")},
      {files.labelText(QFileDialog::FileType), QStringLiteral("Типы файлов:")},
      {files.labelText(QFileDialog::Accept), QStringLiteral("&Сохранить")},
      {files.labelText(QFileDialog::Reject), QStringLiteral("Отмена")},
      {buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена")},
      {buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Да")},
      {buttons.button(QDialogButtonBox::No)->text(), QStringLiteral("&Нет")},
  };
  // Compared as std::string so that a mismatch prints readable UTF-8 text.
  for (const auto& [shown, russian] : texts) EXPECT_EQ(shown.toStdString(), russian.toStdString());
}

}  // namespace
