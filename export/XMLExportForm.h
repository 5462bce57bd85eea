#pragma once
// TXMLExportFrm: the ZELT statement export dialog. The daily statement
// window sets DateFrom, DateTo and ShowEp and shows it modally; the user
// picks the statement type, customer, responsible person and phone, and OK
// runs the export (RunZeltExport, export/ZeltExport.h) on CurrentMeter. The
// dialog closes after a run unless the run reported an error.

#include "platform/DateTime.h"
#include "reports/StatementPeers.h"

#include <QDialog>
#include <QString>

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
  // The list editors' buttons; the editors are not part of the program yet.
  QPushButton* CustomerEditBtn;
  QPushButton* ResponsibleEditBtn;
  QPushButton* PhonesEditBtn;
  QGroupBox* RadioGroup;
  QCheckBox* OpenCheckBox;
  QPushButton* ExportBtn;
  QPushButton* CancelBtn;

private:
  QButtonGroup* radio_items_;
  QString seal_constant_;  // never shown
};

// The program's instance; null until the program start creates it.
extern TXMLExportFrm* XMLExportFrm;
