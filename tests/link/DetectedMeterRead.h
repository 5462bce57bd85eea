#pragma once
// A meter detected on the simulator's line and read into an object set up
// as the meter factory sets it up, on a scaled clock: the start of the
// tests that check statements of read-out data.

#include "link/MeterDetector.h"
#include "link/line/COMwork.h"
#include "link/line/LinkSettings.h"
#include "meters/Qx61normal.h"
#include "platform/Clock.h"
#include "platform/SerialTestHook.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/SavedLinkSettings.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace linktest {

constexpr std::uint32_t kScale = 20;
constexpr int kReadLimitMs = 60000;

class DetectedMeterRead : public ::testing::Test {
protected:
  void SetUp() override {
    platform::serialtest::Reset();
    LinkParams.AnswerTimeout = 6000;
    LinkParams.MaxTryCount = 5;
    LinkParams.ReadComTimeout = 500;
    LinkParams.TimeoutMult = 0;
    LinkParams.TimeoutConst = 0;
    scope_ = std::make_unique<platform::ScopedTickSource>(clock_.get());
    detector_ = std::make_unique<CMeterDetector>();
  }
  void TearDown() override {
    ClosePort();
    detector_.reset();
    sim_.reset();
    scope_.reset();
    platform::serialtest::Reset();
  }

  // Starts the scenario on the simulator and detects its meter.
  ::testing::AssertionResult Detect(const QString& scenario, platform::DWORD baudRate,
                                    std::uint32_t serial, const QStringList& overrides = {}) {
    testsupport::MeterSimulator::Options options;
    options.time_scale = kScale;
    options.overrides = overrides;
    sim_ = std::make_unique<testsupport::MeterSimulator>(scenario, options);
    if (!sim_->Start()) return ::testing::AssertionFailure() << "the simulator did not start";
    if (!detector_->Connect(sim_->Port(), baudRate, QString(), false, serial))
      return ::testing::AssertionFailure() << detector_->ErrorText.toStdString();
    return ::testing::AssertionSuccess();
  }

  // What the meter factory sets from the detection.
  void TakeDetected(QX61Normal& m, std::int32_t serial) const {
    const CMeterDetector& d = *detector_;
    m.SetSerialNumber(serial);
    m.BaudRate = d.BaudRate;
    m.PortName = sim_->Port();
    m.StatusByte = d.StatusByte;
    m.Model = d.Model;
    m.Version = d.Version;
    m.Config = d.Config;
  }

  // Reads `m`: the read starts and ends once, done, within the limit.
  ::testing::AssertionResult ReadToEnd(QX61base& m) {
    ended_ = 0;
    m.OnReadDone = [this](QX61base*) { ++ended_; };
    m.OnReadFailed = [this](QX61base*) { ended_ += 100; };
    if (!m.ReadCounter()) return ::testing::AssertionFailure() << "the read did not start";
    if (!testsupport::PumpUntil([this] { return ended_ > 0; }, kReadLimitMs))
      return ::testing::AssertionFailure() << "the read did not end";
    if (ended_ != 1)
      return ::testing::AssertionFailure() << "ended " << ended_ << " (done once: 1, failed: 100)";
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<platform::ScaledTickSource> clock_ =
      std::make_unique<platform::ScaledTickSource>(kScale);
  std::unique_ptr<platform::ScopedTickSource> scope_;
  std::unique_ptr<testsupport::MeterSimulator> sim_;
  std::unique_ptr<CMeterDetector> detector_;
  testsupport::SavedLinkSettings saved_settings_;
  int ended_ = 0;
};

}  // namespace linktest
