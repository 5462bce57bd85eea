#pragma once
// The preview window of prepared pages: page navigation, zoom, print, save
// and open of prepared reports, and an export menu of the registered export
// filters. It is run modally through the report UI service (ReportUi.h);
// every command is an action that tests can trigger.

#include "platform/report/PreparedPages.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace platform {

class TfrxPreviewForm : public QDialog {
  Q_OBJECT
public:
  // pages: shown, and replaced when the user opens a prepared report.
  // fileName: proposed when the pages are saved.
  TfrxPreviewForm(TfrxPreparedPages& pages, QString fileName, QWidget* parent = nullptr);
  ~TfrxPreviewForm() override;

  int PageCount() const { return pages_.Count(); }
  const TfrxPreparedPages& Pages() const { return pages_; }
  int CurrentPage() const { return current_; }  // from 0
  void SetCurrentPage(int page);
  double Zoom() const { return zoom_; }  // 1.0: actual size
  void SetZoom(double zoom);
  void ZoomToWidth();
  void ZoomToPage();
  // "Страница 2 из 5"
  QString PageText() const;
  // The current page as the window draws it.
  QImage CurrentPageImage() const;

  QAction* PrintAction() const { return print_; }
  QAction* OpenAction() const { return open_; }
  QAction* SaveAction() const { return save_; }
  QMenu* ExportMenu() const { return exportMenu_; }
  QAction* FirstAction() const { return first_; }
  QAction* PriorAction() const { return prior_; }
  QAction* NextAction() const { return next_; }
  QAction* LastAction() const { return last_; }
  QAction* ZoomInAction() const { return zoomIn_; }
  QAction* ZoomOutAction() const { return zoomOut_; }
  QAction* FitWidthAction() const { return fitWidth_; }
  QAction* FitPageAction() const { return fitPage_; }
  QAction* CloseAction() const { return close_; }

  // The commands behind the actions.
  bool PrintPages();
  bool SavePages();
  bool OpenPages();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  class PageView;
  enum class Fit { None, Width, Page };

  void BuildExportMenu();
  void Refresh();
  double PixelsPerMm() const;

  TfrxPreparedPages& pages_;
  QString fileName_;
  int current_ = 0;
  double zoom_ = 1.0;
  Fit fit_ = Fit::None;

  QToolBar* toolBar_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  PageView* view_ = nullptr;
  QSpinBox* pageBox_ = nullptr;
  QLabel* pageCountLabel_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QLabel* status_ = nullptr;
  QMenu* exportMenu_ = nullptr;
  QAction *print_, *open_, *save_, *export_, *first_, *prior_, *next_, *last_, *zoomIn_, *zoomOut_,
      *fitWidth_, *fitPage_, *close_;
};

}  // namespace platform
