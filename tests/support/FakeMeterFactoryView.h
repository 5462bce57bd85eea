#pragma once
// The reading window as the meter factory sees it: the labels it sets (by
// the window's component names), the log lines, the beeps, the number in
// the number box and the adapter page's check boxes.

#include "link/MeterFactory.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace testsupport {

class FakeMeterFactoryView : public MeterFactoryView {
public:
  void SetCounterModifText(const QString& text) override { labels["CounterModifLab"] = text; }
  void SetTypeText(const QString& text) override { labels["TypeText"] = text; }
  void SetDyText(const QString& text) override { labels["DYText"] = text; }
  void SetGmaxText(const QString& text) override { labels["GmaxText"] = text; }
  void SetBoundRateText(const QString& text) override { labels["BoundRateLab"] = text; }
  void SetStopWarningText(const QString& text) override { labels["CounterStopWarningLab"] = text; }
  void AddLogLine(const QString& line) override { log << line; }
  void BeepExclamation() override { ++beeps; }
  QString MeterNumberText() const override { return number; }
  bool AdapterHourChecked() const override { return hourChecked; }
  bool AdapterDayChecked() const override { return dayChecked; }
  void ShowCatalogEntry() override { ++entryShown; }

  QMap<QString, QString> labels;
  QStringList log;
  int beeps = 0;
  int entryShown = 0;
  QString number;
  bool hourChecked = true;
  bool dayChecked = true;
};

}  // namespace testsupport
