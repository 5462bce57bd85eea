#pragma once
// The whole program for the journeys: its forms made as main() makes them,
// in a temporary program folder with empty config and data homes (so the
// first start finds no settings, no meter database, no recent list), closed
// and started again as a user does; and the steps every journey takes
// through its windows (the parameters dialog, a reading, a save).

#include "link/line/LinkSettings.h"
#include "platform/Clock.h"
#include "tests/support/ExpireUnanswered.h"
#include "tests/support/ProgramHomes.h"
#include "tests/support/SavedLinkSettings.h"
#include "tests/support/Typing.h"

#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class ProgramForms;
class QLineEdit;
class QWidget;
namespace platform {
class TfrxPreviewForm;
}
class TSDIAppForm;

namespace journeys {

class ProgramUnderTest {
public:
  ProgramUnderTest();
  ~ProgramUnderTest();
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

  // Makes the forms and shows the main window, as main() does.
  TSDIAppForm& Start(const QStringList& arguments = {});
  // The user closes the main window (the program writes its settings and
  // recent list); the forms go. False (with a test failure) when the window
  // refused to close.
  bool Close();
  bool Running() const { return forms_ != nullptr; }
  TSDIAppForm& Main();

  // A path in a folder of the test's own.
  QString File(const QString& name) const;

  // The program's waits for requests `sim` leaves unanswered (the
  // detection's probes) are cut short instead of lasting the whole answer
  // time-out; answers still get all of it. `sim` must outlive this object.
  void CutShortUnanswered(testsupport::MeterSimulator& sim);

private:
  testsupport::ProgramHomes homes_;
  QTemporaryDir files_;
  testsupport::SavedLinkSettings saved_link_;
  std::unique_ptr<ProgramForms> forms_;
  platform::ScaledTickSource clock_{1};
  std::unique_ptr<platform::ScopedTickSource> clock_scope_;
  std::unique_ptr<testsupport::ExpireUnanswered> expire_;
};

// The heat meter of the journeys: the direct QX-61/2 scenario, number
// kMonthMeterNumber, with a month (June 2021) of daily readings that rise
// unevenly from day to day, given as the scenario's overrides.
extern const QString kMonthScenario;
extern const QString kMonthMeterNumber;
QStringList MonthOfDailyReadings();

// Runs `script` once `dialog` is the modal window that `open` led to; the
// script must close it. The test fails when the dialog never came.
void WithModal(QWidget* dialog, const std::function<void()>& open, std::function<void()> script);

// Through "Параметры программы": the program's port typed (a device path),
// the answer time-out set, and one meter added with its number, subscriber
// and address. The dialog is confirmed.
void SetPortAndAddMeter(TSDIAppForm& main, const QString& port, const QString& number, const QString& subscriber,
                        const QString& address = QString());

// "Из приборов", meter `number` chosen, "Чтение". True when the reading
// window closed after the reading; otherwise the test fails with the
// window's log and the window is closed.
bool ReadMeter(TSDIAppForm& main, const QString& number);

// Types `text` into a field and presses Enter.
using testsupport::TypeInto;

// In a preview window: the export menu's entry `entry` into `file`.
void ExportFromPreview(platform::TfrxPreviewForm& preview, const QString& entry, const QString& file);

// The text of a PDF as pdftotext lays it out (pages end with a form feed).
QString PdfText(const QString& file);

// "Среднесуточная" over the truth's daily records `days`, previewed and
// exported into the PDF `file`: that PDF's text.
QString DailyStatementText(TSDIAppForm& main, const QJsonArray& days, const QString& file);

// "Сохранить" into `path` through the save dialog (replacing a file there
// when the program asks); `thenExpect` scripts the boxes the save shows.
void SaveAs(TSDIAppForm& main, const QString& path, const std::function<void()>& thenExpect = {});

}  // namespace journeys
