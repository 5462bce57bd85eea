#pragma once
// The whole program's places for a test: a temporary program folder and
// empty config and data homes, so that a start finds no settings, no meter
// database and no recent list. They are in place while this object lives,
// and the application does not end when its main window closes; both are
// put back when it goes.

#include "platform/AppPaths.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class ProgramHomes {
public:
  ProgramHomes() {
    platform::SetProgramFolderOverride(program_.path());
    saved_config_ = qgetenv("XDG_CONFIG_HOME");
    saved_data_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    qputenv("XDG_DATA_HOME", data_.path().toUtf8());
    // Closing the main window must not end the tests' application.
    QApplication::setQuitOnLastWindowClosed(false);
  }
  ~ProgramHomes() {
    qputenv("XDG_CONFIG_HOME", saved_config_);
    qputenv("XDG_DATA_HOME", saved_data_);
    platform::SetProgramFolderOverride(QString());
    QApplication::setQuitOnLastWindowClosed(true);
  }
  ProgramHomes(const ProgramHomes&) = delete;
  ProgramHomes& operator=(const ProgramHomes&) = delete;

  bool IsValid() const { return program_.isValid() && config_.isValid() && data_.isValid(); }
  const QTemporaryDir& Program() const { return program_; }

private:
  QTemporaryDir program_, config_, data_;
  QByteArray saved_config_, saved_data_;
};

}  // namespace testsupport
