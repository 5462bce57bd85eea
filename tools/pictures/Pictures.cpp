// Pictures of the program's windows, for a look by eye and for the check
// that every window draws, that its font has the letters its texts use and
// that none of its texts is cut.
//
// The program's forms are made as main() makes them, in a temporary program
// folder; the box of a meter database cut short, read first through the
// parameters dialog, is pictured over the main window. A sample meter played
// by the simulator (tools/metersim) is read through the reading window, saved
// as a data file and loaded back from it; then each window is shown in turn
// and pictured, a window with pages once per page, and the statement windows
// with each dialog and box their actions open. Then a meter for each other
// statement template is read the same way and its statements previewed.
// Reported, and making the exit status non-zero: a picture that is all one
// colour, a window whose font lacks a letter of its texts, a caption or cell
// text wider than its place, a report text cut, broken inside a word or
// drawn over another, a statement template that no meter previewed, a dialog
// that does not show above the window that opened it or does not fit on the
// screen, and a message box where none is expected.
//
//   kelvor_pictures <output folder>
//
// Run it on a display (xvfb-run -a kelvor_pictures out); the windows are
// pictured with QWidget::grab(). Whether a dialog shows above its opener
// is seen on the screen itself only when a window manager stacks the
// windows (xvfb-run -a sh -c 'openbox & kelvor_pictures out').

#include "app/ProgramSettings.h"
#include "app/forms/ProgramForms.h"
#include "app/forms/SDIMain.h"
#include "bench/SimulatorProcess.h"
#include "export/forms/XMLExportForm.h"
#include "link/forms/ReadForm.h"
#include "meterdb/CounterDescr.h"
#include "meterdb/MeterDatabase.h"
#include "meterdb/forms/EdParams.h"
#include "meters/CurrentMeter.h"
#include "platform/AppPaths.h"
#include "platform/Application.h"
#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/forms/QtDialogs.h"
#include "platform/forms/QtFileDialogs.h"
#include "platform/report/ReportText.h"
#include "platform/report/forms/PreviewForm.h"
#include "platform/report/forms/QtReportUi.h"
#include "reports/forms/DailyReportForm.h"
#include "reports/ClassicReportsForm.h"
#include "reports/ReportsForm.h"
#include "reports/StatementOutput.h"
#include "reports/forms/HourReportForm.h"
#include "viewer/forms/SementsView.h"
#include "viewer/forms/StringGridView.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <cmath>
#include <set>
#include <vector>

