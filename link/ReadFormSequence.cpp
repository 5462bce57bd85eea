/*
 * Runs the reading window's operations, each started by a public method that checks the state,
 * calls Begin and hands control to a working object: the detector and meter object for a meter
 * read, CatalogReader for the catalogue, the meter object for an entry read or an erase. Lambdas
 * capturing this are installed on these objects; they feed the view and end in a done or failed
 * handler that returns the state to Idle. The shared CurrentMeter and CurrentDetector hold the
 * objects being driven. Records are found by meter number and saved back when a read-out reports a
 * type or parameters. A read-all run chains ReadEntry calls through SaveAdapterEntry, which
 * advances the selected row and queues the next step on the event loop, guarded by alive_.
 */
#include "link/ReadFormSequence.h"

#include "common/MeterEncodings.h"
#include "common/Uses.h"
#include "link/line/COMwork.h"
#include "link/line/Modem.h"
#include "link/MeterDetector.h"
#include "link/Pn7701Catalog.h"
#include "meterdb/CounterDescr.h"
#include "meterdb/MeterDatabase.h"
#include "meters/CurrentMeter.h"
#include "meters/Qx61normal.h"
#include "platform/AppPaths.h"
#include "platform/Application.h"
#include "platform/Beep.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/File.h"
#include "platform/Folders.h"
#include "platform/Format.h"
#include "platform/MessageLoop.h"

#include <QTimer>

#include <span>

namespace {

const QString kErrorCaption = QStringLiteral("Ошибка");
const QString kNoParamsText = QStringLiteral("Для счетчика не определены параметры");
// The CONTYPE value for which ReadMeter requires a phone number, ConnectMeter uses kModemBaudRate,
// and the meter object's ModemLink is set.
constexpr std::uint8_t kModemConnection = 1;  // CONTYPE

// The result starts at 0, which is what the caller gets unless ParseMeterNumber writes a value
// into it.
std::int32_t NumberOf(const QString& text) {
  std::int32_t number = 0;
  ParseMeterNumber(text, number);
  return number;
}

QString DyText(std::int32_t dn) { return platform::IntToStr(dn); }
QString GmaxText(float gmax) { return platform::FixedText(gmax, 10, 3); }

}  // namespace

// factory_ gets the same view and the meter list's database, so its reports and the record updates
// made here reach the same objects.
ReadFormSequence::ReadFormSequence(ReadFormView& view, ReadFormMeterList& meters)
    : view_(view), meters_(meters), factory_(view, meters.Database()) {}

ReadFormSequence::~ReadFormSequence() { Release(); }

// Clears the shared meter object, then drops the catalogue reader and the shared detector; all of
// them carry lambdas capturing this, so doing this before destruction keeps them from calling into
// a dead sequence.
void ReadFormSequence::Release() {
  *alive_ = false;
  (void)CurrentMeter.Clear();
  reader_.reset();
  CurrentDetector.reset();
}

// ---------------------------------------------------------------- state

void ReadFormSequence::SetState(ReadFormState state) {
  // Going Idle also resets cancel_available_ and reading_all_, so every path that ends here clears
  // the read-all flag; the view is told only after the fields change, so StateChanged sees the new
  // values.
  state_ = state;
  if (state == ReadFormState::Idle) {
    cancel_available_ = false;
    reading_all_ = false;
  }
  view_.StateChanged();
}

void ReadFormSequence::SetCancelAvailable(bool available) {
  cancel_available_ = available;
  view_.StateChanged();
}

QString ReadFormSequence::Port() const { return ProgramPort ? ProgramPort() : QString(); }

// A negative IndexOf, meaning the number is not listed, gives null; the returned pointer points
// into the database list and is written through by RecordTypeDetected and RecordParamsDetected.
tagCOUNTER_DESCR* ReadFormSequence::FindRecord(const QString& number) const {
  const MeterList& list = meters_.Database().Meters;
  const int index = list.IndexOf(number);
  return index < 0 ? nullptr : list.Record(index);
}

