/*
 * Starts the program, waits up to sixty seconds for it to finish, and fails the test if it never
 * finishes, ends abnormally or exits non-zero; after a time-out it returns nothing.
 */
#include "tests/support/RunProgram.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace testsupport {

QByteArray RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000)) {
    ADD_FAILURE() << program.toStdString() << " did not run: " << process.errorString().toStdString();
    return {};
  }
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  // Standard error only feeds this failure message; a failed exit still returns what the program
  // wrote to standard output.
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": "
                                   << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput();
}

}  // namespace testsupport
