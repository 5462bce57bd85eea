/*
 * Routes every message box to the DialogService held in an atomic pointer. Without a service,
 * MessageBox prints the caption and text to standard error and returns the answer DismissAnswer
 * picks for the box's buttons.
 */
#include "platform/Dialogs.h"

#include <atomic>
#include <cstdio>

namespace platform {
namespace {
std::atomic<DialogService*> g_service{nullptr};
}

void SetDialogService(DialogService* service) { g_service = service; }

DialogService* CurrentDialogService() { return g_service; }

int DismissAnswer(UINT flags) {
  // Only the button bits decide; icon, default-button and modality bits are ignored.
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
      return IDCANCEL;
    case MB_YESNO:
      return IDNO;
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    default:
      return IDOK;
  }
}

int MessageBox(const QString& text, const QString& caption, UINT flags) {
  // The pointer is loaded once, so the test and the call use the same service.
  if (DialogService* service = g_service) return service->MessageBox({text, caption, flags});
  std::fprintf(stderr, "[%s] %s\n", caption.toLocal8Bit().constData(), text.toLocal8Bit().constData());
  return DismissAnswer(flags);
}

}  // namespace platform
