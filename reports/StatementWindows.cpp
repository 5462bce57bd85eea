/*
 * Defines the two window pointers, null until each window sets its own.
 */
#include "reports/StatementWindows.h"

HourStatementWindow* HourReportWindow = nullptr;
DailyStatementWindow* DailyReportWindow = nullptr;
