#pragma once
// The file-dialog service on Qt widgets, which the program installs.

#include "platform/FileDialogs.h"

namespace platform {

class QtFileDialogService : public FileDialogService {
public:
  FileDialogResult Execute(const FileDialogRequest& request) override;
};

}  // namespace platform
