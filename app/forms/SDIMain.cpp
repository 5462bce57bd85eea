/*
 * Implements the main window. It builds the actions, menus, tool bar and status bar, loads the
 * settings and the recent-file list in its constructor, and acts as the MainWindowPeers that the
 * shared operations (ReadSegments, OpenRecentFile, OpenStartupFile, MainWindowMayClose) call back
 * into. Other forms are reached through their global pointers, and each use checks for null.
 * AttachForms, called once every form exists, installs the viewer and reading-window hooks, the
 * statement-settings source and the hint hook; the destructor removes the last two only if
 * AttachForms ran. The first show runs FormShow, and an accepted close runs FormClose, which saves
 * the settings and the recent files.
 */
#include "app/forms/SDIMain.h"

#include "app/forms/AboutKelvorM.h"
#include "common/Uses.h"
#include "link/forms/ReadForm.h"
#include "link/line/COMwork.h"
#include "meterdb/forms/AddEditCounter.h"
#include "meterdb/forms/EdParams.h"
#include "meters/CurrentMeter.h"
#include "platform/AppPaths.h"
#include "platform/Application.h"
#include "platform/DataFileType.h"
#include "platform/Folders.h"
#include "platform/forms/DialogOwner.h"
#include "platform/forms/StandardIcon.h"
#include "platform/RecentFilesStore.h"
#include "platform/report/PreparedPages.h"
#include "reports/StatementSettings.h"
#include "reports/StatementWindows.h"
#include "viewer/forms/SementsView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TSDIAppForm* SDIAppForm = nullptr;

namespace {

// A hint "short|long": the short part is the tool tip, the long one the
// status-bar text; without "|" both are the whole hint.
void SetHint(QAction* action, const QString& hint) {
  // Only the first '|' splits the hint. For "Выход|Выход из программы" the tool tip becomes
  // "Выход" and the status tip "Выход из программы"; any later '|' stays in the status text.
  const qsizetype bar = hint.indexOf(u'|');
  action->setToolTip(bar < 0 ? hint : hint.left(bar));
  action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

WindowRect RectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

WindowRect VirtualDesktop() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen, a square 1048576 pixels wide with its corner at the origin is used as
  // the desktop.
  return screen ? RectOf(screen->virtualGeometry()) : WindowRect{0, 0, 1 << 20, 1 << 20};
}

// A statement window's place, for the settings.
std::optional<WindowRect> PlaceOf(QWidget* window) {
  // A statement window that does not exist yields no place at all rather than an empty rectangle.
  if (!window) return std::nullopt;
  return RectOf(QRect(window->pos(), window->size()));
}

// A path as a menu text: '&' is no mnemonic there.
QString MenuText(const QString& path) {
  QString text = path;
  // For example, "R&D" becomes "R&&D", so the menu shows the ampersand instead of underlining the
  // next letter.
  return text.replace(u'&', QStringLiteral("&&"));
}

// Tool-bar images are 32 pixels.
QIcon ToolBarIcon(QStyle::StandardPixmap pixmap) { return platform::StandardIcon(pixmap, 32); }

}  // namespace

