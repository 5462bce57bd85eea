#pragma once
// Report templates are declarative JSON descriptions (resources/reports/,
// format in resources/reports/README.md) loaded into the engine's object
// model: pages, bands, memos, cross tables, plus three helpers that keep the
// descriptions short: "grid" (rows of cells with proportional columns),
// "table" (a column tree that becomes the header, data and totals bands) and
// "include" (a shared fragment with parameters).

#include "platform/report/ReportObjects.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace platform {

// Loads the template at path (a file or a ":/..." resource). Null when it
// cannot be read or does not describe a report; error then says where and why.
std::unique_ptr<TfrxReport> LoadReportTemplate(const QString& path, QString* error = nullptr);

// The same from JSON text; includes are looked up in baseFolder.
std::unique_ptr<TfrxReport> LoadReportTemplateFromJson(const QByteArray& json, const QString& baseFolder,
                                                       QString* error = nullptr);

}  // namespace platform
