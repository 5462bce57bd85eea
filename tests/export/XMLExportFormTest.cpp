// The export dialog on the offscreen platform: what it shows, what it hands
// to the run, and when it closes.

#include "export/forms/XMLExportForm.h"

#include "app/ProgramSettings.h"
#include "meters/CurrentMeter.h"
#include "platform/Shell.h"
#include "tests/export/PickListFixture.h"
#include "tests/export/ZeltFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zelttest;
using testsupport::Dialogs;
using testsupport::FileDialogs;

namespace {

// Typing, key by key (keyClicks takes Latin letters only).
void Type(QWidget* widget, const QString& text) {
  // Each character goes out as a key event carrying its text with Key_unknown, so Cyrillic letters
  // reach the combo box's line edit.
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class XMLExportFormTest : public ::testing::Test {
protected:
  // A canned meter is installed as the current meter and the fixture keeps a plain pointer to it.
  // Every statement type gets a two-channel template in dir_. The period runs from 1 to 2 March,
  // so an export builds two days.
  XMLExportFormTest() {
    auto canned = std::make_unique<CannedMeter>();
    FillNamedTexts(*canned);
    meter_ = canned.get();
    // CurrentMeter takes ownership here; meter_ stays valid until the destructor's Clear.
    std::unique_ptr<QX61base> owned = std::move(canned);
    EXPECT_TRUE(CurrentMeter.Replace(owned));
    for (const ZeltStatementType& type : ZeltStatementTypes()) {
      QFile file(dir_.filePath(type.TemplateFile));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(Page(kTwoChannels));
    }
    form_.TemplateFolder = dir_.path();
    form_.DateFrom = Day(2024, 3, 1);
    form_.DateTo = Day(2024, 3, 2);
    form_.ShowEp = true;
    // The form is shown so that clicks, key presses and isVisible checks work on the offscreen
    // platform.
    form_.show();
  }
  ~XMLExportFormTest() override {
    EXPECT_TRUE(CurrentMeter.Clear());
    // A test's shell opener captures a local list by reference, so it is reset before that list is
    // gone.
    platform::SetShellOpener(nullptr);
  }

  // The exported page is reloaded and walked from the root's first child through script and
  // AV_PROTOCOL to AV_HEADER. The caller owns the document, which keeps the returned node's
  // document alive.
  platform::XmlNode HeaderOf(platform::XmlDocument& document, const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    document.LoadFromBytes(file.readAll(), path);
    return document.DocumentElement()
        .ChildNodeAt(0)
        .FindChild(QStringLiteral("script"))
        .FindChild(QStringLiteral("AV_PROTOCOL"))
        .FindChild(QStringLiteral("AV_HEADER"));
  }

  QTemporaryDir dir_;
  QTemporaryDir program_dir_;  // the INI file with the lists
  // Members are built in declaration order: program_dir_ exists before the override points at it,
  // and form_ is built after the override and destroyed before it is reset.
  picklisttest::ProgramFolderOverride folder_{program_dir_.path()};
  CannedMeter* meter_ = nullptr;
  TXMLExportFrm form_;
};

TEST_F(XMLExportFormTest, ShowsItsChoices) {
  EXPECT_EQ(form_.windowTitle(), QStringLiteral("Ведомость ЗЕЛТ HTML "));
  EXPECT_EQ(form_.Label1->text(), QStringLiteral("Потребитель"));
  EXPECT_EQ(form_.Label2->text(), QStringLiteral("Ответственное лицо"));
  EXPECT_EQ(form_.Label3->text(), QStringLiteral("Телефон"));
  EXPECT_TRUE(form_.CustomersComboBox->isEditable());
  EXPECT_TRUE(form_.ResponsibleComboBox->isEditable());
  EXPECT_FALSE(form_.PhonesComboBox->isEditable());
  EXPECT_EQ(form_.CustomerEditBtn->toolTip(), QStringLiteral("Редактировать список потребителей "));
  EXPECT_EQ(form_.RadioGroup->title(), QStringLiteral("Тип ведомости"));
  QStringList items;
  for (QRadioButton* item : form_.RadioGroup->findChildren<QRadioButton*>()) items << item->text();
  EXPECT_EQ(items, (QStringList{"ТЭ-Ввод т/сети", "ЦО/ Вентиляция ", "ГВС-горячее водоснабжение"}));
  // The first statement type is chosen when the dialog opens.
  EXPECT_EQ(form_.RadioGroupItemIndex(), 0);
  EXPECT_EQ(form_.OpenCheckBox->text(), QStringLiteral("Открыть ведомость после экспорта"));
  EXPECT_FALSE(form_.OpenCheckBox->isChecked());
  EXPECT_EQ(form_.ExportBtn->text(), QStringLiteral("OK"));
  EXPECT_EQ(form_.CancelBtn->text(), QStringLiteral("Отмена"));
}

// The user's choices reach the statement; opening it replaces the message.
TEST_F(XMLExportFormTest, OkExportsTheChoicesAndCloses) {
  // The phone box is not editable, so its entries are added directly and one is chosen rather than
  // typed.
  form_.PhonesComboBox->addItems({QStringLiteral("111"), QStringLiteral("(812) 555-01-02")});
  form_.PhonesComboBox->setCurrentIndex(1);
  Type(form_.CustomersComboBox, QStringLiteral("ООО Тепло"));
  Type(form_.ResponsibleComboBox, QStringLiteral("Иванов"));
  // The third type, hot water, which the test expects in the file name and in TEMPLATENAME.
  QTest::mouseClick(form_.RadioGroup->findChildren<QRadioButton*>().at(2), Qt::LeftButton);
  QTest::mouseClick(form_.OpenCheckBox, Qt::LeftButton);
  QStringList opened;
  platform::SetShellOpener([&opened](const QString& name) {
    opened << name;
    return true;
  });
  const QString path = dir_.filePath(QStringLiteral("out.html"));
  FileDialogs().ExpectAccept(path);
  QTest::mouseClick(form_.ExportBtn, Qt::LeftButton);

  EXPECT_FALSE(form_.isVisible());
  EXPECT_EQ(opened, QStringList{path});
  // The name the save dialog was offered is built from the meter, the month of the period and the
  // chosen type.
  EXPECT_EQ(FileDialogs().Shown().back().fileName, QStringLiteral("001234 за Март 2024 на ГВС.html"));
  platform::XmlDocument document;
  const platform::XmlNode header = HeaderOf(document, path);
  const std::pair<const char*, QString> texts[] = {
      {"TEMPLATENAME", "ГВС"}, {"CONSUMER", "ООО Тепло"},     {"RESPONSIBLE", "Иванов"},
      {"PHONE", "(812) 555-01-02"}, {"DATAFROM", "01.03.2024"}, {"DATATO", "02.03.2024"},
  };
  for (const auto& [name, text] : texts) EXPECT_EQ(header.FindChild(QString::fromLatin1(name)).Text(), text) << name;
  // Two days, 1 and 2 March, were built for the statement.
  EXPECT_EQ(meter_->Days.size(), 2u);
}

TEST_F(XMLExportFormTest, AnErrorLeavesTheDialogOpen) {
  // The first type is chosen by default and its template is removed, so the export fails. The
  // message must name the missing path, and the dialog stays open.
  QFile::remove(dir_.filePath(QStringLiteral("TE.HTML")));
  Dialogs().ExpectAny();
  QTest::mouseClick(form_.ExportBtn, Qt::LeftButton);
  EXPECT_TRUE(form_.isVisible());
  EXPECT_TRUE(Dialogs().Shown().back().text.contains(dir_.filePath(QStringLiteral("TE.HTML"))));

  QTest::mouseClick(form_.CancelBtn, Qt::LeftButton);
  EXPECT_FALSE(form_.isVisible());
}

// The closing still stores the lists' texts.
TEST_F(XMLExportFormTest, CancellingTheSaveDialogClosesWithoutAFile) {
  Type(form_.CustomersComboBox, QStringLiteral("ООО Тепло"));
  FileDialogs().ExpectCancel();
  QTest::mouseClick(form_.ExportBtn, Qt::LeftButton);
  EXPECT_FALSE(form_.isVisible());
  // Only the three templates are in dir_; no statement file was written.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 3);
  // The program INI file resolves into program_dir_ through the folder override, so this reads
  // what the closing stored.
  const platform::IniFile ini(ProgramIniFileName());
  EXPECT_EQ(ini.ReadString(QStringLiteral("CUSTOMERS"), QStringLiteral("CURRENT"), QString()),
            QStringLiteral("ООО Тепло"));
}

TEST_F(XMLExportFormTest, EscapeCloses) {
  QTest::keyClick(&form_, Qt::Key_Escape);
  EXPECT_FALSE(form_.isVisible());
}

}  // namespace
