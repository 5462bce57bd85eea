#pragma once
// The two windows outside reports/ that the statement output reaches: the
// data viewer, whose processing messages an output empties before the
// statement operations post their own, and the ZELT statement export, to
// which the daily statement hands its period. Each is installed by the
// program at start (and removed at the end) as an interface, so the
// statement code does not depend on the windows' own units. Without an
// installed peer the call does nothing.

#include "platform/DateTime.h"

// The data viewer (TSegViewFrm) as the statement output uses it.
class ProcessingMessagesView {
public:
  virtual ~ProcessingMessagesView() = default;
  // Empties the page "Сообщения обработки" (one empty row left), hides it
  // and refreshes the main window's status bar.
  virtual void ClearProcessingMessages() = 0;
};

// Not owned; null removes it.
void SetProcessingMessagesView(ProcessingMessagesView* view);
ProcessingMessagesView* CurrentProcessingMessagesView();
// The installed view's ClearProcessingMessages.
void ClearViewerProcessingMessages();

// The data viewer (TSegViewFrm) as the daily and the hourly statement
// windows use it. The viewer keeps its grids in step with the windows: the
// date operations call the window's SetPeriod or SetDate back from inside
// them, so a window's setters must raise no update event of their own.
class StatementViewer {
public:
  virtual ~StatementViewer() = default;
  // Make the daily or the hourly page active and focus its grid; true.
  virtual bool ShowDailySheet() = 0;
  virtual bool ShowHourSheet() = 0;
  // Make the page active without moving the focus (the windows' activation).
  virtual void ActivateDailySheet() = 0;
  virtual void ActivateHourSheet() = 0;
  // The daily period's start or end as typed in the daily window: clamped to
  // CurrentMeter's first and last daily dates (the date may change), the
  // daily page shown, the viewer's period caption set, which calls the daily
  // window's SetPeriod back.
  virtual void SutkiFromUpdateDate(platform::TDateTime& date) = 0;
  virtual void SutkiToUpdateDate(platform::TDateTime& date) = 0;
  // Selects the daily grid's rows of the period. The END comes first, unlike
  // the daily window's own period operations (start first): a caller passes
  // its period's end, then its start.
  virtual void SelectSutkiRange(platform::TDateTime end, platform::TDateTime start) = 0;
  // The hourly window's day: the hourly page shown, the day's rows selected
  // and shown, the viewer's date caption set, which calls the hourly
  // window's SetDate back.
  virtual void HoursFromUpdateDate(platform::TDateTime& date) = 0;
};

// Not owned; null removes it. Without a viewer the windows skip the calls.
void SetStatementViewer(StatementViewer* viewer);
StatementViewer* CurrentStatementViewer();

// The ZELT statement export window (TXMLExportFrm): it builds and writes
// its statement from CurrentMeter by itself.
class ZeltExportWindow {
public:
  virtual ~ZeltExportWindow() = default;
  // TXMLExportFrm::DateFrom and DateTo: the first and the last day to export.
  virtual void SetPeriod(platform::TDateTime dateFrom, platform::TDateTime dateTo) = 0;
  // TXMLExportFrm::ShowEp: whether a meter with a make-up third channel
  // gets its make-up heat exported; the daily window sets it before each
  // hand-over.
  virtual void SetShowMakeupHeat(bool show) = 0;
  // Shows the window modally and returns when it is closed.
  virtual void ShowModal() = 0;
};

// Not owned; null removes it.
void SetZeltExportWindow(ZeltExportWindow* window);
ZeltExportWindow* CurrentZeltExportWindow();
