#pragma once
// What the list editors (TEditItemsFrm, TEditPhonesFrm) decide, without a
// window: the enabled buttons and what each button does to the list. The
// editor form copies its list box and edit field into a ListEditorState,
// calls one of these and shows the result.
//
// The lists' search ignores letter case (Cyrillic included); "equal" is
// exact. So a text that differs from an entry only in letter case can
// neither be added nor replace an entry, and does not match it for deletion.

#include <QString>
#include <QStringList>

struct ListEditorState {
  QStringList Items;
  int ItemIndex = -1;  // the chosen entry, -1 for none
  QString Text;        // the edit field's text
};

struct ListEditorButtons {
  bool Replace = false;
  bool Add = false;
  bool Del = false;

  bool operator==(const ListEditorButtons&) const = default;
};

// The lists' search: the first entry equal to `text` when letter case is
// ignored; -1 when there is none.
int FindEntry(const QStringList& items, const QString& text);

// The chosen entry, or null when none is chosen (or the index is stale).
const QString* ChosenEntry(const QStringList& items, int index);

ListEditorButtons EditorButtons(const ListEditorState& state);

// A click in the list: the text becomes the chosen entry, or empty.
void TakeClickedEntry(ListEditorState& state);
// Appends the text and chooses it.
void AddEntry(ListEditorState& state);
// The chosen entry becomes the text; it stays chosen.
void ReplaceEntry(ListEditorState& state);
// Removes the chosen entry; nothing is chosen afterwards, the text stays.
void DeleteEntry(ListEditorState& state);
