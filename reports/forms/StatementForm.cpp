#include "reports/forms/StatementForm.h"

#include "meters/CurrentMeter.h"
#include "platform/Application.h"
#include "platform/forms/DialogOwner.h"
#include "platform/forms/StandardIcon.h"
#include "reports/ReportsForm.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kBorderWidth = 4;
constexpr int kButtonHeight = 52;
constexpr int kIconSize = 24;
}  // namespace

bool HaveCurrentMeter() { return static_cast<bool>(CurrentMeter); }

TStatementForm::TStatementForm(QWidget* parent, const QString& caption)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setWindowTitle(caption);
  ToolBar1 = new QToolBar(this);
  ToolBar1->setIconSize(QSize(kIconSize, kIconSize));
  ToolBar1->setFocusPolicy(Qt::StrongFocus);
  ExportWordPopupMenu = new QMenu(this);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth);
  layout_->setSpacing(0);
  layout_->addWidget(ToolBar1);
}

QAction* TStatementForm::AddAction(const QString& caption, const QString& hint, const QKeySequence& shortcut,
                                   std::function<void()> handler) {
  auto* action = new QAction(caption, this);
  // The tool buttons show the caption as it stands, accelerator and "..."
  // included; Qt's own icon text drops both.
  action->setIconText(caption);
  action->setToolTip(hint);
  action->setStatusTip(hint);
  action->setShortcut(shortcut);
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
    // What the action opens shows above this window, which stays on top.
    platform::DialogOwnerScope owner(this);
    handler();
  });
  addAction(action);
  return action;
}

QIcon TStatementForm::ToolIcon(QStyle::StandardPixmap which) { return platform::StandardIcon(which, kIconSize); }

QToolButton* TStatementForm::AddToolButton(QAction* action, int width, QMenu* menu, const QString& caption) {
  auto* button = new QToolButton(ToolBar1);
  button->setDefaultAction(action);
  if (!caption.isEmpty()) {
    // A caption of the button's own stays when the action changes (its
    // enabled state, say), which otherwise gives the button the action's.
    button->setText(caption);
    connect(action, &QAction::changed, button, [button, caption] { button->setText(caption); });
  }
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setIconSize(ToolBar1->iconSize());
  if (menu) {
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  // The layout's width, unless the caption (and a menu's arrow) needs more
  // in the font on hand: a cut caption is unreadable.
  button->setFixedSize(std::max(width, button->sizeHint().width()), kButtonHeight);
  ToolBar1->addWidget(button);
  return button;
}

QGroupBox* TStatementForm::AddPanel() {
  auto* panel = new QGroupBox(QStringLiteral("Дополнительные параметры"), this);
  new QVBoxLayout(panel);
  layout_->addWidget(panel);
  return panel;
}

QCheckBox* TStatementForm::AddCheck(QGroupBox* panel, const QString& text) {
  auto* box = new QCheckBox(text, panel);
  panel->layout()->addWidget(box);
  return box;
}

void TStatementForm::AddRtfItem(std::function<void()> handler) {
  ExportWordPopupMenu->clear();
  // Made at start, before the template holders: the filter's description
  // does not depend on an instance.
  const platform::TfrxRTFExport rtf;
  QAction* item = ExportWordPopupMenu->addAction(rtf.Description() + QStringLiteral("..."));
  connect(item, &QAction::triggered, this, [this, handler = std::move(handler)] {
    platform::DialogOwnerScope owner(this);
    handler();
  });
}

void TStatementForm::StoreHeights(QWidget* dateBox) {
  dateBoxHeight_ = dateBox->sizeHint().height();
  paramsBoxHeight_ = AddParamsBox->sizeHint().height();
  wmModifBoxHeight_ = AddWMModifParamsBox->sizeHint().height();
  wmNoModifBoxHeight_ = AddWMnoModifParamsBox->sizeHint().height();
  noMoscowBoxHeight_ = AddNoMoscowQX43_2ParamsBox->sizeHint().height();
}

void TStatementForm::FitPanels(const StatementPanels& panels) {
  panels_ = panels;
  AddParamsBox->setVisible(panels.Makeup);
  AddNoMoscowQX43_2ParamsBox->setVisible(panels.NoMoscow);
  AddWMModifParamsBox->setVisible(panels.LiquidModif);
  AddWMnoModifParamsBox->setVisible(panels.LiquidNormal);
  if (panels.LiquidNormal) {
    BlankWMT1CheckBox->setEnabled(true);
    BlankWMT2CheckBox->setEnabled(true);
  }
  if (panels.Boxes != StatementPanels::MakeupBoxes::Keep) {
    const bool makeup = panels.Boxes == StatementPanels::MakeupBoxes::Makeup;
    ShowEpCheckBox->setChecked(!makeup);
    BlankT3CheckBox->setChecked(makeup);
  }
  // Qt's frame lies outside the widget: the height is the tool bar, the
  // border, the date group and the one panel shown.
  int height = ToolBar1->sizeHint().height() + 2 * kBorderWidth + dateBoxHeight_;
  if (panels.LiquidModif)
    height += wmModifBoxHeight_;
  else if (panels.LiquidNormal)
    height += wmNoModifBoxHeight_;
  else if (panels.Makeup)
    height += paramsBoxHeight_;
  else if (panels.NoMoscow)
    height += noMoscowBoxHeight_;
  // A dialog border: as wide as its tool bar, not to be dragged.
  setFixedSize(sizeHint().width(), height);
}

StatementWindowOptions TStatementForm::Options() const {
  StatementWindowOptions options;
  options.NoMoscowPanelVisible = panels_.NoMoscow;
  options.ShowInTonn = ShowInTonnCheckBox->isChecked();
  options.ShowEp = ShowEpCheckBox->isChecked();
  options.BlankT3 = BlankT3CheckBox->isChecked();
  options.BlankWMP1P2 = BlankWMP1P2CheckBox && BlankWMP1P2CheckBox->isChecked();
  options.BlankWMmodifP1P2 = BlankWMmodifP1P2CheckBox && BlankWMmodifP1P2CheckBox->isChecked();
  options.BlankWMT1 = BlankWMT1CheckBox->isChecked();
  options.BlankWMT2 = BlankWMT2CheckBox->isChecked();
  return options;
}

void TStatementForm::WithHint(const QString& hint, const std::function<void()>& step) {
  platform::SetApplicationHint(hint);
  step();
  platform::SetApplicationHint(QString());
}

bool TStatementForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && ActivateViewerPage) ActivateViewerPage();
  return QWidget::event(e);
}
