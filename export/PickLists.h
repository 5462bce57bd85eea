#pragma once
// The export dialog's pick lists (customers, responsible persons, phones)
// without a window: a list as a plain value, its keeping in a section of the
// program's INI file, and what the dialog's "..." buttons do to a list
// around its editor. The dialog copies its combo boxes to and from PickList.
//
// A section holds COUNT, LAST (the chosen entry, -1 for none), CURRENT (the
// combo box's text) and the entries Item0 ... Item<COUNT-1>.

#include "export/ListEditorLogic.h"
#include "platform/IniFile.h"

#include <QString>
#include <QStringList>

// A combo box's content.
struct PickList {
  QStringList Items;
  int ItemIndex = -1;  // the chosen entry, -1 for none
  QString Text;        // what the box shows
  // A drop-down list: its text is always the chosen entry's. Otherwise the
  // text is editable and may name no entry.
  bool ListOnly = false;

  bool operator==(const PickList&) const = default;
};

// One list of the dialog: its section and its editor's texts (the phone
// list's editor has its own).
struct PickListKind {
  QString Section;
  QString EditorCaption;
  QString EditorLabel;
};
extern const PickListKind kCustomersList;
extern const PickListKind kResponsibleList;
extern const PickListKind kPhonesList;

// Chooses the entry at `index`; an index outside the list chooses none. The
// text becomes the chosen entry, or empty.
void ChooseEntry(PickList& list, int index);
// Sets the text. A drop-down list chooses the entry the lists' search finds
// for it (none: the text is empty); an editable list keeps the text as it is
// and chooses no entry.
void SetListText(PickList& list, const QString& text);

// Fills `list` from the section. Without the section the list is empty and
// an editable list keeps its text. Entries left empty are skipped, so LAST
// (checked against COUNT) counts the entries actually loaded; when LAST is
// not in 0..COUNT-1 the text becomes CURRENT.
void LoadComboList(const platform::IniFile& ini, const QString& section, PickList& list);
// Rewrites the whole section from `list` (after an editor's OK).
void SaveComboList(const QString& ini_file_name, const QString& section, const PickList& list);
// Stores the chosen entry and the text (at every closing of the dialog); the
// entries are rewritten only when the list is empty, which erases them.
void SaveComboCurrent(platform::IniFile& ini, const QString& section, const PickList& list);

// What an editor starts with: the list's entries, the chosen one (a
// drop-down list's own choice, for an editable one the entry its text
// names) and as text that entry, or the list's text when none is chosen.
ListEditorState EditorStart(const PickList& list);
// Takes back what an editor confirmed: its entries, and as text its chosen
// entry or, with none chosen, the text the list had before.
void TakeEditorResult(PickList& list, const ListEditorState& editor);
