/*
 * Every overridden operation returns false, a null pointer, a date of 0.0 or a null QString, or
 * does nothing, so a QX61base object can be built and handed around without any file or device.
 * The only state is an optional borrowed counter that the destructor bumps. A test can pass one
 * counter to several objects and read how many have been deleted by whoever owned them.
 */
#pragma once
// The smallest concrete meter: the root class with every operation that it
// leaves to the derived classes answering nothing. Counts its destructions
// so that tests can see when an object was deleted.

#include "meters/QX61base.h"

class BareMeter : public QX61base {
public:
  // With the default null pointer, nothing is counted. The caller keeps the int, and it must
  // outlive this object.
  explicit BareMeter(int* destroyed = nullptr) : destroyed_(destroyed) {}
  // One increment per object, so two objects sharing a counter leave it at 2 once both are gone.
  ~BareMeter() override {
    if (destroyed_) ++*destroyed_;
  }

  // Every file read and write reports failure, so no meter data is ever loaded or saved through
  // this class.
  bool ReadBodyFromFile(platform::File&, const QString&, bool, const ClassicFileHeader&) override {
    return false;
  }
  bool ReadFromFile(platform::File&, const QString&, bool, const UniversalFileHeader&) override {
    return false;
  }
  bool WriteToFile(platform::File&, const QString&, bool) override { return false; }
  bool ReadCounter() override { return false; }
  bool ReadAdapter() override { return false; }
  bool ClearAdapterMemory() override { return false; }
  bool ReservedFlag() const override { return false; }
  void SetParamsFromCatalog(const QX61::RECORD_INFO&) override {}
  void CancelRead() override {}
  void OnTimeout(TOutTimer*) override {}
  // All four date queries answer 0.0, so the first and last daily and hourly dates coincide.
  TDateTime FirstDailyDate() const override { return 0.0; }
  void BuildDayWorkTimeSummary(TDateTime) override {}
  void FormatHourRow(int) override {}
  void FormatHourSummary() override {}
  void ClearTotalsRow() override {}
  void ClearTotals() override {}
  void BuildDailyFooter() override {}
  void BuildTotalsRow() override {}
  void FormatTotalsRowValues() override {}
  void FormatFooterValues() override {}
  void BuildDayRow(TDateTime) override {}
  void BuildWorkTimeSummary(bool, TDateTime, TDateTime) override {}
  TDateTime LastDailyDate() const override { return 0.0; }
  TDateTime FirstHourDate() const override { return 0.0; }
  TDateTime LastHourDate() const override { return 0.0; }
  // Both lookups find nothing and leave the int argument as the caller passed it.
  HourRecord* FindHourRecord(int&, TDateTime) override { return nullptr; }
  DayRecord* FindDailyRecord(int&, TDateTime) override { return nullptr; }
  void BuildErrorPeriods(int&, TDateTime) override {}
  void BuildConsumptionTexts() override {}
  QString GetDeviationText() const override { return QString(); }
  void BuildHourStatistics(TDateTime) override {}
  // The row texts ignore the index, so any row, even a negative one, gives a null string.
  QString GetHourDateText(int) const override { return QString(); }
  QString GetHourTimeText(int) const override { return QString(); }
  QString GetHourQ1Text(int) const override { return QString(); }
  QString GetHourQ2Text(int) const override { return QString(); }
  QString GetHourT1Text(int) const override { return QString(); }
  QString GetHourT2Text(int) const override { return QString(); }
  QString GetHourT3Text(int) const override { return QString(); }
  QString GetHourPowerText(int) const override { return QString(); }
  QString GetHourP1Text(int) const override { return QString(); }
  QString GetHourP2Text(int) const override { return QString(); }
  QString GetDayDateText(int) const override { return QString(); }
  QString GetDayHeatText(int) const override { return QString(); }
  QString GetDayQ1Text(int) const override { return QString(); }
  QString GetDayQ2Text(int) const override { return QString(); }
  QString GetDayT1Text(int) const override { return QString(); }
  QString GetDayT2Text(int) const override { return QString(); }
  QString GetDayT3Text(int) const override { return QString(); }
  QString GetDayPowerText(int) const override { return QString(); }
  QString GetDayValueText(int) const override { return QString(); }
  QString GetDayP1Text(int) const override { return QString(); }
  QString GetDayP2Text(int) const override { return QString(); }

private:
  // Not owned and never freed here; null means no counting.
  int* destroyed_;
};
