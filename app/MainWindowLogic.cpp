/*
 * Keeps the main window's command decisions in plain functions over the MainWindowPeers interface,
 * so the window and a test double run the same steps. The reading, close and recent-file commands
 * ask about unsaved data through one question helper and go on only when the answer, and any save
 * it leads to, allow it. The recent-file and start-up paths share one load-and-show sequence. The
 * rest are pure mappings: the data commands' enabled states, the general parameters copied between
 * the window's settings and LinkParams, and the answers to session, power and setting-change
 * messages.
 */
#include "app/MainWindowLogic.h"

#include "app/RecentFiles.h"
#include "common/Uses.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/report/PreparedPages.h"
#include "platform/report/ReportUi.h"

#include <QFileInfo>

namespace {

const QString kQueryCaption = QStringLiteral("Запрос");

// Shows the save question system-modal with the question icon and returns the id of the pressed
// button. The caller picks the button set, Yes/No/Cancel or Yes/No.
int AskToSave(const QString& question, platform::UINT buttons) {
  return platform::MessageBox(question, kQueryCaption,
                              buttons | platform::MB_ICONQUESTION | platform::MB_SYSTEMMODAL);
}

// The load shared by a recent entry and the start-up file.
bool LoadAndShow(MainWindowPeers& peers, const QString& path) {
  // A failed load stops here, before the viewer is shown and before the path enters the recent
  // list, so that list only gains files that loaded.
  if (!peers.LoadDataFile(path)) return false;
  peers.ShowViewer();
  // The comparison with the meter database runs only when the load left data to compare.
  if (peers.HasData()) peers.CompareWithMeterDatabase();
  peers.AddRecentFile(path);
  // The data commands are refreshed last, after the viewer is shown, so their states reflect it.
  peers.UpdateDataActions();
  return true;
}

}  // namespace

std::optional<DataActionStates> DataActionStatesFor(const DataActionInputs& in) {
  // Any one of these flags yields no states at all, so the caller leaves the actions as they stand
  // rather than switching them off.
  if (in.Terminating || in.WindowDisabled || in.Destroying) return std::nullopt;
  DataActionStates states;
  states.Save = in.ViewerVisible && in.ViewerEnabled;
  // A grid's row count includes its caption row, so more than 1 means at least one data row;
  // HourRows 1 keeps the hourly report off even with its window shown.
  states.HourReport = in.HourWindowExists && in.ViewerVisible && in.ViewerEnabled && in.HourRows > 1;
  // Unlike the hourly report, the daily one does not depend on the viewer being enabled.
  states.DailyReport = in.DailyWindowExists && in.ViewerVisible && in.DailyRows > 1;
  return states;
}

bool ReadSegments(MainWindowPeers& peers) {
  // The meter list is loaded from the database only when it is empty, then checked again. A
  // database that also yields no meters stops the reading with a message.
  if (peers.MeterListEmpty()) peers.LoadMeterDatabase();
  if (peers.MeterListEmpty()) {
    platform::MessageBox(kEmptyMeterListText, QStringLiteral("Информация"),
                         platform::MB_OK | platform::MB_ICONINFORMATION);
    return false;
  }
  // The question is asked only for visible data that are unsaved (DataSaved 0).
  if (peers.ViewerVisible() && peers.DataSaved() == 0) {
    switch (AskToSave(kReadSaveQuestion, platform::MB_YESNOCANCEL)) {
      case platform::IDYES:
        if (!peers.SaveDataWithDialog()) return false;
        break;
      case platform::IDNO:
        break;
      default:
        return false;
    }
    // After Yes with a successful save, or after No, the data count as saved, so the question is
    // not repeated for the same viewer.
    peers.SetDataSaved(1);
  }
  // Both windows close before the modal reading window runs.
  peers.CloseViewer();
  peers.CloseStatementWindows();
  peers.RunReadingWindow();
  return true;
}

bool MainWindowMayClose(MainWindowPeers& peers) {
  // A hidden viewer or saved data lets the window close without asking.
  if (!peers.ViewerVisible() || peers.DataSaved() != 0) return true;
  switch (AskToSave(kCloseSaveQuestion, platform::MB_YESNOCANCEL)) {
    case platform::IDYES: return peers.SaveDataWithDialog();
    case platform::IDNO: return true;
    default: return false;
  }
}

