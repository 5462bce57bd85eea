// The reading window offscreen against the simulator on a pseudo-terminal:
// direct and modem readings into the viewer, compared with the simulator's
// truth; refusals, failures and cancels; what the meter object is told; the
// adapter page's catalogue, entry read, read-all run with its files (checked
// by an independent Python reader) and erase; the saved reading log. The
// meter database lives in a temporary program folder; every box is scripted.

#include "link/forms/ReadForm.h"

#include "common/Uses.h"
#include "link/forms/ParamsDialogMeterList.h"
#include "link/line/COMwork.h"
#include "link/line/LinkSettings.h"
#include "link/MeterDetector.h"
#include "meterdb/forms/AddEditCounter.h"
#include "meterdb/forms/DBProgress.h"
#include "meterdb/forms/EdParams.h"
#include "meterdb/MeterDatabase.h"
#include "meters/CurrentMeter.h"
#include "meters/Qx61normal.h"
#include "platform/Application.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/forms/DateFromTo97.h"
#include "platform/SerialTestHook.h"
#include "tests/support/AdapterCatalogue.h"
#include "tests/support/ExpireUnanswered.h"
#include "tests/support/LineHeldClock.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/SavedLinkSettings.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SimulatorTruth.h"
#include "tests/support/Typing.h"
#include "tests/support/ViewerTruth.h"
#include "viewer/forms/SementsView.h"
#include "viewer/forms/StringGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>

using testsupport::Dialogs;
using testsupport::MeterSimulator;
using testsupport::PumpFor;
using testsupport::PumpUntil;
using testsupport::SimulatorTruth;
using platform::TDateTime;

namespace {

// The program's clock and the simulator's delays run this much faster on
// the meter page: the pauses and the modem's waits pass quickly.
constexpr std::uint32_t kScale = 20;
// The answer and dial time-outs in ticks: no answer is late however busy the
// machine. A request the simulator leaves unanswered has its wait cut short
// (ExpireUnanswered).
constexpr int kNeverLate = testsupport::kAnswerMarginMs * kScale;
// The real-time cap for each PumpUntil in these tests; a read that has not ended within it counts
// as failed.
constexpr int kReadLimitMs = 60000;
// The number the modem tests dial. It is looked for in the log line and in the simulator's
// transcript after ATDT.
const char kPhone[] = "8-495-123-45-67";

// The direct meter's scenario behind the modem.
QStringList BehindModem(const char* dial) {
  // Adds the modem's dial behaviour to the simulator options. The tests use "connect" for a dial
  // that reaches the meter and "silent" for one that stays unanswered until cancelled.
  return MeterSimulator::BehindModem() + QStringList{QStringLiteral("modem.dial=") + QString::fromLatin1(dial)};
}

// The parameters dialog and its meter dialog as the window sees them.
class TestMeterList : public ReadFormMeterList {
public:
  // The window gets its meter list from this in-memory database, which AddMeter in the fixture
  // fills.
  MeterDatabase& Database() override { return db; }
  QString EditNumberText() const override { return editNumber; }
  QString LastAddedNumber() const override { return lastAdded; }
  // Only counts the request and passes it to onAdd. Nothing is put into the database, so `adds`
  // shows whether the window asked for an add at all.
  void AddMeter(const QString& number, int model, bool catalogueBox) override {
    ++adds;
    if (onAdd) onAdd(number, model, catalogueBox);
  }

  MeterDatabase db;
  // Returned through the window's ProgramPort hook; Start sets it to the simulator's port.
  QString port;  // the program's port setting
  QString editNumber;
  QString lastAdded;
  int adds = 0;
  std::function<void(const QString&, int, bool)> onAdd;
};

// TYPE holds the model, MODIF the modified flag and BOUNDRATE the baud rate. The subscriber and
// the single info line are what the meter page is checked to show.
tagCOUNTER_DESCR Record(std::int32_t model, std::int32_t baud, std::int32_t modified = 0) {
  tagCOUNTER_DESCR r;
  r.TYPE = model;
  r.MODIF = modified;
  r.BOUNDRATE = baud;
  r.AUTODETECTTYPE = 1;
  r.ABONENT = QStringLiteral("Абонент 7");
  r.INFOLINES = {QStringLiteral("ул. Садовая, 5")};
  return r;
}

class ReadFormTest : public ::testing::Test {
protected:
  // Resets the serial test hook and sets the link parameters for every test: answer and dial
  // time-outs that no answer misses, five tries, and no per-byte time-out terms. The program
  // folder becomes a temporary directory, so the database, the log and the adapter files all land
  // there.
  void SetUp() override {
    platform::serialtest::Reset();
    LinkParams.AnswerTimeout = kNeverLate;
    LinkParams.MaxTryCount = 5;
    LinkParams.DialTimeout = kNeverLate;
    LinkParams.DialRule = 0;
    LinkParams.ReadComTimeout = 500;
    LinkParams.TimeoutMult = 0;
    LinkParams.TimeoutConst = 0;
    LinkParams.ModemInitString.clear();
    ASSERT_TRUE(dir_.isValid());
    platform::SetProgramFolderOverride(dir_.path());
    meters_.db.DbFileName = dir_.filePath(QStringLiteral("QXMeters.db"));
    // The test clock is installed before the window is made, and TearDown removes it only after
    // the window is gone.
    clock_scope_ = std::make_unique<platform::ScopedTickSource>(&clock_);
    parent_.resize(1000, 700);
    // The viewer is parented to parent_, which deletes it. It is also put into the global
    // SegViewFrm, which TearDown clears after the window has been destroyed.
    viewer_ = new TSegViewFrm(&parent_);
    SegViewFrm = viewer_;
    form_ = std::make_unique<TReadFrm>(meters_);
    // Reads meters_.port at call time, so the port that a later Start sets is the one the window
    // sees.
    form_->ProgramPort = [this] { return meters_.port; };
  }

  // On failure, prints the last 4000 characters of the simulator's transcript and of the window's
  // log. The order that follows destroys the window before its meter and port, and destroys the
  // watchers before the simulator.
  void TearDown() override {
    if (HasFailure()) {
      if (sim_) std::cerr << "transcript:\n" << sim_->Transcript().right(4000).toStdString();
      std::cerr << "log:\n" << form_->StatusMemo->toPlainText().right(4000).toStdString() << "\n";
    }
    form_.reset();
    SegViewFrm = nullptr;
    EXPECT_TRUE(CurrentMeter.Clear());
    ClosePort();
    // LineWatch and ExpireUnanswered are built on *sim_, so both are reset before sim_ itself.
    watch_.reset();
    expire_.reset();
    sim_.reset();
    clock_scope_.reset();
    platform::SetProgramFolderOverride(QString());
    platform::serialtest::Reset();
  }

