#pragma once
// What the meter edit dialog (TAddEditCounterFrm) decides, without a window:
// the lists it offers, the content of its controls for a record and back,
// and the check that lets it close with OK. The form only copies these
// values into its controls and out of them.

#include "meterdb/CounterDescr.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The model list: the models kModelQX61_1 to kModelRW5802 in order. Its texts
// are also the model names the parameters dialog and the reading window show.
const QStringList& MeterModelNames();
// A model's item in that list; -1 for a code it does not hold.
int ModelListIndex(std::int64_t model);
// The model of an item of that list.
std::int32_t ModelAtListIndex(int index);
// The DN list, mm.
const QStringList& DnItems();
// The reading speeds, baud.
const QStringList& BoundRateItems();
// "COM1" to "COM255".
QStringList ComPortNames();
// The meter's own port: item 0 the program's port, then "COM1" to "COM255".
QStringList MeterPortItems();
// Item 0 of the port list while the dialog is prepared for a meter: it names
// the program's port.
QString DefaultPortItemText(const QString& program_port);

// The content of the dialog's controls; an index of -1 means no item chosen.
struct CounterDialogValues {
  QString Number;           // NumberEdit
  QString Info;             // InfoEdit: the meter's first text line
  int TypeIndex = 0;        // TypeComboBox
  int DyIndex = 0;          // DyComboBox
  QString Gmax;             // GmaxEdit
  QString Abonent;          // AbonentEd
  bool Modif = false;       // ModifBox
  int BoundRateIndex = 0;   // BoundRateBox
  bool AutoDetectType = false;  // AutoDetectTypeBox
  bool MoskowVer = false;   // MoskowVerCheckBox
  QString Qtv;              // QtvEdit
  QString Gut;              // GutEdit
  QString Qotop;            // QotopEdit
  QString Qvent;            // QventEdit
  QString Qgvs;             // QgvsEdit
  QString Phone;            // PhoneNumEd
  bool ConnectViaModem = false;  // ConnectViaModemBox
  bool ZavisSystem = false;      // ZavisSystemBox
  bool Channel3Off = false;      // Channel3IsOff
  bool Channel2Off = false;      // Channel2IsOff
  int ReadPortIndex = 0;         // RS232Box
  bool CreateCatalog = true;     // CreateCatalogCheckBox

  bool operator==(const CounterDialogValues&) const = default;
};

// The controls as the dialog's creation leaves them.
CounterDialogValues InitialCounterDialogValues();
// The add command's presets over what the controls hold; the model and the
// subscriber number stay as they are, and so does the number unless
// `clear_number`.
void PresetForAdd(CounterDialogValues& values, bool clear_number);
// The edit command's content for the entry `number` and its record.
CounterDialogValues ValuesForEdit(const QString& number, const tagCOUNTER_DESCR& record);
// Takes the controls back into a record: every field and the line list.
// A DN or model that the lists leave unchosen keeps the record's value. The
// number texts are assumed to convert (CheckCounterClose said so).
void TakeBackValues(const CounterDialogValues& values, tagCOUNTER_DESCR& record);

// A decimal field's text for a value: fixed point, three decimals.
QString DecimalFieldText(float value);

// ValidateFloatEdit's test of one decimal field: its trimmed text converts.
bool IsValidFloatText(const QString& text);
// ValidateFloatEdit's message for a field that does not convert.
QString FloatInputErrorText(const QString& text);

enum class CounterField { None, Number, Gmax, Qtv, Gut, Qotop, Qvent, Qgvs };

// FormCloseQuery's decision on OK.
struct CounterCloseCheck {
  CounterField refused = CounterField::None;  // the field to focus; None: the dialog closes
  QString message;       // for the "Ошибка ввода" box when refused
  QString padded_number;  // when it closes: the number as the list and the file keep it
};

// `known_numbers` null: no duplicate check. `original_number` is the edited
// entry's number (edit only). A number is compared padded to six digits, so
// an edited meter typed without its zeros is not its own duplicate.
CounterCloseCheck CheckCounterClose(const CounterDialogValues& values, bool add_mode,
                                    const QStringList* known_numbers, const QString& original_number);
