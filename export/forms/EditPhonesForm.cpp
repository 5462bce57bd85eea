/*
 * Fits the shared list editor to phone numbers: the field takes the phone input mask, entries are
 * the text PhoneTextFromDisplay makes of what the field shows, and Add and Replace must first pass
 * CheckEditText.
 */
#include "export/forms/EditPhonesForm.h"

#include "export/PhoneMask.h"
#include "export/PickLists.h"
#include "platform/Beep.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QLineEdit>

TEditPhonesFrm* EditPhonesFrm = nullptr;

TEditPhonesFrm::TEditPhonesFrm(QWidget* parent) : ListEditorForm("EditPhonesFrm", "OKBtn", parent) {
  OKBtn = ok_button_;
  setWindowTitle(kPhonesList.EditorCaption);
  Label->setText(kPhonesList.EditorLabel);
  Edit->setInputMask(PhoneInputMask());
  setFixedSize(QSize(266, 336).expandedTo(minimumSizeHint()));
}

QString TEditPhonesFrm::EditText() const { return PhoneTextFromDisplay(Edit->displayText()); }

bool TEditPhonesFrm::CheckEditText() {
  // Negative means complete; otherwise Add or Replace is dropped.
  const int missing = FirstMissingPhoneDigit(EditText());
  if (missing < 0) return true;
  platform::MessageBeep(platform::MB_OK);
  Edit->setFocus();
  Edit->setCursorPosition(missing);
  return false;
}
