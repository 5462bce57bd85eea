/*
 * Implements the list editor's rules on a ListEditorState. FindEntry's case-blind search decides
 * whether the text is already listed, ChosenEntry guards each use of ItemIndex against an
 * out-of-range value, and each button action changes Items and ItemIndex in place.
 */
#include "export/ListEditorLogic.h"

int FindEntry(const QStringList& items, const QString& text) {
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (items[i].compare(text, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  }
  return -1;
}

const QString* ChosenEntry(const QStringList& items, int index) {
  return index >= 0 && index < items.size() ? &items[index] : nullptr;
}

ListEditorButtons EditorButtons(const ListEditorState& state) {
  const QString* chosen = ChosenEntry(state.Items, state.ItemIndex);
  const bool listed = FindEntry(state.Items, state.Text) >= 0;
  ListEditorButtons buttons;
  // With "Ivanov" chosen and "ivanov" typed, all three buttons stay off.
  buttons.Del = chosen && *chosen == state.Text;
  buttons.Add = !state.Text.isEmpty() && !listed;
  buttons.Replace = !state.Text.isEmpty() && chosen && !listed;
  return buttons;
}

void TakeClickedEntry(ListEditorState& state) {
  const QString* chosen = ChosenEntry(state.Items, state.ItemIndex);
  state.Text = chosen ? *chosen : QString();
}

void AddEntry(ListEditorState& state) {
  state.Items.append(state.Text);
  // Searching again finds the new entry, since Add is enabled only when no case-blind match
  // exists.
  state.ItemIndex = FindEntry(state.Items, state.Text);
}

void ReplaceEntry(ListEditorState& state) {
  if (ChosenEntry(state.Items, state.ItemIndex)) state.Items[state.ItemIndex] = state.Text;
}

void DeleteEntry(ListEditorState& state) {
  if (ChosenEntry(state.Items, state.ItemIndex)) state.Items.removeAt(state.ItemIndex);
  state.ItemIndex = -1;
}
