#pragma once
// What the data viewer and the main window need of the hourly and the daily
// statement windows, without depending on the windows themselves. The
// windows implement these interfaces and set the two pointers when they are
// created; until then the pointers are null and every call through them is
// skipped by the caller.
//
// The viewer keeps the statements' day and period in step with its grids:
// it hands the hourly window each day it selects (SetDate) and the daily
// window each period (SetPeriod, start first), and reads the window's own
// day and period back when the user works in its grids.

#include "platform/DateTime.h"

class QWidget;

class HourStatementWindow {
public:
  virtual ~HourStatementWindow() = default;
  // Switches the viewer to its hourly page, fits the window to CurrentMeter
  // and shows it modeless.
  virtual void ShowForMeter() = 0;
  // The statement's day; the window takes the meter's first and last hourly
  // dates as its bounds each time.
  virtual void SetDate(platform::TDateTime day) = 0;
  // The day the window holds (its date field).
  virtual platform::TDateTime ReportDate() const = 0;
  // The window itself, for its position on the screen.
  virtual QWidget* Window() = 0;
};

class DailyStatementWindow {
public:
  virtual ~DailyStatementWindow() = default;
  // Switches the viewer to its daily page, fits the window's option panels
  // to CurrentMeter and shows it modeless.
  virtual void ShowForMeter() = 0;
  // The statement's period, start first; the window takes the meter's first
  // and last daily dates as its bounds each time.
  virtual void SetPeriod(platform::TDateTime from, platform::TDateTime to) = 0;
  // The start and the end of the window's period picker.
  virtual platform::TDateTime PeriodStart() const = 0;
  virtual platform::TDateTime PeriodEnd() const = 0;
  // The window itself, for its position on the screen.
  virtual QWidget* Window() = 0;
};

// The program's windows; null until they are created.
extern HourStatementWindow* HourReportWindow;
extern DailyStatementWindow* DailyReportWindow;
