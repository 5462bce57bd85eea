/*
 * Shows a report's prepared pages one page at a time in a modal dialog, with a toolbar for
 * printing, saving, opening another prepared report, exporting, zooming and moving between pages.
 * Every action, key and wheel handler changes only current_, zoom_ or fit_ (or reloads pages_) and
 * then calls Refresh. Refresh brings the toolbar widgets, status line and page view back in line
 * with that state. The nested PageView reads the form's pages_, current_ and PixelsPerMm directly
 * and paints the current page in the scroll area. While a fit mode is active, each resize
 * recomputes the zoom so the page keeps fitting.
 */
#include "platform/report/forms/PreviewForm.h"

#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/report/ExportFilters.h"
#include "platform/report/ReportFolder.h"
#include "platform/report/ReportPrint.h"
#include "platform/report/ReportRender.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Zoom 1.0 draws a page at this many pixels per inch, so millimetres become pixels as mm × 96 /
// 25.4.
constexpr double kScreenDpi = 96.0;
// SetZoom, ZoomToWidth and ZoomToPage all clamp the zoom to this range, and Refresh disables zoom
// in and zoom out at its ends.
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;
// Grey border around the page, in pixels, on each side; the fit calculations subtract it twice
// from the viewport size.
constexpr int kPageMarginPx = 12;
// Zoom box entries in percent; each entry stores step / 100.0 as its data, and Refresh looks the
// current zoom up by that same expression.
const int kZoomSteps[] = {25, 50, 75, 100, 150, 200, 300, 400};

}  // namespace