namespace {

const QString kMeterNumber = QStringLiteral("123456");
// Patience for a window to come up or a reading to end (real time).
constexpr int kPatienceMs = 120000;

QTextStream& Err() {
  static QTextStream err(stderr);
  return err;
}

int g_faults = 0;

void Fault(const QString& text) {
  ++g_faults;
  Err() << "FAULT: " << text << Qt::endl;
}

// Boxes are shown only where the path expects one (ExpectedBoxes); any
// other is a fault, reported and dismissed so that no window waits for a
// hand.
class NotingDialogs : public platform::DialogService {
public:
  int MessageBox(const platform::MessageBoxRequest& request) override {
    if (expected_ > 0) return real_.MessageBox(request);
    Fault(QStringLiteral("box \"") + request.caption + QStringLiteral("\": ") + request.text);
    return platform::DismissAnswer(request.flags);
  }
  int expected_ = 0;

private:
  platform::QtDialogService real_;
};

NotingDialogs* g_dialogs = nullptr;

// The boxes that come while this lives are the program's real ones.
struct ExpectedBoxes {
  ExpectedBoxes() { ++g_dialogs->expected_; }
  ~ExpectedBoxes() { --g_dialogs->expected_; }
};

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

bool WaitFor(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(kPatienceMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// ---------------------------------------------------------------- checks

// The texts a window shows: captions, labels, buttons, group titles, tabs,
// grid headers and cells, list entries, menu and tool-bar actions.
void CollectTexts(QWidget* window, const std::function<void(const QWidget*, const QString&)>& take) {
  take(window, window->windowTitle());
  const QList<QWidget*> widgets = window->findChildren<QWidget*>();
  for (QWidget* w : widgets) {
    if (auto* l = qobject_cast<QLabel*>(w)) take(w, l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) take(w, b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) take(w, g->title());
    if (auto* e = qobject_cast<QLineEdit*>(w)) take(w, e->text());
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) take(w, c->itemText(i));
    if (auto* t = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < t->count(); ++i) take(t->tabBar(), t->tabText(i));
    if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
      const QAbstractItemModel* m = v->model();
      for (int c = 0; c < m->columnCount(); ++c) take(w, m->headerData(c, Qt::Horizontal).toString());
      for (int r = 0; r < std::min(m->rowCount(), 40); ++r)
        for (int c = 0; c < m->columnCount(); ++c) take(w, m->index(r, c).data().toString());
    }
    for (const QAction* a : w->actions()) take(w, a->text());
  }
}

// Every letter outside ASCII that the window's texts use must be in the
// font of the widget that shows it.
void CheckFonts(const QString& name, QWidget* window) {
  QSet<QString> missing;
  CollectTexts(window, [&](const QWidget* w, const QString& text) {
    const QFontMetrics metrics(w->font());
    for (const char32_t c : text.toUcs4()) {
      if (c < 0x80 || !QChar::isLetter(c)) continue;
      if (!metrics.inFontUcs4(c))
        missing.insert(QString::fromUcs4(&c, 1) + QStringLiteral(" (") + w->font().family() + QLatin1Char(')'));
    }
  });
  if (!missing.isEmpty())
    Fault(name + QStringLiteral(": letters not in the font: ") + QStringList(missing.values()).join(QStringLiteral(", ")));
}

// A text as drawn: "&&" is an ampersand, a single "&" marks the accelerator.
QString Shown(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  text.replace(u'\x01', u'&');
  return text;
}

int TextWidth(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  int width = 0;
  for (const QString& line : Shown(text).split(u'\n')) width = std::max(width, metrics.horizontalAdvance(line));
  return width;
}

bool IsRichText(const QLabel* label) {
  return label->textFormat() == Qt::RichText ||
         (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// The toolkit's own dialogs lay their texts out themselves.
bool InToolkitDialog(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (qobject_cast<const QFileDialog*>(p) || qobject_cast<const QPrintDialog*>(p)) return true;
  return false;
}

// Every caption, label, button, field and grid cell of the window has the
// width its text needs in its font.
void CheckNothingCut(const QString& name, QWidget* window) {
  QStringList cut;
  const auto need = [&](const QWidget* w, const QString& text, int needs, int has) {
    if (needs > has)
      cut << QStringLiteral("\"%1\" (%2, %3 px in %4)")
                 .arg(Shown(text), QString::fromLatin1(w->metaObject()->className()))
                 .arg(needs)
                 .arg(has);
  };
  const QList<QWidget*> widgets = window->findChildren<QWidget*>();
  for (QWidget* w : widgets) {
    if (!w->isVisibleTo(window) || InToolkitDialog(w)) continue;
    const QStyle* style = w->style();
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->text().isEmpty() || l->wordWrap()) continue;
      int needs = 0;
      if (IsRichText(l)) {
        QTextDocument document;
        document.setDefaultFont(l->font());
        document.setDocumentMargin(0);
        document.setHtml(l->text());
        needs = int(std::ceil(document.idealWidth()));
      } else {
        needs = TextWidth(l->font(), l->text());
      }
      need(l, l->text(), needs, l->contentsRect().width() - 2 * l->margin() - std::max(l->indent(), 0));
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
      if (!c->text().isEmpty()) need(c, c->text(), c->sizeHint().width(), c->width());
    } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
      if (!r->text().isEmpty()) need(r, r->text(), r->sizeHint().width(), r->width());
    } else if (auto* t = qobject_cast<QToolButton*>(w)) {
      if (t->text().isEmpty() || t->toolButtonStyle() == Qt::ToolButtonIconOnly) continue;
      // Inside the button's frame, two pixels a side.
      int needs = TextWidth(t->font(), t->text()) + 4;
      if (t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon) needs += t->iconSize().width() + 4;
      if (t->popupMode() == QToolButton::MenuButtonPopup) needs += style->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, t);
      need(t, t->text(), needs, t->width());
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      if (b->text().isEmpty()) continue;
      int needs = TextWidth(b->font(), b->text()) + 4;
      if (!b->icon().isNull()) needs += b->iconSize().width() + 4;
      need(b, b->text(), needs, b->width());
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      if (!g->title().isEmpty()) need(g, g->title(), TextWidth(g->font(), g->title()) + 8, g->width());
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // Only what the program shows; a field being typed in scrolls.
      if (!e->isReadOnly() || e->text().isEmpty()) continue;
      const int frame = e->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
      need(e, e->text(), TextWidth(e->font(), e->text()) + 4 + 2 * frame, e->width());
    } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < bar->count(); ++i)
        if (bar->isTabVisible(i))
          need(bar, bar->tabText(i),
               TextWidth(bar->font(), bar->tabText(i)) + style->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar),
               bar->tabRect(i).width());
    } else if (auto* grid = qobject_cast<TStringGridView*>(w)) {
      // Texts start 2 pixels into their cell and are clipped at its edge.
      const QAbstractItemModel* m = grid->model();
      if (!m || grid->wordWrap()) continue;
      const int line = grid->showGrid() ? 1 : 0;
      for (int col = 0; col < m->columnCount(); ++col) {
        if (grid->isColumnHidden(col) || grid->columnWidth(col) == 0) continue;
        if (grid->horizontalHeader()->isVisible()) {
          const QString caption = m->headerData(col, Qt::Horizontal).toString();
          need(grid, caption, TextWidth(grid->font(), caption) + 2, grid->horizontalHeader()->sectionSize(col) - 1);
        }
        QString widest;
        int widestWidth = 0;
        for (int row = 0; row < m->rowCount(); ++row) {
          const QString text = m->index(row, col).data().toString();
          const int width = QFontMetrics(grid->font()).horizontalAdvance(text);
          if (width > widestWidth) {
            widest = text;
            widestWidth = width;
          }
        }
        need(grid, widest, widestWidth + 2, grid->columnWidth(col) - line);
      }
    }
  }
  if (!cut.isEmpty()) Fault(name + QStringLiteral(": cut texts: ") + cut.join(QStringLiteral(", ")));
}

