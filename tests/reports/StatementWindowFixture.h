#pragma once
// What the statement window tests share: meters of each kind with fixed
// first and last days, and a data-viewer double that answers the windows as
// the viewer does, calling SetPeriod or SetDate back from inside.

#include "common/MeterModel.h"
#include "meters/CurrentMeter.h"
#include "meters/Qx61modif.h"
#include "meters/Qx61normal.h"
#include "meters/lines/QX613Close.h"
#include "meters/lines/Rw58modif.h"
#include "meters/lines/Rw58normal.h"
#include "platform/Format.h"
#include "reports/StatementPeers.h"
#include "reports/StatementSettings.h"
#include "reports/StatementWindows.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

namespace windowtest {

using platform::TDateTime;

inline TDateTime Day(int year, int month, int day) {
  TDateTime d = 0;
  platform::TryEncodeDate(year, month, day, d);
  return d;
}

// A meter whose archives span fixed days.
template <class Base>
class Dated : public Base {
public:
  TDateTime firstDay = Day(2021, 1, 1), lastDay = Day(2021, 3, 31);
  TDateTime firstHour = Day(2021, 3, 1) + 1.0 / 24, lastHour = Day(2021, 3, 10) + 14.0 / 24;
  TDateTime FirstDailyDate() const override { return firstDay; }
  TDateTime LastDailyDate() const override { return lastDay; }
  TDateTime FirstHourDate() const override { return firstHour; }
  TDateTime LastHourDate() const override { return lastHour; }
};

// The nine characters of the version area (bytes 241-249).
inline void SetVersionText(QX61base& m, std::string_view text) {
  for (std::size_t i = 0; i < 9 && i < text.size(); ++i) m.Config.Bytes[241 + i] = std::uint8_t(text[i]);
}

template <class Base>
std::unique_ptr<QX61base> Make(std::uint32_t model, const std::function<void(Base&)>& set = {}) {
  auto m = std::make_unique<Dated<Base>>();
  m->Model = model;
  SetVersionText(*m, " 2    000");
  m->SetSerialNumber(1234);
  if (set) set(*m);
  return m;
}

// `meter` is the current meter while this lives (null: none).
class CurrentFor {
public:
  explicit CurrentFor(std::unique_ptr<QX61base> meter) {
    if (meter) {
      EXPECT_TRUE(CurrentMeter.Replace(meter));
    }
  }
  ~CurrentFor() { EXPECT_TRUE(CurrentMeter.Clear()); }
};

// The viewer as the windows see it: the typed dates clamped to the meter's
// days again, then the window's SetPeriod or SetDate called back. `depth`
// counts nested calls: a window setter raising its own update event shows
// as a depth above 1.
class ViewerDouble : public StatementViewer {
public:
  QStringList calls;
  int depth = 0;
  int maxDepth = 0;

  ViewerDouble() { SetStatementViewer(this); }
  ~ViewerDouble() override { SetStatementViewer(nullptr); }

  bool ShowDailySheet() override {
    calls << QStringLiteral("ShowDailySheet");
    return true;
  }
  bool ShowHourSheet() override {
    calls << QStringLiteral("ShowHourSheet");
    return true;
  }
  void ActivateDailySheet() override { calls << QStringLiteral("ActivateDailySheet"); }
  void ActivateHourSheet() override { calls << QStringLiteral("ActivateHourSheet"); }
  void SutkiFromUpdateDate(TDateTime& date) override {
    Enter(QStringLiteral("SutkiFrom ") + platform::DateToStr(date), [&] {
      date = std::clamp(date, CurrentMeter->FirstDailyDate(), CurrentMeter->LastDailyDate());
      DailyReportWindow->SetPeriod(date, DailyReportWindow->PeriodEnd());
    });
  }
  void SutkiToUpdateDate(TDateTime& date) override {
    Enter(QStringLiteral("SutkiTo ") + platform::DateToStr(date), [&] {
      date = std::clamp(date, CurrentMeter->FirstDailyDate(), CurrentMeter->LastDailyDate());
      DailyReportWindow->SetPeriod(DailyReportWindow->PeriodStart(), date);
    });
  }
  void SelectSutkiRange(TDateTime end, TDateTime start) override {
    calls << QStringLiteral("Select ") + platform::DateToStr(start) + u'-' + platform::DateToStr(end);
  }
  void HoursFromUpdateDate(TDateTime& date) override {
    Enter(QStringLiteral("Hours ") + platform::FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), date),
          [&] { HourReportWindow->SetDate(date); });
  }

private:
  void Enter(const QString& call, const std::function<void()>& body) {
    calls << call;
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    if (depth < 5) body();
    --depth;
  }
};

// The main window's two settings while this lives.
struct SettingsFor {
  explicit SettingsFor(int printClassic, int dailyItog = 0) {
    SetStatementSettingsSource([=] { return StatementSettings{printClassic, dailyItog}; });
  }
  ~SettingsFor() { SetStatementSettingsSource({}); }
};

}  // namespace windowtest
