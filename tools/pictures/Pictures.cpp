// Pictures of the program's windows, for a look by eye and for the check
// that every window draws and that its font has the letters its texts use.
//
// The program's forms are made as main() makes them, in a temporary program
// folder. A sample meter played by the simulator (tools/metersim) is read
// through the reading window, saved as a data file and loaded back from it;
// then each window is shown in turn and pictured, a window with pages once
// per page. A picture that is all one colour, a window whose font lacks a
// letter of its texts, or a message box on the way, is reported and makes
// the exit status non-zero.
//
//   kelvor_pictures <output folder>
//
// Run it on a display (xvfb-run -a kelvor_pictures out) or on the offscreen
// platform; the windows are pictured with QWidget::grab() either way.

#include "app/Forms.h"
#include "bench/SimulatorProcess.h"
#include "app/ProgramSettings.h"
#include "app/forms/SDIMain.h"
#include "export/forms/XMLExportForm.h"
#include "link/forms/ReadForm.h"
#include "meterdb/CounterDescr.h"
#include "meterdb/MeterDatabase.h"
#include "meters/CurrentMeter.h"
#include "platform/AppPaths.h"
#include "platform/Application.h"
#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/ToolkitTranslations.h"
#include "platform/report/forms/QtReportUi.h"
#include "reports/forms/DailyReportForm.h"
#include "reports/forms/HourReportForm.h"
#include "viewer/forms/SementsView.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <set>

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

// Boxes are not shown: none is expected on this path, so each is a fault,
// reported and dismissed so that no window waits for a hand.
class NotingDialogs : public platform::DialogService {
public:
  int MessageBox(const platform::MessageBoxRequest& request) override {
    Fault(QStringLiteral("box \"") + request.caption + QStringLiteral("\": ") + request.text);
    return platform::DismissAnswer(request.flags);
  }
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
      Save(name + QStringLiteral("-page") + QString::number(i + 1), window);
    }
    tabs->setCurrentIndex(was);
    Settle();
  }

  // Runs `open`; the first top-level window that shows up is pictured,
  // `onShown` runs on it, and it is closed unless `keepOpen`. A modal one
  // is handled inside `open`'s own event loop.
  void ShootNew(const QString& name, const std::function<void()>& open,
                const std::function<void(QWidget*)>& onShown = {}, bool keepOpen = false) {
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

// The sample meter in the meter database, read over the direct line.
void WriteMeterDatabase() {
  tagCOUNTER_DESCR record;
  record.TYPE = 2;
  record.BOUNDRATE = 4800;
  record.AUTODETECTTYPE = 1;
  record.ABONENT = QStringLiteral("77/1405");
  record.INFOLINES = {QStringLiteral("ул. Садовая, 12"), QStringLiteral("котельная № 3")};
  MeterDatabase database;
  database.Meters.Add(kMeterNumber, std::make_unique<tagCOUNTER_DESCR>(record));
  database.SaveMeterDatabase();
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
  DailyReportFrm->SetPeriod(from, to);
  camera.ShootNew(QStringLiteral("preview"), [&] { DailyReportFrm->PreviewAction->trigger(); });
  // The daily window offers the export only for the meters the utility
  // takes (this sample is none): the dialog is opened as that window would.
  camera.ShootNew(QStringLiteral("zelt"), [&] {
    XMLExportFrm->SetPeriod(from, to);
    XMLExportFrm->ShowModal();
  });
  DailyReportFrm->close();
  Settle();
  camera.ShootNew(QStringLiteral("hourly"), [&] { main.PerHourReport->trigger(); });

  SegViewFrm->DataSaved = 1;  // no save question at the end
  for (const QString& file : camera.Files()) Err() << "picture " << file << Qt::endl;
  return g_faults ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const platform::ToolkitTranslations translations;
  if (argc != 2) {
    Err() << "usage: kelvor_pictures <output folder>" << Qt::endl;
    return 2;
  }
  NotingDialogs dialogs;
  platform::SetDialogService(&dialogs);
  platform::QtReportUiService reportUi;
  platform::SetReportUiService(&reportUi);
  platform::SetApplicationTitle(
      QStringLiteral("Программа обработки показаний теплосчётчиков QX-61 и счетчиков жидкости RW58XX"));
  const int result = Run(QString::fromLocal8Bit(argv[1]));
  platform::SetReportUiService(nullptr);
  platform::SetDialogService(nullptr);
  return result;
}
