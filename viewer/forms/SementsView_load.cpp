// TSegViewFrm: opening and loading data files, the comparison with the meter
// database after a load, the main window's caption and the close question.
// The checks, the class choice and the read are plain code
// (DataFileLoad.h), and so is what is compared with the database
// (MeterDatabaseSync.h).

#include "viewer/forms/SementsView.h"

#include "common/Uses.h"
#include "meterdb/forms/EdParams.h"
#include "meters/CurrentMeter.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "viewer/DataFileLoad.h"
#include "viewer/MeterDatabaseSync.h"

#include <QCloseEvent>
#include <QLabel>

#include <cstdint>

namespace {

const QString kQueryCaption = QStringLiteral("Запрос");
constexpr platform::UINT kQuestionFlags =
    platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_SYSTEMMODAL;

// The program's meter list, loaded from the database when still empty;
// null before the parameters dialog exists.
MeterDatabase* LoadedMeterDatabase() {
  if (!ParamsFrm) return nullptr;
  if (ParamsFrm->Database.Meters.Count() == 0) ParamsFrm->LoadMeterDatabase();
  return &ParamsFrm->Database;
}

}  // namespace

void TSegViewFrm::SetupDataDialogs() {
  OpenDataDialog.mode = platform::FileDialogRequest::Mode::Open;
  OpenDataDialog.title = QStringLiteral("Загрузка данных теплосчётчика/счётчика жидкости");
  OpenDataDialog.filter = QStringLiteral("Данные памяти теплосчётчика/счётчика жидкости (*.QXR)|*.QXR");
  OpenDataDialog.defaultExt = QStringLiteral("QXR");

  SaveDataDialog.mode = platform::FileDialogRequest::Mode::Save;
  SaveDataDialog.title = QStringLiteral("Сохранение данных теплосчётчика/счётчика жидкости");
  SaveDataDialog.filter = QStringLiteral("Данные теплосчетчика/счётчика жидкости (*.QXR)|*.QXR");
  SaveDataDialog.defaultExt = QStringLiteral("QXR");
  SaveDataDialog.overwritePrompt = true;
}

void TSegViewFrm::Hint(const QString& text) {
  if (ShowHint) ShowHint(text);
}

bool TSegViewFrm::OpenDataWithDialog() {
  if (DataSaved == 0 &&
      platform::MessageBox(QStringLiteral("Данные теплосчётчика не сохранены.\nСохранить их в файле?"),
                           kQueryCaption, kQuestionFlags) == platform::IDYES &&
      !SaveDataWithDialog())
    return false;

  const platform::FileDialogResult chosen = platform::ExecuteFileDialog(OpenDataDialog);
  if (!chosen.accepted) return false;
  OpenDataDialog.fileName = chosen.fileName;
  OpenDataDialog.folder = platform::ExtractFileDir(chosen.fileName);
  Hint(QStringLiteral("Загрузка файла ") + chosen.fileName);
  if (!LoadDataFile(chosen.fileName)) {
    Hint(QString());
    return false;
  }
  show();
  if (HasData) CompareWithMeterDatabase();
  Hint(QString());
  ClearProcessingMessages();
  return true;
}

bool TSegViewFrm::LoadDataFile(const QString& fileName) {
  LoadedDataFile loaded = LoadDataFileMeter(fileName);
  if (!loaded.Meter) return false;
  QX61base* meter = loaded.Meter.get();
  if (!CurrentMeter.Replace(loaded.Meter)) {
    // A pass over the previous meter still runs; the new one is dropped.
    platform::MessageBox(QStringLiteral("Данные текущего прибора ещё обрабатываются.\n"
                                        "Повторите загрузку файла после окончания обработки."),
                         QStringLiteral("Ошибка"),
                         platform::MB_OK | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
    return false;
  }
  meter->FileName = fileName;
  ShowMeterInTitle();

  if (MeterDatabase* database = LoadedMeterDatabase()) {
    if (tagCOUNTER_DESCR* record = FindMeterRecord(database->Meters, meter->SerialText)) {
      meter->SetAddressFromInfo(&record->INFOLINES);
      if (loaded.CurrentFormat && SyncRecordWithMeter(*record, *meter))
        ParamsFrm->SaveMeterToDatabase(meter->SerialText, *record);
    }
  }

  ShowMeterData();
  HasData = true;
  DataSaved = 1;
  meter->OnProcessingStage = [this](int stage, const QString& message, const QString& note) {
    ProcessingStageCallback(stage, message, note);
  };
  return true;
}

void TSegViewFrm::CompareWithMeterDatabase() {
  // The load or the parameters dialog just before has read the list, or
  // told the user why it could not: reading again would repeat that box.
  if (!CurrentMeter || !ParamsFrm) return;
  tagCOUNTER_DESCR* record = FindMeterRecord(ParamsFrm->Database.Meters, CurrentMeter->SerialText);
  if (!record) return;
  // Into the list only; the file takes it with the list's next save.
  record->DY = std::int32_t(CurrentMeter->Dn1);
  record->Gmax = CurrentMeter->Qmax1;

  const MeterRecordDifferences differences = CompareMeterWithRecord(*CurrentMeter, *record);
  if (!differences.Any()) return;
  if (platform::MessageBox(MeterRecordQuestion(differences), kQueryCaption, kQuestionFlags) !=
      platform::IDYES)
    return;
  TakeRecordIntoMeter(*CurrentMeter, *record);
  AbonentText->setText(CurrentMeter->SubscriberNumber);
  DataSaved = 0;
}

void TSegViewFrm::ShowMeterInTitle() {
  if (CurrentMeter)
    window()->setWindowTitle(ProgramTitle + QStringLiteral(" [") + MeterDataCaption +
                             CurrentMeter->SerialText + QStringLiteral("]"));
}

void TSegViewFrm::FormCloseQuery(bool& canClose) {
  canClose = true;
  if (DataSaved != 0) return;
  if (platform::MessageBox(QStringLiteral("Данные прибора не сохранены.\nСохранить их в файле?"),
                           kQueryCaption, kQuestionFlags) == platform::IDYES) {
    canClose = SaveDataWithDialog();
  } else {
    DataSaved = 1;  // the main window's close asks no more
  }
}

void TSegViewFrm::closeEvent(QCloseEvent* event) {
  bool canClose = true;
  FormCloseQuery(canClose);
  if (canClose)
    event->accept();
  else
    event->ignore();
}
