// The pick lists without a window: loading and storing a section of the INI
// file, the editors' buttons, and what the "..." buttons do to a list.

#include "export/ListEditorLogic.h"
#include "export/PhoneMask.h"
#include "export/PickLists.h"
#include "tests/export/PickListFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace picklisttest;

namespace {

// Every case loads and stores this section only; the PARAMS and PHONES sections around it are
// there so that a loader or writer that leaks across section headers fails the checks.
const QString kSection = QStringLiteral("CUSTOMERS");
// The leading section ends in a blank line and is written before every case, so the byte
// comparisons show that it is left untouched.
const std::string kParams = "[PARAMS]\r\nCOMPORT=COM2\r\n\r\n";

// Each test gets a fresh temporary folder, and Path() is the INI file in it; every case rewrites
// that file before it uses it.
class PickListsTest : public ::testing::Test {
protected:
  QString Path() const { return dir_.filePath(QStringLiteral("KelvorM.ini")); }

  QTemporaryDir dir_;
};

struct LoadCase {
  const char* name;
  std::string section;  // the lines of [CUSTOMERS]; empty: no such section
  // True makes a drop-down list, whose text must be one of its entries; false makes an editable
  // list that may hold free text.
  bool list_only;
  QStringList items;
  int chosen;
  QString text;
};

TEST_F(PickListsTest, LoadsASection) {
  // Empty ItemN values are skipped, so LAST counts loaded entries. In the first case COUNT=3 with
  // Item1 empty loads A and B, so LAST=2 has no entry and nothing is chosen. In the second case
  // LAST=1 picks B, not the empty Item1. A huge COUNT still loads only the Item keys present.
  const LoadCase cases[] = {
      {"an empty entry is skipped; LAST past the loaded ones chooses none, CURRENT not applied",
       "COUNT=3\r\nLAST=2\r\nCURRENT=zzz\r\nItem0=A\r\nItem1=\r\nItem2=B\r\n", false, {"A", "B"}, -1, ""},
      {"LAST counts the loaded entries", "COUNT=3\r\nLAST=1\r\nItem0=\r\nItem1=A\r\nItem2=B\r\n", false,
       {"A", "B"}, 1, "B"},
      {"COUNT missing: no entry, CURRENT applied", "LAST=0\r\nCURRENT=Typed\r\nItem0=A\r\n", false, {}, -1,
       "Typed"},
      {"no section: no entry, the text stays", "", false, {}, -1, "prior"},
      {"a damaged COUNT", "COUNT=2000000000\r\nLAST=1\r\nItem0=A\r\nItem1=B\r\n", false, {"A", "B"}, 1, "B"},
      {"keys by name in any letter case; Item01 is no key of the list, entries from COUNT on are not loaded",
       "COUNT=3\r\nitem0=A\r\nItem01=X\r\nITEM2=C\r\nItem3=D\r\n", false, {"A", "C"}, -1, ""},
      {"a Cyrillic entry with a comma", "COUNT=1\r\nLAST=0\r\nItem0=" + kRomashkaBytes + "\r\n", false,
       {kRomashka}, 0, kRomashka},
      {"a drop-down list takes CURRENT as the entry the search finds",
       "COUNT=2\r\nLAST=-1\r\nCURRENT=" + kRomashkaLowerBytes + "\r\nItem0=A\r\nItem1=" + kRomashkaBytes + "\r\n",
       true, {"A", kRomashka}, 1, kRomashka},
      {"a drop-down list without the CURRENT entry chooses none", "COUNT=1\r\nCURRENT=B\r\nItem0=A\r\n", true,
       {"A"}, -1, ""},
  };
  for (const LoadCase& c : cases) {
    // The file is PARAMS, then the optional CUSTOMERS, then PHONES. If PHONES' Item0 turned up in
    // the list, the loader would have read past its section.
    WriteBytes(Path(), kParams + (c.section.empty() ? std::string() : "[CUSTOMERS]\r\n" + c.section) +
                           "[PHONES]\r\nCOUNT=1\r\nItem0=+7(495)123-45-67\r\n");
    PickList list;
    list.ListOnly = c.list_only;
    list.Items = {QStringLiteral("old")};
    // A drop-down list's text follows its chosen entry, so it starts with "old" chosen. An
    // editable list instead gets the free text "prior", which the no-section case expects to
    // survive while the entries are still replaced.
    if (c.list_only) ChooseEntry(list, 0);
    else list.Text = QStringLiteral("prior");

    LoadComboList(platform::IniFile(Path()), kSection, list);
    EXPECT_EQ(list.Items, c.items) << c.name;
    EXPECT_EQ(list.ItemIndex, c.chosen) << c.name;
    EXPECT_EQ(list.Text, c.text) << c.name;
  }
}

// List saves the whole list through SaveComboList(path). Current saves only the chosen entry
// through SaveComboCurrent on an open IniFile.
enum class Store { List, Current };

struct SaveCase {
  const char* name;
  Store store;
  QStringList items;
  int chosen;
  QString text;
  std::string expected;
};

// Other sections stay byte for byte; a rewritten section goes to the end.
TEST_F(PickListsTest, StoresASection) {
  // The hand comment and blank line inside CUSTOMERS show the two savers apart. A whole-list save
  // drops them and writes the section after PHONES, with a blank line between. Saving the chosen
  // entry of a non-empty list rewrites COUNT, LAST and CURRENT in place and keeps Item0=old and
  // the comment.
  const std::string before = kParams +
                             "[CUSTOMERS]\r\nCOUNT=1\r\nLAST=0\r\nCURRENT=old\r\nItem0=old\r\n; kept by hand\r\n\r\n" +
                             "[PHONES]\r\nCOUNT=0\r\nCURRENT=\r\n";
  const std::string phones = "[PHONES]\r\nCOUNT=0\r\nCURRENT=\r\n";
  // An emptied list writes COUNT=0 and CURRENT but no LAST key.
  const SaveCase cases[] = {
      {"a whole list", Store::List, {kIvanov, kRomashka}, 1, kRomashka,
       kParams + phones + "\r\n[CUSTOMERS]\r\nCOUNT=2\r\nLAST=1\r\nCURRENT=" + kRomashkaBytes + "\r\nItem0=" +
           kIvanovBytes + "\r\nItem1=" + kRomashkaBytes + "\r\n"},
      {"a typed text that is no entry", Store::List, {kIvanov}, -1, QStringLiteral("ООО Тепло"),
       kParams + phones + "\r\n[CUSTOMERS]\r\nCOUNT=1\r\nLAST=-1\r\nCURRENT=\xCE\xCE\xCE \xD2\xE5\xEF\xEB\xEE\r\nItem0=" +
           kIvanovBytes + "\r\n"},
      {"an emptied list", Store::List, {}, -1, QStringLiteral("Typed"),
       kParams + phones + "\r\n[CUSTOMERS]\r\nCOUNT=0\r\nCURRENT=Typed\r\n"},
      {"the chosen entry: the entries stay as they are", Store::Current, {kIvanov, kPetrov}, 1, kPetrov,
       kParams + "[CUSTOMERS]\r\nCOUNT=2\r\nLAST=1\r\nCURRENT=" + kPetrovBytes +
           "\r\nItem0=old\r\n; kept by hand\r\n\r\n" + phones},
      {"the chosen entry of an emptied list", Store::Current, {}, -1, QString(),
       kParams + phones + "\r\n[CUSTOMERS]\r\nCOUNT=0\r\nCURRENT=\r\n"},
  };
  for (const SaveCase& c : cases) {
    // Every case starts from the same bytes, so no case depends on what the one before it wrote.
    WriteBytes(Path(), before);
    PickList list;
    list.Items = c.items;
    list.ItemIndex = c.chosen;
    list.Text = c.text;
    if (c.store == Store::List) {
      SaveComboList(Path(), kSection, list);
    } else {
      platform::IniFile ini(Path());
      SaveComboCurrent(ini, kSection, list);
    }
    // The whole file is compared byte for byte, so Cyrillic texts must come out as Windows-1251
    // bytes with CRLF line ends.
    EXPECT_EQ(ReadBytes(Path()), c.expected) << c.name;
    if (c.store == Store::List) {
      PickList loaded;
      // Round trip: loading what a whole-list save wrote must give back an equal PickList. Current
      // saves are skipped because their file still holds the old entries.
      LoadComboList(platform::IniFile(Path()), kSection, loaded);
      EXPECT_EQ(loaded, list) << c.name;
    }
  }
}

struct ButtonsCase {
  QStringList items;
  int chosen;
  QString text;
  ListEditorButtons enabled;  // Replace, Add, Del
};

// Add needs a non-empty text that no entry matches, letter case aside. Replace also needs a chosen
// entry in range, so index 5 of two entries enables only Add. Del needs the chosen entry to equal
// the text exactly.
TEST(ListEditorLogic, EnabledButtons) {
  const QStringList two{kRomashka, kIvanov};
  const ButtonsCase cases[] = {
      {two, -1, "", {false, false, false}},
      {two, -1, kPetrov, {false, true, false}},
      {two, 0, kRomashka, {false, false, true}},
      // Letter case aside the text is listed: neither added nor replacing, nor deleting.
      {two, 0, kRomashkaLower, {false, false, false}},
      {two, -1, kRomashkaLower, {false, false, false}},
      {two, 1, kPetrov, {true, true, false}},
      {two, 1, "", {false, false, false}},
      {two, 5, kPetrov, {false, true, false}},
      {{}, -1, kPetrov, {false, true, false}},
  };
  for (const ButtonsCase& c : cases) {
    // The editor state is built from the entries, the chosen index and the text, in that order.
    // The message prints the case because these cases have no names.
    EXPECT_EQ(EditorButtons({c.items, c.chosen, c.text}), c.enabled)
        << c.chosen << " " << c.text.toStdString() << " of " << c.items.join(u'|').toStdString();
  }
}

struct StartCase {
  const char* name;
  PickList list;
  int chosen;  // in the editor
  QString text;
};

// An editable list starts the editor on the entry its text matches, letter case aside, and takes
// that entry's spelling. A drop-down list starts on its chosen entry.
TEST(PickListEditing, WhatTheEditorStartsWith) {
  const QStringList two{"A", kRomashka};
  const StartCase cases[] = {
      {"an editable list: the entry its text names, letter case aside", {two, -1, kRomashkaLower, false}, 1,
       kRomashka},
      {"an editable list with a text no entry has", {two, -1, "typed", false}, -1, "typed"},
      {"a drop-down list: its chosen entry", {two, 1, kRomashka, true}, 1, kRomashka},
      {"a drop-down list without a chosen entry", {two, -1, "", true}, -1, ""},
  };
  for (const StartCase& c : cases) {
    const ListEditorState editor = EditorStart(c.list);
    // The editor always starts with the list's entries unchanged.
    EXPECT_EQ(editor.Items, two) << c.name;
    EXPECT_EQ(editor.ItemIndex, c.chosen) << c.name;
    EXPECT_EQ(editor.Text, c.text) << c.name;
  }
}

struct TakeCase {
  const char* name;
  bool list_only;
  QString before;  // the list's text before the editor
  ListEditorState editor;
  int chosen;
  QString text;
};

// The entries are always replaced by the editor's. An editable list is left with no index and
// takes the chosen entry's text only when one is chosen. A drop-down list with nothing chosen
// looks for its old text in the new entries: "B" is index 1 of {X, B}, while "A" is gone, giving
// -1 and an empty text.
TEST(PickListEditing, WhatAConfirmedEditorLeaves) {
  const QStringList edited{"X", "B"};
  const TakeCase cases[] = {
      {"the editor's chosen entry becomes the text", false, "B", {edited, 0, "X"}, -1, "X"},
      {"none chosen: the text stays", false, "typed", {edited, -1, "Y"}, -1, "typed"},
      {"a drop-down list chooses the editor's entry", true, "X", {edited, 1, "B"}, 1, "B"},
      {"none chosen: the drop-down list keeps its entry while listed", true, "B", {edited, -1, ""}, 1, "B"},
      {"none chosen and the entry gone: nothing chosen", true, "A", {edited, -1, "A"}, -1, ""},
  };
  for (const TakeCase& c : cases) {
    // Each case starts from entries A and B with nothing chosen. c.before is the text, and a
    // drop-down list keeps it when it is still listed.
    PickList list{{"A", "B"}, -1, c.before, c.list_only};
    TakeEditorResult(list, c.editor);
    EXPECT_EQ(list.Items, edited) << c.name;
    EXPECT_EQ(list.ItemIndex, c.chosen) << c.name;
    EXPECT_EQ(list.Text, c.text) << c.name;
  }
}

// The index of the first blank required digit, or -1 when there is none. The area code may stay
// blank. "+7(495)123-  -  " gives 11, the first blank after "123-". The empty mask gives 7, the
// first digit after ")". A text one digit short, of length 15, counts as missing at 15.
TEST(PhoneMask, FirstMissingRequiredDigit) {
  const std::pair<QString, int> cases[] = {
      {"+7(495)123-45-67", -1}, {"+7(   )123-45-67", -1}, {"+7(495)123-  -  ", 11},
      {"+7(495)1 3-45-67", 8},  {"+7(495)123-45-6", 15},  {EmptyPhoneText(), 7},
  };
  for (const auto& [text, missing] : cases) EXPECT_EQ(FirstMissingPhoneDigit(text), missing) << text.toStdString();
  EXPECT_EQ(EmptyPhoneText(), QStringLiteral("+7(   )   -  -  "));
}

}  // namespace
