#pragma once
// The two modal steps of report output that wait for the user: the print
// dialog and the preview window. They go through one service so that tests
// answer them instead of a user; the program installs the Qt one. Without a
// service, printing is cancelled and a preview closes at once.

class QPrinter;

namespace platform {

class TfrxPreviewForm;

class ReportUiService {
public:
  virtual ~ReportUiService() = default;
  // Shows the print dialog for a document of pageCount pages; false: cancelled.
  virtual bool SetUpPrinter(QPrinter& printer, int pageCount) = 0;
  // Runs the preview window modally until the user closes it.
  virtual void RunPreview(TfrxPreviewForm& form) = 0;
};

// Installs the service (not owned; null removes it).
void SetReportUiService(ReportUiService* service);
ReportUiService* CurrentReportUiService();

class QtReportUiService : public ReportUiService {
public:
  bool SetUpPrinter(QPrinter& printer, int pageCount) override;
  void RunPreview(TfrxPreviewForm& form) override;
};

}  // namespace platform
