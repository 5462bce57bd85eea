#pragma once
// TDailyParamsFrm: the modal dialog "Параметры расчёта потреблённого тепла".
// It shows the meter's contract loads and the formulas the daily statement's
// consumption figures use, and takes four inputs: the heating season, the
// cold-water and the outdoor-air temperatures and the non-operation switch.
// The daily window loads it from CurrentMeter, shows it and copies the
// inputs back; the dialog closes, by any way, only on valid numbers.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TDailyParamsFrm : public QDialog {
  Q_OBJECT

public:
  explicit TDailyParamsFrm(QWidget* parent = nullptr);
  ~TDailyParamsFrm() override;

  void LoadFromMeter();
  void UpdateFormulaPanels();
  // Both numbers in range, the air temperature checked after the water's.
  bool FormCloseQuery();
  bool CheckValue(QLineEdit* edit, float upper, float lower);

  QCheckBox* OtopSezonCheck;
  QLabel* ZavisLabel;
  QGroupBox* GroupBox1;
  QLabel* Label7;  // "Q", or "0" outside the heating season
  QLabel* Label6;  // "*1/7"
  QLabel* Label8;  // "т/в"
  QLabel* Label9;  // "год"
  QLabel* QtvLab;
  QGroupBox* GroupBox2;
  QLabel* ZavisPanel;         // "=G1-G2"
  QLabel* NezavisPanel;       // "=(G1-G2)+G3"
  QLabel* OdnopotochPanel;    // "=0"
  QLabel* OdnopotochPanelG3;  // "=G3"
  QLabel* GutLab;             // never shown
  QLineEdit* TholWaterEdit;
  QGroupBox* GroupBox3;
  QCheckBox* TNotWork15;
  QLabel* QotopLab;
  QLabel* QventLab;
  QLabel* QgvsLab;
  QLineEdit* AirTEdit;
  QPushButton* BitBtn1;
  // Hidden: the meter's kind for the formulas.
  QCheckBox* DevQX61_1Box;
  QCheckBox* HaveM3CheckBox;
  QCheckBox* ZavisSystem;

  void done(int result) override;
};

extern TDailyParamsFrm* DailyParamsFrm;
