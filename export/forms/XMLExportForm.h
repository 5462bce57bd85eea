#pragma once
// TXMLExportFrm: the ZELT statement export dialog. The daily statement
// window sets DateFrom, DateTo and ShowEp and shows it modally; the user
// picks the statement type, customer, responsible person and phone, and OK
// runs the export (RunZeltExport, export/ZeltExport.h) on CurrentMeter. The
// dialog closes after a run unless the run reported an error.
//
// The three pick lists are kept in the program's INI file (export/PickLists.h):
// loaded when the dialog is made, their chosen entries and texts stored at
// every closing, and a whole list stored after its editor's OK. The "..."
// buttons open the editors EditItemsFrm and EditPhonesFrm; while an editor
// does not exist its button does nothing.

#include "platform/DateTime.h"
#include "reports/StatementPeers.h"

#include <QDialog>
#include <QString>

class ListEditorForm;
struct PickListKind;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TXMLExportFrm : public QDialog, public ZeltExportWindow {
  Q_OBJECT

public:
  explicit TXMLExportFrm(QWidget* parent = nullptr);
  ~TXMLExportFrm() override;

  void ExportBtnClick();
  void CancelBtnClick();
  // Loads the three lists; run by the constructor.
  void FormCreate();
  // Stores the lists' chosen entries and texts; run at every closing.
  void FormClose();
  void CustomerEditBtnClick();
  void ResponsibleEditBtnClick();
  void PhonesEditBtnClick();

  // The statement type chosen in RadioGroup (0 TE, 1 CO, 2 GVS).
  int RadioGroupItemIndex() const;
  void SetRadioGroupItemIndex(int index);

  // Set by the opener before each showing: the period's first and last day
  // and whether the make-up heat is exported.
  platform::TDateTime DateFrom = 0;
  platform::TDateTime DateTo = 0;
  bool ShowEp = false;

  // The daily statement's hand-over (StatementPeers.h): DateFrom and DateTo,
  // then the dialog shown modally.
  void SetPeriod(platform::TDateTime dateFrom, platform::TDateTime dateTo) override;
  void SetShowMakeupHeat(bool show) override;
  void ShowModal() override;
  // Where the templates lie: the program's own folder.
  QString TemplateFolder;

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QComboBox* CustomersComboBox;    // editable; its text is CONSUMER
  QComboBox* ResponsibleComboBox;  // editable; its text is RESPONSIBLE
  QComboBox* PhonesComboBox;       // a pick list; its text is PHONE
  QPushButton* CustomerEditBtn;
  QPushButton* ResponsibleEditBtn;
  QPushButton* PhonesEditBtn;
  QGroupBox* RadioGroup;
  QCheckBox* OpenCheckBox;
  QPushButton* ExportBtn;
  QPushButton* CancelBtn;

private:
  // One "..." button: the list through `editor`, then the whole section.
  void EditList(const PickListKind& kind, QComboBox* box, ListEditorForm* editor);

  QButtonGroup* radio_items_;
  QString seal_constant_;  // never shown
};

// The program's instance; null until the program start creates it.
extern TXMLExportFrm* XMLExportFrm;
