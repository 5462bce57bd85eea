#pragma once
// Every dialog the program shows to ask or tell the user something goes
// through one service. The program installs the Qt one
// (platform/forms/QtDialogs.h); tests install a double that answers from a
// script, so no test needs a screen.

#include "platform/WinTypes.h"

#include <QString>

namespace platform {

// Buttons (low four bits of the flags).
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
// Icons.
constexpr UINT MB_ICONERROR = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONWARNING = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_ICONMASK = 0x00F0;
// Default button.
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
// Modality.
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct MessageBoxRequest {
  QString text;
  QString caption;
  UINT flags = MB_OK;

  UINT Buttons() const { return flags & MB_TYPEMASK; }
  UINT Icon() const { return flags & MB_ICONMASK; }
};

class DialogService {
public:
  virtual ~DialogService() = default;
  // Shows a modal message box and returns the button chosen (IDOK ...).
  virtual int MessageBox(const MessageBoxRequest& request) = 0;
};

// Installs the service (not owned; null removes it). Without one, boxes are
// written to standard error and answered with the safe choice (OK, Cancel,
// or No), so tools and benchmarks never block.
void SetDialogService(DialogService* service);
DialogService* CurrentDialogService();

// The Windows call, in its argument order.
int MessageBox(const QString& text, const QString& caption, UINT flags);

// The answer that dismisses a box without choosing (Escape or closing it).
int DismissAnswer(UINT flags);

}  // namespace platform
