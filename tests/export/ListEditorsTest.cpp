// The list editors and the export dialog's "..." buttons on the offscreen
// platform: what the user sees after each key and click, and what reaches
// the INI file.

#include "app/ProgramSettings.h"
#include "export/forms/EditItemsForm.h"
#include "export/forms/EditPhonesForm.h"
#include "export/forms/XMLExportForm.h"
#include "platform/Beep.h"
#include "tests/export/PickListFixture.h"
#include "tests/support/ObeyFilePermissions.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace picklisttest;
using testsupport::Dialogs;

namespace {

// Typing, key by key (keyClicks takes Latin letters only).
void Type(QWidget* widget, const QString& text) {
  // Each character is sent as a key event that carries its text and no key code, so non-Latin
  // characters reach the widget as typed input.
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Replaces the field's text as a user does: select all, then type.
void Retype(QLineEdit* edit, const QString& text) {
  // Selecting everything first makes the typed text replace the content. An empty target needs an
  // explicit Backspace, since typing nothing would leave the old text.
  edit->selectAll();
  if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
  Type(edit, text);
}

void ClickEntry(ListEditorForm& editor, int row) {
  QListWidget* list = editor.ListBox;
  // Mouse events for list rows go to the viewport, at the centre of the row's visual rectangle.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// What an editor shows.
struct Shown {
  QStringList items;
  // -1 when no row is selected.
  int chosen = -1;
  QString text;
  // Enabled state of Replace, Add and Delete.
  ListEditorButtons enabled;
};

// The display text is read, so a masked field shows its blanks as the user sees them.
Shown WhatIsShown(const ListEditorForm& editor) {
  Shown shown;
  for (int row = 0; row < editor.ListBox->count(); ++row) shown.items << editor.ListBox->item(row)->text();
  const QList<QListWidgetItem*> selected = editor.ListBox->selectedItems();
  // Only the first selected row is taken.
  shown.chosen = selected.isEmpty() ? -1 : editor.ListBox->row(selected.front());
  shown.text = editor.Edit->displayText();
  shown.enabled = {editor.ReplaceBtn->isEnabled(), editor.AddBtn->isEnabled(), editor.DelBtn->isEnabled()};
  return shown;
}

// Each part is checked on its own and tagged with the step, so a failure names the action that
// caused it.
void ExpectShown(const ListEditorForm& editor, const Shown& expected, const char* step) {
  const Shown shown = WhatIsShown(editor);
  EXPECT_EQ(shown.items, expected.items) << step;
  EXPECT_EQ(shown.chosen, expected.chosen) << step;
  EXPECT_EQ(shown.text, expected.text) << step;
  EXPECT_EQ(shown.enabled.Replace, expected.enabled.Replace) << step;
  EXPECT_EQ(shown.enabled.Add, expected.enabled.Add) << step;
  EXPECT_EQ(shown.enabled.Del, expected.enabled.Del) << step;
}

// One user action and what the editor must show after it.
struct Step {
  const char* action;
  std::function<void(TEditItemsFrm&)> act;
  Shown expected;
};

// A chosen entry enables only Delete. The same text in other letter case enables nothing. A new
// text enables Replace and Add, and an added entry becomes chosen. After Delete nothing is chosen
// and the field keeps its text, so only Add is on. An empty field disables all three.
TEST(EditItemsFormTest, ButtonsAndWhatTheyDo) {
  TEditItemsFrm editor;
  editor.SetState({{kRomashka, kIvanov}, -1, QString()});
  editor.show();
  const QString sidorov = QStringLiteral("Сидоров");
  const Step steps[] = {
      {"shown", [](TEditItemsFrm&) {}, {{kRomashka, kIvanov}, -1, "", {false, false, false}}},
      {"click the first entry", [](TEditItemsFrm& e) { ClickEntry(e, 0); },
       {{kRomashka, kIvanov}, 0, kRomashka, {false, false, true}}},
      {"type it in lower case", [](TEditItemsFrm& e) { Retype(e.Edit, kRomashkaLower); },
       {{kRomashka, kIvanov}, 0, kRomashkaLower, {false, false, false}}},
      {"type another name", [](TEditItemsFrm& e) { Retype(e.Edit, kPetrov); },
       {{kRomashka, kIvanov}, 0, kPetrov, {true, true, false}}},
      {"Replace", [](TEditItemsFrm& e) { QTest::mouseClick(e.ReplaceBtn, Qt::LeftButton); },
       {{kPetrov, kIvanov}, 0, kPetrov, {false, false, true}}},
      {"type a new name", [&](TEditItemsFrm& e) { Retype(e.Edit, sidorov); },
       {{kPetrov, kIvanov}, 0, sidorov, {true, true, false}}},
      {"Add", [](TEditItemsFrm& e) { QTest::mouseClick(e.AddBtn, Qt::LeftButton); },
       {{kPetrov, kIvanov, sidorov}, 2, sidorov, {false, false, true}}},
      {"Delete", [](TEditItemsFrm& e) { QTest::mouseClick(e.DelBtn, Qt::LeftButton); },
       {{kPetrov, kIvanov}, -1, sidorov, {false, true, false}}},
      {"click the second entry", [](TEditItemsFrm& e) { ClickEntry(e, 1); },
       {{kPetrov, kIvanov}, 1, kIvanov, {false, false, true}}},
      {"empty the field", [](TEditItemsFrm& e) { Retype(e.Edit, QString()); },
       {{kPetrov, kIvanov}, 1, "", {false, false, false}}},
  };
  // The steps run in order on one editor, each starting from the state the previous step left.
  for (const Step& step : steps) {
    step.act(editor);
    ExpectShown(editor, step.expected, step.action);
  }
}

// An entry longer than what may be typed comes in and goes out whole.
TEST(EditItemsFormTest, TypingStopsAtSixtyFourCharacters) {
  TEditItemsFrm editor;
  const QString long_entry(70, u'Ж');
  editor.SetState({{long_entry}, 0, long_entry});
  editor.show();
  // The 70-character entry is set directly and still enables Delete; only keyboard input is cut to
  // 64 characters.
  EXPECT_TRUE(editor.DelBtn->isEnabled());
  Retype(editor.Edit, QString(70, u'Ы'));
  EXPECT_EQ(editor.Edit->text(), QString(64, u'Ы'));
}

// Records the beeps of one test.
class Beeps {
public:
  Beeps() {
    // The beeper is replaced by a counter while the object lives, and the destructor clears it.
    platform::SetBeeper([this](platform::UINT) { ++count; });
  }
  ~Beeps() { platform::SetBeeper(nullptr); }
  int count = 0;
};

struct TypingCase {
  const char* name;
  std::function<void(QLineEdit*)> keys;
  QString text;
};

TEST(EditPhonesFormTest, TheFieldKeepsTheMasksLiterals) {
  // Typing starts at Home, so the digits fill the mask's blanks in order after the fixed "+7(".
  auto typing = [](const char* digits) {
    return [digits](QLineEdit* edit) {
      QTest::keyClick(edit, Qt::Key_Home);
      QTest::keyClicks(edit, digits);
    };
  };
  const TypingCase cases[] = {
      {"nothing", [](QLineEdit*) {}, "+7(   )   -  -  "},
      {"every digit", typing("4951234567"), "+7(495)123-45-67"},
      {"no area code",
       [](QLineEdit* edit) {
         QTest::keyClick(edit, Qt::Key_Home);
         // Arrow keys move the cursor on before typing, and the expected text keeps the area code
         // blank.
         for (int i = 0; i < 4; ++i) QTest::keyClick(edit, Qt::Key_Right);
         QTest::keyClicks(edit, "1234567");
       },
       "+7(   )123-45-67"},
      {"four digits missing", typing("495123"), "+7(495)123-  -  "},
  };
  // A fresh editor per case keeps earlier typing from carrying over. State().Text holds blanks as
  // spaces, while the field displays them as underscores.
  for (const TypingCase& c : cases) {
    TEditPhonesFrm editor;
    editor.SetState({{QStringLiteral("+7(812)555-01-02")}, -1, QString()});
    editor.show();
    c.keys(editor.Edit);
    EXPECT_EQ(editor.State().Text, c.text) << c.name;
    EXPECT_EQ(editor.Edit->displayText(), QString(c.text).replace(u' ', u'_')) << c.name;
    // Add stays enabled even for an empty or partial number; completeness is checked only on
    // click.
    EXPECT_TRUE(editor.AddBtn->isEnabled()) << c.name;
  }
}

// Adding or replacing with a digit missing beeps, puts the cursor at the
// first gap and changes nothing; no message box (the dialog double fails on
// any).
TEST(EditPhonesFormTest, AnIncompleteNumberIsRefusedWithABeep) {
  // Each pass either adds or replaces, so both buttons are checked.
  const QString listed = QStringLiteral("+7(812)555-01-02");
  for (const bool replace : {false, true}) {
    // A new recorder per pass counts that pass's beeps from zero.
    Beeps beeps;
    TEditPhonesFrm editor;
    editor.SetState({{listed}, 0, listed});
    editor.show();
    Retype(editor.Edit, QStringLiteral("495123"));
    ASSERT_TRUE((replace ? editor.ReplaceBtn : editor.AddBtn)->isEnabled());
    QTest::mouseClick(replace ? editor.ReplaceBtn : editor.AddBtn, Qt::LeftButton);
    EXPECT_EQ(beeps.count, 1) << replace;
    EXPECT_EQ(editor.State().Items, QStringList{listed}) << replace;
    EXPECT_EQ(editor.State().Text, QStringLiteral("+7(495)123-  -  ")) << replace;
    EXPECT_EQ(editor.focusWidget(), editor.Edit) << replace;
    // "+7(495)123-" is 11 characters, so position 11 is the first blank.
    EXPECT_EQ(editor.Edit->cursorPosition(), 11) << replace;

    // The four missing digits complete the number, so the second click goes through without
    // another beep.
    QTest::keyClicks(editor.Edit, "4567");
    QTest::mouseClick(replace ? editor.ReplaceBtn : editor.AddBtn, Qt::LeftButton);
    const QStringList expected = replace ? QStringList{"+7(495)123-45-67"} : QStringList{listed, "+7(495)123-45-67"};
    EXPECT_EQ(editor.State().Items, expected) << replace;
    // Replacing keeps the chosen row at 0; adding chooses the new row 1.
    EXPECT_EQ(editor.State().ItemIndex, replace ? 0 : 1) << replace;
    EXPECT_EQ(beeps.count, 1) << replace;
  }
}

TEST(EditPhonesFormTest, ShowsItsTexts) {
  TEditPhonesFrm editor;
  EXPECT_EQ(editor.windowTitle(), QStringLiteral("Список телефонов"));
  EXPECT_EQ(editor.Label->text(), QStringLiteral("Телефоны"));
  EXPECT_EQ(editor.OKBtn->text(), QStringLiteral("OK"));
  EXPECT_EQ(editor.CancelBtn->text(), QStringLiteral("Отмена"));
}

// The export dialog over an INI file with its three lists.
const std::string kParams = "[PARAMS]\r\nCOMPORT=COM2\r\n\r\n";
// Each list section holds a count, the index of the last chosen item, a current text, then items
// numbered from 0.
const std::string kCustomers = "[CUSTOMERS]\r\nCOUNT=2\r\nLAST=1\r\nCURRENT=\r\nItem0=" + kIvanovBytes +
                               "\r\nItem1=" + kRomashkaBytes + "\r\n\r\n";
const std::string kResponsible = "[RESPONSIBLE]\r\nCOUNT=1\r\nLAST=0\r\nCURRENT=\r\nItem0=" + kPetrovBytes + "\r\n\r\n";
const std::string kPhones =
    "[PHONES]\r\nCOUNT=2\r\nLAST=1\r\nCURRENT=\r\nItem0=+7(495)123-45-67\r\nItem1=+7(   )555-01-02\r\n";
const QString kPhone0 = QStringLiteral("+7(495)123-45-67");
// The second phone has an empty area code, kept as spaces in the INI text.
const QString kPhone1 = QStringLiteral("+7(   )555-01-02");

QStringList Entries(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// Runs `script` inside the editor's modal loop; it must close the editor.
void WhileModal(std::function<void()> script) { QTimer::singleShot(0, std::move(script)); }

class ExportListsTest : public ::testing::Test {
protected:
  // Members are set up in declaration order, so the folder override is active before the INI is
  // written. The global editor pointers then make the dialog's buttons open this fixture's
  // editors.
  ExportListsTest() {
    WriteBytes(ProgramIniFileName(), kParams + kCustomers + kResponsible + kPhones);
    EditItemsFrm = &items_;
    EditPhonesFrm = &phones_;
    MakeForm();
  }
  ~ExportListsTest() override {
    // The globals are cleared before the member editors they point to are destroyed.
    EditItemsFrm = nullptr;
    EditPhonesFrm = nullptr;
  }

  void MakeForm() {
    // The old dialog is destroyed before a new one is made, so two never exist at once.
    form_.reset();
    form_ = std::make_unique<TXMLExportFrm>();
    form_->show();
  }
  std::string Ini() const { return ReadBytes(ProgramIniFileName()); }

  QTemporaryDir dir_;
  // Declared after dir_, so the override starts once the directory exists and ends before it is
  // removed.
  ProgramFolderOverride folder_{dir_.path()};
  TEditItemsFrm items_;
  TEditPhonesFrm phones_;
  std::unique_ptr<TXMLExportFrm> form_;
};

// LAST picks each box's current entry: 1 picks the second customer and the second phone, 0 the
// only responsible person.
TEST_F(ExportListsTest, TheListsComeFromTheIniFile) {
  EXPECT_EQ(Entries(form_->CustomersComboBox), (QStringList{kIvanov, kRomashka}));
  EXPECT_EQ(form_->CustomersComboBox->currentText(), kRomashka);
  EXPECT_EQ(Entries(form_->ResponsibleComboBox), QStringList{kPetrov});
  EXPECT_EQ(form_->ResponsibleComboBox->currentText(), kPetrov);
  EXPECT_EQ(Entries(form_->PhonesComboBox), (QStringList{kPhone0, kPhone1}));
  EXPECT_EQ(form_->PhonesComboBox->currentIndex(), 1);
}

// The editor opens with the box's list and its current entry chosen. An entry added and confirmed
// becomes the box's current text. The section is rewritten at the file's end with COUNT=3, LAST=-1
// and the new entry as CURRENT.
TEST_F(ExportListsTest, OkTakesTheEditedListAndStoresItsSection) {
  const QString sidorov = QStringLiteral("Сидоров");
  WhileModal([&] {
    EXPECT_EQ(items_.windowTitle(), QStringLiteral("Список потребителей"));
    EXPECT_EQ(items_.Label->text(), QStringLiteral("Потребители"));
    ExpectShown(items_, {{kIvanov, kRomashka}, 1, kRomashka, {false, false, true}}, "opened");
    Retype(items_.Edit, sidorov);
    QTest::mouseClick(items_.AddBtn, Qt::LeftButton);
    QTest::mouseClick(items_.ExportBtn, Qt::LeftButton);
  });
  // The click blocks in the editor's modal loop until the scripted timer closes the editor.
  QTest::mouseClick(form_->CustomerEditBtn, Qt::LeftButton);

  EXPECT_FALSE(items_.isVisible());
  EXPECT_EQ(Entries(form_->CustomersComboBox), (QStringList{kIvanov, kRomashka, sidorov}));
  EXPECT_EQ(form_->CustomersComboBox->currentText(), sidorov);
  const std::string sidorov_bytes = "\xD1\xE8\xE4\xEE\xF0\xEE\xE2";
  EXPECT_EQ(Ini(), kParams + kResponsible + kPhones + "\r\n[CUSTOMERS]\r\nCOUNT=3\r\nLAST=-1\r\nCURRENT=" +
                       sidorov_bytes + "\r\nItem0=" + kIvanovBytes + "\r\nItem1=" + kRomashkaBytes +
                       "\r\nItem2=" + sidorov_bytes + "\r\n");
}

struct CancelCase {
  const char* name;
  std::function<QPushButton*(TXMLExportFrm&)> button;
  // Read through a function, so each case takes the global editor pointer when it runs.
  ListEditorForm* (*editor)();
  bool escape;  // otherwise the Cancel button
};

// Each case deletes an entry and then leaves without confirming. All three boxes must keep their
// items and texts, and the INI bytes must not change.
TEST_F(ExportListsTest, ACancelledEditorChangesNothing) {
  const CancelCase cases[] = {
      {"customers, Cancel", [](TXMLExportFrm& f) { return f.CustomerEditBtn; }, []() -> ListEditorForm* { return EditItemsFrm; }, false},
      {"responsible persons, Esc", [](TXMLExportFrm& f) { return f.ResponsibleEditBtn; }, []() -> ListEditorForm* { return EditItemsFrm; }, true},
      {"phones, Cancel", [](TXMLExportFrm& f) { return f.PhonesEditBtn; }, []() -> ListEditorForm* { return EditPhonesFrm; }, false},
  };
  const std::string before = Ini();
  for (const CancelCase& c : cases) {
    QComboBox* boxes[] = {form_->CustomersComboBox, form_->ResponsibleComboBox, form_->PhonesComboBox};
    std::vector<std::pair<QStringList, QString>> shown;
    for (QComboBox* box : boxes) shown.emplace_back(Entries(box), box->currentText());

    ListEditorForm* editor = c.editor();
    WhileModal([&] {
      // Above the export dialog, which may itself stay above a statement window.
      EXPECT_EQ(editor->windowHandle()->transientParent(), form_->windowHandle()) << c.name;
      ClickEntry(*editor, 0);
      QTest::mouseClick(editor->DelBtn, Qt::LeftButton);
      if (c.escape)
        QTest::keyClick(editor, Qt::Key_Escape);
      else
        QTest::mouseClick(editor->CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(c.button(*form_), Qt::LeftButton);

    EXPECT_FALSE(editor->isVisible()) << c.name;
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
      EXPECT_EQ(Entries(boxes[i]), shown[i].first) << c.name;
      EXPECT_EQ(boxes[i]->currentText(), shown[i].second) << c.name;
    }
    EXPECT_EQ(Ini(), before) << c.name;
  }
}

// Deleting the only responsible person leaves the box with no items, but its text keeps the old
// name. The section is rewritten with COUNT=0 and that name as CURRENT, with no LAST and no items.
TEST_F(ExportListsTest, DeletingEveryEntryErasesTheSection) {
  WhileModal([&] {
    ClickEntry(items_, 0);
    QTest::mouseClick(items_.DelBtn, Qt::LeftButton);
    QTest::mouseClick(items_.ExportBtn, Qt::LeftButton);
  });
  QTest::mouseClick(form_->ResponsibleEditBtn, Qt::LeftButton);

  EXPECT_EQ(form_->ResponsibleComboBox->count(), 0);
  EXPECT_EQ(form_->ResponsibleComboBox->currentText(), kPetrov);
  EXPECT_EQ(Ini(), kParams + kCustomers + kPhones + "\r\n[RESPONSIBLE]\r\nCOUNT=0\r\nCURRENT=" + kPetrovBytes + "\r\n");
}

struct PhonesCase {
  const char* name;
  int deleted;  // the entry the editor deletes
  QStringList items;
  int chosen;
  std::string section;
};

// Confirmed with no entry chosen, the phone chosen before stays while listed.
TEST_F(ExportListsTest, PhonesConfirmedWithNoEntryChosen) {
  // Deleting another phone keeps the chosen one, now at index 0 and stored as CURRENT. Deleting
  // the chosen phone leaves none chosen, with LAST=-1 and an empty CURRENT.
  const PhonesCase cases[] = {
      {"another phone deleted", 0, {kPhone1}, 0,
       "[PHONES]\r\nCOUNT=1\r\nLAST=0\r\nCURRENT=+7(   )555-01-02\r\nItem0=+7(   )555-01-02\r\n"},
      {"the chosen phone deleted", 1, {kPhone0}, -1,
       "[PHONES]\r\nCOUNT=1\r\nLAST=-1\r\nCURRENT=\r\nItem0=+7(495)123-45-67\r\n"},
  };
  for (const PhonesCase& c : cases) {
    // Each pass rewrites the INI and builds a new dialog, so one case's writes do not reach the
    // next.
    WriteBytes(ProgramIniFileName(), kParams + kCustomers + kResponsible + kPhones);
    MakeForm();
    WhileModal([&] {
      // The chosen phone appears through the mask, blanks shown as underscores.
      ExpectShown(phones_, {{kPhone0, kPhone1}, 1, "+7(___)555-01-02", {false, false, true}}, c.name);
      ClickEntry(phones_, c.deleted);
      QTest::mouseClick(phones_.DelBtn, Qt::LeftButton);
      QTest::mouseClick(phones_.OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(form_->PhonesEditBtn, Qt::LeftButton);

    EXPECT_EQ(Entries(form_->PhonesComboBox), c.items) << c.name;
    EXPECT_EQ(form_->PhonesComboBox->currentIndex(), c.chosen) << c.name;
    EXPECT_EQ(Ini(), kParams + kCustomers + kResponsible + c.section) << c.name;
  }
}

struct CloseCase {
  const char* name;
  std::function<void(TXMLExportFrm&)> close;
};

// Every closing stores the texts and chosen entries; the dialog made anew
// (at the next start) shows them again.
TEST_F(ExportListsTest, WhatAClosingStoresComesBack) {
  const QString typed = QStringLiteral("ООО Тепло");
  const CloseCase cases[] = {
      {"Cancel", [](TXMLExportFrm& f) { QTest::mouseClick(f.CancelBtn, Qt::LeftButton); }},
      {"Esc", [](TXMLExportFrm& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
      {"the close box", [](TXMLExportFrm& f) { f.close(); }},
  };
  for (const CloseCase& c : cases) {
    WriteBytes(ProgramIniFileName(), kParams + kCustomers + kResponsible + kPhones);
    MakeForm();
    // Selecting all makes the typed text replace the current customer.
    form_->CustomersComboBox->lineEdit()->selectAll();
    Type(form_->CustomersComboBox->lineEdit(), typed);
    form_->PhonesComboBox->setCurrentIndex(0);
    c.close(*form_);
    EXPECT_FALSE(form_->isVisible()) << c.name;

    // A second dialog on the same INI stands for the next start. It shows the typed customer text
    // and the phone chosen before closing, while the customer item list stays unchanged.
    MakeForm();
    EXPECT_EQ(Entries(form_->CustomersComboBox), (QStringList{kIvanov, kRomashka})) << c.name;
    EXPECT_EQ(form_->CustomersComboBox->currentText(), typed) << c.name;
    EXPECT_EQ(form_->ResponsibleComboBox->currentText(), kPetrov) << c.name;
    EXPECT_EQ(form_->PhonesComboBox->currentIndex(), 0) << c.name;
  }
}

struct FailedWriteCase {
  const char* name;
  std::function<void()> act;
  bool open_after;
  int responsible_after;  // entries left in the box
};

// An INI file that cannot be written: the error is shown and the program
// goes on; the dialog closes as asked and an edited list stays in its box.
TEST_F(ExportListsTest, AFailedWriteIsShown) {
  // A write on closing and a write on confirming an edited list must each fail the same way.
  const FailedWriteCase cases[] = {
      {"closing", [this] { QTest::mouseClick(form_->CancelBtn, Qt::LeftButton); }, false, 1},
      {"an editor's OK",
       [this] {
         WhileModal([this] {
           ClickEntry(items_, 0);
           QTest::mouseClick(items_.DelBtn, Qt::LeftButton);
           QTest::mouseClick(items_.ExportBtn, Qt::LeftButton);
         });
         QTest::mouseClick(form_->ResponsibleEditBtn, Qt::LeftButton);
       },
       true, 0},
  };
  const std::string before = Ini();
  for (const FailedWriteCase& c : cases) {
    MakeForm();
    testsupport::ObeyFilePermissions obey;
    // With the ObeyFilePermissions object alive, the folder becomes read-only, so the INI cannot
    // be rewritten.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner);
    // The expected box's title is the program name, and its text names the INI path.
    Dialogs().Expect(QStringLiteral("KelvorM"),
                     QStringLiteral("Не удалось записать в файл ") + ProgramIniFileName() + u'.');
    c.act();
    // Write permission comes back before the checks, so later passes and removal of the temporary
    // directory can write again.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Dialogs().VerifyAndClear();
    // The file keeps its earlier bytes. Closing still hides the dialog, and after a confirmed edit
    // the emptied list stays in the box.
    EXPECT_EQ(Ini(), before) << c.name;
    EXPECT_EQ(form_->isVisible(), c.open_after) << c.name;
    EXPECT_EQ(form_->ResponsibleComboBox->count(), c.responsible_after) << c.name;
  }
}

}  // namespace