// Rows count from 1 while entries_ counts from 0: row 3 gives entries_[2]; row 0, a negative row
// or a row past the count gives null.
const QX61::RECORD_INFO* ReadFormSequence::CatalogEntry(int row) const {
  if (row < 1 || row > CatalogEntryCount()) return nullptr;
  return &entries_[static_cast<std::size_t>(row - 1)];
}

void ReadFormSequence::Begin(ReadFormState state, bool clearLog, bool dropViewerData) {
  if (clearLog) view_.ClearLog();
  view_.ResetMessageLine();
  view_.SetProgress(0);
  // Cleared directly rather than through SetCancelAvailable, so the single StateChanged sent by
  // SetState already sees the cancel unavailable.
  cancel_available_ = false;
  SetState(state);
  view_.ClearStatusInfo();
  if (dropViewerData) view_.SetViewerHasData(false);
  KeepAwakeOn();
  view_.PlayAnimation();
}

// Unlike EndOperation, this hides the message line and leaves the status info panel as it is.
void ReadFormSequence::EndRefusedStart() {
  KeepAwakeOff();
  SetState(ReadFormState::Idle);
  view_.StopAnimation();
  view_.HideMessageLine();
}

void ReadFormSequence::EndOperation() {
  view_.ClearStatusInfo();
  SetState(ReadFormState::Idle);
  view_.StopAnimation();
  KeepAwakeOff();
}

// ---------------------------------------------------------------- meter page

