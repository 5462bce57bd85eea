#pragma once
// CMeterDetector: opens the port (dialling when the meter sits behind a
// modem), activates the meter by its serial number, reads the three blocks
// of bank 0 and tells model, firmware modification and version, region line
// and the parameters of up to three pipes. The factory reads the findings
// after a successful Connect; the port stays open for the meter object,
// which then makes its own window the port's notify window.
//
// The owner (the reading window) installs the callbacks before Connect and
// may call AbortModemDial while OnBusy says a dial is in progress. After a
// failed Connect it shows ErrorText when not empty: a plain box when
// ErrorCode is 0, the system-error box with the code otherwise. Every
// failure leaves the port closed.
//
// GUI thread only. Connect runs long and dispatches messages while it waits.

#include "common/ConfigBlock.h"
#include "common/TextColor.h"
#include "platform/MessageLoop.h"
#include "platform/Sync.h"
#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class CMeterDetector {
public:
  using TLineEvent = std::function<void(const QString& text, TextColor colour, bool visible)>;
  using TLogLineEvent = std::function<void(const QString& text)>;
  using TBusyEvent = std::function<void(bool busy)>;

  // DetectState
  static constexpr std::uint32_t kIdle = 0;
  static constexpr std::uint32_t kActivationSent = 1;
  static constexpr std::uint32_t kBlocksAwaited = 3;

  CMeterDetector();
  ~CMeterDetector();
  CMeterDetector(const CMeterDetector&) = delete;
  CMeterDetector& operator=(const CMeterDetector&) = delete;

  // Opens, activates and identifies; true when the configuration blocks
  // were read (the port then stays open). `phone` and `modem`: the number
  // to dial and whether the link goes through a modem.
  bool Connect(const QString& port, platform::DWORD baud, const QString& phone, bool modem, std::uint32_t serial);

  bool IsLiquidMeter() const;
  // Config bytes 241-243 read "MTE".
  bool HasMteVersion() const;
  // Model 4, the block's byte 243 is '5' and Version is at least 3.
  bool IsModel3A(const ConfigBlock& config) const;

  // ---- Fields ----
  platform::HiddenWindow Window;  // receives the port's messages
  QString ErrorText;              // the failure of the last Connect; empty when none
  platform::Event AnswerEvent{false};  // auto-reset: an awaited answer is complete
  QString VersionText;            // the nine characters c1..c9; empty until a valid one was read
  std::uint32_t ErrorCode = 0;    // the system's code for ErrorText; 0 for the program's texts
  std::uint32_t BaudRate = 0;
  std::uint8_t StatusByte = 0;    // the answer to the activation
  std::uint32_t Model = 0;        // MeterModel 1-6
  std::uint32_t Modified = 0;
  std::int32_t Version = 0;
  std::uint32_t RegionCode = 0;   // 'M' for the region line
  std::uint32_t HasChannel3 = 0;
  std::uint32_t Dn1 = 0, Dn2 = 0, Dn3 = 0;  // mm
  float Qmax1 = 0, Qmax2 = 0, Qmax3 = 0;    // m³/h
  std::int32_t Qmin1Percent = 0, Qmin2Percent = 0;
  std::uint32_t ColdWaterTemp = 0;  // °C, model 4
  QString PortName;
  QString PhoneNumber;
  bool IsModem = false;
  QStringList ModemReplyLines;      // lines of the last modem reply
  TBusyEvent OnBusy;                // true while a dial is in progress
  std::uint32_t DetectState = kIdle;
  std::uint32_t BlockIndex = 0;     // configuration block being received: 0, 1, 2
  std::uint32_t BlockFill = 0;      // bytes of it received
  TLineEvent OnStatus;
  TLineEvent OnStatusInfo;
  TLogLineEvent OnLogLine;
  ConfigBlock Config;  // blocks 0 and 1; bytes 240-249 from block 2 when its version text is valid

private:
  platform::LRESULT WndProc(platform::UINT msg, platform::WPARAM wparam, platform::LPARAM lparam);
  void OnDeviceData(const std::uint8_t* bytes, std::uint32_t count);

  bool OpenLink();
  void CloseLink();
  void Abort();
  bool SendModemCommand(const QString& cmd);
  bool SendActivation(std::uint32_t serial);
  bool WaitForAnswer();
  void RequestBlock(std::uint8_t bank, std::uint16_t block);
  void ReportNoAnswer();

  void DecodeVersion(const std::uint8_t* block);
  void ShowModelLine();
  void LogModel4Lines();
  void LogChannel3Lines();
  void DecodeChannels(const ConfigBlock& config);
  void DecodeFlowChannel(const ConfigBlock& config, int channel, const QString& ordinal, std::uint32_t& dn,
                         float& qmax, std::int32_t& qmin_percent);

  void ShowStatus(const QString& text);
  void ClearStatus();
  void LogLine(const QString& text);
  void ShowStatusInfo(int total, int current);
  void SetBusy(bool busy);
  void ReplyIfSent();

  std::uint8_t block_[128] = {};  // the block being collected
  QString modem_rest_;            // modem text still waiting for its CR LF
  bool closing_ = false;          // CloseLink runs: its ATH0 must not start another
};

// The detector of the reading window: created on first use, reused for
// every later reading, deleted by the reading window at program end.
extern std::unique_ptr<CMeterDetector> CurrentDetector;
