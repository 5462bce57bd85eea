// A meter reached through the modem, read through the program's real
// windows: the meter added and then given its phone number and the modem in
// the meter dialog; the line drops in the middle of the hourly archive or of
// the current values; the program dials the meter's number again, activates
// the meter and reads on. The viewer shows what the meter holds, the modem is
// hung up, the port closed, the reading's log tells the user what happened,
// and the next start still knows the meter by modem. A cancel while the
// dropped line is redialled leaves the port closed and nothing to save.

#include "app/forms/SDIMain.h"
#include "link/forms/ReadForm.h"
#include "link/line/COMwork.h"
#include "link/line/LinkSettings.h"
#include "meterdb/forms/AddEditCounter.h"
#include "meterdb/forms/EdParams.h"
#include "meters/CurrentMeter.h"
#include "meters/QX61base.h"
#include "platform/Clock.h"
#include "platform/MessageLoop.h"
#include "tests/journeys/ProgramUnderTest.h"
#include "tests/support/ExpireUnanswered.h"
#include "tests/support/LineHeldClock.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SimulatorTruth.h"
#include "tests/support/ViewerTruth.h"
#include "viewer/forms/SementsView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using testsupport::MeterSimulator;

// The program's clock and the simulator's delays run this much faster: the
// modem's pauses and the hang-up pass quickly.
constexpr std::uint32_t kScale = 4;
// The answer and dial time-outs as the user types them (ms and seconds):
// the real margin of a busy machine at kScale, within the fields' digits.
constexpr int kAnswerTicks = testsupport::kAnswerMarginMs * static_cast<int>(kScale);
const QString kScenario = QStringLiteral("qx61-2-normal-4800.scn");
const QString kNumber = QStringLiteral("123456");
const QString kPhone = QStringLiteral("8-495-123-45-67");
// The simulator's note of the line dropping under the modem.
const QByteArray kLineDropped = "hang-up (line dropped)";

// The line drops instead of the answer to the sixteenth block request:
// after the configuration's three and the scan's six, the seventh block of
// the hourly archive's fifteen.
const char kDropInTheHourlyArchive[] = "drop on=block nth=16";

// The scenario's meter behind the modem, whose dials go as `dial` says (an
// outcome for each dial in turn, the last one repeated); the line drops as
// the fault rule `drop` says.
QStringList DroppingModem(const char* dial, const char* drop) {
  return MeterSimulator::BehindModem() + QStringList{QStringLiteral("modem.dial=") + QString::fromLatin1(dial),
                                                     QStringLiteral("faults.rules=") + QString::fromLatin1(drop)};
}

// The request pending when the line dropped is never answered: once the
// program's port has seen the carrier go, its wait for that answer is cut
// short instead of lasting the whole answer time-out.
class ExpireAfterDrop {
public:
  ExpireAfterDrop(platform::ScaledTickSource& clock, MeterSimulator& sim)
      : clock_(clock), sim_(sim), window_([this](platform::UINT msg, platform::WPARAM, platform::LPARAM) {
          if (msg == platform::WM_TIMER) Look();
          return platform::LRESULT{0};
        }) {
    platform::SetTimer(window_.Handle(), 1, 5);
  }
  ~ExpireAfterDrop() { platform::KillTimer(window_.Handle(), 1); }
  ExpireAfterDrop(const ExpireAfterDrop&) = delete;
  ExpireAfterDrop& operator=(const ExpireAfterDrop&) = delete;

  bool Expired() const { return expired_; }

private:
  void Look() {
    if (expired_) return;
    if (!dropped_) {
      const QByteArray fresh = sim_.TranscriptFrom(seen_);
      // Whole lines only: the last one may still be on its way.
      const qsizetype end = fresh.lastIndexOf('\n') + 1;
      seen_ += end;
      dropped_ = fresh.left(end).contains(kLineDropped);
    }
    if (!dropped_ || !IsPortOpen() || IsCarrierOn()) return;
    expired_ = true;
    clock_.Advance(kAnswerTicks + 1);
  }

  platform::ScaledTickSource& clock_;
  MeterSimulator& sim_;
  qint64 seen_ = 0;  // transcript bytes looked at
  bool dropped_ = false, expired_ = false;
  platform::HiddenWindow window_;
};