// The texts of a preview's pages: a memo clips its text to its box, so a
// text laid out wider or taller than the box is cut; and a word too wide
// for its box is broken between characters, which reads as cut too.
void CheckReportTexts(const QString& name, const platform::TfrxPreparedPages& pages) {
  using platform::reporttext::kUnitsPerMm;
  constexpr double kToleranceMm = 0.05;
  QStringList cut;
  // A row's cell is reported once, not on every row.
  QSet<QString> reported;
  for (const platform::TfrxPreparedPage& page : pages.Pages()) {
    for (const platform::TfrxPreparedObject& o : page.Objects) {
      if (o.Text.trimmed().isEmpty() || reported.contains(o.Name)) continue;
      const qsizetype before = cut.size();
      const QRectF inner = o.Rect.adjusted(o.GapX, o.GapY, -o.GapX, -o.GapY);
      const platform::reporttext::Layout layout =
          platform::reporttext::LayoutText(o.Text, o.AllowHTMLTags, o.Font, o.WordWrap, inner.width());
      double widest = 0;
      for (const platform::reporttext::LaidLine& line : layout.lines) widest = std::max(widest, line.width);
      const double widthMm = widest / kUnitsPerMm, heightMm = layout.height / kUnitsPerMm;
      if (layout.brokenWords)
        cut << QStringLiteral("%1 \"%2\" (a word broken in a box %3 mm wide)")
                   .arg(o.Name, platform::reporttext::PlainText(o.Text, o.AllowHTMLTags).replace(u'\n', u' '))
                   .arg(o.Rect.width(), 0, 'f', 1);
      else if (widthMm > o.Rect.width() + kToleranceMm || heightMm > o.Rect.height() + kToleranceMm)
        cut << QStringLiteral("%1 \"%2\" (%3 x %4 mm in %5 x %6)")
                   .arg(o.Name, platform::reporttext::PlainText(o.Text, o.AllowHTMLTags).replace(u'\n', u' '))
                   .arg(widthMm, 0, 'f', 1)
                   .arg(heightMm, 0, 'f', 1)
                   .arg(o.Rect.width(), 0, 'f', 1)
                   .arg(o.Rect.height(), 0, 'f', 1);
      if (cut.size() > before) reported.insert(o.Name);
    }
  }
  if (!cut.isEmpty()) Fault(name + QStringLiteral(": cut texts on its pages: ") + cut.join(QStringLiteral(", ")));

  // Two texts whose boxes overlap: one is drawn over the other.
  constexpr double kOverlapMm = 0.1;
  const auto shown = [](const platform::TfrxPreparedObject& o) {
    return QStringLiteral("%1 \"%2\"").arg(o.Name, platform::reporttext::PlainText(o.Text, o.AllowHTMLTags).replace(u'\n', u' '));
  };
  QStringList over;
  QSet<QString> pairs;  // reported once, not on every row
  for (const platform::TfrxPreparedPage& page : pages.Pages()) {
    const auto& objects = page.Objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
      if (objects[i].Text.trimmed().isEmpty()) continue;
      for (std::size_t j = i + 1; j < objects.size(); ++j) {
        if (objects[j].Text.trimmed().isEmpty()) continue;
        const QRectF both = objects[i].Rect.intersected(objects[j].Rect);
        if (both.width() <= kOverlapMm || both.height() <= kOverlapMm) continue;
        const QString pair = shown(objects[i]) + QStringLiteral(" and ") + shown(objects[j]);
        if (!pairs.contains(pair)) over << pair;
        pairs.insert(pair);
      }
    }
  }
  if (!over.isEmpty()) Fault(name + QStringLiteral(": texts drawn over each other: ") + over.join(QStringLiteral(", ")));
}

