#pragma once
// A report template read at its first use, not when its holder is made: the
// loader runs then, once, and from then on the same report object answers.
// Set-up that needs the report (its events) waits for it with WhenLoaded.

#include "platform/report/ReportObjects.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class LazyTemplate {
public:
  using Loader = std::function<std::unique_ptr<TfrxReport>()>;

  LazyTemplate() = default;
  explicit LazyTemplate(Loader load) : load_(std::move(load)) {}
  LazyTemplate(const LazyTemplate&) = delete;
  LazyTemplate& operator=(const LazyTemplate&) = delete;

  // Before the first use only.
  void SetLoader(Loader load) { load_ = std::move(load); }
  // Runs `setup` on the report now when it is loaded, else right after it is.
  void WhenLoaded(std::function<void(TfrxReport&)> setup);

  // Loads at the first call; whatever the loader throws passes on.
  TfrxReport* get() const;
  operator TfrxReport*() const { return get(); }
  TfrxReport* operator->() const { return get(); }
  TfrxReport& operator*() const { return *get(); }

private:
  Loader load_;
  std::vector<std::function<void(TfrxReport&)>> setups_;
  mutable std::unique_ptr<TfrxReport> report_;
};

}  // namespace platform
