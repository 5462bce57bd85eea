#pragma once
// The main window's settings that the statement windows read at every
// output: PRINT_CLASSIC_REPORT and DAILYITOG of section "PARAMS". The main
// window keeps them; it installs a source here so that the windows need
// nothing of app/. Without a source the INI file's defaults hold.

#include <functional>

struct StatementSettings {
  int PrintClassicReport = 1;  // 0: current templates; else the classic ones
  int DailyItog = 0;           // the daily statement's subtotal mode
};

// An empty function removes the source.
void SetStatementSettingsSource(std::function<StatementSettings()> source);
StatementSettings CurrentStatementSettings();