// Draws the current page, centred, on the window's grey ground.
class TfrxPreviewForm::PageView : public QWidget {
public:
  // Created without a parent; the scroll area's setWidget reparents it into the viewport.
  explicit PageView(TfrxPreviewForm& form) : QWidget(nullptr), form_(form) {
    // paintEvent fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  // Page size in screen pixels at the current zoom, rounded to the nearest pixel; for example a
  // 210 mm wide page at zoom 1.0 is 210 × 96 / 25.4 ≈ 793.7, which gives 794 px.
  QSize PageSize() const {
    if (form_.PageCount() == 0) return QSize(0, 0);
    const TfrxPreparedPage& page = form_.pages_.Pages()[form_.current_];
    const double px = form_.PixelsPerMm();
    return QSize(int(std::lround(page.Width * px)), int(std::lround(page.Height * px)));
  }

  // The scroll area does not resize its widget, so the view's size set here decides the scroll
  // range: the page plus kPageMarginPx on every side.
  void UpdateSize() {
    const QSize page = PageSize();
    resize(page.width() + 2 * kPageMarginPx, page.height() + 2 * kPageMarginPx);
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (form_.PageCount() == 0) return;
    const QSize page = PageSize();
    // Because the view is exactly the page plus two margins wide, centring places the page at the
    // margin both across and down.
    const QPoint origin((width() - page.width()) / 2, kPageMarginPx);
    // A translucent black rectangle offset by 3 px forms the page's drop shadow, drawn before the
    // white page covers most of it.
    painter.fillRect(QRect(origin + QPoint(3, 3), page), QColor(0, 0, 0, 80));
    painter.fillRect(QRect(origin, page), Qt::white);
    // DrawPreparedPage draws from the page's own origin, so the painter is moved to the page's
    // top-left corner first.
    painter.translate(origin);
    DrawPreparedPage(painter, form_.pages_.Pages()[form_.current_], form_.PixelsPerMm());
  }

private:
  TfrxPreviewForm& form_;
};

TfrxPreviewForm::TfrxPreviewForm(TfrxPreparedPages& pages, QString fileName, QWidget* parent)
    : QDialog(parent), pages_(pages), fileName_(std::move(fileName)) {
  // The report's name is the title when it has one; otherwise a generic preview caption is used.
  setWindowTitle(pages_.Name.isEmpty() ? QStringLiteral("Предварительный просмотр") : pages_.Name);
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  resize(1000, 760);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  toolBar_ = new QToolBar(this);
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  layout->addWidget(toolBar_);

  QStyle* s = style();
  // Helper for the toolbar actions: an empty key sequence leaves the action without a shortcut,
  // and the text also serves as the tooltip.
  auto action = [&](const QString& text, QStyle::StandardPixmap icon, const QKeySequence& key) {
    auto* a = new QAction(s->standardIcon(icon), text, this);
    if (!key.isEmpty()) a->setShortcut(key);
    a->setToolTip(text);
    return a;
  };
  print_ = action(QStringLiteral("Печать"), QStyle::SP_FileDialogDetailedView, QKeySequence::Print);
  open_ = action(QStringLiteral("Открыть"), QStyle::SP_DialogOpenButton, QKeySequence::Open);
  save_ = action(QStringLiteral("Сохранить"), QStyle::SP_DialogSaveButton, QKeySequence::Save);
  export_ = action(QStringLiteral("Экспорт"), QStyle::SP_FileIcon, QKeySequence());
  zoomIn_ = action(QStringLiteral("Увеличить"), QStyle::SP_ArrowUp, QKeySequence::ZoomIn);
  zoomOut_ = action(QStringLiteral("Уменьшить"), QStyle::SP_ArrowDown, QKeySequence::ZoomOut);
  fitWidth_ = action(QStringLiteral("По ширине"), QStyle::SP_ToolBarHorizontalExtensionButton,
                     QKeySequence());
  fitPage_ = action(QStringLiteral("Страница целиком"), QStyle::SP_TitleBarMaxButton, QKeySequence());
  first_ = action(QStringLiteral("Первая страница"), QStyle::SP_MediaSkipBackward, QKeySequence());
  prior_ = action(QStringLiteral("Предыдущая страница"), QStyle::SP_MediaSeekBackward, QKeySequence());
  next_ = action(QStringLiteral("Следующая страница"), QStyle::SP_MediaSeekForward, QKeySequence());
  last_ = action(QStringLiteral("Последняя страница"), QStyle::SP_MediaSkipForward, QKeySequence());
  close_ = action(QStringLiteral("Закрыть"), QStyle::SP_DialogCloseButton, QKeySequence());

  // The export action carries the menu of export filters.
  exportMenu_ = new QMenu(this);
  export_->setMenu(exportMenu_);

  toolBar_->addAction(print_);
  toolBar_->addAction(open_);
  toolBar_->addAction(save_);
  toolBar_->addAction(export_);
  // InstantPopup makes a click on the export button open the menu at once instead of triggering
  // the action.
  if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(export_)))
    button->setPopupMode(QToolButton::InstantPopup);
  toolBar_->addSeparator();
  toolBar_->addAction(zoomOut_);
  zoomBox_ = new QComboBox(this);
  zoomBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // Only the percentage entries carry data; the zoomBox_ activation handler below tells them from
  // the two fit entries by whether itemData is valid.
  for (int step : kZoomSteps) zoomBox_->addItem(QStringLiteral("%1%").arg(step), step / 100.0);
  // The two fit entries must stay last and in this order: the activation handler and Refresh
  // address them as count() - 2 and count() - 1.
  zoomBox_->addItem(fitWidth_->text());
  zoomBox_->addItem(fitPage_->text());
  toolBar_->addWidget(zoomBox_);
  toolBar_->addAction(zoomIn_);
  toolBar_->addSeparator();
  toolBar_->addAction(first_);
  toolBar_->addAction(prior_);
  pageBox_ = new QSpinBox(this);
  // The spin box counts pages from 1; its handler subtracts 1 to get current_.
  pageBox_->setMinimum(1);
  toolBar_->addWidget(pageBox_);
  pageCountLabel_ = new QLabel(this);
  toolBar_->addWidget(pageCountLabel_);
  toolBar_->addAction(next_);
  toolBar_->addAction(last_);
  toolBar_->addSeparator();
  toolBar_->addAction(close_);
  // Navigation and zoom stay icon-only; the file commands keep their text.
  for (QAction* a : {zoomIn_, zoomOut_, first_, prior_, next_, last_})
    if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(a)))
      button->setToolButtonStyle(Qt::ToolButtonIconOnly);

  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  view_ = new PageView(*this);
  scroll_->setWidget(view_);
  // The form filters the viewport's events so that Ctrl+wheel zooms instead of scrolling.
  scroll_->viewport()->installEventFilter(this);
  layout->addWidget(scroll_, 1);
  status_ = new QLabel(this);
  status_->setContentsMargins(6, 2, 6, 2);
  layout->addWidget(status_);

  connect(print_, &QAction::triggered, this, [this] { PrintPages(); });
  connect(open_, &QAction::triggered, this, [this] { OpenPages(); });
  connect(save_, &QAction::triggered, this, [this] { SavePages(); });
  // Each zoom step multiplies or divides by 1.25, so 100% goes to 125% and back.
  connect(zoomIn_, &QAction::triggered, this, [this] { SetZoom(zoom_ * 1.25); });
  connect(zoomOut_, &QAction::triggered, this, [this] { SetZoom(zoom_ / 1.25); });
  connect(fitWidth_, &QAction::triggered, this, [this] { ZoomToWidth(); });
  connect(fitPage_, &QAction::triggered, this, [this] { ZoomToPage(); });
  connect(first_, &QAction::triggered, this, [this] { SetCurrentPage(0); });
  connect(prior_, &QAction::triggered, this, [this] { SetCurrentPage(current_ - 1); });
  connect(next_, &QAction::triggered, this, [this] { SetCurrentPage(current_ + 1); });
  connect(last_, &QAction::triggered, this, [this] { SetCurrentPage(PageCount() - 1); });
  connect(close_, &QAction::triggered, this, &QDialog::accept);
  // Refresh sets this box inside a QSignalBlocker, so only user edits reach SetCurrentPage.
  connect(pageBox_, &QSpinBox::valueChanged, this, [this](int value) { SetCurrentPage(value - 1); });
  connect(zoomBox_, &QComboBox::activated, this, [this](int index) {
    const QVariant step = zoomBox_->itemData(index);
    if (step.isValid()) {
      SetZoom(step.toDouble());
    } else if (index == zoomBox_->count() - 2) {
      ZoomToWidth();
    } else {
      ZoomToPage();
    }
  });
  // The menu is rebuilt each time it opens, so it lists the filters registered at that moment.
  connect(exportMenu_, &QMenu::aboutToShow, this, [this] { BuildExportMenu(); });
  // Building the menu once here gives Refresh a filled menu when it decides whether export is
  // enabled.
  BuildExportMenu();
  Refresh();
}