void ReadFormSequence::ReadMeter(bool currentOnly) {
  // Only from Idle: a second click while an operation runs does nothing.
  if (state_ != ReadFormState::Idle) return;
  view_.SetStopWarningText(QString());
  const QString number = view_.MeterNumberText();
  tagCOUNTER_DESCR* record = FindRecord(number);
  if (!record) {
    // A list entry without its record (a damaged database entry).
    if (!number.isEmpty()) platform::MessageBox(kNoParamsText, platform::ApplicationTitle(), platform::MB_OK);
    return;
  }
  // A modem record whose phone is blank or only whitespace is refused before Begin, so the state
  // never leaves Idle.
  if (record->CONTYPE == kModemConnection && record->PHONE.trimmed().isEmpty()) {
    platform::MessageBox(QStringLiteral("Для прибора не задан номер телефона!"), QStringLiteral("Нет номера телефона"),
                         platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
    return;
  }

  // The log and the viewer's data are cleared before connecting, because the detector writes into
  // the log.
  Begin(ReadFormState::ReadingMeter, true, true);
  if (!ConnectMeter(*record)) {
    EndRefusedStart();
    return;
  }
  // The cancel becomes available only after the connect; during Connect, CancelMeter aborts the
  // dial through detecting_ instead.
  SetCancelAvailable(true);
  // The factory fills CurrentMeter from what the detector found; SetUpCreatedMeter then checks
  // that the object is a QX61Normal.
  if (!factory_.CreateMeterObject(*CurrentDetector, *record)) {
    EndRefusedStart();
    return;
  }
  QX61Normal* meter = SetUpCreatedMeter(*record, false);
  if (!meter) {
    EndRefusedStart();
    return;
  }

  meter->PhoneNumber = record->PHONE;
  // With no setting callback installed, ReadAllErrors is 0.
  meter->ReadAllErrors = ReadAllErrorsSetting ? static_cast<std::uint32_t>(ReadAllErrorsSetting()) : 0;
  meter->ModemLink = record->CONTYPE == kModemConnection;
  meter->PortName = ReadPortName(Port(), record->READPORT);
  meter->SetSerialNumber(NumberOf(number));

  const StatisticsChoice stats = ChooseStatistics(currentOnly, view_.Statistics(), meter->IsMoscowNotMte());
  // When ChooseStatistics reports the errors forced, the view's errors box is checked to match and
  // the log records it.
  if (stats.ErrorsForced) {
    view_.CheckErrorsBox();
    view_.AddLogLine(ErrorsForcedLogLine);
  }
  // MeterReadDone later tests these three flags: when all are 0 only the current values are shown.
  meter->ReadHourly = stats.Hourly ? 1 : 0;
  meter->ReadDaily = stats.Daily ? 1 : 0;
  meter->ReadEvents = stats.Events ? 1 : 0;

  const ReadPeriod period = view_.Period();
  meter->PeriodFilter = period.Filter;
  // The dates are set only under a filter; without one the meter object keeps whatever dates it
  // already held.
  if (period.Filter) {
    meter->PeriodFrom = period.From;
    meter->PeriodTo = period.To;
  }
  meter->BaudRate = static_cast<std::uint32_t>(record->BOUNDRATE);
  // ReadCounter only starts the read-out; its end arrives through OnReadDone or OnReadFailed, so a
  // true return leaves the state ReadingMeter.
  if (!meter->ReadCounter()) EndRefusedStart();
}

bool ReadFormSequence::ConnectMeter(const tagCOUNTER_DESCR& record) {
  // The detector is created once and reused; its callbacks are reassigned on every connect.
  if (!CurrentDetector) CurrentDetector = std::make_unique<CMeterDetector>();
  CMeterDetector& detector = *CurrentDetector;
  detector.OnStatus = [this](const QString& text, TextColor colour, bool visible) {
    view_.ShowMessageLine(text, colour, visible);
  };
  detector.OnStatusInfo = [this](const QString& text, TextColor colour, bool visible) {
    view_.ShowStatusInfo(text, colour, visible);
  };
  detector.OnLogLine = [this](const QString& text) { view_.AddLogLine(text); };
  // The detector switches the cancel's availability while it is busy.
  detector.OnBusy = [this](bool busy) { SetCancelAvailable(busy); };

  const bool modem = record.CONTYPE == kModemConnection;
  // A modem link always uses kModemBaudRate; a direct link uses the record's BOUNDRATE.
  const platform::DWORD baud = modem ? kModemBaudRate : static_cast<platform::DWORD>(record.BOUNDRATE);
  // detecting_ brackets the Connect call, so a CancelMeter reached during it aborts the dial
  // rather than cancelling a read.
  detecting_ = true;
  const bool connected = detector.Connect(ReadPortName(Port(), record.READPORT), baud, record.PHONE, modem,
                                          static_cast<std::uint32_t>(NumberOf(view_.MeterNumberText())));
  detecting_ = false;
  // A box appears only for a failure that carries text: a nonzero code goes to ShowErrorBox,
  // otherwise a plain box under kErrorCaption.
  if (!connected && !detector.ErrorText.isEmpty()) {
    if (detector.ErrorCode != 0)
      ShowErrorBox(detector.ErrorText, static_cast<int>(detector.ErrorCode));
    else
      platform::MessageBox(detector.ErrorText, kErrorCaption, platform::MB_ICONERROR);
  }
  return connected;
}

QX61Normal* ReadFormSequence::SetUpCreatedMeter(const tagCOUNTER_DESCR& record, bool adapter) {
  // Only a QX61Normal can be set up; any other object in CurrentMeter, or none, is reported
  // through the factory and gives null.
  auto* meter = dynamic_cast<QX61Normal*>(CurrentMeter.get());
  if (!meter) {
    factory_.ReportNoMeterObject();
    return nullptr;
  }
  ApplyDescriptorToMeter(*meter, record);
  InstallMeterCallbacks(*meter, adapter);
  return meter;
}

// `adapter` chooses which page shows the detected type and parameters and which done and failed
// handlers end the read; Erase later overrides OnReadDone.
void ReadFormSequence::InstallMeterCallbacks(QX61base& meter, bool adapter) {
  meter.OnProcessingStage = [this](int stage, const QString& message, const QString& hint) {
    view_.ProcessingStage(stage, message, hint);
  };
  meter.OnProgressRange = [this](int minimum, int maximum) { view_.SetProgressRange(minimum, maximum); };
  meter.OnMessageLine = [this](const QString& text, TextColor colour, bool visible) {
    view_.ShowMessageLine(text, colour, visible);
  };
  meter.OnStatusInfo = [this](const QString& text, TextColor colour, bool visible) {
    view_.ShowStatusInfo(text, colour, visible);
  };
  meter.OnProgress = [this](int position) { view_.SetProgress(position); };
  meter.OnLogLine = [this](const QString& text) { view_.AddLogLine(text); };
  meter.OnAnimateStop = [this](QX61base*) { view_.StopAnimation(); };
  meter.OnAnimatePlay = [this](QX61base*) { view_.PlayAnimation(); };
  meter.OnMeterTypeDetected = [this, adapter](int model) { RecordTypeDetected(adapter, model); };
  // Of the reported parameters only the first DN and the last float reach the record.
  meter.OnMeterParamsDetected = [this, adapter](int dn1, int, int, float, float qmax1) {
    RecordParamsDetected(adapter, dn1, qmax1);
  };
  if (adapter) {
    meter.OnReadFailed = [this](QX61base*) { AdapterOperationFailed(); };
    meter.OnReadDone = [this](QX61base*) { AdapterEntryReadDone(); };
  } else {
    meter.OnReadFailed = [this](QX61base*) { MeterReadFailed(); };
    meter.OnReadDone = [this](QX61base*) { MeterReadDone(); };
  }
}

void ReadFormSequence::CancelMeter() {
  if (state_ != ReadFormState::ReadingMeter) return;
  // During the dial only the dial is aborted; ConnectMeter then returns false and ReadMeter ends
  // the refused start.
  if (detecting_) {
    AbortModemDial();
    return;
  }
  // The read is cancelled and the failure handled at once; the state check in MeterReadFailed
  // makes a later OnReadFailed from the same read do nothing.
  if (CurrentMeter) CurrentMeter->CancelRead();
  MeterReadFailed();
}

void ReadFormSequence::MeterReadFailed() {
  // Ignored outside a meter read, so a second failure report does not end anything twice.
  if (state_ != ReadFormState::ReadingMeter) return;
  view_.SetStopWarningText(QString());
  view_.ClearStatusInfo();
  SetState(ReadFormState::Idle);
  view_.StopAnimation();
  KeepAwakeOff();
  view_.BeepExclamation();
}

void ReadFormSequence::TakeAddress(QX61base& meter) const {
  if (const tagCOUNTER_DESCR* record = FindRecord(meter.SerialText)) meter.SetAddressFromInfo(&record->INFOLINES);
}

void ReadFormSequence::MeterReadDone() {
  auto* meter = dynamic_cast<QX61Normal*>(CurrentMeter.get());
  if (meter) TakeAddress(*meter);
  // True only for a QX61Normal that read no hourly, daily or event data.
  view_.ShowReadData(meter && !meter->ReadHourly && !meter->ReadDaily && !meter->ReadEvents);
  // The log is saved before the window closes, while the view still holds its text.
  if (view_.SaveLogChecked()) SaveReadingLog();
  view_.ShowViewer();
  // The state first: a window still reading may not be closed.
  SetState(ReadFormState::Idle);
  view_.CloseWindow();
  view_.StopAnimation();
  view_.HideMessageLine();
  view_.BeepDefault();
}

// The database record of the meter read takes what its read-out reported;
// the meter page's or the adapter page's display shows it.
void ReadFormSequence::RecordTypeDetected(bool adapter, int model) {
  view_.AddLogLine(adapter ? QStringLiteral("Автоматической обновление типа прибора в базе данных")
                           : QStringLiteral("Автоматическое обновление типа теплосчётчика в базе данных приборов"));
  // The number comes from adapter_number_ on the adapter page and from the number box otherwise;
  // an unlisted number changes nothing after the log line.
  const QString number = adapter ? adapter_number_ : view_.MeterNumberText();
  tagCOUNTER_DESCR* record = FindRecord(number);
  if (!record) return;
  record->TYPE = model;
  if (adapter)
    view_.SetAdapterTypeText(MeterModelName(model));
  else
    view_.SetTypeText(MeterModelName(model));
  // The changed record is written back under the same number at once.
  meters_.Database().SaveMeterToDatabase(number, *record);
}

void ReadFormSequence::RecordParamsDetected(bool adapter, int dn1, float qmax1) {
  view_.AddLogLine(adapter
                       ? QStringLiteral("Автоматической обновление параметров прибора в базе данных")
                       : QStringLiteral("Автоматическое обновление параметров теплосчётчика в базе данных приборов"));
  const QString number = adapter ? adapter_number_ : view_.MeterNumberText();
  tagCOUNTER_DESCR* record = FindRecord(number);
  if (!record) return;
  // Only DY and Gmax change; the adapter page also refreshes its type text from the record's
  // stored TYPE.
  record->DY = dn1;
  record->Gmax = qmax1;
  if (adapter) {
    view_.SetAdapterTypeText(MeterModelName(record->TYPE));
    view_.SetAdapterDyText(DyText(record->DY));
    view_.SetAdapterGmaxText(GmaxText(record->Gmax));
  } else {
    view_.SetDyText(DyText(record->DY));
    view_.SetGmaxText(GmaxText(record->Gmax));
  }
  meters_.Database().SaveMeterToDatabase(number, *record);
}

void ReadFormSequence::SaveReadingLog() {
  // now is read once, so the folder and the file path share the same time.
  const TDateTime now = platform::Now();
  const QString folder = ReadingLogFolder(platform::ProgramFolder(), now);
  const QString path = ReadingLogPath(platform::ProgramFolder(), now);
  // Failures go to the application's exception box, as any unhandled error.
  platform::File file;
  // ForceDirectories runs first; when it fails, Create is not attempted.
  if (!platform::ForceDirectories(folder) || !file.Create(path)) {
    platform::HandleException(platform::Exception(QStringLiteral("Не удается создать файл ") + path));
    return;
  }
  QString text = view_.LogText();
  // A non-empty log ends with a newline; an empty log gives an empty file.
  if (!text.isEmpty()) text += QLatin1Char('\n');
  const QByteArray bytes = text.toUtf8();
  // The log is written as UTF-8 bytes; when WriteAll fails, the short-circuit skips Close and goes
  // straight to the error.
  if (!file.WriteAll(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size()))) ||
      !file.Close()) {
    platform::HandleException(platform::Exception(QStringLiteral("Ошибка записи в файл ") + path));
    return;
  }
  platform::MessageBox(QStringLiteral("Лог чтения сохранен в файле: ") + path, platform::ApplicationTitle(),
                       platform::MB_OK);
}

