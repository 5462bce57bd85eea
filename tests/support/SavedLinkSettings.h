#pragma once
// Tests change the program-wide link settings (time-outs, retries, modem);
// this keeps their values and puts them back when it goes out of scope.

#include "app/ProgramSettings.h"

namespace testsupport {

class SavedLinkSettings {
public:
  SavedLinkSettings()
      : answer_timeout_(AnswerTimeout), max_try_count_(MaxTryCount), read_com_timeout_(ReadComTimeout),
        timeout_mult_(TimeoutMult), timeout_const_(TimeoutConst), read_com_timeout_adap_(ReadComTimeoutAdap),
        timeout_mult_adap_(TimeoutMultAdap), timeout_const_adap_(TimeoutConstAdap), dial_timeout_(DialTimeout),
        dial_rule_(DialRule), modem_init_string_(ModemInitString) {}
  ~SavedLinkSettings() {
    AnswerTimeout = answer_timeout_;
    MaxTryCount = max_try_count_;
    ReadComTimeout = read_com_timeout_;
    TimeoutMult = timeout_mult_;
    TimeoutConst = timeout_const_;
    ReadComTimeoutAdap = read_com_timeout_adap_;
    TimeoutMultAdap = timeout_mult_adap_;
    TimeoutConstAdap = timeout_const_adap_;
    DialTimeout = dial_timeout_;
    DialRule = dial_rule_;
    ModemInitString = modem_init_string_;
  }
  SavedLinkSettings(const SavedLinkSettings&) = delete;
  SavedLinkSettings& operator=(const SavedLinkSettings&) = delete;

private:
  int answer_timeout_, max_try_count_, read_com_timeout_, timeout_mult_, timeout_const_;
  int read_com_timeout_adap_, timeout_mult_adap_, timeout_const_adap_;
  int dial_timeout_, dial_rule_;
  QString modem_init_string_;
};

}  // namespace testsupport