TfrxPreviewForm::~TfrxPreviewForm() = default;

// Turns each registered export filter into a menu entry that exports pages_, then enables the
// export action only when there are entries and pages.
void TfrxPreviewForm::BuildExportMenu() {
  exportMenu_->clear();
  for (TfrxCustomExportFilter* filter : RegisteredExportFilters()) {
    QAction* a = exportMenu_->addAction(filter->Description() + QStringLiteral("…"));
    // The filter pointer is looked up again among the registered filters at click time and is used
    // only if it is still present.
    connect(a, &QAction::triggered, this, [this, filter] {
      // The filter may be gone by the time an old menu entry fires.
      for (TfrxCustomExportFilter* f : RegisteredExportFilters())
        if (f == filter) {
          filter->Export(pages_);
          return;
        }
    });
  }
  export_->setEnabled(!exportMenu_->isEmpty() && PageCount() > 0);
}

// Screen pixels per millimetre at the current zoom; zoom 1.0 gives 96 / 25.4 ≈ 3.78.
double TfrxPreviewForm::PixelsPerMm() const { return zoom_ * kScreenDpi / 25.4; }

// Out-of-range requests are clamped, so "next" on the last page and "prior" on the first page
// leave the page as it is; with no pages current_ is 0.
void TfrxPreviewForm::SetCurrentPage(int page) {
  if (PageCount() == 0) {
    current_ = 0;
  } else {
    current_ = std::clamp(page, 0, PageCount() - 1);
  }
  Refresh();
}