void ReadFormSequence::PostLineError(unsigned mask) {
  // Only a QX61Normal has a LinkWindow to post to; with no such meter object the mask is dropped.
  const auto* meter = dynamic_cast<const QX61Normal*>(CurrentMeter.get());
  if (meter) platform::PostMessage(meter->LinkWindow, WM_PORT_COMM_ERROR, mask, 0);
}

void ReadFormSequence::TestLine() {
  // Runs regardless of state; a port that fails to open returns here without a message from this
  // method.
  if (!OpenPort(Port(), kModemBaudRate)) return;
  if (!IsCarrierOn())
    platform::MessageBox(QStringLiteral("Модем не подключен к линии!"), platform::ApplicationTitle(), platform::MB_OK);
  ClosePort();
}

// ---------------------------------------------------------------- adapter page

void ReadFormSequence::ReadCatalogue() {
  if (state_ != ReadFormState::Idle) return;
  // Each call makes a new reader, replacing any earlier one.
  reader_ = std::make_unique<CatalogReader>();
  CatalogReader& reader = *reader_;
  reader.OnAnimateStop = [this] { view_.StopAnimation(); };
  reader.OnAnimatePlay = [this] { view_.PlayAnimation(); };
  reader.OnMessageLine = [this](const QString& text, TextColor colour, bool visible) {
    view_.ShowMessageLine(text, colour, visible);
  };
  reader.OnStatusInfo = [this](const QString& text, TextColor colour, bool visible) {
    view_.ShowStatusInfo(text, colour, visible);
  };
  reader.OnProgress = [this](int position) { view_.SetProgress(position); };
  reader.OnProgressRange = [this](int minimum, int maximum) { view_.SetProgressRange(minimum, maximum); };
  reader.OnLogLine = [this](const QString& text) { view_.AddLogLine(text); };
  // The reader's index argument is ignored: rows are numbered by arrival order.
  reader.OnEntry = [this](std::uint32_t, const QX61::RECORD_INFO& entry) { AddCatalogRow(entry); };
  reader.OnFailed = [this] { AdapterOperationFailed(); };
  reader.OnCatalogDone = [this] { CatalogReadDone(); };
  // The grid is emptied when the reader announces a catalogue, before its first entry arrives.
  reader.OnCatalogStart = [this] { ClearCatalogue(); };
  reader.PortName = Port();

  Begin(ReadFormState::ReadingCatalogue, true, true);
  // Open only starts the read; its end arrives through OnCatalogDone or OnFailed.
  if (!reader.Open()) EndRefusedStart();
}

