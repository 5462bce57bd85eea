// The preview window, run offscreen with a script in place of the user.

#include "tests/platform/report/ReportTestUtil.h"

#include "platform/report/ExportFilters.h"
#include "platform/forms/DialogOwner.h"
#include "platform/report/forms/PreviewForm.h"
#include "platform/report/forms/QtReportUi.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedReportUi.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <QWindow>

using namespace platform;

namespace {

// The preview and print tests below expect this template to come out as three pages: three rows of
// 30-point text, then two rows each 250 high.
std::unique_ptr<TfrxReport> ThreePages() {
  return reporttest::Load(R"({"title": "Три страницы", "pages": [{"bands": [
    {"band": "MasterData", "rows": 3, "height": 10, "objects": [{"name": "R", "text": "Строка [LINE#]", "size": 30}]},
    {"band": "MasterData", "rows": 2, "height": 250, "objects": [{"name": "B", "text": "Большая [LINE#]"}]}]}]})");
}

// Counts the pixels dark enough to be ink, meaning a grey level under 200. Black (0) counts, and a
// light grey of 220 does not.
int NonWhite(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 200) ++n;
  return n;
}

// sendEvent delivers the key press synchronously, so the form has already acted on it when the
// next line checks the page. No release event is sent.
void Press(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(&widget, &event);
}

TEST(ReportPreview, NavigatesAndZooms) {
  auto report = ThreePages();
  ASSERT_TRUE(report);
  bool ran = false;
  testsupport::ReportUi().ExpectPreview([&](TfrxPreviewForm& form) {
    ran = true;
    EXPECT_EQ(form.windowTitle(), "Три страницы");
    // A failing ASSERT here returns only from the lambda. ShowReport still returns, and `ran` is
    // still checked afterwards.
    ASSERT_EQ(form.PageCount(), 3);
    EXPECT_EQ(form.PageText(), "Страница 1 из 3");
    EXPECT_FALSE(form.PriorAction()->isEnabled());
    EXPECT_FALSE(form.FirstAction()->isEnabled());
    // CurrentPage counts from zero while PageText counts from one, so index 1 is the page shown as
    // "Страница 2 из 3".
    form.NextAction()->trigger();
    EXPECT_EQ(form.CurrentPage(), 1);
    form.LastAction()->trigger();
    EXPECT_EQ(form.PageText(), "Страница 3 из 3");
    EXPECT_FALSE(form.NextAction()->isEnabled());
    form.PriorAction()->trigger();
    EXPECT_EQ(form.CurrentPage(), 1);
    // From index 1, Page Up goes back to index 0. Ctrl+End then goes to the last index, 2.
    Press(form, Qt::Key_PageUp);
    EXPECT_EQ(form.CurrentPage(), 0);
    Press(form, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(form.CurrentPage(), 2);
    form.FirstAction()->trigger();

    // Starting from a known zoom of 1.0 makes the step visible: zooming in gives 1.25, and zooming
    // out returns to exactly 1.0.
    form.SetZoom(1.0);
    form.ZoomInAction()->trigger();
    EXPECT_DOUBLE_EQ(form.Zoom(), 1.25);
    form.ZoomOutAction()->trigger();
    EXPECT_DOUBLE_EQ(form.Zoom(), 1.0);
    form.SetZoom(100);
    EXPECT_FALSE(form.ZoomInAction()->isEnabled());
    // The fit actions work from the window's visible area, so the window gets a fixed size and is
    // shown before they are triggered.
    form.resize(800, 600);
    form.show();
    form.FitPageAction()->trigger();
    const double wholePage = form.Zoom();
    form.FitWidthAction()->trigger();
    EXPECT_GT(form.Zoom(), wholePage);  // a portrait page is taller than it is wide

    // The window shows the page: a white sheet with text on it.
    form.SetZoom(0.5);
    // `page` is the rendered sheet and `shown` is the whole window. At least 80% of the sheet's
    // pixel count must be pure white in the window. For a 500×700 sheet, that is 280,000 pixels.
    const QImage page = form.CurrentPageImage();
    const QImage shown = form.grab().toImage();
    int white = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixel(x, y) == qRgb(255, 255, 255)) ++white;
    EXPECT_GT(NonWhite(page), 50);
    EXPECT_GT(white, page.width() * page.height() * 8 / 10);
    form.CloseAction()->trigger();
    EXPECT_EQ(form.result(), QDialog::Accepted);
  });
  // ShowReport prepares the pages and hands the form to the scripted callback. `ran` proves the
  // callback ran.
  report->ShowReport();
  EXPECT_TRUE(ran);
}

