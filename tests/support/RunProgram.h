#pragma once
// Runs a program (pdftotext, Python readers) and returns its standard
// output; the test fails when the program cannot be run or exits with an
// error.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

QByteArray RunProgram(const QString& program, const QStringList& arguments);

}  // namespace testsupport
