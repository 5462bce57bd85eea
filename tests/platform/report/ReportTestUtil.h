#pragma once
// Helpers of the report engine tests.

#include "platform/report/PreparedPages.h"
#include "platform/report/TemplateLoader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace reporttest {

// A report from inline JSON; the test fails when it does not load.
inline std::unique_ptr<platform::TfrxReport> Load(const char* json) {
  QString error;
  auto report = platform::LoadReportTemplateFromJson(QByteArray(json), QString(), &error);
  EXPECT_TRUE(report) << error.toStdString();
  return report;
}

// Texts of the prepared objects with this name on a page, top to bottom.
inline QStringList Texts(const platform::TfrxPreparedPage& page, const QString& name) {
  QStringList out;
  for (const platform::TfrxPreparedObject& o : page.Objects)
    if (o.Name == name) out << o.Text;
  return out;
}

inline const platform::TfrxPreparedObject* Find(const platform::TfrxPreparedPage& page, const QString& name) {
  for (const platform::TfrxPreparedObject& o : page.Objects)
    if (o.Name == name) return &o;
  return nullptr;
}

// Runs a program and returns its standard output; the test fails when the
// program cannot be run or exits with an error.
QByteArray Run(const QString& program, const QStringList& arguments);

}  // namespace reporttest
