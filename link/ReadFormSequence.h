#pragma once
// The reading window's sequences without a window: a meter read through the
// detector, the factory and the meter object's read-out; the adapter's
// catalogue through CatalogReader; one catalogue entry or every entry in
// turn, each saved into its meter's folder; the erase of the adapter. It
// keeps what the window is doing (ReadFormState): every operation starts
// from Idle and ends there, and the window's enabling, closing and Escape
// follow the state (EnablingFor, link/ReadFormLogic.h).
//
// The window (TReadFrm) implements ReadFormView with its widgets and the
// viewer behind it, and forwards its buttons here. GUI thread only: the
// detector, the catalogue reader and the meter object advance on the port's
// window messages while the message loop runs.

#include "common/TextColor.h"
#include "link/line/Pn7701CatalogRecord.h"
#include "link/MeterFactory.h"
#include "link/ReadFormLogic.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CatalogReader;
class QX61base;
class QX61Normal;
struct tagCOUNTER_DESCR;

// What the sequences read from and write into the reading window and the
// viewer behind it.
class ReadFormView : public MeterFactoryView {
public:
  // ---- Inputs ----
  virtual StatisticsBoxes Statistics() const = 0;
  // The period buttons and the picker (ChoosePeriod).
  virtual ReadPeriod Period() const = 0;
  virtual bool SaveLogChecked() const = 0;  // "Лог"
  virtual QString LogText() const = 0;

  // ---- The window ----
  // The state or the cancel's availability changed: the enabling follows.
  virtual void StateChanged() = 0;
  virtual void ClearLog() = 0;
  // StatusLab: visibility, text (kept when the new one is empty), colour.
  virtual void ShowMessageLine(const QString& text, TextColor colour, bool visible) = 0;
  // StatusLab emptied, in the window-text colour.
  virtual void ResetMessageLine() = 0;
  virtual void HideMessageLine() = 0;
  // StatusInfoLab.
  virtual void ShowStatusInfo(const QString& text, TextColor colour, bool visible) = 0;
  virtual void ClearStatusInfo() = 0;
  virtual void SetProgressRange(int minimum, int maximum) = 0;
  virtual void SetProgress(int position) = 0;
  virtual void PlayAnimation() = 0;
  virtual void StopAnimation() = 0;
  virtual void BeepDefault() = 0;
  // The errors box checked again (its errors are read regardless).
  virtual void CheckErrorsBox() = 0;
  // The number box refilled, taking the meter dialog's number.
  virtual void RefillMeterList() = 0;
  // Adapter page: the entry display's type, DN and Qmax.
  virtual void SetAdapterTypeText(const QString& text) = 0;
  virtual void SetAdapterDyText(const QString& text) = 0;
  virtual void SetAdapterGmaxText(const QString& text) = 0;
  virtual void CloseWindow() = 0;

  // ---- The catalogue grid (rows from 1) ----
  virtual void ClearCatalogRows() = 0;
  virtual void AppendCatalogRow(const std::array<QString, kCatalogColumns>& texts) = 0;
  virtual int SelectedCatalogRow() const = 0;
  // The row selected and scrolled to the top.
  virtual void SelectCatalogRow(int row) = 0;
  // The entry display of the selected row; `refreshChecks`: its statistics
  // boxes take the entry's.
  virtual void ShowSelectedEntry(bool refreshChecks) = 0;
  // The selection before a read-all run, and back to it after.
  virtual void KeepCatalogSelection() = 0;
  virtual void RestoreCatalogSelection() = 0;

  // ---- The viewer ----
  virtual void SetViewerHasData(bool hasData) = 0;
  // The meter just read filled in, unsaved, on its current-values page when
  // nothing else was read; then shown.
  virtual void ShowReadData(bool currentValuesOnly) = 0;
  virtual void ShowViewer() = 0;
  virtual bool SaveViewerData(const QString& path) = 0;
  virtual void MarkViewerSaved() = 0;
  // The meter object's processing stages, for the viewer's messages page.
  virtual void ProcessingStage(int stage, const QString& message, const QString& hint) = 0;
};

