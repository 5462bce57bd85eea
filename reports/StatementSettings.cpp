/*
 * Holds one installed settings source. Each read calls it anew and, without a source, returns the
 * struct's defaults.
 */
#include "reports/StatementSettings.h"

#include <utility>

namespace {
std::function<StatementSettings()> g_source;
}  // namespace

void SetStatementSettingsSource(std::function<StatementSettings()> source) { g_source = std::move(source); }

StatementSettings CurrentStatementSettings() { return g_source ? g_source() : StatementSettings{}; }
