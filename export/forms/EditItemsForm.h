#pragma once
// TEditItemsFrm: the editor of the customer and responsible-person lists of
// the export dialog. The caller sets its caption and Label's text, fills it
// and shows it modally; OK (ExportBtn) means the edited list is taken.

#include "export/forms/ListEditorForm.h"

class TEditItemsFrm : public ListEditorForm {
  Q_OBJECT

public:
  explicit TEditItemsFrm(QWidget* parent = nullptr);

  QPushButton* ExportBtn;  // "OK"
};

// The program's instance; null until the program start creates it.
extern TEditItemsFrm* EditItemsFrm;