bool OpenRecentFile(MainWindowPeers& peers, const QString& path) {
  // Here the question has only Yes and No and is asked even while the viewer is hidden. Only Yes
  // followed by a failed or cancelled save stops the open.
  if (peers.DataSaved() == 0 && AskToSave(kOpenSaveQuestion, platform::MB_YESNO) == platform::IDYES &&
      !peers.SaveDataWithDialog())
    return false;
  // The statement windows close even when the file then turns out to be missing.
  peers.CloseStatementWindows();
  if (!peers.FileExists(path)) {
    platform::MessageBox(kFileNotFoundText + path, platform::ApplicationTitle(),
                         platform::MB_OK | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
    return false;
  }
  const bool loaded = LoadAndShow(peers, path);
  // The dialogs follow the chosen file's folder whether or not the load succeeded.
  peers.SetDataDialogsFolder(QFileInfo(path).path());
  return loaded;
}

void OpenStartupFile(MainWindowPeers& peers, const QString& path, const QString& programFolder) {
  // DecideStartupFile settles both whether to load and which folder the dialogs use. The folder is
  // set even when nothing loads; for a missing file it is the program folder.
  const StartupFileAction action = DecideStartupFile(path, peers.FileExists(path), programFolder);
  if (action.Load) LoadAndShow(peers, path);
  peers.SetDataDialogsFolder(action.DialogsFolder);
}

GeneralParams GeneralParamsFromSettings(const MainWindowSettings& settings) {
  GeneralParams p;
  p.ComPortName = settings.ComPortName;
  // The link values come from the global LinkParams and the rest from the window's settings. The
  // int flags become bools by comparison with 0.
  p.AnswerTimeout = LinkParams.AnswerTimeout;
  p.MaxTryCount = LinkParams.MaxTryCount;
  p.DialRule = LinkParams.DialRule;
  p.DialTimeout = LinkParams.DialTimeout;
  p.ModemInitString = LinkParams.ModemInitString;
  p.ButtonsCaptions = settings.ButtonsCaptions;
  p.ButtonsListStyle = settings.ButtonsListStyle;
  p.DailyItog = settings.DailyItog;
  p.ReadAllErrors = settings.ReadAllErrors != 0;
  p.PrintClassicReport = settings.PrintClassicReport != 0;
  return p;
}

// The reverse copy. LinkParams fields outside this page, such as ReadComTimeout, are left
// unchanged.
void TakeGeneralParams(const GeneralParams& p, MainWindowSettings& settings) {
  settings.ButtonsCaptions = p.ButtonsCaptions;
  settings.ButtonsListStyle = p.ButtonsListStyle;
  settings.ComPortName = p.ComPortName;
  LinkParams.DialRule = p.DialRule;
  LinkParams.DialTimeout = p.DialTimeout;
  LinkParams.ModemInitString = p.ModemInitString;
  settings.DailyItog = p.DailyItog;
  // The bools go back as 1 or 0, the form that LoadSettings and SaveSettings use.
  settings.ReadAllErrors = p.ReadAllErrors ? 1 : 0;
  settings.PrintClassicReport = p.PrintClassicReport ? 1 : 0;
  LinkParams.AnswerTimeout = p.AnswerTimeout;
  LinkParams.MaxTryCount = p.MaxTryCount;
}

// Any nonzero setting, meaning classic reports, gives form 0; otherwise 1.
int CaptionFormFor(const MainWindowSettings& settings) { return settings.PrintClassicReport != 0 ? 0 : 1; }

PreparedReportOutcome ShowPreparedReportFile(const QString& path) {
  // The suffix check ignores case, so "a.Fp3" is previewed while "a.fp" is ignored without a
  // message.
  if (QFileInfo(path).suffix().compare(QStringLiteral("FP3"), Qt::CaseInsensitive) != 0)
    return PreparedReportOutcome::Ignored;
  platform::TfrxPreparedPages pages;
  if (!pages.LoadFromFile(path)) {
    platform::MessageBox(QStringLiteral("Не удалось прочитать файл отчёта ") + path, QStringLiteral("Ошибка"),
                         platform::MB_OK | platform::MB_ICONERROR);
    return PreparedReportOutcome::Refused;
  }
  // Without a current report UI service nothing is previewed, yet the outcome is still Shown.
  if (platform::ReportUiService* ui = platform::CurrentReportUiService()) ui->Preview(pages, path);
  return PreparedReportOutcome::Shown;
}

int QueryEndSessionAnswer(bool portOpen) { return portOpen ? 0 : 1; }

PowerBroadcastAnswer PowerBroadcastAnswerFor(int event, bool portOpen) {
  PowerBroadcastAnswer a;
  // A suspend query is allowed (1) while the port is closed. Any other event is only logged and
  // keeps Answer 0.
  if (event == kPowerQuerySuspend) {
    a.LogLines << QStringLiteral("Запрос системы энергосбережения на переход в сберегающий режим");
    if (portOpen) {
      a.Answer = kBroadcastQueryDeny;
      a.LogLines << QStringLiteral("Отказано-идет чтение из порта");
    } else {
      a.Answer = 1;
    }
  } else if (event == kPowerStatusChange) {
    a.LogLines << QStringLiteral("Изменился режим работы системы энергосбережения");
  } else {
    // Unknown events are logged with their number.
    a.LogLines << QStringLiteral("Событие системы энергосбережения ") + QString::number(event);
  }
  return a;
}

int SettingChangeAnswer() {
  SetNumberDateFormats();
  return 1;
}
