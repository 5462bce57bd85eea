#pragma once
// The message-box service on Qt widgets, which the program installs.

#include "platform/Dialogs.h"

namespace platform {

class QtDialogService : public DialogService {
public:
  int MessageBox(const MessageBoxRequest& request) override;
};

}  // namespace platform