void ReadFormSequence::ClearCatalogue() {
  entries_.clear();
  // Stays false until CatalogReadDone marks a completed catalogue.
  catalogue_loaded_ = false;
  view_.ClearCatalogRows();
  view_.ShowSelectedEntry(true);
  view_.StateChanged();
}

void ReadFormSequence::AddCatalogRow(const QX61::RECORD_INFO& entry) {
  entries_.push_back(entry);
  // After push_back the count equals the new row's number: the first entry becomes row 1.
  const int row = CatalogEntryCount();
  view_.AppendCatalogRow(CatalogRowTexts(row, entry));
  // The first row of a new catalogue is the chosen one.
  if (!CatalogEntry(view_.SelectedCatalogRow())) view_.SelectCatalogRow(1);
  view_.ShowSelectedEntry(true);
  view_.StateChanged();
}

void ReadFormSequence::CatalogReadDone() {
  catalogue_loaded_ = true;
  EndOperation();
  view_.BeepDefault();
}

void ReadFormSequence::AdapterOperationFailed() {
  // A reader or a read-out that fails while it is cancelled ends once.
  if (state_ == ReadFormState::Idle) return;
  // A failing run step restores the selection that ReadAll kept.
  if (reading_all_) view_.RestoreCatalogSelection();
  EndOperation();
  view_.BeepExclamation();
}

