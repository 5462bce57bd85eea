#pragma once
// TDailyReportFrm: the modeless window of the daily statement of
// CurrentMeter for a period of days: print, preview, Word, RTF, Excel, the
// ZELT export and the calculation parameters. The data viewer keeps the
// period in step (SetPeriod); the window hands the user's edits of the
// period to the viewer, which calls SetPeriod back. Closing only hides it.

#include "reports/StatementOutput.h"
#include "reports/StatementWindows.h"
#include "reports/forms/StatementForm.h"

class QAction;
class QX61base;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QToolButton;

namespace platform {
class TDateFromTo97;
}

class TDailyReportFrm : public TStatementForm, public DailyStatementWindow {
  Q_OBJECT

public:
  explicit TDailyReportFrm(QWidget* parent = nullptr);
  ~TDailyReportFrm() override;

  // DailyStatementWindow
  void ShowForMeter() override;
  void SetPeriod(platform::TDateTime from, platform::TDateTime to) override;
  platform::TDateTime PeriodStart() const override;
  platform::TDateTime PeriodEnd() const override;
  QWidget* Window() override { return this; }

  void PrintActionExecute();
  void PreviewActionExecute();
  void ToWordActionExecute();
  void ToRtfItemClick();
  void ToExelActionExecute();
  void ZELTHTMLActionExecute();
  void ParamsActionExecute();
  void ExitBtnClick();
  void GroupBox2Click();
  void DateFromToFromDateUpdate();
  void DateFromToToDateUpdate();
  bool CheckPeriod();
  void UpdatePeriodCaption(platform::TDateTime from, platform::TDateTime to);
  // While a date is typed: the label reads the period as Enter would make
  // it; the picker and the viewer wait for Enter.
  void ShowTypedPeriod(bool start);

  QAction* PrintAction;
  QAction* PreviewAction;
  QAction* ToWordAction;
  QAction* ToExelAction;
  QAction* ParamsAction;
  QAction* ExitAction;
  QAction* ZELTHTMLAction;
  QToolButton* PrintBtn;
  QToolButton* PreviewBtn;
  QToolButton* ToWordBtn;
  QToolButton* ToExelBtn;
  QToolButton* XMLExportToolBtn;
  QToolButton* ToolButton1;
  QToolButton* ExitBtn;
  QGroupBox* GroupBox2;
  platform::TDateFromTo97* DateFromTo;
  QLabel* FromToDateLab;
  QFrame* Panel1;

  platform::TDateTime MinDate = 0;
  platform::TDateTime MaxDate = 0;
  // The output procedures with the export dialog and its wrapper.
  TDailyStatementOutput Output;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  enum class Step { Print, Preview, Docx, Rtf, Excel, Zelt };
  void RunOutput(Step step);
  void ApplyActions(const QX61base* meter);
  void BuildOutput(const DailyOutputRequest& request);
};

extern TDailyReportFrm* DailyReportFrm;