// Read back from the file: more than one colour, and at least 1% of the
// pixels away from the commonest colour.
void CheckNotBlank(const QString& path) {
  const QImage image(path);
  if (image.isNull()) {
    Fault(path + QStringLiteral(": not a readable picture"));
    return;
  }
  QHash<QRgb, qint64> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  qint64 commonest = 0;
  for (const qint64 n : counts) commonest = std::max(commonest, n);
  const qint64 all = qint64(image.width()) * image.height();
  if (counts.size() < 2 || (all - commonest) * 100 < all)
    Fault(path + QStringLiteral(": blank (") + QString::number(counts.size()) + QStringLiteral(" colours)"));
}

// What the screen shows where the widget stands is the widget itself, to
// nine pixels in ten (a caret may blink). A window manager needs a moment
// to map and stack a new window.
bool ShowsOnScreen(QWidget* w) {
  const QDeadlineTimer deadline(3000);
  do {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    const QImage screen =
        w->screen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage own = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (screen.size() == own.size() && !own.isNull()) {
      qint64 same = 0;
      for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x) same += screen.pixel(x, y) == own.pixel(x, y);
      if (same * 10 >= qint64(own.width()) * own.height() * 9) return true;
    }
  } while (!deadline.hasExpired());
  return false;
}

// A dialog or box opened from `opener` shows above it, whole, on the screen.
void CheckAbove(const QString& name, QWidget* dialog, QWidget* opener) {
  const QWindow* transient = dialog->windowHandle() ? dialog->windowHandle()->transientParent() : nullptr;
  if (transient != opener->windowHandle())
    Fault(name + QStringLiteral(": not a transient of the window \"") + opener->windowTitle() +
          QStringLiteral("\" that opened it"));
  if (opener->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
      !dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    Fault(name + QStringLiteral(": its opener stays on top, it does not"));
  // Once the window manager has placed it.
  if (!ShowsOnScreen(dialog)) Fault(name + QStringLiteral(": hidden on the screen"));
  const QRect screen = dialog->screen()->availableGeometry();
  if (!screen.contains(dialog->frameGeometry()))
    Fault(name + QStringLiteral(": does not fit on the screen (%1,%2 %3x%4)")
                     .arg(dialog->frameGeometry().x())
                     .arg(dialog->frameGeometry().y())
                     .arg(dialog->frameGeometry().width())
                     .arg(dialog->frameGeometry().height()));
  const QSize needs = dialog->minimumSizeHint();
  if (dialog->width() < needs.width() || dialog->height() < needs.height())
    Fault(name + QStringLiteral(": smaller than its contents need"));
}

// ---------------------------------------------------------------- pictures

class Camera {
public:
  explicit Camera(QString folder) : folder_(std::move(folder)) {}

  // One picture of the window, or one per page of its first page control
  // (`tabs`, when given, instead of the first).
  void Shoot(const QString& name, QWidget* window, QTabWidget* tabs = nullptr) {
    window->raise();
    window->activateWindow();
    Settle();
    CheckFonts(name, window);
    CheckNothingCut(name, window);
    if (!tabs) {
      const QList<QTabWidget*> all = window->findChildren<QTabWidget*>();
      for (QTabWidget* t : all)
        if (t->isVisible()) {
          tabs = t;
          break;
        }
    }
    if (!tabs) {
      Save(name, window);
      return;
    }
    const int was = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      tabs->setCurrentIndex(i);
      Settle();
      CheckFonts(name, window);
      CheckNothingCut(name, window);
      Save(name + QStringLiteral("-page") + QString::number(i + 1), window);
    }
    tabs->setCurrentIndex(was);
    Settle();
  }

  // Runs `open`; the first top-level window that shows up is pictured,
  // `onShown` runs on it, and it is closed unless `keepOpen`. A modal one
  // is handled inside `open`'s own event loop. With an `opener`, the new
  // window must show above it.
  void ShootNew(const QString& name, const std::function<void()>& open,
                const std::function<void(QWidget*)>& onShown = {}, bool keepOpen = false, QWidget* opener = nullptr) {
    std::set<QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) before.insert(w);
    bool done = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (done) return;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || before.count(w) || qobject_cast<QMenu*>(w) || w->windowType() == Qt::ToolTip) continue;
        done = true;
        poll.stop();
        if (opener) CheckAbove(name, w, opener);
        if (auto* preview = qobject_cast<platform::TfrxPreviewForm*>(w)) CheckReportTexts(name, preview->Pages());
        Shoot(name, w);
        if (onShown) onShown(w);
        if (!keepOpen && w->isVisible()) w->close();
        return;
      }
    });
    poll.start();
    open();
    if (!WaitFor([&] { return done; })) Fault(name + QStringLiteral(": no window came up"));
    Settle();
  }

  const QStringList& Files() const { return files_; }

