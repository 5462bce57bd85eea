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
  // The file type's extension, with or without the dot. A save adds it to
  // the name chosen unless the name ends with it already.
  QString defaultExt;
  // Save: ask before replacing a file. ExecuteFileDialog asks, about the
  // name with its extension; a service never does.
  bool overwritePrompt = false;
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

// Runs the dialog through the installed service. An accepted save answers
// the name that will be written: with the type's extension added
// (WithDefaultExtension) and, with overwritePrompt, the replace question
// asked about that name; a No to it shows the dialog again. The services
// themselves neither add the extension nor ask.
FileDialogResult ExecuteFileDialog(const FileDialogRequest& request);

// The file types of a class-library filter in Qt's form, one per entry:
// "Файл отчёта (*.FP3)" becomes "Файл отчёта (*.FP3 *.fp3)" so that the
// mask matches either letter case.
QStringList QtNameFilters(const QString& filter);
// The name with defaultExt (".docx" or "docx") added, unless the name ends
// with it already in any letter case. Any other dot in the name (an
// address, a date) is part of the name, not an extension.
QString WithDefaultExtension(const QString& fileName, const QString& defaultExt);
// "Файл <name> уже существует.\nЗаменить его?"; true when the user answers Yes.
bool ConfirmReplaceFile(const QString& fileName);

}  // namespace platform
