#pragma once
// TAboutBox: the dialog "О программе", shown modally by the main window's
// command HelpAbout. Its texts come from the build (app/AboutInfo.h).

#include <QDialog>

class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
  Q_OBJECT

public:
  explicit TAboutBox(QWidget* parent = nullptr);

  QLabel* ProdNameLab;
  QLabel* CompanyLab;
  QLabel* LegalLab;
  QLabel* VersionLab;
  QLabel* CommentsLab;
  QLabel* DateOfChange;
  QPushButton* OKButton;

protected:
  void showEvent(QShowEvent* event) override;
};

// The program's instance; null until the program start creates it.
extern TAboutBox* AboutBox;
