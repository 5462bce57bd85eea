#pragma once
// What the daily and the hourly statement windows have in common: a tool
// window above the program's other windows, the tool bar with its actions
// and the Word button's drop-down menu (the RTF export), the four option
// panels "Дополнительные параметры" fitted to the meter, the window height
// made of the tool bar, the date group and the visible panel, and the
// switch to the viewer's page on every activation.

#include "reports/StatementOutput.h"
#include "reports/StatementWindowLogic.h"

#include <QIcon>
#include <QKeySequence>
#include <QStyle>
#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QMenu;
class QToolBar;
class QToolButton;
class QVBoxLayout;

class TStatementForm : public QWidget {
  Q_OBJECT

public:
  QToolBar* ToolBar1;
  QMenu* ExportWordPopupMenu;

  // The option panels; a window adds them in its own order.
  QGroupBox* AddParamsBox;
  QCheckBox* ShowEpCheckBox;
  QCheckBox* BlankT3CheckBox;
  QGroupBox* AddWMnoModifParamsBox;
  QGroupBox* AddWMModifParamsBox;
  QGroupBox* AddNoMoscowQX43_2ParamsBox;
  QCheckBox* ShowInTonnCheckBox;
  QCheckBox* BlankWMT1CheckBox;
  QCheckBox* BlankWMT2CheckBox;
  QCheckBox* BlankWMP1P2CheckBox = nullptr;
  QCheckBox* BlankWMmodifP1P2CheckBox = nullptr;  // the hourly window's own

  // The viewer's page switch, called on every activation once set.
  std::function<void()> ActivateViewerPage;

  // The panels shown since the last ShowForMeter.
  const StatementPanels& Panels() const { return panels_; }

protected:
  TStatementForm(QWidget* parent, const QString& caption);

  QAction* AddAction(const QString& caption, const QString& hint, const QKeySequence& shortcut,
                     std::function<void()> handler);
  // A tool-bar image: 24 pixels, whatever sizes the style has.
  static QIcon ToolIcon(QStyle::StandardPixmap which);
  // A tool-bar button of `width` × 52 for the action; a menu makes it a
  // drop-down button. It shows the action's caption unless given its own.
  QToolButton* AddToolButton(QAction* action, int width, QMenu* menu = nullptr, const QString& caption = {});
  QGroupBox* AddPanel();
  QCheckBox* AddCheck(QGroupBox* panel, const QString& text);
  // The RTF item of the Word button's menu, named after the RTF filter.
  void AddRtfItem(std::function<void()> handler);
  // Takes the stored heights of the date group and the panels; called once
  // the window has all its parts.
  void StoreHeights(QWidget* dateBox);

  // Shows the panels for the meter and sets the window's height.
  void FitPanels(const StatementPanels& panels);
  // The check boxes as the output procedures take them.
  StatementWindowOptions Options() const;
  // The application hint around an export.
  void WithHint(const QString& hint, const std::function<void()>& step);

  bool event(QEvent* e) override;

  QVBoxLayout* layout_;

private:
  StatementPanels panels_;
  int dateBoxHeight_ = 0;
  int paramsBoxHeight_ = 0;
  int wmModifBoxHeight_ = 0;
  int wmNoModifBoxHeight_ = 0;
  int noMoscowBoxHeight_ = 0;
};

// Whether a window-less side (an output action) may run: a current meter.
bool HaveCurrentMeter();