private:
  void Save(const QString& name, QWidget* window) {
    const QString path = folder_ + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!window->grab().save(path)) {
      Fault(path + QStringLiteral(": not written"));
      return;
    }
    files_ << path;
    CheckNotBlank(path);
  }

  QString folder_;
  QStringList files_;
};

// A meter for the statement templates: read from the simulator like the
// sample, so that each template the statement windows choose is previewed
// with the figures a meter of its kind gives.
struct TemplateMeter {
  const char* name;  // in the pictures' names
  const char* number;
  int type;          // model code of its database record
  const char* scenario;
  QStringList overrides;
  bool channel3Off = false;  // CHAN3OFF of its record
};

// The QX-61/3A of the 'M' line (the README's meter 999999) in each heat
// scheme, with its third channel off, the 'M' line's QX-61/2M with a third
// channel, and both liquid meters.
std::vector<TemplateMeter> TemplateMeters() {
  const auto scheme = [](const char* status) {
    return QStringList{QStringLiteral("meter.version=\"M451   04\""), QStringLiteral("meter.status=") + QLatin1String(status)};
  };
  return {
      {"close-makeup", "999999", 4, "qx61-3a-modified-m.scn", scheme("0x38")},
      {"close-makeup-channel3-off", "999998", 4, "qx61-3a-modified-m.scn", scheme("0x38"), true},
      {"t3", "999997", 4, "qx61-3a-modified-m.scn", scheme("0x18")},
      {"open-source", "999996", 4, "qx61-3a-modified-m.scn", scheme("0x36")},
      {"open-hot-water", "999995", 4, "qx61-3a-modified-m.scn", scheme("0x16")},
      {"open-cold-water", "999994", 4, "qx61-3a-modified-m.scn", scheme("0x14")},
      {"open-cold-water-volumes", "999993", 4, "qx61-3a-modified-m.scn", scheme("0x54")},
      {"open-makeup", "999992", 4, "qx61-3a-modified-m.scn", scheme("0x3E")},
      {"close-hot-water", "999991", 4, "qx61-3a-modified-m.scn", scheme("0x12")},
      {"close-cold-water", "999990", 4, "qx61-3a-modified-m.scn", scheme("0x10")},
      {"close-cold-water-2", "999989", 4, "qx61-3a-modified-m.scn", scheme("0x50")},
      {"m-channel3", "999988", 3, "qx61-3a-modified-m.scn",
       {QStringLiteral("meter.version=\"M431   04\""), QStringLiteral("meter.status=0x18")}},
      {"liquid", "999987", 5, "rw5801-normal-archive.scn", {}},
      {"liquid-modified", "999986", 6, "rw5802-modified-archive.scn", {}},
  };
}

// The sample meter and the templates' meters in the meter database, read
// over the direct line.
void WriteMeterDatabase() {
  tagCOUNTER_DESCR record;
  record.TYPE = 2;
  record.BOUNDRATE = 4800;
  record.AUTODETECTTYPE = 1;
  record.ABONENT = QStringLiteral("77/1405");
  record.INFOLINES = {QStringLiteral("ул. Садовая, 12"), QStringLiteral("котельная № 3")};
  MeterDatabase database;
  database.Meters.Add(kMeterNumber, std::make_unique<tagCOUNTER_DESCR>(record));
  for (const TemplateMeter& m : TemplateMeters()) {
    tagCOUNTER_DESCR other = record;
    other.TYPE = m.type;
    other.CHAN3OFF = m.channel3Off ? 1 : 0;
    other.INFOLINES = {QStringLiteral("пр. Мира, д. 101, корп. 2")};
    database.Meters.Add(QString::fromLatin1(m.number), std::make_unique<tagCOUNTER_DESCR>(other));
  }
  database.SaveMeterDatabase();
}

// A meter database cut short, first read through "Параметры программы":
// its box shows above the main window (the dialog is not on the screen
// yet), then the dialog comes with an empty list and is left. The healthy
// file is put back for the rest.
void ShootDamagedDatabaseBox(Camera& camera, TSDIAppForm& main) {
  const QString database = DefaultDbFileName();
  QByteArray healthy;
  if (QFile file(database); file.open(QIODevice::ReadOnly)) healthy = file.readAll();
  const auto write = [&](const QByteArray& bytes) {
    QFile file(database);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
  };
  if (healthy.isEmpty() || !write(healthy.left(healthy.size() / 2))) {
    Fault(QStringLiteral("damaged-database-box: the meter database was not cut short"));
    return;
  }
  const ExpectedBoxes boxes;
  bool boxSeen = false;
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // Modal windows are the box first, then the dialog once on the screen.
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal); box && !boxSeen) {
      boxSeen = true;
      CheckAbove(QStringLiteral("damaged-database-box"), box, &main);
      camera.Shoot(QStringLiteral("damaged-database-box"), box);
      box->close();
    } else if (modal == ParamsFrm && boxSeen) {
      poll.stop();
      ParamsFrm->reject();
    }
  });
  poll.start();
  main.ProgParamsAction->trigger();
  if (!boxSeen) Fault(QStringLiteral("damaged-database-box: no box came up"));
  if (!write(healthy)) Fault(QStringLiteral("damaged-database-box: the meter database was not put back"));
  Settle();
}

