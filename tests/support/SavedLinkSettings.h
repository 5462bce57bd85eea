#pragma once
// Tests change the program-wide link settings (time-outs, retries, modem);
// this keeps their values and puts them back when it goes out of scope.

#include "link/line/LinkSettings.h"

namespace testsupport {

class SavedLinkSettings {
public:
  SavedLinkSettings() : saved_(LinkParams) {}
  ~SavedLinkSettings() { LinkParams = saved_; }
  SavedLinkSettings(const SavedLinkSettings&) = delete;
  SavedLinkSettings& operator=(const SavedLinkSettings&) = delete;

private:
  LinkSettings saved_;
};

}  // namespace testsupport