TSDIAppForm::TSDIAppForm(QWidget* parent) : QMainWindow(parent) {
  setMinimumSize(640, 480);
  resize(902, 603);

  // client_ later holds both the backdrop and the viewer in the same grid cell, so the viewer,
  // once shown, covers the hints.
  client_ = new QWidget(this);
  // The dark backdrop on its own widget: a background role set on the
  // client area would pass to the viewer inside it, whose texts would then
  // take the light colour meant for a dark ground.
  auto* background = new QWidget(client_);
  background->setAutoFillBackground(true);
  background->setBackgroundRole(QPalette::Dark);
  auto* hints = new QVBoxLayout(background);
  for (const QString& text :
       {QStringLiteral("Для считывания данных из прибора или адаптера переноса нажмите \"Из приборов\""),
        QStringLiteral("Для загрузки данных из файла нажмите \"Из файла\"")}) {
    auto* label = new QLabel(text, background);
    label->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    hints->addWidget(label);
  }
  hints->addStretch(1);
  auto* grid = new QGridLayout(client_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(background, 0, 0);
  setCentralWidget(client_);

  // Actions must exist before the menus and the tool bar add them. BuildToolBar styles the buttons
  // from Settings before LoadSettings runs, and LoadSettings hands ::LoadSettings hooks that can
  // restyle them.
  BuildActions();
  BuildMenus();
  BuildToolBar();
  BuildStatusBar();

  // The constructor's steps: the program's name, its INI file, the settings,
  // the recent list, the caption, the formats, the data-file type.
  ProgramName = platform::ExecutableBaseName();
  // IniFile must exist before LoadSettings, which reads through IniFile.get(), and before
  // LoadRecentFiles.
  IniFile = std::make_unique<platform::IniFile>(ProgramIniFileName());
  LoadSettings();
  LoadRecentFiles();
  setWindowTitle(ProgramTitle);
  SetNumberDateFormats();
  // Any exception from registering the data-file type is swallowed, so start-up carries on.
  try {
    platform::RegisterDataFileType(QCoreApplication::applicationFilePath());
  } catch (...) {
    // The program works without the type.
  }
  // FormCreate.
  LoadExecutionStateApi();
  setWindowIcon(QApplication::windowIcon());
  // The session's commit request goes to CommitDataRequest, where an open port can refuse the
  // log-off.
  connect(qApp, &QGuiApplication::commitDataRequest, this,
          [this](QSessionManager& manager) { CommitDataRequest(manager); });
}

TSDIAppForm::~TSDIAppForm() {
  // Set first, so UpdateDataActions and RepaintStatusBar, if called during teardown, return at
  // once.
  Destroying = true;
  // The statement-settings source and the hint hook are cleared only if AttachForms installed
  // them.
  if (attached_) {
    SetStatementSettingsSource({});
    platform::SetApplicationHintHook({});
  }
  // The global is cleared only if it still points at this window.
  if (SDIAppForm == this) SDIAppForm = nullptr;
}

// ---------------------------------------------------------------- layout

void TSDIAppForm::BuildActions() {
  // A null handler leaves the action unconnected: Exit gets its own connection below, and
  // RecentAction only opens its sub-menu.
  auto make = [this](const QString& text, const QString& hint, QStyle::StandardPixmap icon,
                     void (TSDIAppForm::*handler)()) {
    auto* action = new QAction(ToolBarIcon(icon), text, this);
    SetHint(action, hint);
    if (handler) connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
  };
  ReadSegmentsAction = make(QStringLiteral("&Считать из прибора..."),
                            QStringLiteral("Считывание данных|Считывание данных из прибора или адаптера переноса"),
                            QStyle::SP_DriveNetIcon, &TSDIAppForm::ReadSegmentsActionExecute);
  ReadSegmentsAction->setIconText(QStringLiteral("Из приборов"));
  ReadSegmentsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  OpenSegmentsAction = make(QStringLiteral("За&грузить из &файла..."),
                            QStringLiteral("Загрузка данных из файла|Загрузка данных приборов из файла"),
                            QStyle::SP_DialogOpenButton, &TSDIAppForm::OpenSegmentsActionExecute);
  OpenSegmentsAction->setIconText(QStringLiteral("Из файла"));
  OpenSegmentsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  RecentAction = make(QStringLiteral("Загрузить последние"),
                      QStringLiteral("Загрузить один из последних открытых файлов"), QStyle::SP_FileDialogDetailedView,
                      nullptr);
  SaveSegmentsAction = make(QStringLiteral("Сох&ранить в файле..."),
                            QStringLiteral("Сохранение данных файле|Сохранение данных теплосчётчика в файле"),
                            QStyle::SP_DialogSaveButton, &TSDIAppForm::SaveSegmentsActionExecute);
  SaveSegmentsAction->setIconText(QStringLiteral("Сохранить"));
  SaveSegmentsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  Exit = make(QStringLiteral("Вы&ход"), QStringLiteral("Выход|Выход из программы"), QStyle::SP_DialogCloseButton,
              nullptr);
  // Exit goes through close(), so closeEvent's check and FormClose's saving run just as for the
  // window's close button.
  connect(Exit, &QAction::triggered, this, &QWidget::close);
  PerHourReport = make(QStringLiteral("Среднечасовая..."),
                       QStringLiteral("Просмотр и печать ведомости регистрации среднечасовых параметров "
                                      "теплопотребления"),
                       QStyle::SP_FileDialogContentsView, &TSDIAppForm::PerHourReportExecute);
  PerHourReport->setIconText(QStringLiteral("Среднечасовая"));
  PerSutkiReport = make(QStringLiteral("Среднесуточная..."),
                        QStringLiteral("Просмотр и печать ведомости регистрации среднесуточных параметров "
                                       "теплопотребления"),
                        QStyle::SP_FileDialogListView, &TSDIAppForm::PerSutkiReportExecute);
  PerSutkiReport->setIconText(QStringLiteral("Среднесуточная"));
  FromQRPAction = make(QStringLiteral("Из файла..."), QStringLiteral("Прочитать ведомость из файла отчёта (*.QRP)"),
                       QStyle::SP_FileIcon, &TSDIAppForm::FromQRPActionExecute);
  ProgParamsAction = make(QStringLiteral("Параметры программы"),
                          QStringLiteral("Настройка|Настройка параметров работы программы"),
                          QStyle::SP_ComputerIcon, &TSDIAppForm::ProgParamsActionExecute);
  HelpAbout = make(QStringLiteral("&О программе..."),
                   QStringLiteral("О программе|Вывод информации о программе и номера версии"),
                   QStyle::SP_MessageBoxInformation, &TSDIAppForm::HelpAboutExecute);

  // The report-file dialog is configured once; FromQRPActionExecute resets only its file name on
  // each use.
  OpenQRPDlg.mode = platform::FileDialogRequest::Mode::Open;
  OpenQRPDlg.title = QStringLiteral("Открытие файла отчета");
  OpenQRPDlg.filter = platform::kPreparedReportFilter;
}

void TSDIAppForm::BuildMenus() {
  DataMenu = menuBar()->addMenu(QStringLiteral("&Данные"));
  DataMenu->addAction(ReadSegmentsAction);
  DataMenu->addAction(OpenSegmentsAction);
  RecentMenu = new QMenu(this);
  RecentAction->setMenu(RecentMenu);
  DataMenu->addAction(RecentAction);
  DataMenu->addAction(SaveSegmentsAction);
  DataMenu->addSeparator();
  DataMenu->addAction(Exit);

  ReportsMenu = menuBar()->addMenu(QStringLiteral("&Ведомости"));
  ReportsMenu->addAction(PerHourReport);
  ReportsMenu->addAction(PerSutkiReport);
  ReportsMenu->addSeparator();
  ReportsMenu->addAction(FromQRPAction);

  SetupMenu = menuBar()->addMenu(QStringLiteral("&Настройка"));
  SetupMenu->addAction(ProgParamsAction);
  SetupMenu->addSeparator();
  SetupMenu->addAction(HelpAbout);
}

void TSDIAppForm::BuildToolBar() {
  ActionToolBar = addToolBar(QStringLiteral("ActionToolBar"));
  ActionToolBar->setMovable(false);
  ActionToolBar->setIconSize(QSize(32, 32));
  ActionToolBar->addAction(ReadSegmentsAction);
  ActionToolBar->addAction(OpenSegmentsAction);
  ActionToolBar->addAction(SaveSegmentsAction);
  ActionToolBar->addSeparator();
  ActionToolBar->addAction(PerHourReport);
  ActionToolBar->addAction(PerSutkiReport);
  ActionToolBar->addSeparator();
  ActionToolBar->addAction(Exit);
  RecentToolbarMenu = new QMenu(this);
  // widgetForAction gives the tool button made for OpenSegmentsAction. MenuButtonPopup lets a
  // click run the open command while the arrow drops down the recent files.
  OpenToolButton = qobject_cast<QToolButton*>(ActionToolBar->widgetForAction(OpenSegmentsAction));
  OpenToolButton->setMenu(RecentToolbarMenu);
  OpenToolButton->setPopupMode(QToolButton::MenuButtonPopup);
  // Sets the button style from the captions flag currently in Settings.
  ApplyButtonsCaptions(Settings.ButtonsCaptions);
}

void TSDIAppForm::BuildStatusBar() {
  StatusPanel0 = new QLabel(this);
  // This width holds only until the first resizeEvent, which sets it to two thirds of the window's
  // width.
  StatusPanel0->setFixedWidth(410);
  StatusPanel1 = new QLabel(this);
  StatusPanel1->setFixedWidth(25);
  StatusPanel2 = new QLabel(this);
  StatusPanel2->setMinimumWidth(50);
  StatusPanel2->setStyleSheet(QStringLiteral("color: red;"));
  statusBar()->addWidget(StatusPanel0);
  statusBar()->addWidget(StatusPanel1);
  // Stretch factor 1 gives the message count whatever width the other two panels leave.
  statusBar()->addWidget(StatusPanel2, 1);
}

void TSDIAppForm::AttachForms() {
  // Marks that the destructor must take back the statement-settings source and the hint hook.
  attached_ = true;
  if (SegViewFrm) {
    // The viewer goes into cell 0,0, the same cell as the backdrop, so it lies over the hints.
    if (auto* grid = qobject_cast<QGridLayout*>(client_->layout())) grid->addWidget(SegViewFrm, 0, 0);
    SegViewFrm->UpdateDataActions = [this] { UpdateDataActions(); };
    SegViewFrm->MessageCountChanged = [this] { RepaintStatusBar(); };
    SegViewFrm->ShowHint = [this](const QString& text) { ShowHint(text); };
    // Every save, also one asked for by a question about unsaved data.
    SegViewFrm->DataFileSaved = [this](const QString& path) {
      AddRecentFile(path);
      if (CurrentMeter) CurrentMeter->FileName = path;
    };
  }
  SetStatementSettingsSource([this] { return StatementSettings{Settings.PrintClassicReport, Settings.DailyItog}; });
  platform::SetApplicationHintHook([this](const QString& text) { ShowHint(text); });
  if (ReadFrm) {
    ReadFrm->ParamsCommand = [this] { ProgParamsActionExecute(); };
    ReadFrm->ProgramPort = [this] { return Settings.ComPortName; };
    ReadFrm->ReadAllErrorsSetting = [this] { return Settings.ReadAllErrors; };
  }
}

void TSDIAppForm::ShowAsPlaced() {
  if (placement_.state == kWindowMaximized) {
    showMaximized();
  } else {
    show();
  }
}

void TSDIAppForm::ShowHint(const QString& text) { StatusPanel0->setText(text); }

// Status tips are shown in StatusPanel0. Returning true keeps QMainWindow from also showing them
// as a temporary status-bar message.
bool TSDIAppForm::event(QEvent* e) {
  if (e->type() == QEvent::StatusTip) {
    ShowHint(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  return QMainWindow::event(e);
}

void TSDIAppForm::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  // For example, a 902-pixel-wide window gives the hint panel 601 pixels (902*2/3 in integer
  // division).
  StatusPanel0->setFixedWidth(width() * 2 / 3);
}

void TSDIAppForm::RepaintStatusBar() {
  // Skipped during teardown, when the viewer may already be gone.
  if (Destroying) return;
  // Data the viewer holds but no longer shows (closed for a reading) have
  // nothing to report.
  const bool data = SegViewFrm && SegViewFrm->HasData && !SegViewFrm->isHidden();
  // Messages count only while the viewer shows data and its messages tab is visible.
  const bool messages =
      data && SegViewFrm->PageControl->isTabVisible(SegViewFrm->PageControl->indexOf(SegViewFrm->MessagesSheet));
  if (!data) {
    StatusPanel1->clear();
    StatusPanel2->clear();
  } else if (messages) {
    StatusPanel1->setPixmap(ToolBarIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    // The count is one less than the grid's RowCount, so a grid of 4 rows reports "(3)".
    StatusPanel2->setText(QStringLiteral("Имеются сообщения обработки (") +
                          QString::number(SegViewFrm->MessagesGrid->RowCount() - 1) + u')');
  } else {
    StatusPanel1->setPixmap(ToolBarIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    StatusPanel2->clear();
  }
}

// ---------------------------------------------------------------- settings

void TSDIAppForm::ApplyButtonsCaptions(bool show) {
  Settings.ButtonsCaptions = show;
  // Icons only when captions are off. With captions on, the text sits beside the icon in list
  // style and under it otherwise.
  ActionToolBar->setToolButtonStyle(!show                      ? Qt::ToolButtonIconOnly
                                    : Settings.ButtonsListStyle ? Qt::ToolButtonTextBesideIcon
                                                                : Qt::ToolButtonTextUnderIcon);
}

void TSDIAppForm::ApplyButtonsListStyle(bool list) {
  Settings.ButtonsListStyle = list;
  // Re-applies the captions so the new list style takes effect, then refits the tool bar to the
  // changed buttons.
  ApplyButtonsCaptions(Settings.ButtonsCaptions);
  ActionToolBar->adjustSize();
}

void TSDIAppForm::LoadSettings() {
  SettingsWindowHooks hooks;
  hooks.SetNumberDateFormats = [] { SetNumberDateFormats(); };
  hooks.ApplyButtonsCaptions = [this](bool on) { ApplyButtonsCaptions(on); };
  hooks.ApplyButtonsListStyle = [this](bool on) { ApplyButtonsListStyle(on); };
  // placement_ starts as a normal window at its current geometry and is passed to ::LoadSettings,
  // which may overwrite it.
  placement_.state = kWindowNormal;
  placement_.bounds = RectOf(QRect(pos(), size()));
  ::LoadSettings(IniFile.get(), Settings, placement_, VirtualDesktop(), hooks);
  RecentMeterAtStart = ReadRecentMeter(IniFile.get());
  // A maximized placement leaves the geometry alone; ShowAsPlaced maximizes the window later.
  if (placement_.state != kWindowMaximized) {
    move(placement_.bounds.left, placement_.bounds.top);
    resize(placement_.bounds.width, placement_.bounds.height);
  }
}

void TSDIAppForm::SaveSettings() {
  SettingsWindowHooks hooks;
  hooks.SetNumberDateFormats = [] { SetNumberDateFormats(); };
  hooks.ShowNormal = [this] { showNormal(); };
  SavedWindows windows;
  // Maximized is checked before minimized.
  windows.main_window.state = isMaximized() ? kWindowMaximized : isMinimized() ? kWindowMinimized : kWindowNormal;
  // When the window is not normal, its restore geometry is stored instead of the current frame, so
  // a maximized window does not save the full screen as its bounds.
  const QRect normal = windows.main_window.state == kWindowNormal ? QRect(pos(), size()) : normalGeometry();
  windows.main_window.bounds = RectOf(normal);
  windows.hourly_report = PlaceOf(HourReportWindow ? HourReportWindow->Window() : nullptr);
  windows.daily_report = PlaceOf(DailyReportWindow ? DailyReportWindow->Window() : nullptr);
  // A run whose reading window chose no meter (never opened) keeps the
  // meter of the runs before.
  if (ReadFrm) windows.recent_meter = ReadFrm->MeterChoiceEmpty() ? RecentMeterAtStart : ReadFrm->ChosenMeterNumber();
  ::SaveSettings(IniFile.get(), Settings, windows, hooks);
}

void TSDIAppForm::RestoreReportPositions() {
  // Each window's current place, or none if the window does not exist, is passed in; every place
  // that holds a value afterwards moves its window there.
  std::optional<WindowRect> hourly = PlaceOf(HourReportWindow ? HourReportWindow->Window() : nullptr);
  std::optional<WindowRect> daily = PlaceOf(DailyReportWindow ? DailyReportWindow->Window() : nullptr);
  ::RestoreReportPositions(IniFile.get(), RectOf(QRect(pos(), size())), VirtualDesktop(), hourly, daily);
  if (hourly) HourReportWindow->Window()->move(hourly->left, hourly->top);
  if (daily) DailyReportWindow->Window()->move(daily->left, daily->top);
}

// ---------------------------------------------------------------- recent files

void TSDIAppForm::LoadRecentFiles() {
  const platform::RecentFilesStore store;
  const std::optional<QStringList> stored = store.Read();
  // If Load reports failure, the stored list is overwritten with an empty one. Each stored path is
  // checked for existence, and the menus are rebuilt either way.
  if (!Recent.Load(stored, [](const QString& path) { return platform::FileExists(path); })) store.Write({});
  SyncRecentMenus();
}

void TSDIAppForm::SaveRecentFiles() { platform::RecentFilesStore().Write(Recent.Paths()); }

void TSDIAppForm::AddRecentFile(const QString& path) {
  // The menus are rebuilt only when Add reports that the list changed.
  if (Recent.Add(path, [](const QString& p) { return platform::FileExists(p); })) SyncRecentMenus();
}

void TSDIAppForm::SyncRecentMenus() {
  for (QMenu* menu : {RecentMenu, RecentToolbarMenu}) {
    // The entries are the menu's own: clear() deletes them (deleting them
    // again afterwards freed them twice).
    menu->clear();
    for (const RecentEntry& entry : Recent.Entries()) {
      auto* action = new QAction(MenuText(entry.Path), menu);
      action->setToolTip(entry.Path);
      action->setStatusTip(entry.Path);
      // Disabled entries are shown greyed out and get no triggered connection.
      action->setEnabled(entry.Enabled);
      if (entry.Enabled) {
        // The lambda captures its own copy of the path, so it does not depend on the entry after
        // the menus are rebuilt.
        const QString path = entry.Path;
        connect(action, &QAction::triggered, this, [this, path] { OpenRecentFileActionExecute(path); });
      }
      menu->addAction(action);
    }
  }
}

void TSDIAppForm::OpenRecentFileActionExecute(const QString& path) { OpenRecentFile(*this, path); }

// ---------------------------------------------------------------- commands

void TSDIAppForm::ReadSegmentsActionExecute() { ReadSegments(*this); }

void TSDIAppForm::RunReadingWindow() {
  if (!ReadFrm) return;
  // With no meter chosen yet in this run, the reading window starts from the recent meter read
  // afresh from the INI file.
  if (ReadFrm->MeterChoiceEmpty()) ReadFrm->LastMeterNumber = ReadRecentMeter(IniFile.get());
  // The viewer is closed for the reading: behind the reading window the main
  // window shows no data either.
  UpdateDataActions();
  ShowDataInTitle();
  RepaintStatusBar();
  // Runs the reading window modally. The refreshes after it reflect whatever the reading did to
  // the viewer's data.
  platform::ExecOwned(*ReadFrm);
  RepaintStatusBar();
  UpdateDataActions();
  RepaintStatusBar();
  ShowDataInTitle();
}

void TSDIAppForm::ShowDataInTitle() {
  if (SegViewFrm && SegViewFrm->HasData && SegViewFrm->isVisible())
    SegViewFrm->ShowMeterInTitle();
  else
    setWindowTitle(ProgramTitle);
}

void TSDIAppForm::OpenSegmentsActionExecute() {
  // The open statement windows are closed before other data can be loaded.
  CloseStatementWindows();
  // Only a successful open adds the dialog's file name to the recent list.
  if (SegViewFrm && SegViewFrm->OpenDataWithDialog()) AddRecentFile(SegViewFrm->OpenDataDialog.fileName);
  UpdateDataActions();
  RepaintStatusBar();
}

void TSDIAppForm::SaveSegmentsActionExecute() {
  if (SegViewFrm) SegViewFrm->SaveDataWithDialog();
}

void TSDIAppForm::PerHourReportExecute() {
  if (!HourReportWindow) return;
  // Switches the viewer to its hourly tab before the hourly statement window is shown.
  if (SegViewFrm) SegViewFrm->PageControl->setCurrentWidget(SegViewFrm->HourSheet);
  HourReportWindow->ShowForMeter();
  RepaintStatusBar();
}

void TSDIAppForm::PerSutkiReportExecute() {
  if (!DailyReportWindow) return;
  DailyReportWindow->ShowForMeter();
  if (SegViewFrm && SegViewFrm->isVisible()) SegViewFrm->setFocus();
  RepaintStatusBar();
}

void TSDIAppForm::FromQRPActionExecute() {
  // The name is cleared so each dialog starts without one; an accepted name is stored back
  // afterwards.
  OpenQRPDlg.fileName.clear();
  const platform::FileDialogResult chosen = platform::ExecuteFileDialog(OpenQRPDlg);
  if (!chosen.accepted) return;
  OpenQRPDlg.fileName = chosen.fileName;
  ShowPreparedReportFile(chosen.fileName);
}

void TSDIAppForm::ProgParamsActionExecute() {
  if (!ParamsFrm) return;
  // The dialog is filled from the current Settings each time it opens.
  ParamsFrm->SetGeneralParams(GeneralParamsFromSettings(Settings));
  if (AddEditCounterFrm) AddEditCounterFrm->LastAddedNumber.clear();
  // A cancelled dialog changes nothing: no settings are taken and nothing is saved.
  if (platform::ExecOwned(*ParamsFrm) != QDialog::Accepted) return;
  const GeneralParams params = ParamsFrm->GetGeneralParams();
  TakeGeneralParams(params, Settings);
  ApplyButtonsCaptions(params.ButtonsCaptions);
  ApplyButtonsListStyle(params.ButtonsListStyle);
  if (ReadFrm && ReadFrm->isVisible()) ReadFrm->RefreshMeterList();
  if (AddEditCounterFrm) AddEditCounterFrm->LastAddedNumber.clear();
  if (SegViewFrm && SegViewFrm->HasData) SegViewFrm->CompareWithMeterDatabase();
  // The meter database is saved before the settings. A failure in SaveSettings is reported through
  // HandleCurrentException and does not end the command.
  ParamsFrm->SaveMeterDatabase();
  try {
    SaveSettings();
  } catch (...) {
    platform::HandleCurrentException();
  }
  // The current meter's caption form is recomputed from the new settings.
  if (CurrentMeter) CurrentMeter->CaptionForm = static_cast<std::uint32_t>(CaptionFormFor(Settings));
}

void TSDIAppForm::HelpAboutExecute() {
  if (AboutBox) platform::ExecOwned(*AboutBox);
}

void TSDIAppForm::UpdateDataActions() {
  if (Destroying) return;  // the viewer may be gone already
  DataActionInputs in;
  // The viewer fields stay at their defaults when no viewer exists.
  in.Terminating = QCoreApplication::closingDown();
  in.WindowDisabled = !isEnabled();
  in.Destroying = Destroying;
  if (SegViewFrm) {
    in.ViewerVisible = SegViewFrm->isVisible();
    in.ViewerEnabled = SegViewFrm->isEnabled();
    in.HourRows = SegViewFrm->HourGrid->RowCount();
    in.DailyRows = SegViewFrm->SutkiGrid->RowCount();
  }
  in.HourWindowExists = HourReportWindow != nullptr;
  in.DailyWindowExists = DailyReportWindow != nullptr;
  const std::optional<DataActionStates> states = DataActionStatesFor(in);
  // With no states returned, the three actions keep their enabled state.
  if (!states) return;
  SaveSegmentsAction->setEnabled(states->Save);
  PerHourReport->setEnabled(states->HourReport);
  PerSutkiReport->setEnabled(states->DailyReport);
}

// ---------------------------------------------------------------- session

int TSDIAppForm::WMQueryEndSession() { return QueryEndSessionAnswer(IsPortOpen()); }

long TSDIAppForm::WMPowerBroadcast(int event) {
  const PowerBroadcastAnswer answer = PowerBroadcastAnswerFor(event, IsPortOpen());
  // Log lines go to the reading window only if it exists; the answer is returned either way.
  if (ReadFrm)
    for (const QString& line : answer.LogLines) ReadFrm->AddLogLine(line);
  return answer.Answer;
}

int TSDIAppForm::WMSettingChange() { return SettingChangeAnswer(); }

void TSDIAppForm::CommitDataRequest(QSessionManager& manager) {
  // The log-off is cancelled only when WMQueryEndSession answers 0 and the session manager allows
  // interaction; release then returns control to the session manager.
  if (WMQueryEndSession() == 0 && manager.allowsInteraction()) {
    manager.cancel();
    manager.release();
  }
}

// ---------------------------------------------------------------- peers

bool TSDIAppForm::MeterListEmpty() { return !ParamsFrm || ParamsFrm->Database.Meters.Count() == 0; }

void TSDIAppForm::LoadMeterDatabase() {
  if (ParamsFrm) ParamsFrm->LoadMeterDatabase();
}

bool TSDIAppForm::ViewerVisible() { return SegViewFrm && SegViewFrm->isVisible(); }

// With no viewer the data counts as saved (1).
int TSDIAppForm::DataSaved() { return SegViewFrm ? SegViewFrm->DataSaved : 1; }

void TSDIAppForm::SetDataSaved(int saved) {
  if (SegViewFrm) SegViewFrm->DataSaved = saved;
}

bool TSDIAppForm::HasData() { return SegViewFrm && SegViewFrm->HasData; }

bool TSDIAppForm::SaveDataWithDialog() { return SegViewFrm && SegViewFrm->SaveDataWithDialog(); }

bool TSDIAppForm::LoadDataFile(const QString& path) { return SegViewFrm && SegViewFrm->LoadDataFile(path); }

void TSDIAppForm::ShowViewer() {
  if (SegViewFrm) SegViewFrm->show();
}

void TSDIAppForm::CloseViewer() {
  // The questions are asked already; the viewer's own close would ask again.
  if (SegViewFrm) SegViewFrm->hide();
}

void TSDIAppForm::CompareWithMeterDatabase() {
  if (SegViewFrm) SegViewFrm->CompareWithMeterDatabase();
}

void TSDIAppForm::SetDataDialogsFolder(const QString& folder) {
  if (!SegViewFrm) return;
  SegViewFrm->OpenDataDialog.folder = folder;
  SegViewFrm->SaveDataDialog.folder = folder;
}

void TSDIAppForm::CloseStatementWindows() {
  if (DailyReportWindow) DailyReportWindow->Window()->close();
  if (HourReportWindow) HourReportWindow->Window()->close();
}

bool TSDIAppForm::FileExists(const QString& path) { return platform::FileExists(path); }

// ---------------------------------------------------------------- showing and closing

void TSDIAppForm::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // shown_ makes FormShow run only on the first show; later shows, such as after a minimize, skip
  // it.
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TSDIAppForm::FormShow() {
  if (ParamsFrm) ParamsFrm->SetGeneralParams(GeneralParamsFromSettings(Settings));
  UpdateDataActions();
  RestoreReportPositions();
  // Only the first argument is opened as the start-up file, together with the executable's folder.
  if (!StartupArguments.isEmpty()) OpenStartupFile(*this, StartupArguments.first(), platform::ExecutableFolder());
}

void TSDIAppForm::closeEvent(QCloseEvent* e) {
  // If MainWindowMayClose refuses, the event is ignored and the window stays open without saving
  // anything.
  if (!MainWindowMayClose(*this)) {
    e->ignore();
    return;
  }
  FormClose();
  e->accept();
}

void TSDIAppForm::FormClose() {
  // IniFile is reset after saving, so a second FormClose skips the settings; the recent files are
  // written every time.
  if (IniFile) {
    try {
      SaveSettings();
    } catch (...) {
      platform::HandleCurrentException();
    }
    IniFile.reset();
  }
  SaveRecentFiles();
}
