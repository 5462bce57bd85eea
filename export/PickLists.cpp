/*
 * Keeps a combo box's pick list in an INI section made of COUNT, LAST, CURRENT and one ItemN key
 * per entry. Loading rebuilds Items from the Item keys in index order. It then chooses the LAST
 * entry, or falls back to CURRENT through SetListText, which for a list-only combo accepts only a
 * listed text. EditorStart and TakeEditorResult carry a PickList into a ListEditorState and back.
 */
#include "export/PickLists.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

const PickListKind kCustomersList{QStringLiteral("CUSTOMERS"), QStringLiteral("Список потребителей"),
                                  QStringLiteral("Потребители")};
const PickListKind kResponsibleList{QStringLiteral("RESPONSIBLE"), QStringLiteral("Список ответственных лиц"),
                                    QStringLiteral("Ответственные лица")};
const PickListKind kPhonesList{QStringLiteral("PHONES"), QStringLiteral("Список телефонов"),
                               QStringLiteral("Телефоны")};

namespace {

const QString kCount = QStringLiteral("COUNT");
const QString kLast = QStringLiteral("LAST");
const QString kCurrent = QStringLiteral("CURRENT");
const QString kItem = QStringLiteral("Item");

QString ItemKey(qsizetype index) { return kItem + QString::number(index); }

// The index of a key named "Item" and a decimal index as ItemKey writes it
// (letter case ignored, as for every key name); none for any other key.
std::optional<int> ItemKeyIndex(const QString& key) {
  if (!key.startsWith(kItem, Qt::CaseInsensitive)) return std::nullopt;
  const QString digits = key.mid(kItem.size());
  // Leading zeros are refused, so "Item01" cannot stand in for "Item1". Ten digits can still
  // exceed INT_MAX, which is checked below.
  if (digits.isEmpty() || digits.size() > 10 || (digits.size() > 1 && digits.front() == u'0')) return std::nullopt;
  for (const QChar c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
  }
  const qulonglong index = digits.toULongLong();
  if (index > INT_MAX) return std::nullopt;
  return static_cast<int>(index);
}

// COUNT, LAST (only with entries) and CURRENT.
void WriteListHead(platform::IniFile& ini, const QString& section, const PickList& list) {
  ini.WriteInteger(section, kCount, static_cast<int>(list.Items.size()));
  if (!list.Items.isEmpty()) ini.WriteInteger(section, kLast, list.ItemIndex);
  ini.WriteString(section, kCurrent, list.Text);
}

}  // namespace

void ChooseEntry(PickList& list, int index) {
  const QString* chosen = ChosenEntry(list.Items, index);
  list.ItemIndex = chosen ? index : -1;
  list.Text = chosen ? *chosen : QString();
}

void SetListText(PickList& list, const QString& text) {
  if (list.ListOnly) {
    // A text not in the list makes FindEntry return -1, which clears both the index and the text.
    ChooseEntry(list, FindEntry(list.Items, text));
  } else {
    list.ItemIndex = -1;
    list.Text = text;
  }
}

void LoadComboList(const platform::IniFile& ini, const QString& section, PickList& list) {
  list.Items.clear();
  list.ItemIndex = -1;
  if (list.ListOnly) list.Text.clear();
  // The section is read once: its Item keys, not COUNT, bound the work, so a
  // damaged COUNT costs nothing.
  const QStringList values = ini.ReadSectionValues(section);
  if (values.isEmpty()) return;
  // A missing COUNT reads as -1, so no Item key passes the index check and the list loads empty.
  const int count = ini.ReadInteger(section, kCount, -1);
  const int last = ini.ReadInteger(section, kLast, -1);
  const QString current = ini.ReadString(section, kCurrent, QString());

  std::vector<std::pair<int, QString>> items;
  for (const QString& line : values) {
    const qsizetype equals = line.indexOf(u'=');
    const std::optional<int> index = ItemKeyIndex(line.left(equals));
    // Keys at or beyond COUNT are dropped: with COUNT=2, the keys Item0, Item1 and Item5 load only
    // the first two.
    if (index && *index < count) items.emplace_back(*index, line.mid(equals + 1));
  }
  std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [index, value] : items) {
    // Empty values are skipped, so the loaded positions close up. Item0=a, Item1= and Item2=b load
    // as a, b; LAST=2 then finds no entry 2, and ChooseEntry clears the choice.
    if (!value.isEmpty()) list.Items.append(value);
  }

  if (last >= 0 && last < count)
    ChooseEntry(list, last);
  else
    SetListText(list, current);
}

void SaveComboList(const QString& ini_file_name, const QString& section, const PickList& list) {
  platform::IniFile ini(ini_file_name);
  // Erasing first removes Item keys left over from a longer list.
  ini.EraseSection(section);
  WriteListHead(ini, section, list);
  for (qsizetype i = 0; i < list.Items.size(); ++i) ini.WriteString(section, ItemKey(i), list.Items[i]);
}

void SaveComboCurrent(platform::IniFile& ini, const QString& section, const PickList& list) {
  // With entries, the Item keys stay and only the head is rewritten. With none, the whole section
  // goes before COUNT=0 is written.
  if (list.Items.isEmpty()) ini.EraseSection(section);
  WriteListHead(ini, section, list);
}

ListEditorState EditorStart(const PickList& list) {
  ListEditorState editor;
  editor.Items = list.Items;
  editor.ItemIndex = list.ListOnly ? list.ItemIndex : FindEntry(list.Items, list.Text);
  const QString* chosen = ChosenEntry(editor.Items, editor.ItemIndex);
  if (!chosen) editor.ItemIndex = -1;
  // With no entry found, the editor starts from the combo's own text.
  editor.Text = chosen ? *chosen : list.Text;
  return editor;
}

void TakeEditorResult(PickList& list, const ListEditorState& editor) {
  const QString saved = list.Text;
  list.Items = editor.Items;
  const QString* chosen = ChosenEntry(editor.Items, editor.ItemIndex);
  // With nothing chosen, the combo keeps its old text; a list-only combo still drops it unless it
  // is listed.
  SetListText(list, chosen ? *chosen : saved);
}