TEST(ReportPreview, SavesAndOpensPreparedReports) {
  auto report = ThreePages();
  ASSERT_TRUE(report);
  QTemporaryDir dir;
  report->FileName = dir.filePath(QStringLiteral("ведомость.fp3"));
  // Another prepared report, one page, to open from the preview.
  TfrxPreparedPages other;
  other.Name = QStringLiteral("Другой отчёт");
  other.Pages().push_back(TfrxPreparedPage{});
  const QString otherFile = dir.filePath(QStringLiteral("другой.fp3"));
  ASSERT_TRUE(other.SaveToFile(otherFile));
  const QString junk = dir.filePath(QStringLiteral("чужой.fp3"));
  {
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><preparedreport/>");
  }

  testsupport::ReportUi().ExpectPreview([&](TfrxPreviewForm& form) {
    // The pages are copied before saving, so the reloaded file is compared with what the preview
    // held.
    const TfrxPreparedPages shown = report->PreparedPages();
    // The accepted name has no extension. The file is then read back as "копия.fp3", which shows
    // the default extension was added.
    testsupport::FileDialogs().ExpectAccept(dir.filePath(QStringLiteral("копия")));
    EXPECT_TRUE(form.SavePages());
    const FileDialogRequest& save = testsupport::FileDialogs().Shown().back();
    EXPECT_EQ(save.fileName, report->FileName);
    EXPECT_EQ(save.filter, "Файл отчёта (*.FP3)|*.FP3");
    EXPECT_EQ(save.defaultExt, "fp3");
    EXPECT_TRUE(save.overwritePrompt);
    TfrxPreparedPages saved;
    ASSERT_TRUE(saved.LoadFromFile(dir.filePath(QStringLiteral("копия.fp3"))));
    EXPECT_EQ(saved, shown);

    // Moving to the last page first lets the test see that opening another file resets the current
    // page to 0.
    form.LastAction()->trigger();
    testsupport::FileDialogs().ExpectAccept(otherFile);
    EXPECT_TRUE(form.OpenPages());
    EXPECT_EQ(form.PageCount(), 1);
    EXPECT_EQ(form.CurrentPage(), 0);
    EXPECT_EQ(form.windowTitle(), "Другой отчёт");

    // The file's root element is not ours, so opening it shows the error message. The one-page
    // report opened just before stays in place.
    testsupport::FileDialogs().ExpectAccept(junk);
    testsupport::Dialogs().Expect(
        "Ошибка", QStringLiteral("Файл %1 не является файлом отчёта этой программы или повреждён.").arg(junk));
    EXPECT_FALSE(form.OpenPages());
    EXPECT_EQ(form.PageCount(), 1);

    // Cancelling the save dialog makes SavePages return false.
    testsupport::FileDialogs().ExpectCancel();
    EXPECT_FALSE(form.SavePages());
  });
  report->ShowReport();
  // Opening in the preview replaced the report's prepared pages.
  EXPECT_EQ(report->PreparedPages().Name, "Другой отчёт");
}

TEST(ReportPreview, ExportMenuListsTheFiltersAndExportsThroughThem) {
  auto report = ThreePages();
  ASSERT_TRUE(report);
  ASSERT_TRUE(report->PrepareReport());
  QTemporaryDir dir;
  TfrxPDFExport pdf;
  TfrxJPEGExport jpeg;
  jpeg.Resolution = 30;
  testsupport::ReportUi().ExpectPreview([&](TfrxPreviewForm& form) {
    QAction* pdfEntry = nullptr;
    QStringList entries;
    // The menu is never popped up, so aboutToShow is emitted by hand to have its entries built.
    form.ExportMenu()->aboutToShow();
    for (QAction* a : form.ExportMenu()->actions()) {
      entries << a->text();
      if (a->text() == QStringLiteral("Документ PDF…")) pdfEntry = a;
    }
    EXPECT_TRUE(entries.contains("Рисунок JPEG…"));
    ASSERT_NE(pdfEntry, nullptr);
    testsupport::FileDialogs().ExpectAccept(dir.filePath(QStringLiteral("из просмотра.pdf")));
    pdfEntry->trigger();
  });
  // ShowPreparedReport shows the pages already prepared above instead of preparing the report
  // again.
  report->ShowPreparedReport();
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("из просмотра.pdf"))));
}

TEST(ReportPreview, PrintsFromThePreview) {
  auto report = ThreePages();
  ASSERT_TRUE(report);
  int asked = 0;
  testsupport::ReportUi().ExpectPreview([&](TfrxPreviewForm& form) {
    // The print callback records the page count it is offered. It returns false, so nothing is
    // printed.
    testsupport::ReportUi().ExpectPrint([&](QPrinter&, int pages) {
      asked = pages;
      return false;
    });
    form.PrintAction()->trigger();
  });
  report->ShowReport();
  EXPECT_EQ(asked, 3);
}

// The program's preview window and print dialog show above the window that
// opened them, also when that window stays on top.
TEST(ReportPreview, ThePreviewAndThePrintDialogShowAboveTheirOwner) {
  auto report = ThreePages();
  ASSERT_TRUE(report);
  ASSERT_TRUE(report->PrepareReport());
  // A tool window that stays on top serves as the owner. DialogOwnerScope makes it the owner of
  // the dialogs opened while the scope lives.
  QWidget owner(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
  owner.show();
  const platform::DialogOwnerScope scope(&owner);
  QtReportUiService service;
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"the preview", [&] { service.Preview(report->PreparedPages(), QString()); }},
      {"the print dialog", [&] { service.Print(report->PreparedPages(), QStringLiteral("Три страницы")); }},
  };
  // Each case opens a modal window. The 5 ms timer keeps firing inside that window's event loop.
  // It records the window's transient parent and stays-on-top flag, then rejects the window so
  // that open() returns.
  for (const auto& [label, open] : cases) {
    SCOPED_TRACE(label);
    QPointer<QWindow> above;
    bool onTop = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // While no modal dialog is up yet, the cast yields null, and the timer simply waits for its
      // next tick.
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      // The timer is stopped before the reject, so the handler cannot fire again while the dialog
      // closes.
      poll.stop();
      above = dialog->windowHandle()->transientParent();
      onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      dialog->reject();
    });
    poll.start();
    open();
    EXPECT_EQ(above, owner.windowHandle());
    EXPECT_TRUE(onTop);
  }
}

}  // namespace