void TfrxPreviewForm::SetZoom(double zoom) {
  // A zoom chosen explicitly ends any fit mode, so later resizes no longer change it.
  fit_ = Fit::None;
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  Refresh();
}

void TfrxPreviewForm::ZoomToWidth() {
  if (PageCount() == 0) return;
  const TfrxPreparedPage& page = pages_.Pages()[current_];
  // Width available for the page once both margins are taken off the viewport.
  const double avail = scroll_->viewport()->width() - 2 * kPageMarginPx;
  // Zoom that makes the page's width in pixels equal the available width; for example an 818 px
  // viewport gives 794 px available, and a 210 mm page is 793.7 px at zoom 1, so the zoom is about
  // 1.0.
  zoom_ = std::clamp(avail / (page.Width * kScreenDpi / 25.4), kMinZoom, kMaxZoom);
  fit_ = Fit::Width;
  Refresh();
}

void TfrxPreviewForm::ZoomToPage() {
  if (PageCount() == 0) return;
  const TfrxPreparedPage& page = pages_.Pages()[current_];
  // Zoom that fits the width and zoom that fits the height; the smaller one makes the whole page
  // visible.
  const double w = (scroll_->viewport()->width() - 2 * kPageMarginPx) / (page.Width * kScreenDpi / 25.4);
  const double h = (scroll_->viewport()->height() - 2 * kPageMarginPx) / (page.Height * kScreenDpi / 25.4);
  zoom_ = std::clamp(std::min(w, h), kMinZoom, kMaxZoom);
  fit_ = Fit::Page;
  Refresh();
}

QString TfrxPreviewForm::PageText() const {
  if (PageCount() == 0) return QStringLiteral("Нет страниц");
  return QStringLiteral("Страница %1 из %2").arg(current_ + 1).arg(PageCount());
}

// Rendered at zoom × 96 dpi, the same scale PageView paints at, so the image matches the window.
QImage TfrxPreviewForm::CurrentPageImage() const {
  if (PageCount() == 0) return {};
  return RenderPageImage(pages_.Pages()[current_], zoom_ * kScreenDpi);
}

void TfrxPreviewForm::Refresh() {
  const int count = PageCount();
  // Keeps current_ valid when the page count has dropped, for example after opening a shorter
  // report; with no pages it becomes 0.
  if (current_ >= count) current_ = std::max(0, count - 1);
  {
    // Blocking signals keeps setValue from firing valueChanged, which would call SetCurrentPage
    // and so Refresh again.
    const QSignalBlocker block(pageBox_);
    // The maximum stays at least 1 because the minimum is 1, even when there are no pages.
    pageBox_->setMaximum(std::max(1, count));
    pageBox_->setValue(current_ + 1);
    pageBox_->setEnabled(count > 1);
  }
  pageCountLabel_->setText(QStringLiteral(" из %1 ").arg(count));
  first_->setEnabled(current_ > 0);
  prior_->setEnabled(current_ > 0);
  next_->setEnabled(current_ + 1 < count);
  last_->setEnabled(current_ + 1 < count);
  print_->setEnabled(count > 0);
  save_->setEnabled(count > 0);
  export_->setEnabled(count > 0 && !exportMenu_->isEmpty());
  zoomIn_->setEnabled(zoom_ < kMaxZoom);
  zoomOut_->setEnabled(zoom_ > kMinZoom);
  {
    const QSignalBlocker block(zoomBox_);
    if (fit_ == Fit::Width) {
      zoomBox_->setCurrentIndex(zoomBox_->count() - 2);
    } else if (fit_ == Fit::Page) {
      zoomBox_->setCurrentIndex(zoomBox_->count() - 1);
    } else {
      // Zoom rounded to whole percent for lookup: 1.5 finds the "150%" entry. 1.25, reached by one
      // zoom-in from 100%, matches no entry, so entry 0 is rewritten to "125%" with the exact zoom
      // as its data.
      const int percent = int(std::lround(zoom_ * 100));
      int index = zoomBox_->findData(percent / 100.0);
      if (index < 0) {
        zoomBox_->setItemText(0, QStringLiteral("%1%").arg(percent));
        zoomBox_->setItemData(0, zoom_);
        index = 0;
      }
      zoomBox_->setCurrentIndex(index);
    }
  }
  status_->setText(PageText());
  // Resized last, once current_ and zoom_ are final, so the scroll range and painting follow the
  // new page and scale.
  view_->UpdateSize();
}

