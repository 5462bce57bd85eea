#pragma once
// Open and save dialogs go through one service, like the message boxes: the
// program installs the Qt one (platform/forms/QtFileDialogs.h), tests install
// a double that answers from a script. Without a service every dialog is
// cancelled, so tools and benchmarks never block.

#include <QString>

namespace platform {

struct FileDialogRequest {
  enum class Mode { Open, Save };
  Mode mode = Mode::Open;
  QString title;     // empty: the toolkit's own
  QString fileName;  // proposed name, with or without folder
  QString folder;    // initial folder when fileName has none
  // File types the class-library way: "description|mask|description|mask",
  // masks separated by ';' ("Файл отчёта (*.FP3)|*.FP3").
  QString filter;
  int filterIndex = 1;  // from 1
  QString defaultExt;   // without the dot; added when the name has none
  bool overwritePrompt = false;  // save: ask before replacing a file
  // An extra check box (empty text: none) and its state.
  QString checkBoxText;
  bool checkBoxChecked = false;
};

struct FileDialogResult {
  bool accepted = false;
  QString fileName;
  int filterIndex = 1;
  bool checkBoxChecked = false;  // the box's state when the dialog closed
};

class FileDialogService {
public:
  virtual ~FileDialogService() = default;
  virtual FileDialogResult Execute(const FileDialogRequest& request) = 0;
};

// Installs the service (not owned; null removes it).
void SetFileDialogService(FileDialogService* service);
FileDialogService* CurrentFileDialogService();

// Runs the dialog through the installed service.
FileDialogResult ExecuteFileDialog(const FileDialogRequest& request);

// The file types of a class-library filter in Qt's form, one per entry:
// "Файл отчёта (*.FP3)" becomes "Файл отчёта (*.FP3 *.fp3)" so that the
// mask matches either letter case.
QStringList QtNameFilters(const QString& filter);
// The name with defaultExt added when it has no extension.
QString WithDefaultExtension(const QString& fileName, const QString& defaultExt);

}  // namespace platform
