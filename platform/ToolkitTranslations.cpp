#include "platform/ToolkitTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

ToolkitTranslations::ToolkitTranslations() : translator_(std::make_unique<QTranslator>()) {
  // Russian whatever the system's language: the program speaks nothing else.
  loaded_ = translator_->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(translator_.get());
}

ToolkitTranslations::~ToolkitTranslations() {
  if (loaded_) QCoreApplication::removeTranslator(translator_.get());
}

}  // namespace platform