bool TfrxPreviewForm::PrintPages() { return PrintPreparedPages(pages_, pages_.Name); }

bool TfrxPreviewForm::SavePages() {
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Save;
  request.title = QStringLiteral("Сохранить отчёт");
  // Proposes the last file name used, or the report's name with the prepared-report extension.
  request.fileName = fileName_.isEmpty() ? pages_.Name + kPreparedReportExt : fileName_;
  request.folder = ReportFolder();
  request.filter = kPreparedReportFilter;
  // The dialog's default extension is kPreparedReportExt without its first character.
  request.defaultExt = kPreparedReportExt.mid(1);
  request.overwritePrompt = true;
  const FileDialogResult answer = ExecuteFileDialog(request);
  if (!answer.accepted) return false;
  const QString name = answer.fileName;
  if (!pages_.SaveToFile(name)) {
    MessageBox(QStringLiteral("Ошибка записи файла ") + name, QStringLiteral("Ошибка"), MB_OK | MB_ICONERROR);
    return false;
  }
  // A successful save makes this the name proposed by later saves and opens.
  fileName_ = name;
  return true;
}

bool TfrxPreviewForm::OpenPages() {
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Open;
  request.title = QStringLiteral("Открыть отчёт");
  request.fileName = fileName_;
  request.filter = kPreparedReportFilter;
  const FileDialogResult answer = ExecuteFileDialog(request);
  if (!answer.accepted) return false;
  if (!pages_.LoadFromFile(answer.fileName)) {
    MessageBox(QStringLiteral("Файл %1 не является файлом отчёта этой программы или повреждён.")
                   .arg(answer.fileName),
               QStringLiteral("Ошибка"), MB_OK | MB_ICONERROR);
    return false;
  }
  fileName_ = answer.fileName;
  // The loaded report's name becomes the title only when it has one; the view then restarts at the
  // first page.
  if (!pages_.Name.isEmpty()) setWindowTitle(pages_.Name);
  current_ = 0;
  Refresh();
  return true;
}

// PageUp and PageDown always turn pages; Home and End do so only with Ctrl. Every other key, and
// plain Home or End, goes to QDialog's handling.
void TfrxPreviewForm::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageDown: SetCurrentPage(current_ + 1); return;
    case Qt::Key_PageUp: SetCurrentPage(current_ - 1); return;
    case Qt::Key_Home:
      if (event->modifiers() & Qt::ControlModifier) {
        SetCurrentPage(0);
        return;
      }
      break;
    case Qt::Key_End:
      if (event->modifiers() & Qt::ControlModifier) {
        SetCurrentPage(PageCount() - 1);
        return;
      }
      break;
    default: break;
  }
  QDialog::keyPressEvent(event);
}

bool TfrxPreviewForm::eventFilter(QObject* watched, QEvent* event) {
  // Only Ctrl+wheel over the viewport is consumed; each notch scales the zoom by 1.1, up or down
  // by the sign of the vertical delta. Without Ctrl the event passes on and the scroll area
  // scrolls.
  if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      SetZoom(wheel->angleDelta().y() > 0 ? zoom_ * 1.1 : zoom_ / 1.1);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// In a fit mode the zoom is recomputed on every resize, so the page keeps fitting the width or the
// whole window.
void TfrxPreviewForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (fit_ == Fit::Width) ZoomToWidth();
  if (fit_ == Fit::Page) ZoomToPage();
}

}  // namespace platform
