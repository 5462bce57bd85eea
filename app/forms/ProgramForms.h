#pragma once
// The program's forms: made in the order of the program's start, each
// reachable through its global pointer while it lives, and deleted in
// reverse. The main window comes first; it reads the settings, the recent
// files and registers the data-file type before any other form exists.

#include <QStringList>

#include <memory>

class TSDIAppForm;

class ProgramForms {
public:
  // `arguments`: the command line after the program's name (the first one
  // is the start-up file).
  explicit ProgramForms(const QStringList& arguments = {});
  ~ProgramForms();
  ProgramForms(const ProgramForms&) = delete;
  ProgramForms& operator=(const ProgramForms&) = delete;

  TSDIAppForm& MainWindow();

private:
  struct Slots;
  std::unique_ptr<Slots> slots_;
};