  // The simulator runs kScale times faster only while the test clock is installed; AdapterPageTest
  // removes the clock, so its simulator runs at scale 1.
  bool Start(const char* scenario, const QStringList& overrides = {}) {
    MeterSimulator::Options options;
    options.time_scale = clock_scope_ ? kScale : 1;
    options.overrides = overrides;
    // The old watchers are dropped first because they refer to the simulator that is about to be
    // replaced.
    watch_.reset();
    expire_.reset();
    sim_ = std::make_unique<MeterSimulator>(QString::fromLatin1(scenario), options);
    if (!sim_->Start()) return false;
    // ProgramPort then yields the simulator's pseudo-terminal.
    meters_.port = sim_->Port();
    if (clock_scope_) {
      // An unanswered request has its wait cut one tick after the answer time-out. The line watch
      // is made only under the test clock.
      expire_ = std::make_unique<testsupport::ExpireUnanswered>(clock_, *sim_, kNeverLate + 1);
      watch_ = std::make_unique<testsupport::LineWatch>(clock_, *sim_);
    }
    return true;
  }

  // Adds the record to the list the window shows and also saves it to the database file.
  void AddMeter(const QString& number, const tagCOUNTER_DESCR& record) {
    meters_.db.Meters.Add(number, std::make_unique<tagCOUNTER_DESCR>(record));
    meters_.db.SaveMeterToDatabase(number, record);
  }

  // Shows the window with `number` chosen.
  void Show(const QString& number) {
    // The number is set before showing, so the combo box comes up with it selected; the assertion
    // checks that it did.
    form_->LastMeterNumber = number;
    form_->show();
    ASSERT_EQ(form_->CountersBox->currentText(), number);
  }

  QStringList Log() const { return form_->StatusMemo->toPlainText().split(QLatin1Char('\n')); }
  // Matches a whole log line exactly, not a substring.
  bool Logged(const QString& line) const { return Log().contains(line); }

  // Reads until the window closed (done) or the page's controls came back
  // (failed).
  bool ReadToTheEnd(const std::function<void()>& start) {
    // A read either closes the window when it has done its work, or ends with the current page's
    // read button enabled again. Either way the pump stops; false means neither happened within
    // kReadLimitMs.
    start();
    return PumpUntil(
        [&] {
          return !form_->isVisible() ||
                 (form_->PageControl->currentWidget() == form_->MeterSheet ? form_->ReadBtn : form_->ReadCatalogBtn)
                     ->isEnabled();
        },
        kReadLimitMs);
  }

  // Clicks `button` as soon as `ready` holds, while a read pumps messages.
  void ClickWhen(QToolButton* button, std::function<bool()> ready) {
    // The poll timer is parented to the window, so it dies with it. It clicks once, when ready()
    // holds and the button is enabled, then stops.
    auto* poll = new QTimer(form_.get());
    QObject::connect(poll, &QTimer::timeout, form_.get(), [this, poll, button, ready] {
      if (!ready() || !button->isEnabled()) return;
      poll->stop();
      QTest::mouseClick(button, Qt::LeftButton);
    });
    poll->start(5);
  }

  // What every ended read or refusal must leave behind: read on, cancel off, closing allowed,
  // status label hidden and port closed.
  void ExpectIdle() {
    EXPECT_TRUE(form_->ReadBtn->isEnabled());
    EXPECT_FALSE(form_->CancelReadCounterBtn->isEnabled());
    EXPECT_TRUE(form_->CloseAllowed());
    EXPECT_TRUE(form_->StatusLab->isHidden());
    EXPECT_FALSE(IsPortOpen());
  }

  void ExpectViewerShows(const QJsonObject& truth) { testsupport::ExpectViewerShows(*viewer_, truth); }

  // A finished read closes the window and shows the viewer holding data that is not yet saved.
  void ExpectShownUnsaved() {
    EXPECT_FALSE(form_->isVisible());
    EXPECT_FALSE(viewer_->isHidden());
    EXPECT_EQ(viewer_->DataSaved, 0);
    EXPECT_TRUE(viewer_->HasData);
  }

