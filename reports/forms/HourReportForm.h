#pragma once
// THourReportFrm: the modeless window of the hourly statement of one day of
// CurrentMeter: print, preview, Word and RTF. The data viewer keeps the day
// in step (SetDate); the window hands a day the user enters to the viewer,
// which calls SetDate back. Closing only hides it.

#include "reports/StatementOutput.h"
#include "reports/StatementWindows.h"
#include "reports/forms/StatementForm.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QToolButton;
class QX61base;

namespace platform {
class TDateEdit97;
}

class THourReportFrm : public TStatementForm, public HourStatementWindow {
  Q_OBJECT

public:
  explicit THourReportFrm(QWidget* parent = nullptr);
  ~THourReportFrm() override;

  // HourStatementWindow
  void ShowForMeter() override;
  void SetDate(platform::TDateTime day) override;
  platform::TDateTime ReportDate() const override;
  QWidget* Window() override { return this; }

  void PrintBtnClick();
  void PreviewBtnClick();
  void ToWordBtnClick();
  void ToRtfItemClick();
  void ExitBtnClick();
  void ReportDateUpdateDate(platform::TDateTime& date);
  void DateBoxClick();
  bool CheckDate();
  void UpdateDateCaption(platform::TDateTime day);

  QAction* PrintAction;
  QAction* PreviewAction;
  QAction* ToWordAction;
  QAction* CloseAction;
  QToolButton* PrintBtn;
  QToolButton* PreviewBtn;
  QToolButton* ToWordBtn;
  QToolButton* ExitBtn;
  QGroupBox* DateBox;
  platform::TDateEdit97* ReportDateEdit;  // the form's ReportDate field
  QLabel* DateLab;
  QFrame* Panel1;

  platform::TDateTime MinDate = 0;
  platform::TDateTime MaxDate = 0;
  // The output procedures with the export dialog and its wrapper.
  THourStatementOutput Output;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void RunOutput(bool preview, int exportKind);
  void BuildOutput(const HourOutputRequest& request);
  void ApplyActions(const QX61base* meter);
  // The date line while a date is typed, before Enter takes it.
  void ShowTypedDate();
};

extern THourReportFrm* HourReportFrm;
