#pragma once
// The meter and modem simulator (tools/metersim) on a pseudo-terminal, for
// tests: starts it with a scenario, gives the port to open, drives it through
// its command channel and stops it. While it runs, KELVOR_PTY_LINES points
// the serial layer's test hook at the simulator, so DSR, DCD and line errors
// come from it.

#include "platform/WinTypes.h"
#include "tests/support/Pumping.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class MeterSimulator {
public:
  struct Options {
    bool pacing = false;      // answers paced at the line's baud rate
    double time_scale = 1.0;  // the simulator's own delays run this much faster
    // Settings given or replaced from outside the scenario file:
    // "section.key=value" each, e.g. "meter.status=0x38".
    QStringList overrides;
  };

  // Settings that put a direct meter's scenario behind a Hayes modem (the
  // program's side of the modem without parity; the number 8-495-123-45-67
  // gets through, any other gets NO ANSWER), or into a PN7701 transfer
  // adapter (kind 2) that holds that meter alone under the catalogue's
  // device type `type_id`. One scenario so serves the meter on every route.
  static QStringList BehindModem();
  static QStringList InAdapter(int type_id);

  // `scenario`: a file name in tools/metersim/scenarios, or a path.
  explicit MeterSimulator(const QString& scenario);
  MeterSimulator(const QString& scenario, Options options);
  ~MeterSimulator();
  MeterSimulator(const MeterSimulator&) = delete;
  MeterSimulator& operator=(const MeterSimulator&) = delete;

  // False (with a test failure) when the simulator did not come up.
  bool Start();
  void Stop();

  // The port the program opens ("/dev/pts/N").
  const QString& Port() const { return port_; }
  QString Transcript() const;
  // The transcript's bytes from `offset` on.
  QByteArray TranscriptFrom(qint64 offset) const;

  // Bytes to the program, outside any device; true once they are in the pty.
  bool Send(const QByteArray& bytes);
  // What the program has sent so far.
  QByteArray Received();
  // Waits (real time) until `count` bytes have come; returns what came.
  QByteArray WaitReceived(int count, int timeout_ms = kPatienceMs);
  bool Clear();
  bool SetLines(bool dsr, bool dcd);
  bool LineError(platform::DWORD mask);
  bool Drop();
  // The line as the program has set it: "baud=N".
  QString Line();

  // One command line; its one-line answer (empty on a time-out).
  QString Command(const QString& line, int timeout_ms = kPatienceMs);

private:
  QByteArray Parse(const QString& reply);

  QString scenario_;
  Options options_;
  QTemporaryDir dir_;
  QProcess process_;
  QString port_;
};

}  // namespace testsupport
