#pragma once
// The toolkit's own texts in Russian: the standard dialogs (file, print,
// colour), their buttons and the edit fields' context menus. Qt's
// translations come with the system (Debian: qt6-translations-l10n);
// without them those texts stay English and the program works on.

#include <memory>

class QTranslator;

namespace platform {

// Installed on the application while this lives.
class ToolkitTranslations {
public:
  ToolkitTranslations();
  ~ToolkitTranslations();
  ToolkitTranslations(const ToolkitTranslations&) = delete;
  ToolkitTranslations& operator=(const ToolkitTranslations&) = delete;

  bool Loaded() const { return loaded_; }

private:
  std::unique_ptr<QTranslator> translator_;
  bool loaded_ = false;
};

}  // namespace platform