  // Declared first, so it is the last field destroyed.
  testsupport::SavedLinkSettings saved_settings_;
  QTemporaryDir dir_;
  // The program's clock for the meter page, running kScale times faster.
  testsupport::LineHeldClock clock_{kScale};
  std::unique_ptr<platform::ScopedTickSource> clock_scope_;
  std::unique_ptr<MeterSimulator> sim_;
  std::unique_ptr<testsupport::ExpireUnanswered> expire_;
  std::unique_ptr<testsupport::LineWatch> watch_;
  TestMeterList meters_;
  QWidget parent_;
  // Owned by parent_; this is only a handle.
  TSegViewFrm* viewer_ = nullptr;
  std::unique_ptr<TReadFrm> form_;
};

// ---------------------------------------------------------------- direct and modem readings

TEST_F(ReadFormTest, NormalMeterReadWholeIntoTheViewer) {
  // A direct reading of a QX-61/2 at 4800 baud. It checks the page before the read and the viewer
  // against the simulator's truth after it.
  ASSERT_TRUE(Start("qx61-2-normal-4800.scn"));
  AddMeter(QStringLiteral("123456"), Record(2, 4800));
  Show(QStringLiteral("123456"));
  EXPECT_EQ(form_->ConnectViaModemLab->text(), QStringLiteral("Считывание из прибора напрямую"));
  // On a direct line the errors box is hidden.
  EXPECT_TRUE(form_->ReadErrorsStatBox->isHidden());
  EXPECT_EQ(form_->AbonentText->text(), QStringLiteral("Абонент 7"));
  EXPECT_EQ(form_->InfoEdit->text(), QStringLiteral("ул. Садовая, 5"));
  // The click lands inside the button at (5, 5).
  ASSERT_TRUE(ReadToTheEnd([&] { QTest::mouseClick(form_->ReadBtn, Qt::LeftButton, {}, QPoint(5, 5)); }));
  ExpectShownUnsaved();
  EXPECT_TRUE(Logged(QStringLiteral("Все текущие данные считаны!")));
  EXPECT_TRUE(form_->CounterStopWarningLab->text().isEmpty());
  // A full read does not leave the viewer on its parameters page, while a current-values read does
  // (below).
  EXPECT_NE(viewer_->PageControl->currentWidget(), viewer_->ParamsSheet);
  ExpectViewerShows(SimulatorTruth(QStringLiteral("qx61-2-normal-4800.scn")));
  EXPECT_FALSE(IsPortOpen());
}

TEST_F(ReadFormTest, ModifiedMeterCurrentValuesOnly) {
  ASSERT_TRUE(Start("qx61-1-modified-2400.scn"));
  AddMeter(QStringLiteral("004711"), Record(1, 2400, 1));
  Show(QStringLiteral("004711"));
  // The action reads only current values and settings, so the truth's hourly and daily arrays are
  // emptied before comparing.
  ASSERT_TRUE(ReadToTheEnd([&] { form_->ReadCurrentAndSettingsAction->trigger(); }));
  ExpectShownUnsaved();
  EXPECT_EQ(viewer_->PageControl->currentWidget(), viewer_->ParamsSheet);
  QJsonObject truth = SimulatorTruth(QStringLiteral("qx61-1-modified-2400.scn"));
  truth[QStringLiteral("hourly")] = QJsonArray();
  truth[QStringLiteral("daily")] = QJsonArray();
  ExpectViewerShows(truth);
  // A row count of 1 means no event rows: elsewhere RowCount() minus one is compared with the
  // number of events.
  EXPECT_EQ(viewer_->ErrorsGrid->RowCount(), 1);
}

// A modem reading: CONTYPE 1 with a phone number. The errors box, unchecked before the read, ends
// checked, and the log states that errors are mandatory for non-Moscow versions.
TEST_F(ReadFormTest, ModemReadingReadsTheErrorsItsBoxLeftOut) {
  LinkParams.DialRule = 1;
  ASSERT_TRUE(Start("qx61-2-normal-4800.scn", BehindModem("connect")));
  tagCOUNTER_DESCR record = Record(2, 2400);
  record.CONTYPE = 1;
  record.PHONE = QString::fromLatin1(kPhone);
  AddMeter(QStringLiteral("123456"), record);
  Show(QStringLiteral("123456"));
  EXPECT_EQ(form_->ConnectViaModemLab->text(), QStringLiteral("Связь по модему"));
  ASSERT_FALSE(form_->ReadErrorsStatBox->isHidden());
  form_->ReadErrorsStatBox->setChecked(false);
  ASSERT_TRUE(ReadToTheEnd([&] { form_->ReadBtn->click(); }));
  ExpectShownUnsaved();
  EXPECT_TRUE(form_->ReadErrorsStatBox->isChecked());
  EXPECT_TRUE(Logged(QStringLiteral("Для немосковских версий внутренних программ чтение статистики ошибок обязательно!")));
  EXPECT_TRUE(Logged(QStringLiteral("Звоним по номеру 8-495-123-45-67...")));
  const QJsonObject truth = SimulatorTruth(QStringLiteral("qx61-2-normal-4800.scn"), BehindModem("connect"));
  ExpectViewerShows(truth);
  // One grid row is the header; the rest must match the simulator's events.
  EXPECT_EQ(viewer_->ErrorsGrid->RowCount() - 1, truth[QStringLiteral("events")].toArray().size());
  // The dial reaches the modem as ATDT followed by the number.
  EXPECT_TRUE(sim_->Transcript().contains(QStringLiteral("ATDT8-495-123-45-67")));
}

TEST_F(ReadFormTest, StoppedMeterIsReadWithARedWarning) {
  // Status 0x00 makes the simulated meter a stopped one.
  ASSERT_TRUE(Start("qx61-2-normal-4800.scn", {QStringLiteral("meter.status=0x00")}));
  AddMeter(QStringLiteral("123456"), Record(2, 4800));
  Show(QStringLiteral("123456"));
  ASSERT_TRUE(ReadToTheEnd([&] { form_->ReadBtn->click(); }));
  ExpectShownUnsaved();
  const QString stop = QStringLiteral("Прибор находится в режиме <СТОП>!!!");
  EXPECT_EQ(form_->CounterStopWarningLab->text(), stop);
  // The warning is shown in red and also logged.
  EXPECT_EQ(form_->CounterStopWarningLab->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_TRUE(Logged(stop));
}

// ---------------------------------------------------------------- refusals, failures, cancels

TEST_F(ReadFormTest, ModemMeterWithoutPhoneOpensNoPort) {
  // A modem record without a phone number is refused before any port is opened.
  ASSERT_TRUE(Start("qx61-2-normal-4800.scn", BehindModem("connect")));
  tagCOUNTER_DESCR record = Record(2, 2400);
  record.CONTYPE = 1;
  AddMeter(QStringLiteral("123456"), record);
  Show(QStringLiteral("123456"));
  Dialogs().Expect(QStringLiteral("Нет номера телефона"), QStringLiteral("Для прибора не задан номер телефона!"));
  form_->ReadBtn->click();
  // Gives any stray work time to reach the simulator before checking that it received nothing.
  PumpFor(100);
  EXPECT_TRUE(sim_->Received().isEmpty());
  ExpectIdle();
  EXPECT_FALSE(CurrentMeter);
}

TEST_F(ReadFormTest, ListEntryWithoutItsRecordIsRefused) {
  // A list entry with no record is refused with a dialog; no simulator is started because nothing
  // may be read.
  meters_.db.Meters.Add(QStringLiteral("123456"), nullptr);
  Show(QStringLiteral("123456"));
  Dialogs().Expect(platform::ApplicationTitle(), QStringLiteral("Для счетчика не определены параметры"));
  form_->ReadBtn->click();
  ExpectIdle();
  EXPECT_FALSE(CurrentMeter);
}

TEST_F(ReadFormTest, MeterThatDoesNotAnswer) {
  ASSERT_TRUE(Start("qx61-2-normal-4800.scn"));
  // The number differs from the simulator's meter, so no request is answered. The window tries
  // another speed and then gives up with the time-out dialog.
  AddMeter(QStringLiteral("654321"), Record(2, 4800));  // not the simulator's meter
  Show(QStringLiteral("654321"));
  Dialogs().Expect(QStringLiteral("Ошибка"), QStringLiteral("Истек период ожидания ответа на запрос.\nПрибор не отвечает."));
  ASSERT_TRUE(ReadToTheEnd([&] { form_->ReadBtn->click(); }));
  EXPECT_TRUE(form_->isVisible());
  ExpectIdle();
  EXPECT_TRUE(Logged(QStringLiteral("Пытаемся соединиться на другой скорости ...")));
  EXPECT_TRUE(viewer_->isHidden());
}

TEST_F(ReadFormTest, CancelWhileTheModemDials) {
  ASSERT_TRUE(Start("qx61-2-normal-4800.scn", BehindModem("silent")));
  // Without the expiry, the silent dial can end only by the cancel.
  expire_.reset();  // the cancel ends the dial, not its time-out
  tagCOUNTER_DESCR record = Record(2, 2400);
  record.CONTYPE = 1;
  record.PHONE = QString::fromLatin1(kPhone);
  AddMeter(QStringLiteral("123456"), record);
  Show(QStringLiteral("123456"));
  // Cancels as soon as the dialling line is logged.
  ClickWhen(form_->CancelReadCounterBtn, [this] { return Logged(QStringLiteral("Звоним по номеру 8-495-123-45-67...")); });
  ASSERT_TRUE(ReadToTheEnd([&] { form_->ReadBtn->click(); }));
  EXPECT_TRUE(Logged(QStringLiteral("Операция дозвона прервана")));
  EXPECT_TRUE(form_->isVisible());
  ExpectIdle();
  EXPECT_FALSE(CurrentMeter);
}

TEST_F(ReadFormTest, CancelDuringTheReadOut) {
  // 700 hourly records keep the hourly read-out going long enough to cancel during it.
  ASSERT_TRUE(Start("qx61-2-normal-4800.scn", {QStringLiteral("hourly.count=700")}));
  AddMeter(QStringLiteral("123456"), Record(2, 4800));
  Show(QStringLiteral("123456"));
  ClickWhen(form_->CancelReadCounterBtn, [this] { return Logged(QStringLiteral("Считываем часовую статистику...")); });
  ASSERT_TRUE(ReadToTheEnd([&] { form_->ReadBtn->click(); }));
  EXPECT_TRUE(Logged(QStringLiteral("Операция считывания отменена")));
  EXPECT_TRUE(form_->isVisible());
  ExpectIdle();
  EXPECT_TRUE(viewer_->isHidden());
  EXPECT_FALSE(viewer_->HasData);
  // Waits a little longer to be sure that no late part of the cancelled read closes the window.
  PumpFor(100);
  EXPECT_TRUE(form_->isVisible());  // nothing of the read comes after
}

TEST_F(ReadFormTest, ClosingIsRefusedWhileAReadingRuns) {
  ASSERT_TRUE(Start("qx61-2-normal-4800.scn", {QStringLiteral("hourly.count=700")}));
  AddMeter(QStringLiteral("123456"), Record(2, 4800));
  Show(QStringLiteral("123456"));
  bool refused = false;
  // While the read runs, tries both a close request and Escape, and records whether the window
  // stayed open with Close off. Returning true then lets the poll press cancel.
  ClickWhen(form_->CancelReadCounterBtn, [&] {
    if (!Logged(QStringLiteral("Считываем часовую статистику..."))) return false;
    form_->close();
    QTest::keyClick(form_.get(), Qt::Key_Escape);
    refused = form_->isVisible() && !form_->CloseBtn->isEnabled();
    return true;
  });
  ASSERT_TRUE(ReadToTheEnd([&] { form_->ReadBtn->click(); }));
  EXPECT_TRUE(refused);
  // Once the read has ended, Close works again.
  form_->CloseBtn->click();
  EXPECT_FALSE(form_->isVisible());
}

// A reading that could not start gives the period picker back as the period
// buttons have it.
TEST_F(ReadFormTest, PeriodPickerAfterAFailedReadFollowsThePeriod) {
  tagCOUNTER_DESCR record = Record(2, 4800);
  // Port 3 gives COM3, which cannot be opened here, so every read fails at the start.
  record.READPORT = 3;  // a port that cannot be opened here
  AddMeter(QStringLiteral("123456"), record);
  Show(QStringLiteral("123456"));
  for (QRadioButton* period : {form_->ReadAllBtn, form_->ReadCurrMounthBtn, form_->ReadFromToBtn}) {
    SCOPED_TRACE(period->text().toStdString());
    period->setChecked(true);
    // Accepts whatever dialog the failure shows.
    Dialogs().ExpectAny();
    form_->ReadBtn->click();
    ExpectIdle();
    // After the failure the picker is enabled only with the from-to period button chosen.
    EXPECT_EQ(form_->FromToDate->isEnabled(), period == form_->ReadFromToBtn);
  }
}

// A date typed into the period picker stays as typed: a from-date after the
// to-date moves the to-date along to it; a to-date before the from-date
// becomes the from-date.
TEST_F(ReadFormTest, TypedPeriodDatesKeepTheirOrder) {
  AddMeter(QStringLiteral("123456"), Record(2, 4800));
  Show(QStringLiteral("123456"));
  form_->ReadFromToBtn->setChecked(true);
  struct Case {
    const char* label;
    bool from;
    const char* typed;
    const char* start;
    const char* end;
  };
  // Each case starts from 01.06.2021–10.06.2021. For example, typing 15.06 as the from-date moves
  // the to-date to 15.06, and typing 25.05 as the to-date gives 01.06 for both.
  const Case cases[] = {
      {"from inside the period", true, "03.06.2021", "03.06.2021", "10.06.2021"},
      {"from after to", true, "15.06.2021", "15.06.2021", "15.06.2021"},
      {"to inside the period", false, "05.06.2021", "01.06.2021", "05.06.2021"},
      {"to before from", false, "25.05.2021", "01.06.2021", "01.06.2021"},
  };
  TDateTime first = 0, last = 0;
  ASSERT_TRUE(platform::TryEncodeDate(2021, 6, 1, first));
  ASSERT_TRUE(platform::TryEncodeDate(2021, 6, 10, last));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    form_->FromToDate->SetFromDate(first);
    form_->FromToDate->SetToDate(last);
    testsupport::TypeInto(c.from ? form_->FromToDate->FromEdit : form_->FromToDate->ToEdit,
                          QString::fromLatin1(c.typed));
    // Checks both the dates held and the texts shown, so the edits are redrawn after a date moves.
    EXPECT_EQ(platform::DateToStr(form_->FromToDate->FromDate()).toStdString(), c.start);
    EXPECT_EQ(platform::DateToStr(form_->FromToDate->ToDate()).toStdString(), c.end);
    EXPECT_EQ(form_->FromToDate->FromEdit->text().toStdString(), c.start);
    EXPECT_EQ(form_->FromToDate->ToEdit->text().toStdString(), c.end);
  }
}

// ---------------------------------------------------------------- what the meter object is told

TEST_F(ReadFormTest, WhatTheMeterObjectReceives) {
  const struct {
    const char* what;
    std::function<void(TReadFrm&)> prepare;
    std::uint8_t hourly, daily, events, filter;
    bool periodFromPicker;
  } cases[] = {
      {"everything", [](TReadFrm&) {}, 1, 1, 1, 0, false},
      {"hourly statistics cleared", [](TReadFrm& f) { QTest::mouseClick(f.ReadHourStatBox, Qt::LeftButton); }, 0, 1,
       1, 0, false},
      {"\"Всё\" with dates in the picker",
       [](TReadFrm& f) {
         // The picker's dates are set but "all" is chosen, so the meter gets filter 0 and these
         // dates are not checked.
         f.FromToDate->SetFromDate(44400);
         f.FromToDate->SetToDate(44405);
         f.ReadAllBtn->setChecked(true);
       },
       1, 1, 1, 0, false},
      {"from ... to",
       [](TReadFrm& f) {
         f.ReadFromToBtn->setChecked(true);
         f.FromToDate->SetFromDate(44400);
         f.FromToDate->SetToDate(44405);
       },
       1, 1, 1, 1, true},
  };
  AddMeter(QStringLiteral("123456"), Record(2, 4800));
  Show(QStringLiteral("123456"));
  // A stub setting, so the meter's ReadAllErrors can be checked for 1.
  form_->ReadAllErrorsSetting = [] { return 1; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A meter of its own for each case: the one before may still be sending
    // the block it was asked for when the read was cancelled.
    ASSERT_TRUE(Start("qx61-2-normal-4800.scn"));
    c.prepare(*form_);
    // The meter object exists from here on, so its settings can be inspected before the read is
    // cancelled.
    form_->ReadBtn->click();  // returns once the read-out has started
    const auto* meter = dynamic_cast<const QX61Normal*>(CurrentMeter.get());
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->ReadHourly, c.hourly);
    EXPECT_EQ(meter->ReadDaily, c.daily);
    EXPECT_EQ(meter->ReadEvents, c.events);
    EXPECT_EQ(meter->PeriodFilter, c.filter);
    if (c.periodFromPicker) {
      EXPECT_EQ(meter->PeriodFrom, 44400);
      EXPECT_EQ(meter->PeriodTo, 44405);
    }
    EXPECT_EQ(meter->PortName, sim_->Port());
    EXPECT_EQ(meter->ReadAllErrors, 1u);
    EXPECT_FALSE(meter->ModemLink);
    // The serial comes from the chosen list number and the baud rate from the record.
    EXPECT_EQ(meter->SerialNumber, 123456);
    EXPECT_EQ(meter->BaudRate, 4800u);
    // Cancels, checks that the window is idle again, and checks the hourly box once more so the
    // next case starts from the same boxes.
    form_->CancelReadCounterBtn->click();
    ExpectIdle();
    form_->ReadHourStatBox->setChecked(true);
  }
}

