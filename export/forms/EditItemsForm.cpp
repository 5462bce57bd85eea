#include "export/forms/EditItemsForm.h"

#include "meterdb/forms/FormControls.h"

#include <QLineEdit>

TEditItemsFrm* EditItemsFrm = nullptr;

namespace {

constexpr int kItemLength = 64;

}  // namespace

TEditItemsFrm::TEditItemsFrm(QWidget* parent) : ListEditorForm("EditItemsFrm", "ExportBtn", parent) {
  ExportBtn = ok_button_;
  LimitTyping(Edit, kItemLength);  // an entry put in from the file keeps its length
  setFixedSize(QSize(367, 331).expandedTo(minimumSizeHint()));
}