// Through "Параметры программы": the answer and dial time-outs, and the
// meter `number` edited in the meter dialog to be reached through the
// modem at `phone`.
void ReachThroughTheModem(TSDIAppForm& main, const QString& number, const QString& phone) {
  journeys::WithModal(ParamsFrm, [&] { main.ProgParamsAction->trigger(); },
                      [&] {
                        TParamsFrm& params = *ParamsFrm;
                        params.AnswerTimeOutEd->selectAll();
                        QTest::keyClicks(params.AnswerTimeOutEd, QString::number(kAnswerTicks));
                        params.DialTimeOutEd->selectAll();
                        QTest::keyClicks(params.DialTimeOutEd, QString::number(kAnswerTicks / 1000));
                        params.PageControl->setCurrentIndex(1);
                        const QAbstractItemModel* listed = params.CountersListBox->model();
                        EXPECT_EQ(listed->rowCount(), 1);
                        EXPECT_EQ(listed->index(0, 0).data().toString(), number);
                        EXPECT_EQ(params.ConnectTypeLab->text(), QStringLiteral("Считывание из прибора напрямую"));
                        journeys::WithModal(AddEditCounterFrm,
                                            [&] { QTest::mouseClick(params.EditBtn, Qt::LeftButton); },
                                            [&] {
                                              TAddEditCounterFrm& meter = *AddEditCounterFrm;
                                              QTest::keyClicks(meter.PhoneNumEd, phone);
                                              // On its box, as a user clicks it.
                                              QTest::mouseClick(meter.ConnectViaModemBox, Qt::LeftButton, {},
                                                                QPoint(5, meter.ConnectViaModemBox->height() / 2));
                                              EXPECT_TRUE(meter.ConnectViaModemBox->isChecked());
                                              QTest::mouseClick(meter.OKBtn, Qt::LeftButton);
                                            });
                        EXPECT_EQ(params.ConnectTypeLab->text(), QStringLiteral("Связь по модему"));
                        QTest::mouseClick(params.OKBtn, Qt::LeftButton);
                      });
}

// Every hourly row in the meter's order: date, time and t1 as the truth
// has them (a block read twice, lost or shifted by the redial shows here).
void ExpectEveryHourShown(const TSegViewFrm& viewer, const QJsonArray& hours) {
  const TStringGridModel& grid = *viewer.HourGrid;
  ASSERT_EQ(grid.RowCount() - 1, hours.size());
  int t1 = -1;
  for (int col = 0; col < grid.ColCount(); ++col)
    if (grid.Cells(col, 0) == QStringLiteral("t1(°С)")) t1 = col;
  ASSERT_GE(t1, 0) << "no t1 column";
  for (int i = 0; i < hours.size(); ++i) {
    const QString iso = testsupport::TruthIso(hours[i]);
    EXPECT_EQ(grid.Cells(1, i + 1), testsupport::TruthDate(iso)) << "row " << i + 1;
    EXPECT_EQ(grid.Cells(2, i + 1), testsupport::TruthTime(iso)) << "row " << i + 1;
    EXPECT_NEAR(grid.Cells(t1, i + 1).toDouble(), hours[i][QStringLiteral("t1")].toDouble(), 0.051)
        << "row " << i + 1;
  }
}

// The simulator's notes (transcript lines starting "# "), in order.
QStringList Notes(const QString& transcript) {
  QStringList notes;
  for (const QString& line : transcript.split(QLatin1Char('\n'))) {
    const qsizetype at = line.indexOf(QStringLiteral(" # "));
    if (at >= 0) notes << line.mid(at + 3);
  }
  return notes;
}

// Index of the first of `lines` at or after `from` that contains `text`;
// -1 when none does.
qsizetype Find(const QStringList& lines, const QString& text, qsizetype from = 0) {
  for (qsizetype i = from; i < lines.size(); ++i)
    if (lines[i].contains(text)) return i;
  return -1;
}

// The user's way to a modem reading: the simulator's modem dials as `dial`
// says; the program started afresh; the port set, the meter added and then
// given its phone number and the modem.
class ModemJourney : public ::testing::Test {
protected:
  void Start(const char* dial, const char* drop) {
    MeterSimulator::Options options;
    options.time_scale = kScale;
    options.overrides = DroppingModem(dial, drop);
    sim_ = std::make_unique<MeterSimulator>(kScenario, options);
    ASSERT_TRUE(sim_->Start());
    truth_ = testsupport::SimulatorTruth(kScenario, options.overrides);
    expire_ = std::make_unique<testsupport::ExpireUnanswered>(clock_, *sim_, kAnswerTicks + 1);
    expire_drop_ = std::make_unique<ExpireAfterDrop>(clock_, *sim_);
    watch_ = std::make_unique<testsupport::LineWatch>(clock_, *sim_);
    program_ = std::make_unique<journeys::ProgramUnderTest>();
    main_ = &program_->Start();
    journeys::SetPortAndAddMeter(*main_, sim_->Port(), kNumber, QStringLiteral("Абонент 3"));
    ReachThroughTheModem(*main_, kNumber, kPhone);
    EXPECT_EQ(LinkParams.AnswerTimeout, kAnswerTicks);
    EXPECT_EQ(LinkParams.DialTimeout, kAnswerTicks);
  }

