/*
 * Keeps the three installed peers in file-local pointers that start null. The setters replace them
 * and the getters return them as they stand. The clearing call does nothing until a messages view
 * is installed.
 */
#include "reports/StatementPeers.h"

namespace {
ProcessingMessagesView* g_messagesView = nullptr;
ZeltExportWindow* g_zeltWindow = nullptr;
StatementViewer* g_statementViewer = nullptr;
}  // namespace

void SetProcessingMessagesView(ProcessingMessagesView* view) { g_messagesView = view; }

ProcessingMessagesView* CurrentProcessingMessagesView() { return g_messagesView; }

void ClearViewerProcessingMessages() {
  if (g_messagesView) g_messagesView->ClearProcessingMessages();
}

void SetZeltExportWindow(ZeltExportWindow* window) { g_zeltWindow = window; }

ZeltExportWindow* CurrentZeltExportWindow() { return g_zeltWindow; }

void SetStatementViewer(StatementViewer* viewer) { g_statementViewer = viewer; }

StatementViewer* CurrentStatementViewer() { return g_statementViewer; }