class ReadFormSequence {
public:
  // Both are borrowed for the sequence's lifetime.
  ReadFormSequence(ReadFormView& view, ReadFormMeterList& meters);
  ~ReadFormSequence();
  // Destroys the meter object, the catalogue reader and the detector (the
  // destructor does it too).
  void Release();
  ReadFormSequence(const ReadFormSequence&) = delete;
  ReadFormSequence& operator=(const ReadFormSequence&) = delete;

  // The program's port (the setting); unset: none.
  std::function<QString()> ProgramPort;
  // The setting READ_ALL_ERRORS each meter object takes; unset: 0.
  std::function<int()> ReadAllErrorsSetting;

  ReadFormState State() const { return state_; }
  // Reading a meter: the cancel has something to end.
  bool CancelAvailable() const { return cancel_available_; }
  bool CatalogueLoaded() const { return catalogue_loaded_; }
  bool ReadingAll() const { return reading_all_; }
  // The entry of a catalogue row (1 ...); null outside the rows.
  const QX61::RECORD_INFO* CatalogEntry(int row) const;
  int CatalogEntryCount() const { return static_cast<int>(entries_.size()); }
  // The database record of a meter number; null when the list lacks it.
  tagCOUNTER_DESCR* FindRecord(const QString& number) const;

  // ---- Meter page ----
  // `currentOnly`: only the current values and settings.
  void ReadMeter(bool currentOnly);
  void CancelMeter();

  // ---- Adapter page ----
  void ReadCatalogue();
  // The selected row's entry into the viewer (`readAll`: a step of the run).
  void ReadEntry(bool readAll);
  void ReadAll();
  // After the question "Память адаптера будет полностью очищена!".
  void Erase();
  void CancelAdapter();
  // A catalogue emptied (an erase, a new catalogue).
  void ClearCatalogue();

  // ---- Link tests ----
  // The port's line-error message with `mask` to the meter object.
  void PostLineError(unsigned mask);
  // "Модем не подключен к линии!" when the program's port has no carrier.
  void TestLine();

private:
  void SetState(ReadFormState state);
  void SetCancelAvailable(bool available);
  QString Port() const;
  // The start of an operation: the log cleared when asked, the status line
  // reset, the progress at 0, the state, the viewer told it holds no data
  // (when asked), the system kept awake, the animation running.
  void Begin(ReadFormState state, bool clearLog, bool dropViewerData);
  // An operation that could not start, or an end: everything back.
  void EndRefusedStart();
  void EndOperation();

  bool ConnectMeter(const tagCOUNTER_DESCR& record);
  QX61Normal* SetUpCreatedMeter(const tagCOUNTER_DESCR& record, bool adapter);
  void InstallMeterCallbacks(QX61base& meter, bool adapter);
  // The meter object's address from its database record, as a load takes it.
  void TakeAddress(QX61base& meter) const;
  void MeterReadFailed();
  void MeterReadDone();
  // The meter page's (`adapter` false) or the adapter page's database
  // updates reported by the read-out.
  void RecordTypeDetected(bool adapter, int model);
  void RecordParamsDetected(bool adapter, int dn1, float qmax1);
  void SaveReadingLog();

  void AddCatalogRow(const QX61::RECORD_INFO& entry);
  void CatalogReadDone();
  void AdapterOperationFailed();
  void AdapterEntryReadDone();
  void SaveAdapterEntry();
  void ReadNextCatalogEntry();
  void EndReadAll();
  bool PrepareEraseMeterObject();
  void AdapterMemoryCleared();

  ReadFormView& view_;
  ReadFormMeterList& meters_;
  MeterFactory factory_;
  std::unique_ptr<CatalogReader> reader_;
  std::vector<QX61::RECORD_INFO> entries_;  // row r holds entry r - 1

  ReadFormState state_ = ReadFormState::Idle;
  bool cancel_available_ = false;
  bool detecting_ = false;
  bool catalogue_loaded_ = false;
  bool reading_all_ = false;
  QString adapter_number_;  // the number of the entry being read
  // Guards the callbacks queued for later against a sequence that is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