  QStringList Log() const { return ReadFrm->StatusMemo->toPlainText().split(u'\n'); }

  std::unique_ptr<MeterSimulator> sim_;
  QJsonObject truth_;
  testsupport::LineHeldClock clock_{kScale};
  platform::ScopedTickSource clock_scope_{&clock_};
  std::unique_ptr<testsupport::ExpireUnanswered> expire_;
  std::unique_ptr<ExpireAfterDrop> expire_drop_;
  std::unique_ptr<testsupport::LineWatch> watch_;
  std::unique_ptr<journeys::ProgramUnderTest> program_;
  TSDIAppForm* main_ = nullptr;
};

// Where the line drops, and what the reading window's log then says, in
// this order.
struct DropCase {
  const char* name;
  const char* drop;
  std::vector<const char*> log;
};

const DropCase kDrops[] = {
    {"InTheHourlyArchive",
     kDropInTheHourlyArchive,
     {"Считываем часовую статистику...", "Прибор не отвечает:связь с удаленным модемом разорвана",
      "Звоним по номеру 8-495-123-45-67", "Связь восстановлена", "Получена квитанция прибора на активизацию",
      "Все данные статистики прибора считаны!", "Разрываем связь..."}},
    // The fifth of the sixteen parts: the current values start again.
    {"InTheCurrentValues",
     "drop on=current nth=5",
     {"Считываем текущие параметры...", "Прибор не отвечает:связь с удаленным модемом разорвана",
      "Звоним по номеру 8-495-123-45-67", "Связь восстановлена", "Получена квитанция прибора на активизацию",
      "Считывание текущих данных...", "Все текущие данные считаны!", "Разрываем связь..."}},
};

class LineDrop : public ModemJourney, public ::testing::WithParamInterface<DropCase> {};

TEST_P(LineDrop, RedialAndTheReadCompletes) {
  ASSERT_NO_FATAL_FAILURE(Start("connect", GetParam().drop));
  const QJsonArray hours = truth_[QStringLiteral("hourly")].toArray();
  ASSERT_GT(hours.size(), 40) << "the hourly archive must span many blocks";

  ASSERT_TRUE(journeys::ReadMeter(*main_, kNumber));
  EXPECT_TRUE(expire_drop_->Expired()) << "the line never dropped";
  EXPECT_FALSE(IsPortOpen()) << "the reading left the port open";

  // The modem dialled the meter's number, lost the line, dialled it again
  // and was hung up at the end.
  const QStringList notes = Notes(sim_->Transcript());
  const QString connected = QStringLiteral("%1': connect").arg(kPhone);
  const qsizetype first = Find(notes, connected);
  const qsizetype dropped = Find(notes, QString::fromLatin1(kLineDropped), first + 1);
  const qsizetype second = Find(notes, connected, dropped + 1);
  ASSERT_GE(first, 0) << notes.join(u'\n').toStdString();
  ASSERT_GT(dropped, first) << notes.join(u'\n').toStdString();
  ASSERT_GT(second, dropped) << notes.join(u'\n').toStdString();
  EXPECT_LT(Find(notes, QStringLiteral("dial '"), second + 1), 0) << "dialled a third time";
  EXPECT_GT(Find(notes, QStringLiteral("hang-up ("), second + 1), second) << "the modem was not hung up";

  // What the user reads in the reading window's log, in this order.
  const QStringList log = Log();
  qsizetype at = 0;
  for (const char* line : GetParam().log) {
    at = Find(log, QString::fromUtf8(line), at);
    ASSERT_GE(at, 0) << line << " missing or out of order in the log:\n" << log.join(u'\n').toStdString();
  }
  EXPECT_LT(Find(log, QStringLiteral("Не удалось восстановить связь!")), 0);

  // The viewer shows what the meter holds, every hour once.
  ASSERT_TRUE(SegViewFrm->isVisible());
  testsupport::ExpectViewerShows(*SegViewFrm, truth_);
  ExpectEveryHourShown(*SegViewFrm, hours);
  // Every current value decoded (a part read twice or shifted by the redial
  // shows here), and the volumes as the viewer shows them.
  const QJsonObject current = truth_[QStringLiteral("current")].toObject();
  ASSERT_NE(CurrentMeter.get(), nullptr);
  testsupport::ExpectCurrentValues(CurrentMeter->Current, current);
  EXPECT_NEAR(SegViewFrm->V1Text->text().toDouble(), current[QStringLiteral("v1")].toDouble(), 0.051);
  EXPECT_NEAR(SegViewFrm->V2Text->text().toDouble(), current[QStringLiteral("v2")].toDouble(), 0.051);
  EXPECT_EQ(SegViewFrm->ErrorsGrid->RowCount() - 1, truth_[QStringLiteral("events")].toArray().size());

  // The reading was not saved: closing asks, and is told not to save.
  testsupport::Dialogs().Expect(QStringLiteral("Запрос"),
                                QStringLiteral("Параметры работы счетчика не сохранены.\nСохранить их в файле?"),
                                platform::IDNO);
  ASSERT_TRUE(program_->Close());

  // The reading rewrote the meter's record with the model and pipes it
  // found; the next start still knows the meter by modem at its number.
  TSDIAppForm& again = program_->Start();
  journeys::WithModal(ParamsFrm, [&] { again.ProgParamsAction->trigger(); },
                      [&] {
                        TParamsFrm& params = *ParamsFrm;
                        EXPECT_EQ(params.ConnectTypeLab->text(), QStringLiteral("Связь по модему"));
                        EXPECT_EQ(params.TypeText->text(), QStringLiteral("QX-61/2"));
                        journeys::WithModal(AddEditCounterFrm,
                                            [&] { QTest::mouseClick(params.EditBtn, Qt::LeftButton); },
                                            [&] {
                                              EXPECT_EQ(AddEditCounterFrm->PhoneNumEd->text(), kPhone);
                                              QTest::mouseClick(AddEditCounterFrm->ExitBtn, Qt::LeftButton);
                                            });
                        QTest::mouseClick(params.ExitBtn, Qt::LeftButton);
                      });
  EXPECT_TRUE(program_->Close());
}

