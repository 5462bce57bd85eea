/*
 * Runs the Python meter simulator as a child process and talks to it over stdin and stdout, one
 * command line answered by one reply line. Start must come first: it reads the READY line for the
 * pty path and exports the lines socket path for the program under test. The simulator writes its
 * transcript into dir_, where Transcript and TranscriptFrom read it. Stop, also run by the
 * destructor, sends "quit" and kills the process if it lingers.
 */
#include "tests/support/MeterSimulator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace testsupport {
namespace {

const char kLinesVariable[] = "KELVOR_PTY_LINES";

QString ScenarioPath(const QString& scenario) {
  // A relative scenario name is looked up under the source tree's scenarios directory.
  if (QFileInfo(scenario).isAbsolute()) return scenario;
  return QStringLiteral(KELVOR_SOURCE_DIR "/tools/metersim/scenarios/") + scenario;
}

}  // namespace

QStringList MeterSimulator::BehindModem() {
  return {QStringLiteral("line.kind=modem"), QStringLiteral("line.baud=2400"), QStringLiteral("line.parity=none"),
          QStringLiteral("modem.number=8-495-123-45-67")};
}

QStringList MeterSimulator::InAdapter(int type_id) {
  return {QStringLiteral("line.kind=adapter"), QStringLiteral("line.baud=28800"), QStringLiteral("adapter.kind=2"),
          QStringLiteral("adapter.meters=self"), QStringLiteral("entry.type_id=%1").arg(type_id)};
}

MeterSimulator::MeterSimulator(const QString& scenario) : MeterSimulator(scenario, Options{}) {}

MeterSimulator::MeterSimulator(const QString& scenario, Options options)
    : scenario_(ScenarioPath(scenario)), options_(options) {}

MeterSimulator::~MeterSimulator() { Stop(); }

bool MeterSimulator::Start() {
  const QString lines = dir_.filePath(QStringLiteral("lines.sock"));
  QStringList args{QStringLiteral(KELVOR_SOURCE_DIR "/tools/metersim/metersim.py"),
                   scenario_,
                   QStringLiteral("--control"),
                   QStringLiteral("--lines"),
                   lines,
                   QStringLiteral("--transcript"),
                   dir_.filePath(QStringLiteral("transcript.txt")),
                   QStringLiteral("--time-scale"),
                   QString::number(options_.time_scale)};
  if (!options_.pacing) args << QStringLiteral("--no-pacing");
  // Each override is passed as its own "--set" argument pair.
  for (const QString& setting : options_.overrides) args << QStringLiteral("--set") << setting;
  // The simulator's stderr goes straight to the test's stderr, so only its stdout is read as
  // replies.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(QStringLiteral(KELVOR_PYTHON), args);
  if (!process_.waitForStarted(kPatienceMs)) {
    ADD_FAILURE() << "simulator did not start: " << process_.errorString().toStdString();
    return false;
  }
  // The first line says where it listens: "READY pty=/dev/pts/N lines=PATH".
  const QString ready = Command(QString(), kPatienceMs);
  if (!ready.startsWith(QStringLiteral("READY "))) {
    ADD_FAILURE() << "simulator did not come up: " << ready.toStdString();
    Stop();
    return false;
  }
  // From "READY pty=/dev/pts/3 lines=PATH", the second field "pty=/dev/pts/3" yields "/dev/pts/3"
  // after its "=".
  port_ = ready.section(QLatin1Char(' '), 1, 1).section(QLatin1Char('='), 1);
  qputenv(kLinesVariable, lines.toLocal8Bit());
  return true;
}

void MeterSimulator::Stop() {
  // The variable is cleared even when the simulator never ran, so a failed Start leaves nothing
  // behind.
  qunsetenv(kLinesVariable);
  if (process_.state() == QProcess::NotRunning) return;
  process_.write("quit\n");
  process_.closeWriteChannel();
  // Waits up to 3 s for a clean quit, then kills the process and waits up to 3 s more.
  if (!process_.waitForFinished(3000)) {
    process_.kill();
    process_.waitForFinished(3000);
  }
}

QString MeterSimulator::Transcript() const {
  QFile file(dir_.filePath(QStringLiteral("transcript.txt")));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QByteArray MeterSimulator::TranscriptFrom(qint64 offset) const {
  QFile file(dir_.filePath(QStringLiteral("transcript.txt")));
  // An unopenable transcript gives empty bytes.
  if (!file.open(QIODevice::ReadOnly) || !file.seek(offset)) return QByteArray();
  return file.readAll();
}

QString MeterSimulator::Command(const QString& line, int timeout_ms) {
  if (!line.isEmpty()) {
    process_.write(line.toUtf8() + '\n');
    process_.waitForBytesWritten(timeout_ms);
  }
  // Waits for a whole reply line; a time-out returns an empty string, which no "OK" check accepts.
  while (!process_.canReadLine()) {
    if (!process_.waitForReadyRead(timeout_ms)) return QString();
  }
  return QString::fromUtf8(process_.readLine()).trimmed();
}

// From "RECEIVED 3 0d0a43", the third field decodes to the three bytes.
QByteArray MeterSimulator::Parse(const QString& reply) {
  // "RECEIVED <count> <hex>"
  return QByteArray::fromHex(reply.section(QLatin1Char(' '), 2, 2).toLatin1());
}

bool MeterSimulator::Send(const QByteArray& bytes) {
  return Command(QStringLiteral("send ") + QString::fromLatin1(bytes.toHex())) == QStringLiteral("OK");
}

QByteArray MeterSimulator::Received() { return Parse(Command(QStringLiteral("received"))); }

QByteArray MeterSimulator::WaitReceived(int count, int timeout_ms) {
  const QString reply =
      Command(QStringLiteral("wait-received %1 %2").arg(count).arg(timeout_ms), timeout_ms + kPatienceMs);
  if (reply.startsWith(QStringLiteral("RECEIVED"))) return Parse(reply);
  // Any reply other than RECEIVED falls back to asking for whatever has been received so far.
  return Received();
}

bool MeterSimulator::Clear() { return Command(QStringLiteral("clear")) == QStringLiteral("OK"); }

bool MeterSimulator::SetLines(bool dsr, bool dcd) {
  return Command(QStringLiteral("lines %1 %2").arg(dsr ? 1 : 0).arg(dcd ? 1 : 0)) == QStringLiteral("OK");
}

bool MeterSimulator::LineError(platform::DWORD mask) {
  // The mask is sent in unpadded hex, so 8 becomes "error 0x8".
  return Command(QStringLiteral("error 0x%1").arg(mask, 0, 16)) == QStringLiteral("OK");
}

bool MeterSimulator::Drop() { return Command(QStringLiteral("drop")) == QStringLiteral("OK"); }

// Returns the reply after its first space-separated word.
QString MeterSimulator::Line() { return Command(QStringLiteral("line")).section(QLatin1Char(' '), 1); }

}  // namespace testsupport
