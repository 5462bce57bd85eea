/*
 * Loads the template at its first get(), runs every set-up queued by WhenLoaded on it, and keeps
 * it, so later calls return that same object.
 */
#include "platform/report/LazyTemplate.h"

#include "platform/Exception.h"

namespace platform {

void LazyTemplate::WhenLoaded(std::function<void(TfrxReport&)> setup) {
  if (report_)
    setup(*report_);
  else
    setups_.push_back(std::move(setup));
}

TfrxReport* LazyTemplate::get() const {
  if (!report_) {
    std::unique_ptr<TfrxReport> report = load_ ? load_() : nullptr;
    if (!report) throw Exception(QStringLiteral("A report template without its loader"));
    for (const auto& setup : setups_) setup(*report);
    report_ = std::move(report);
  }
  return report_.get();
}

}  // namespace platform
