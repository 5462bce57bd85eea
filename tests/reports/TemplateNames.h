#pragma once
// The names a statement template asks its builder for, and the names each
// builder answers, as the later builder tests use them.
//
// tests/reports/template_variables.json lists the bracketed names of every
// template of both holders ({"TReportsFrm": {"frxDailyRpt": [...], ...},
// "TClassicReportsFrm": {...}}); TemplateCatalogueTest keeps it equal to what
// the templates hold. After a template change, rewrite it with
//   KELVOR_REWRITE_TEMPLATE_NAMES=1 build/tests/test_reports --gtest_filter='*Listing*'

#include "platform/report/ReportObjects.h"

#include <QString>
#include <QStringList>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace templatetest {

// The distinct bracketed names of the template's memos in stored order, as
// the engine reads them (from "[" to the next "]"); system memos, memos
// that print brackets as text and the engine's own [PAGE#] and [LINE#] are
// left out.
QStringList BracketedNames(const platform::TfrxReport& report);

// The names each builder answers by its value table: the daily statement
// builder (TFastDailyReport), the hourly one (TFastHourReport) and the errors
// statement builder (TFastErrorsReport; its error-code columns are answered
// by number, see IsErrorCodeName).
const QStringList& DailyBuilderNames();
const QStringList& HourlyBuilderNames();
const QStringList& ErrorsBuilderNames();
bool IsErrorCodeName(const QString& name);

// Names some templates hold that no builder answers: they print "----".
const QStringList& UnansweredNames();

QString VariableListingPath();

}  // namespace templatetest