void ReadFormSequence::ReadEntry(bool readAll) {
  // A single read starts only from Idle; a run step only inside the ReadingEntries state that
  // ReadAll set.
  if (readAll ? state_ != ReadFormState::ReadingEntries : state_ != ReadFormState::Idle) return;
  // Any catalogue reader is dropped before the entry's meter object is made.
  reader_.reset();
  reading_all_ = readAll;
  // stop ends only a run; a refused single read just returns with the state still Idle.
  const auto stop = [this, readAll] {
    if (readAll) AdapterOperationFailed();
  };

  const int row = view_.SelectedCatalogRow();
  const QX61::RECORD_INFO* listed = CatalogEntry(row);
  // An empty row or a QX57 entry cannot be read this way and stops.
  if (!listed || IsQX57Entry(*listed)) {
    stop();
    return;
  }
  // Column 1 of the row's texts is the meter number used for every lookup below.
  const QString number = CatalogRowTexts(row, *listed)[1];
  if (meters_.Database().Meters.IndexOf(number) < 0) {
    const int answer = platform::MessageBox(
        QStringLiteral("Прибор с номером ") + number +
            QStringLiteral(" отсутствует в базе данных приборов.\nНеобходимо определить его параметры."),
        QStringLiteral("Прибор не найден"), platform::MB_OKCANCEL | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
    if (answer != platform::IDOK) {
      stop();
      return;
    }
    meters_.AddMeter(number, ModelClassFromCode(listed->StatusByte), !readAll);
    view_.RefillMeterList();
    // The list is checked again after the add: if the number is still absent the read stops,
    // otherwise the database is saved.
    if (meters_.Database().Meters.IndexOf(number) < 0) {
      stop();
      return;
    }
    meters_.Database().SaveMeterDatabase();
  }
  view_.ShowCatalogEntry();

  tagCOUNTER_DESCR* record = FindRecord(number);
  if (!record) {
    platform::MessageBox(kNoParamsText, platform::ApplicationTitle(), platform::MB_OK);
    stop();
    return;
  }
  // Lets RecordTypeDetected and RecordParamsDetected find this record while the entry is read.
  adapter_number_ = number;
  // The factory may correct the row's own entry (a Moscow meter, a
  // modified data set).
  QX61::RECORD_INFO& entry = entries_[static_cast<std::size_t>(row - 1)];
  if (!factory_.CreateAdapterMeterObject(*record, entry)) {
    stop();
    return;
  }
  QX61Normal* meter = SetUpCreatedMeter(*record, true);
  if (!meter) {
    stop();
    return;
  }
  meter->SetSerialNumber(NumberOf(number));
  // An entry is always read over the program's port directly, never through a modem.
  meter->ModemLink = false;
  meter->PortName = Port();

  // A read-all run keeps the log of the whole run.
  Begin(ReadFormState::ReadingEntries, !readAll, true);
  // On a refused run step the selection is restored and the viewer marked saved; nothing queues a
  // next row, so the run ends here.
  if (!meter->ReadAdapter()) {
    if (readAll) view_.RestoreCatalogSelection();
    EndRefusedStart();
    if (readAll) view_.MarkViewerSaved();
  }
}

void ReadFormSequence::ReadAll() {
  // Needs at least one entry in entries_; the catalogue need not be marked loaded.
  if (state_ != ReadFormState::Idle || entries_.empty()) return;
  view_.KeepCatalogSelection();
  // The run holds the window from its first question on, the status panel
  // cleared of what the catalogue left there.
  view_.ResetMessageLine();
  view_.ClearStatusInfo();
  view_.SetProgress(0);
  reading_all_ = true;
  // The state is set without Begin, so ReadEntry(true) passes its guard and each step's Begin
  // keeps the run's log.
  SetState(ReadFormState::ReadingEntries);
  view_.SelectCatalogRow(1);
  ReadNextCatalogEntry();
}

void ReadFormSequence::ReadNextCatalogEntry() {
  const int row = view_.SelectedCatalogRow();
  // Logged before the step, so a refused step still shows which meter it was.
  if (const QX61::RECORD_INFO* entry = CatalogEntry(row))
    view_.AddLogLine(QStringLiteral("Считывание данных прибора ") + CatalogRowTexts(row, *entry)[1]);
  ReadEntry(true);
}

void ReadFormSequence::EndReadAll() {
  view_.RestoreCatalogSelection();
  EndOperation();
  view_.MarkViewerSaved();
}

void ReadFormSequence::AdapterEntryReadDone() {
  // The address comes from the database record for a single read and for a run step alike.
  if (QX61base* meter = CurrentMeter.get()) TakeAddress(*meter);
  // A single read ends like a meter-page read: MeterReadDone sets Idle and closes the window.
  if (!reading_all_) {
    view_.ClearStatusInfo();
    view_.StopAnimation();
    MeterReadDone();
    return;
  }
  SaveAdapterEntry();
}

void ReadFormSequence::SaveAdapterEntry() {
  QX61base* meter = CurrentMeter.get();
  if (!meter) {
    EndReadAll();
    return;
  }
  const QString serialText = meter->SerialText;
  // When the meter's data folder cannot be made, the user either ends the run or skips saving this
  // entry and goes on.
  if (!EnsureDataFolder(serialText)) {
    const int answer = platform::MessageBox(
        QStringLiteral("Во время операции считывания данных из адаптера и сохранения их в файлах произошла "
                       "ошибка.\nПродолжить операцию?"),
        kErrorCaption, platform::MB_YESNO | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
    if (answer != platform::IDYES) {
      EndReadAll();
      return;
    }
  } else {
    // Written beside an older file of that name, which the new one replaces
    // only once it is complete: a failed save loses nothing.
    const QString path = AdapterDataFilePath(serialText, meter->GetClock());
    const QString saving = QStringLiteral("Сохранение файла ") + path;
    view_.ShowMessageLine(saving, clWindowText, true);
    view_.AddLogLine(saving);
    // A failed viewer save ends the whole run.
    if (!view_.SaveViewerData(path)) {
      EndReadAll();
      return;
    }
  }
  view_.BeepDefault();
  const int row = view_.SelectedCatalogRow();
  // Rows run from 1 to CatalogEntryCount: with 3 entries, rows 1 and 2 queue the next step and row
  // 3 ends the run.
  if (row < CatalogEntryCount()) {
    view_.SelectCatalogRow(row + 1);
    // The next entry's object replaces this one: not from inside its own
    // callback.
    QTimer::singleShot(0, [this, alive = std::weak_ptr<bool>(alive_)] {
      // The weak pointer expires once the sequence and its alive_ are destroyed, so a step queued
      // before that does nothing.
      if (!alive.expired()) ReadNextCatalogEntry();
    });
    return;
  }
  EndReadAll();
}

void ReadFormSequence::Erase() {
  if (state_ != ReadFormState::Idle) return;
  // On the reuse path the object is checked to be a QX61Normal; the other path makes a new
  // QX61Normal for the cast below.
  if (!PrepareEraseMeterObject()) {
    factory_.ReportNoMeterObject();
    return;
  }
  auto* meter = dynamic_cast<QX61Normal*>(CurrentMeter.get());
  InstallMeterCallbacks(*meter, true);
  // Overridden after the adapter callbacks: a finished erase ends through AdapterMemoryCleared, a
  // failure through AdapterOperationFailed.
  meter->OnReadDone = [this](QX61base*) { AdapterMemoryCleared(); };
  meter->PortName = Port();

  // The log is cleared, but the viewer keeps its data during an erase.
  Begin(ReadFormState::Erasing, true, false);
  if (!meter->ClearAdapterMemory()) EndRefusedStart();
  // The grid is emptied whether or not the erase started.
  ClearCatalogue();
}

bool ReadFormSequence::PrepareEraseMeterObject() {
  QX61base* current = CurrentMeter.get();
  // The current object is reused, with its data reset, only when it came from an adapter without a
  // version, is unmodified and is a QX61Normal; otherwise a new one is made and a failed
  // allocation gives false.
  if (current && current->DataSource == kAdapterKindNoVersion && current->Modified == 0 &&
      dynamic_cast<QX61Normal*>(current)) {
    current->ResetData();
    return true;
  }
  std::unique_ptr<QX61base> meter;
  try {
    meter = std::make_unique<QX61Normal>();
  } catch (const std::bad_alloc&) {
    return false;
  }
  return CurrentMeter.Replace(meter);
}

void ReadFormSequence::AdapterMemoryCleared() {
  EndOperation();
  view_.AddLogLine(QStringLiteral("Очистка памяти завершена!"));
}

void ReadFormSequence::CancelAdapter() {
  // Only adapter-page operations; the catalogue read cancels its reader, the others cancel the
  // meter object, then AdapterOperationFailed ends the operation once.
  if (state_ == ReadFormState::Idle || state_ == ReadFormState::ReadingMeter) return;
  if (state_ == ReadFormState::ReadingCatalogue && reader_)
    reader_->Cancel();
  else if (CurrentMeter)
    CurrentMeter->CancelRead();
  AdapterOperationFailed();
}
