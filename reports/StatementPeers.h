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
