/*
 * Forwards reporttest::Run to the shared test-support program runner.
 */
#include "tests/platform/report/ReportTestUtil.h"

#include "tests/support/RunProgram.h"

namespace reporttest {

QByteArray Run(const QString& program, const QStringList& arguments) {
  return testsupport::RunProgram(program, arguments);
}

}  // namespace reporttest
