#pragma once
// TAddEditCounterFrm: the modal dialog in which one meter of the meter list
// is added or edited. The parameters dialog prepares its controls from a
// record (SetValues), shows it and takes the values back (Values); the
// dialog owns no record. On OK it checks the input (FormCloseQuery, plain
// code in AddEditCounterLogic.h), creates the meter's data folder when asked
// and leaves the six-digit number in NumberEdit.
//
// Some controls are never shown: they carry their fields through the
// dialog, and the parameters dialog and the adapter reading set and read them.

#include "meterdb/AddEditCounterLogic.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TAddEditCounterFrm : public QDialog {
  Q_OBJECT

public:
  explicit TAddEditCounterFrm(QWidget* parent = nullptr);

  // The controls' content, and setting it (BoundRateBox follows ModifBox).
  CounterDialogValues Values() const;
  void SetValues(const CounterDialogValues& values);

  // Event handlers.
  void FormCreate();
  void FormShow();
  // Whether the dialog may close with `result`; refuses with a box, the
  // focus in the field at fault.
  bool FormCloseQuery(int result);
  void TypeComboBoxChange();
  void ModifBoxClick();

  // Shown.
  QLineEdit* NumberEdit;   // "Номер": six digits
  QLineEdit* AbonentEd;    // "Абонент"
  QLineEdit* InfoEdit;     // "Адрес"
  QComboBox* RS232Box;     // "Используемый последовательный интерфейс"
  QLineEdit* PhoneNumEd;   // "Номер телефона"
  QCheckBox* ConnectViaModemBox;
  QCheckBox* CreateCatalogCheckBox;
  QLineEdit* QtvEdit;
  QLineEdit* QotopEdit;
  QLineEdit* QventEdit;
  QLineEdit* QgvsEdit;
  QCheckBox* ZavisSystemBox;
  QCheckBox* Channel2IsOff;
  QCheckBox* Channel3IsOff;
  QPushButton* OKBtn;
  QPushButton* ExitBtn;
  // Never shown.
  QComboBox* TypeComboBox;  // the model list
  QComboBox* DyComboBox;    // the DN list
  QLineEdit* GmaxEdit;
  QCheckBox* ModifBox;
  QComboBox* BoundRateBox;
  QCheckBox* AutoDetectTypeBox;
  QCheckBox* MoskowVerCheckBox;
  QLineEdit* GutEdit;

  // True while adding, false while editing.
  bool AddMode = false;
  // The list's numbers for the duplicate check; none: no check.
  std::optional<QStringList> KnownNumbers;
  // The edited entry's number, trimmed (edit only).
  QString OriginalNumber;
  // The six-digit number of the meter last added; the reading window
  // selects it.
  QString LastAddedNumber;

  // Field labels, for the tests of what the user sees.
  QLabel* QtvLabel;
  QLabel* GutLabel;
  QLabel* QotopLabel;
  QLabel* QventLabel;
  QLabel* QgvsLabel;

public slots:
  void done(int result) override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  QLineEdit* FieldEdit(CounterField field) const;
};

// The program's instance; null until the program start creates it.
extern TAddEditCounterFrm* AddEditCounterFrm;