// Reads meter `number` through the reading window as the user does: chosen
// in its list, the whole memory. True when it ended with that meter.
bool ReadThroughWindow(TSDIAppForm& main, const QString& number) {
  bool started = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (started || !ReadFrm->isVisible()) return;
    started = true;
    poll.stop();
    ReadFrm->PageControl->setCurrentIndex(0);
    ReadFrm->ReadAllBtn->setChecked(true);
    ReadFrm->CountersBox->setCurrentIndex(ReadFrm->CountersBox->findText(number));
    ReadFrm->ReadBtn->click();
  });
  poll.start();
  // The window is modal: back here once it has closed.
  main.ReadSegmentsAction->trigger();
  return started && CurrentMeter && CurrentMeter->SerialText == number;
}

// The statement templates previewed so far.
std::set<const platform::TfrxReport*> g_previewed;

// Notes the template a statement window's output takes for the current
// meter, as the window chooses it.
void NotePreviewed(StatementKind kind, bool classic, bool showEp) {
  g_previewed.insert(ChooseStatementTemplate(*CurrentMeter, kind, classic ? TemplateStyle::Classic : TemplateStyle::Current,
                                             showEp)
                         .Report);
}

// A statement template of either holder that no preview took.
void CheckEveryTemplatePreviewed() {
  QStringList missed;
  for (const TTemplateHolder* holder : {static_cast<const TTemplateHolder*>(ReportsFrm),
                                        static_cast<const TTemplateHolder*>(ClassicReportsFrm)})
    for (const platform::TfrxReport* report : holder->Templates())
      if (!g_previewed.count(report)) missed << holder->Caption() + u'.' + report->Name();
  if (!missed.isEmpty())
    Fault(QStringLiteral("statement templates no meter previewed: ") + missed.join(QStringLiteral(", ")));
}

// The daily and the hourly statement of the current meter previewed in both
// styles, each preview's texts checked; with `makeupHeat` the make-up heat
// column is asked for too, which takes the templates that have it.
void ShootStatements(Camera& camera, TSDIAppForm& main, const QString& name, bool makeupHeat) {
  const int style = main.Settings.PrintClassicReport;
  const auto previews = [&](StatementKind kind, TStatementForm* window, QAction* preview) {
    window->ShowEpCheckBox->setChecked(makeupHeat);
    for (const int classic : {1, 0}) {
      main.Settings.PrintClassicReport = classic;
      NotePreviewed(kind, classic, makeupHeat);
      camera.ShootNew(QStringLiteral("statement-%1-%2-%3")
                          .arg(name, kind == StatementKind::Daily ? "daily" : "hourly", classic ? "classic" : "current"),
                      [&] { preview->trigger(); }, {}, false, window);
    }
    window->close();
  };
  main.PerSutkiReport->trigger();
  DailyReportFrm->SetPeriod(CurrentMeter->FirstDailyDate(), CurrentMeter->LastDailyDate());
  previews(StatementKind::Daily, DailyReportFrm, DailyReportFrm->PreviewAction);
  main.PerHourReport->trigger();
  previews(StatementKind::Hourly, HourReportFrm, HourReportFrm->PreviewAction);
  main.Settings.PrintClassicReport = style;
  Settle();
}