INSTANTIATE_TEST_SUITE_P(ModemJourney, LineDrop, ::testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

// The line drops and the redials get no answer: the user gives up with
// "Отмена" while the program dials again. The window is ready for another
// reading, the port is closed, nothing counts as read.
TEST_F(ModemJourney, CancelWhileTheDroppedLineIsRedialled) {
  ASSERT_NO_FATAL_FAILURE(Start("connect silent", kDropInTheHourlyArchive));
  const QString redialling = QStringLiteral("Истекло время на установку связи. Звоним еще раз...");
  journeys::WithModal(ReadFrm, [&] { main_->ReadSegmentsAction->trigger(); },
                      [&] {
                        TReadFrm& form = *ReadFrm;
                        form.CountersBox->setCurrentIndex(form.CountersBox->findText(kNumber));
                        QTimer cancel;
                        QObject::connect(&cancel, &QTimer::timeout, [&] {
                          if (!Log().contains(redialling) || !form.CancelReadCounterBtn->isEnabled()) return;
                          cancel.stop();
                          QTest::mouseClick(form.CancelReadCounterBtn, Qt::LeftButton);
                        });
                        cancel.start(5);
                        EXPECT_EQ(form.ConnectViaModemLab->text(), QStringLiteral("Связь по модему"));
                        QTest::mouseClick(form.ReadBtn, Qt::LeftButton, {}, QPoint(5, 5));
                        testsupport::PumpUntil([&] { return form.ReadBtn->isEnabled(); });
                        EXPECT_FALSE(cancel.isActive()) << "never cancelled";
                        EXPECT_TRUE(form.isVisible());
                        EXPECT_FALSE(form.CancelReadCounterBtn->isEnabled());
                        EXPECT_FALSE(IsPortOpen()) << "the cancel left the port open";
                        const QStringList log = Log();
                        EXPECT_GE(Find(log, QStringLiteral("Операция считывания отменена"), Find(log, redialling)), 0)
                            << log.join(u'\n').toStdString();
                        EXPECT_LT(Find(log, QStringLiteral("Не удалось восстановить связь!")), 0);
                        EXPECT_LT(Find(log, QStringLiteral("Все данные статистики прибора считаны!")), 0);
                        QTest::mouseClick(form.CloseBtn, Qt::LeftButton);
                        if (form.isVisible()) form.hide();  // a reading that never ended
                      });
  EXPECT_TRUE(expire_drop_->Expired()) << "the line never dropped";
  // The dial under way was ended: the program dropped DTR after it. The
  // simulator hears of DTR on a channel of its own and may note it after
  // the window is done with.
  QStringList notes;
  qsizetype last_dial = -1;
  testsupport::PumpUntil([&] {
    notes = Notes(sim_->Transcript());
    last_dial = notes.lastIndexOf(QRegularExpression(QStringLiteral("dial '.*")));
    return last_dial > 0 && Find(notes, QStringLiteral("program: DTR 0"), last_dial + 1) > last_dial;
  });
  ASSERT_GT(last_dial, 0);
  EXPECT_GT(Find(notes, QStringLiteral("program: DTR 0"), last_dial + 1), last_dial) << notes.join(u'\n').toStdString();
  EXPECT_FALSE(SegViewFrm->HasData);
  EXPECT_FALSE(main_->SaveSegmentsAction->isEnabled()) << "nothing read, yet there is something to save";
  EXPECT_TRUE(program_->Close());
}

}  // namespace
