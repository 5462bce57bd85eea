#pragma once
// TEditPhonesFrm: the editor of the export dialog's phone list, "Список
// телефонов". Its field takes a number in the form +7(495)123-45-67
// (export/PhoneMask.h); adding or replacing an incomplete number beeps and
// puts the cursor at the first missing digit, with no message.

#include "export/forms/ListEditorForm.h"

class TEditPhonesFrm : public ListEditorForm {
  Q_OBJECT

public:
  explicit TEditPhonesFrm(QWidget* parent = nullptr);

  QPushButton* OKBtn;  // "OK"

protected:
  QString EditText() const override;
  bool CheckEditText() override;
};

// The program's instance; null until the program start creates it.
extern TEditPhonesFrm* EditPhonesFrm;