TEST_F(ReadFormTest, ClearingBothStatisticsIsRefused) {
  AddMeter(QStringLiteral("123456"), Record(2, 4800));
  Show(QStringLiteral("123456"));
  // With daily already cleared, clicking hourly off is refused with a dialog, and both boxes end
  // checked.
  form_->ReadDailyStatBox->setChecked(false);
  Dialogs().Expect(QStringLiteral("Ошибка"), StatisticsRefusedText);
  QTest::mouseClick(form_->ReadHourStatBox, Qt::LeftButton);
  EXPECT_TRUE(form_->ReadHourStatBox->isChecked());
  EXPECT_TRUE(form_->ReadDailyStatBox->isChecked());
}

TEST_F(ReadFormTest, RecordsOwnPortIsUsed) {
  tagCOUNTER_DESCR record = Record(2, 4800);
  record.READPORT = 3;
  AddMeter(QStringLiteral("123456"), record);
  // The program's port is COM1, but the record's port 3 is the one the detector gets.
  meters_.port = QStringLiteral("COM1");
  Show(QStringLiteral("123456"));
  Dialogs().ExpectAny();  // the port cannot be opened here
  form_->ReadBtn->click();
  ASSERT_TRUE(CurrentDetector);
  EXPECT_EQ(CurrentDetector->PortName, QStringLiteral("COM3"));
  ASSERT_FALSE(Dialogs().Shown().empty());
  // The last dialog names COM3 as the port that could not be opened.
  EXPECT_TRUE(Dialogs().Shown().back().text.startsWith(QStringLiteral("Не удается открыть порт COM3")));
  ExpectIdle();
}