int Run(const QString& folder) {
  QTemporaryDir program;
  QTemporaryDir config;
  if (!program.isValid() || !config.isValid() || !QDir().mkpath(folder)) {
    Err() << "no temporary or output folder" << Qt::endl;
    return 2;
  }
  platform::SetProgramFolderOverride(program.path());
  qputenv("XDG_CONFIG_HOME", config.filePath(QStringLiteral("config")).toUtf8());
  qputenv("XDG_DATA_HOME", config.filePath(QStringLiteral("data")).toUtf8());

  benchsample::SimulatorProcess simulator;
  // The scenario's daily rows repeat, so its heat goes up and down; the
  // statement in the pictures needs readings that rise as a meter's do.
  QString dailyRows = QStringLiteral("\n");
  for (int day = 0; day < 10; ++day)
    dailyRows += QStringLiteral("    %1 %2 %3 %4 45.0 5.0 %5\n")
                     .arg(1200.5 + day * 11.75 + (day % 3) * 0.5)
                     .arg(30.0 + (day % 3) * 0.5)
                     .arg(29.0 + (day % 2) * 0.5)
                     .arg(70.0 + (day % 3) * 0.5)
                     .arg(780.0 + day * 24.0);
  const QString port = simulator.Start(
      QStringLiteral(KELVOR_SOURCE_DIR "/tools/metersim/scenarios/qx61-2-normal-4800.scn"),
      {QStringLiteral("--no-pacing"), QStringLiteral("--set"), QStringLiteral("daily.rows=") + dailyRows});
  if (port.isEmpty()) {
    Err() << "the simulator did not start" << Qt::endl;
    return 2;
  }
  {
    platform::IniFile ini(ProgramIniFileName());
    ini.WriteString(QStringLiteral("PARAMS"), QStringLiteral("RS232PORT"), port);
  }
  WriteMeterDatabase();

  Camera camera(folder);
  ProgramForms forms{QStringList()};
  TSDIAppForm& main = forms.MainWindow();
  main.ShowAsPlaced();
  main.resize(1100, 720);
  Settle();
  camera.Shoot(QStringLiteral("main-empty"), &main);
  ShootDamagedDatabaseBox(camera, main);

  // The reading window, both pages, then the reading itself.
  bool readStarted = false;
  camera.ShootNew(
      QStringLiteral("reading"), [&] { main.ReadSegmentsAction->trigger(); },
      [&](QWidget*) {
        ReadFrm->PageControl->setCurrentIndex(0);
        ReadFrm->ReadAllBtn->setChecked(true);
        Settle();
        readStarted = true;
        ReadFrm->ReadBtn->click();
      },
      true);
  if (!readStarted || !WaitFor([] { return !ReadFrm->isVisible(); }) || !CurrentMeter) {
    Fault(QStringLiteral("the reading did not end with a meter"));
    return 1;
  }

  // Saved, and shown again from the file, as the user would see it.
  const QString dataFile = QDir(folder).filePath(QStringLiteral("sample.QXR"));
  if (!SegViewFrm->SaveData(dataFile) || !SegViewFrm->LoadDataFile(dataFile)) {
    Fault(QStringLiteral("the sample was not saved and loaded back"));
    return 1;
  }
  Settle();
  camera.Shoot(QStringLiteral("main-viewer"), &main, SegViewFrm->PageControl);

  camera.ShootNew(QStringLiteral("parameters"), [&] { main.ProgParamsAction->trigger(); });
  // The sample's daily records cover 1 to 10 July 2021.
  platform::TDateTime from = 0, to = 0;
  platform::TryEncodeDate(2021, 7, 1, from);
  platform::TryEncodeDate(2021, 7, 10, to);
  camera.ShootNew(QStringLiteral("daily"), [&] { main.PerSutkiReport->trigger(); }, {}, true);
  // What the statement windows open, each above the window that opened it.
  TDailyReportFrm* daily = DailyReportFrm;
  daily->SetPeriod(from, to);
  NotePreviewed(StatementKind::Daily, true, false);
  camera.ShootNew(QStringLiteral("preview"), [&] { daily->PreviewAction->trigger(); }, {}, false, daily);
  // The current templates as well as the classic ones.
  main.Settings.PrintClassicReport = 0;
  NotePreviewed(StatementKind::Daily, false, false);
  camera.ShootNew(QStringLiteral("preview-current"), [&] { daily->PreviewAction->trigger(); }, {}, false, daily);
  main.Settings.PrintClassicReport = 1;
  camera.ShootNew(QStringLiteral("daily-word"), [&] { daily->ToWordAction->trigger(); }, {}, false, daily);
  {
    const ExpectedBoxes boxes;
    // The classic statement on a display without printers: the box saying so
    // (with a printer: the print dialog).
    camera.ShootNew(QStringLiteral("daily-print"), [&] { daily->PrintAction->trigger(); }, {}, false, daily);
    daily->SetPeriod(from, from + 60);
    camera.ShootNew(QStringLiteral("daily-period-box"), [&] { daily->PrintAction->trigger(); }, {}, false, daily);
    daily->SetPeriod(from, to);
  }
  // The window offers these two only for the meters the utility takes; the
  // sample is none.
  daily->ParamsAction->setEnabled(true);
  daily->ZELTHTMLAction->setEnabled(true);
  camera.ShootNew(QStringLiteral("daily-parameters"), [&] { daily->ParamsAction->trigger(); }, {}, false, daily);
  camera.ShootNew(
      QStringLiteral("zelt"), [&] { daily->ZELTHTMLAction->trigger(); },
      [&](QWidget* zelt) {
        for (const auto& [list, button] :
             {std::pair{QStringLiteral("zelt-customers"), XMLExportFrm->CustomerEditBtn},
              std::pair{QStringLiteral("zelt-responsible"), XMLExportFrm->ResponsibleEditBtn},
              std::pair{QStringLiteral("zelt-phones"), XMLExportFrm->PhonesEditBtn}})
          camera.ShootNew(list, [button = button] { button->click(); }, {}, false, zelt);
      },
      false, daily);
  daily->close();
  Settle();

  camera.ShootNew(QStringLiteral("hourly"), [&] { main.PerHourReport->trigger(); }, {}, true);
  THourReportFrm* hourly = HourReportFrm;
  const platform::TDateTime day = hourly->ReportDate();
  NotePreviewed(StatementKind::Hourly, true, false);
  camera.ShootNew(QStringLiteral("hourly-preview"), [&] { hourly->PreviewAction->trigger(); }, {}, false, hourly);
  main.Settings.PrintClassicReport = 0;
  NotePreviewed(StatementKind::Hourly, false, false);
  camera.ShootNew(QStringLiteral("hourly-preview-current"), [&] { hourly->PreviewAction->trigger(); }, {}, false,
                  hourly);
  main.Settings.PrintClassicReport = 1;
  camera.ShootNew(QStringLiteral("hourly-word"), [&] { hourly->ToWordAction->trigger(); }, {}, false, hourly);
  {
    const ExpectedBoxes boxes;
    hourly->SetDate(from);  // before the hourly records
    camera.ShootNew(QStringLiteral("hourly-date-box"), [&] { hourly->PreviewAction->trigger(); }, {}, false, hourly);
    hourly->SetDate(day);
  }
  hourly->close();

  // The viewer's own reports: the errors statement, the current values and
  // the passport insert.
  g_previewed.insert(ReportsFrm->frxErrorsRpt.get());
  camera.ShootNew(QStringLiteral("errors-preview"), [&] { SegViewFrm->Button2->click(); });
  camera.ShootNew(QStringLiteral("current-values-preview"), [&] { SegViewFrm->CurrPrintBtn->click(); });
  SegViewFrm->PrintPassportCheckBox->click();
  camera.ShootNew(QStringLiteral("passport-preview"), [&] { SegViewFrm->CurrPrintBtn->click(); });

  // Every statement template, each with a meter that takes it.
  for (const TemplateMeter& m : TemplateMeters()) {
    const QString name = QString::fromLatin1(m.name);
    QStringList arguments{QStringLiteral("--no-pacing"), QStringLiteral("--set"),
                          QStringLiteral("meter.serial=") + QLatin1String(m.number)};
    for (const QString& o : m.overrides) arguments << QStringLiteral("--set") << o;
    benchsample::SimulatorProcess other;
    const QString otherPort = other.Start(
        QStringLiteral(KELVOR_SOURCE_DIR "/tools/metersim/scenarios/") + QLatin1String(m.scenario), arguments);
    if (otherPort.isEmpty()) {
      Fault(name + QStringLiteral(": the simulator did not start"));
      continue;
    }
    main.Settings.ComPortName = otherPort;
    SegViewFrm->DataSaved = 1;  // the data on show need no saving first
    if (!ReadThroughWindow(main, QString::fromLatin1(m.number))) {
      Fault(name + QStringLiteral(": the reading did not end with its meter"));
      continue;
    }
    ShootStatements(camera, main, name, false);
    // The make-up schemes print the make-up heat when asked.
    if (CurrentMeter->IsMakeupScheme() && !CurrentMeter->Channel3Off)
      ShootStatements(camera, main, name + QStringLiteral("-heat"), true);
  }
  CheckEveryTemplatePreviewed();

  SegViewFrm->DataSaved = 1;  // no save question at the end
  for (const QString& file : camera.Files()) Err() << "picture " << file << Qt::endl;
  return g_faults ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The X display it is run on, whatever platform the caller's environment
  // names: the checks of what the screen shows need a real one.
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  if (argc != 2) {
    Err() << "usage: kelvor_pictures <output folder>" << Qt::endl;
    return 2;
  }
  NotingDialogs dialogs;
  g_dialogs = &dialogs;
  platform::SetDialogService(&dialogs);
  platform::QtFileDialogService fileDialogs;
  platform::SetFileDialogService(&fileDialogs);
  platform::QtReportUiService reportUi;
  platform::SetReportUiService(&reportUi);
  platform::SetApplicationTitle(
      QStringLiteral("Программа обработки показаний теплосчётчиков QX-61 и счетчиков жидкости RW58XX"));
  const int result = Run(QString::fromLocal8Bit(argv[1]));
  platform::SetReportUiService(nullptr);
  platform::SetFileDialogService(nullptr);
  platform::SetDialogService(nullptr);
  return result;
}
