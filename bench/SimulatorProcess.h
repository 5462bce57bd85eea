#pragma once
// The meter simulator (tools/metersim) on a pty for the benchmarks and the
// window pictures (tools/pictures), driven through its standard input.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace benchsample {

class SimulatorProcess {
public:
  ~SimulatorProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.write("quit\n");
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) process_.kill();
  }

  // Starts the simulator with a scenario file and further arguments; the
  // pty to open, or empty when it did not come up.
  QString Start(const QString& scenario, const QStringList& arguments) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("/usr/bin/python3"),
                   QStringList{QStringLiteral(KELVOR_SOURCE_DIR "/tools/metersim/metersim.py"), scenario,
                               QStringLiteral("--control")} +
                       arguments);
    if (!process_.waitForStarted(5000)) return QString();
    while (!process_.canReadLine())
      if (!process_.waitForReadyRead(30000)) return QString();
    const QString ready = QString::fromUtf8(process_.readLine()).trimmed();
    if (!ready.startsWith(QStringLiteral("READY "))) return QString();
    return ready.section(QLatin1Char(' '), 1, 1).section(QLatin1Char('='), 1);
  }

private:
  QProcess process_;
};

}  // namespace benchsample