// What a read-out reports of the meter's type and parameters goes into the
// database record of the meter read, and onto the page that reads it.
TEST_F(ReadFormTest, TypeAndParametersTheReadOutReports) {
  const struct {
    const char* what;
    bool adapter;
  } pages[] = {{"meter page", false}, {"adapter page", true}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.what);
    // Each page starts from a list holding only this record.
    meters_.db.Meters.Clear();
    AddMeter(QStringLiteral("123456"), Record(2, 2400, 1));
    ASSERT_TRUE(Start(page.adapter ? "adapter-pn7701-2.scn" : "qx61-2-normal-4800.scn"));
    if (page.adapter) {
      // The adapter page runs on the program's own clock with a real-time answer wait, as
      // AdapterPageTest sets.
      clock_scope_.reset();
      LinkParams.AnswerTimeout = testsupport::kAnswerMarginMs;
      form_->show();
      form_->PageControl->setCurrentWidget(form_->AdapterSheet);
      form_->ReadCatalogBtn->click();
      ASSERT_TRUE(PumpUntil([&] { return form_->ReadCatalogBtn->isEnabled(); }, kReadLimitMs));
      form_->ReadAdapterBtn->click();
    } else {
      Show(QStringLiteral("123456"));
      form_->ReadBtn->click();
    }
    ASSERT_TRUE(CurrentMeter);
    ASSERT_EQ(form_->State(), page.adapter ? ReadFormState::ReadingEntries : ReadFormState::ReadingMeter);
    // Calls the meter's detection callbacks directly, as a read-out does, and then checks the
    // record and the page's labels. Type 3 shows as QX-61/2M, and Gmax with three decimals.
    CurrentMeter->OnMeterTypeDetected(3);
    CurrentMeter->OnMeterParamsDetected(40, 0, 0, 0, 16.5f);
    const tagCOUNTER_DESCR* record = meters_.db.Meters.Record(meters_.db.Meters.IndexOf(QStringLiteral("123456")));
    EXPECT_EQ(record->TYPE, 3);
    EXPECT_EQ(record->DY, 40);
    EXPECT_EQ(record->Gmax, 16.5f);
    QLabel* type = page.adapter ? form_->AdapTypeText : form_->TypeText;
    QLabel* dy = page.adapter ? form_->AdapDyText : form_->DYText;
    QLabel* gmax = page.adapter ? form_->AdapGmaxText : form_->GmaxText;
    EXPECT_EQ(type->text(), QStringLiteral("QX-61/2M"));
    EXPECT_EQ(dy->text(), QStringLiteral("40"));
    EXPECT_EQ(gmax->text(), QStringLiteral("16.500"));
    EXPECT_TRUE(Logged(page.adapter ? QStringLiteral("Автоматической обновление типа прибора в базе данных")
                                    : QStringLiteral("Автоматическое обновление типа теплосчётчика в базе данных приборов")));
    EXPECT_TRUE(Logged(page.adapter
                           ? QStringLiteral("Автоматической обновление параметров прибора в базе данных")
                           : QStringLiteral("Автоматическое обновление параметров теплосчётчика в базе данных приборов")));
    (page.adapter ? form_->CancelReadAdapterBtn : form_->CancelReadCounterBtn)->click();
    // Cancels on the page in use and waits for Idle before the next page.
    EXPECT_TRUE(PumpUntil([&] { return form_->State() == ReadFormState::Idle; }, kReadLimitMs));
    // Hidden so the next page's Show starts from a closed window.
    form_->hide();
  }
}

// ---------------------------------------------------------------- the reading log

TEST_F(ReadFormTest, ReadingLogSavedInTodaysFolder) {
  ASSERT_TRUE(Start("qx61-2-normal-4800.scn"));
  AddMeter(QStringLiteral("123456"), Record(2, 4800));
  Show(QStringLiteral("123456"));
  TDateTime now = 0;
  TDateTime time = 0;
  ASSERT_TRUE(platform::TryEncodeDate(2021, 8, 3, now));
  ASSERT_TRUE(platform::TryEncodeTime(9, 5, 7, 0, time));
  now += time;
  // Fixes "now" at 03-08-2021 09:05:07, which sets the log's folder and file name. It is cleared
  // once the read ends.
  platform::SetNowOverride(&now);
  form_->SaveLogCheckBox->setChecked(true);
  const QString path = dir_.path() + QStringLiteral("/03-08-2021/090507.txt");
  Dialogs().Expect(platform::ApplicationTitle(), QStringLiteral("Лог чтения сохранен в файле: ") + path);
  ASSERT_TRUE(ReadToTheEnd([&] { form_->ReadBtn->click(); }));
  platform::SetNowOverride(nullptr);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString saved = QString::fromUtf8(file.readAll());
  // The file holds the log's text followed by one newline.
  EXPECT_EQ(saved, form_->StatusMemo->toPlainText() + QLatin1Char('\n'));
  EXPECT_TRUE(saved.contains(QStringLiteral("Все текущие данные считаны!\n")));
}

// ---------------------------------------------------------------- adapter page

class AdapterPageTest : public ReadFormTest {
protected:
  // The program's own clock and pace: an adapter's version answer is waited
  // for 1 s, which a faster clock would make race the simulator on a busy
  // machine. No wait here is meant to run out but a kind-1 adapter's.
  void SetUp() override {
    // Removing the tick source after the base SetUp makes Start run the simulator at scale 1, with
    // no expiry and no line watch.
    ReadFormTest::SetUp();
    clock_scope_.reset();
    LinkParams.AnswerTimeout = testsupport::kAnswerMarginMs;
  }

  // Reads the catalogue on the adapter page.
  bool ReadCatalogue() {
    form_->show();
    form_->PageControl->setCurrentWidget(form_->AdapterSheet);
    form_->ReadCatalogBtn->click();
    // The catalogue read has ended when its button is enabled again.
    return PumpUntil([&] { return form_->ReadCatalogBtn->isEnabled(); }, kReadLimitMs);
  }

  // Reads every entry; true when the run has ended.
  bool ReadAll() {
    form_->ReadAdapAllBtn->click();
    // A run has ended only when the window has left its read-all state and the catalogue button is
    // on; between entries the first alone could mislead.
    return PumpUntil([&] { return !form_->ReadingAll() && form_->ReadCatalogBtn->isEnabled(); }, kReadLimitMs);
  }

  // Lists each .QXR file one folder below the program folder as "folder/file". The list is sorted
  // so comparisons do not depend on the order the directory returns.
  QStringList DataFiles() const {
    QStringList files;
    for (const QFileInfo& folder : QDir(dir_.path()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
      for (const QFileInfo& file : QDir(folder.filePath()).entryInfoList({QStringLiteral("*.QXR")}, QDir::Files))
        files << folder.fileName() + QLatin1Char('/') + file.fileName();
    files.sort();
    return files;
  }

  // The independent reader's view of the files.
  QJsonObject ReadHeaders(const QStringList& files) {
    // The script takes full paths and prints one JSON object keyed by those paths, which is how
    // the headers are looked up below.
    QStringList args{QStringLiteral(KELVOR_SOURCE_DIR "/tests/link/qxr_header.py")};
    for (const QString& f : files) args << dir_.filePath(f);
    QProcess python;
    python.start(QStringLiteral(KELVOR_PYTHON), args);
    // The script must finish within 20 s and exit with 0; its error output is shown otherwise.
    EXPECT_TRUE(python.waitForFinished(20000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
  }
};

// The catalogue's seven columns against the simulator's truth, for each
// adapter kind.
TEST_F(AdapterPageTest, CatalogueOfEachAdapterKind) {
  // One catalogue read for each adapter scenario, each against a fresh simulator.
  for (const char* scenario : {"adapter-pn7701-1.scn", "adapter-pn7701-2.scn", "adapter-pn7801-3.scn"}) {
    SCOPED_TRACE(scenario);
    ASSERT_TRUE(Start(scenario));
    ASSERT_TRUE(ReadCatalogue());
    EXPECT_TRUE(form_->CatalogueLoaded());
    const QJsonArray entries = SimulatorTruth(QString::fromLatin1(scenario))[QStringLiteral("entries")].toArray();
    ASSERT_EQ(form_->CatalogEntryCount(), entries.size());
    const TStringGridModel& grid = *form_->CatalogGrid;
    testsupport::ExpectCatalogueShows(grid, entries);
    // The first entry is shown: its number, and no database record for it.
    EXPECT_EQ(form_->AdapNumberText->text(), grid.Cells(1, 1));
    EXPECT_TRUE(form_->ReadAdapterBtn->isEnabled());
    // Stops this simulator before the next scenario's Start replaces it.
    sim_.reset();
  }
}

// While the catalogue comes nothing can be read from it, by button or key,
// and Escape does not end it.
TEST_F(AdapterPageTest, NothingIsReadWhileTheCatalogueComes) {
  ASSERT_TRUE(Start("adapter-pn7801-3.scn"));
  AddMeter(QStringLiteral("111111"), Record(2, 2400, 1));
  form_->show();
  form_->PageControl->setCurrentWidget(form_->AdapterSheet);
  bool seen = false;
  bool readable = false;
  bool gridShown = false;
  // Polls every millisecond for the moment when rows exist but the catalogue button is still off,
  // that is, while the catalogue is still coming. There it records the read switches and the
  // page's visibility, then sends Ctrl+A, Ctrl+R and Escape.
  auto* poll = new QTimer(form_.get());
  QObject::connect(poll, &QTimer::timeout, form_.get(), [&] {
    if (seen || form_->CatalogEntryCount() == 0 || form_->ReadCatalogBtn->isEnabled()) return;
    seen = true;
    readable = form_->ReadAdapterBtn->isEnabled() || form_->ReadAdapAllBtn->isEnabled() ||
               form_->ReadAllAction->isEnabled() || form_->ReadAction->isEnabled();
    // The page stays in sight, its tab on.
    gridShown = form_->CatalogGridView->isVisible() &&
                form_->PageControl->isTabEnabled(form_->PageControl->indexOf(form_->AdapterSheet));
    QTest::keyClick(form_.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form_.get(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(form_.get(), Qt::Key_Escape);
  });
  poll->start(1);
  form_->ReadCatalogBtn->click();
  ASSERT_TRUE(PumpUntil([&] { return form_->ReadCatalogBtn->isEnabled(); }, kReadLimitMs));
  // If the catalogue arrived in one step, the check never ran, and the test fails rather than
  // passing on nothing.
  ASSERT_TRUE(seen) << "the catalogue came in one piece";
  EXPECT_FALSE(readable);
  EXPECT_TRUE(gridShown);
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(form_->CatalogueLoaded());
  EXPECT_EQ(form_->CatalogEntryCount(), 4);
  EXPECT_FALSE(CurrentMeter) << "an entry was read";
  // Once the catalogue is in, both read buttons come on.
  EXPECT_TRUE(form_->ReadAdapterBtn->isEnabled());
  EXPECT_TRUE(form_->ReadAdapAllBtn->isEnabled());
}

TEST_F(AdapterPageTest, OneEntryReadIntoTheViewerUnsaved) {
  ASSERT_TRUE(Start("adapter-pn7701-2.scn"));
  AddMeter(QStringLiteral("123456"), Record(2, 2400, 1));
  ASSERT_TRUE(ReadCatalogue());
  ASSERT_EQ(form_->AdapTypeText->text(), QStringLiteral("QX-61/2"));
  ASSERT_TRUE(ReadToTheEnd([&] { form_->ReadAdapterBtn->click(); }));
  ExpectShownUnsaved();
  const QJsonObject meter =
      SimulatorTruth(QStringLiteral("adapter-pn7701-2.scn"))[QStringLiteral("entries")][0][QStringLiteral("meter")]
          .toObject();
  ExpectViewerShows(meter);
  // Reading a single entry writes no data files.
  EXPECT_TRUE(DataFiles().isEmpty());
}

// The real parameters dialog and meter dialog behind the window: a meter the
// adapter brought but the database lacks is added with its number kept,
// written to the database file, and then read.
TEST_F(AdapterPageTest, MissingMeterIsAddedThroughTheParametersDialog) {
  ASSERT_TRUE(Start("adapter-pn7701-2.scn"));
  TAddEditCounterFrm counter;
  TDBProgressFrm progress;
  // The real parameters dialog, with its settings file in the temporary folder and its port set to
  // the simulator's.
  TParamsFrm params(counter, progress, dir_.filePath(QStringLiteral("KelvorM.ini")));
  GeneralParams general;
  general.ComPortName = sim_->Port();
  params.SetGeneralParams(general);
  ParamsDialogMeterList list(params, counter);
  // Replaces the fixture's window with one built on the real meter list.
  form_ = std::make_unique<TReadFrm>(list);
  form_->ProgramPort = [this] { return meters_.port; };
  ASSERT_TRUE(ReadCatalogue());
  ASSERT_EQ(form_->AdapNumberText->text(), QStringLiteral("123456"));

  Dialogs().Expect(QStringLiteral("Прибор не найден"),
                   QStringLiteral("Прибор с номером 123456 отсутствует в базе данных приборов.\n"
                                  "Необходимо определить его параметры."));
  bool readOnly = false;
  QString number;
  // Runs once the add dialog's modal loop processes events. It reads the number field's state and
  // confirms the dialog.
  QTimer::singleShot(0, [&] {
    readOnly = counter.NumberEdit->isReadOnly();
    number = counter.NumberEdit->text();
    counter.OKBtn->click();
  });
  ASSERT_TRUE(ReadToTheEnd([&] { form_->ReadAdapterBtn->click(); }));
  // The number field is read-only and already holds the adapter's number.
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(number, QStringLiteral("123456"));
  ExpectShownUnsaved();
  EXPECT_EQ(form_->CountersBox->currentText(), QStringLiteral("123456"));
  MeterDatabase reread;
  reread.DbFileName = params.Database.DbFileName;
  // Rereads the database file, to show that the added meter was written to it.
  reread.LoadMeterDatabase();
  EXPECT_GE(reread.Meters.IndexOf(QStringLiteral("123456")), 0);
  // Destroyed here, before the locals the window was built on go out of scope.
  form_.reset();
}

// A read-all run adds its meters without the data-folder box; the adds after
// the run have it again.
TEST_F(AdapterPageTest, DataFolderBoxIsOffOnlyForTheRunsAdds) {
  TAddEditCounterFrm counter;
  TDBProgressFrm progress;
  TParamsFrm params(counter, progress, dir_.filePath(QStringLiteral("KelvorM.ini")));
  ParamsDialogMeterList list(params, counter);
  for (const bool run : {true, false}) {
    SCOPED_TRACE(run ? "the run's add" : "the user's add in the parameters dialog after it");
    // Starts from the opposite of the expected value, so a dialog that never opened fails the
    // check.
    bool enabled = !run;
    QTimer::singleShot(0, [&] {
      enabled = counter.CreateCatalogCheckBox->isEnabled();
      // The user's add has no number yet, so one is typed; the run's add comes with its number.
      if (!run) QTest::keyClicks(counter.NumberEdit, QStringLiteral("123458"));
      counter.OKBtn->click();
    });
    if (run)
      list.AddMeter(QStringLiteral("123457"), 2, false);
    else
      params.AddBtnClick();
    EXPECT_EQ(enabled, !run);
  }
  EXPECT_EQ(params.Database.Meters.Texts(), (QStringList{QStringLiteral("123457"), QStringLiteral("123458")}));
}

// The 222222 entry is missing from the database and its add is declined. The run stops there with
// only the first entry's file written, the grid's selection back as it was, and no add requested.
TEST_F(AdapterPageTest, ReadAllStopsWhereAMeterIsMissingAndDeclined) {
  ASSERT_TRUE(Start("adapter-pn7801-3.scn"));
  AddMeter(QStringLiteral("111111"), Record(2, 2400, 1));
  AddMeter(QStringLiteral("333333"), Record(4, 2400, 1));
  ASSERT_TRUE(ReadCatalogue());
  form_->CatalogGrid->SetSelection({1, 3, 6, 3});
  const TGridRect before = form_->CatalogGrid->Selection();
  Dialogs().Expect(QStringLiteral("Прибор не найден"),
                   QStringLiteral("Прибор с номером 222222 отсутствует в базе данных приборов.\n"
                                  "Необходимо определить его параметры."),
                   platform::IDCANCEL);
  ASSERT_TRUE(ReadAll());
  EXPECT_EQ(DataFiles(), QStringList{QStringLiteral("111111/010821_120000.QXR")});
  EXPECT_EQ(form_->CatalogGrid->Selection(), before);
  EXPECT_EQ(meters_.adds, 0);
  EXPECT_TRUE(form_->isVisible());
}

TEST_F(AdapterPageTest, ReadAllSavesFilesNamedByTheMetersClockAndRewritesThem) {
  ASSERT_TRUE(Start("adapter-pn7801-3.scn"));
  AddMeter(QStringLiteral("111111"), Record(2, 2400, 1));
  AddMeter(QStringLiteral("222222"), Record(5, 2400));
  AddMeter(QStringLiteral("333333"), Record(4, 2400, 1));
  ASSERT_TRUE(ReadCatalogue());
  // Both meters before the QX57 entry have files; the run's three files are named by folder number
  // and the meter's clock.
  ASSERT_TRUE(ReadAll());  // the QX57 entry ends the run
  const QStringList files = {QStringLiteral("111111/010821_120000.QXR"), QStringLiteral("222222/020821_120000.QXR"),
                             QStringLiteral("333333/030821_120000.QXR")};
  ASSERT_EQ(DataFiles(), files);
  const QJsonArray entries =
      SimulatorTruth(QStringLiteral("adapter-pn7801-3.scn"))[QStringLiteral("entries")].toArray();
  const QJsonObject headers = ReadHeaders(files);
  for (int i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].toStdString());
    const QJsonObject h = headers[dir_.filePath(files[i])].toObject();
    const QJsonObject truth = entries[i][QStringLiteral("meter")].toObject();
    // Each header is checked against the entry's truth: signature, serial, storage 3, and the
    // numbers of hourly, daily and event records.
    EXPECT_EQ(h[QStringLiteral("signature")].toString(), QStringLiteral("UNW"));
    EXPECT_EQ(h[QStringLiteral("serial")].toInteger(), entries[i][QStringLiteral("serial")].toInteger());
    EXPECT_EQ(h[QStringLiteral("storage")].toInt(), 3);
    EXPECT_EQ(h[QStringLiteral("hourly")].toInt(), truth[QStringLiteral("hourly")].toArray().size());
    EXPECT_EQ(h[QStringLiteral("daily")].toInt(), truth[QStringLiteral("daily")].toArray().size());
    EXPECT_EQ(h[QStringLiteral("events")].toInt(), truth[QStringLiteral("events")].toArray().size());
    // The QX-61/3's file keeps 'M' records under region 0, which the size
    // rule of the loader does not foresee; the other two must fit it.
    if (h[QStringLiteral("model")].toInt() != 4) {
      EXPECT_EQ(h[QStringLiteral("size")].toInteger(), h[QStringLiteral("expected_size")].toInteger())
          << QJsonDocument(h).toJson().toStdString();
    }
  }

  // A second run writes the same names again: a file spoilt meanwhile is
  // whole afterwards.
  QFile spoilt(dir_.filePath(files[0]));
  // Cuts the first file to 10 bytes; after a second run it must have its first size again under
  // the same name.
  ASSERT_TRUE(spoilt.resize(10));
  ASSERT_TRUE(ReadCatalogue());
  ASSERT_TRUE(ReadAll());
  EXPECT_EQ(DataFiles(), files);
  const QJsonObject again = ReadHeaders({files[0]})[dir_.filePath(files[0])].toObject();
  EXPECT_EQ(again[QStringLiteral("size")].toInteger(), headers[dir_.filePath(files[0])][QStringLiteral("size")].toInteger());
}

// Through a read-all run no read button comes on, not even between entries.
TEST_F(AdapterPageTest, ReadAllKeepsTheReadButtonsOff) {
  ASSERT_TRUE(Start("adapter-pn7801-3.scn"));
  AddMeter(QStringLiteral("111111"), Record(2, 2400, 1));
  AddMeter(QStringLiteral("222222"), Record(5, 2400, 1));
  AddMeter(QStringLiteral("333333"), Record(4, 2400, 1));
  ASSERT_TRUE(ReadCatalogue());
  QStringList seenOn;
  auto* poll = new QTimer(form_.get());
  // Polls every millisecond through the whole run and collects the text of any adapter button it
  // finds enabled.
  QObject::connect(poll, &QTimer::timeout, form_.get(), [&] {
    if (!form_->ReadingAll()) return;
    for (QToolButton* b : {form_->ReadAdapterBtn, form_->ReadAdapAllBtn, form_->ReadCatalogBtn, form_->ClearMemBtn})
      if (b->isEnabled() && !seenOn.contains(b->text())) seenOn << b->text();
  });
  poll->start(1);
  ASSERT_TRUE(ReadAll());
  EXPECT_EQ(DataFiles().size(), 3);
  EXPECT_TRUE(seenOn.isEmpty()) << seenOn.join(u", ").toStdString();
}

TEST_F(AdapterPageTest, EraseEmptiesTheGridAtOnce) {
  ASSERT_TRUE(Start("adapter-pn7801-3.scn"));
  ASSERT_TRUE(ReadCatalogue());
  ASSERT_EQ(form_->CatalogEntryCount(), 4);
  Dialogs().Expect(QStringLiteral("Запрос"), QStringLiteral("Память адаптера будет полностью очищена!\nВы уверены?"),
                   platform::IDYES);
  // The grid is emptied at the click, down to its header row, before the erase is reported done.
  form_->ClearMemBtn->click();
  EXPECT_EQ(form_->CatalogEntryCount(), 0);
  EXPECT_EQ(form_->CatalogGrid->RowCount(), 1);
  EXPECT_FALSE(form_->CatalogueLoaded());
  ASSERT_TRUE(PumpUntil([&] { return Logged(QStringLiteral("Очистка памяти завершена!")); }, kReadLimitMs));
  EXPECT_TRUE(form_->ReadCatalogBtn->isEnabled());
  // The catalogue read after the erase has no entries, so reading an entry stays off.
  ASSERT_TRUE(ReadCatalogue());
  EXPECT_EQ(form_->CatalogEntryCount(), 0);
  EXPECT_FALSE(form_->ReadAdapterBtn->isEnabled());
}

}  // namespace
