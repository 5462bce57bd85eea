// A meter reached through the modem, read through the program's real
// windows: the meter added and then given its phone number and the modem in
// the meter dialog; the line drops in the middle of the hourly archive; the
// program dials the meter's number again, activates the meter and reads on.
// The viewer shows what the meter holds, the modem is hung up, the port
// closed, and the reading's log tells the user what happened.

#include "app/forms/SDIMain.h"
#include "link/forms/ReadForm.h"
#include "link/line/COMwork.h"
#include "link/line/LinkSettings.h"
#include "meterdb/forms/AddEditCounter.h"
#include "meterdb/forms/EdParams.h"
#include "platform/Clock.h"
#include "platform/MessageLoop.h"
#include "tests/journeys/ProgramUnderTest.h"
#include "tests/support/ExpireUnanswered.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SimulatorTruth.h"
#include "tests/support/ViewerTruth.h"
#include "viewer/forms/SementsView.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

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

// The scenario's meter behind the modem; the line drops instead of the
// answer to the sixteenth block request: after the configuration's three
// and the scan's six, the seventh block of the hourly archive's fifteen.
QStringList DroppingModem() {
  return MeterSimulator::BehindModem() +
         QStringList{QStringLiteral("modem.dial=connect"), QStringLiteral("faults.rules=drop on=block nth=16")};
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
    if (expired_ || !sim_.TranscriptFrom(0).contains(kLineDropped) || !IsPortOpen() || IsCarrierOn()) return;
    expired_ = true;
    clock_.Advance(kAnswerTicks + 1);
  }

  platform::ScaledTickSource& clock_;
  MeterSimulator& sim_;
  bool expired_ = false;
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
                        ASSERT_EQ(listed->rowCount(), 1);
                        ASSERT_EQ(listed->index(0, 0).data().toString(), number);
                        EXPECT_EQ(params.ConnectTypeLab->text(), QStringLiteral("Считывание из прибора напрямую"));
                        journeys::WithModal(AddEditCounterFrm,
                                            [&] { QTest::mouseClick(params.EditBtn, Qt::LeftButton); },
                                            [&] {
                                              TAddEditCounterFrm& meter = *AddEditCounterFrm;
                                              QTest::keyClicks(meter.PhoneNumEd, phone);
                                              // On its box, as a user clicks it.
                                              QTest::mouseClick(meter.ConnectViaModemBox, Qt::LeftButton, {},
                                                                QPoint(5, meter.ConnectViaModemBox->height() / 2));
                                              ASSERT_TRUE(meter.ConnectViaModemBox->isChecked());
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

TEST(ModemJourney, LineDropsMidReadRedialAndTheReadCompletes) {
  MeterSimulator::Options options;
  options.time_scale = kScale;
  options.overrides = DroppingModem();
  MeterSimulator sim(kScenario, options);
  ASSERT_TRUE(sim.Start());
  const QJsonObject truth = testsupport::SimulatorTruth(kScenario, options.overrides);
  const QJsonArray hours = truth[QStringLiteral("hourly")].toArray();
  ASSERT_GT(hours.size(), 20) << "the drop must come in the middle of the hourly archive";

  platform::ScaledTickSource clock(kScale);
  platform::ScopedTickSource clock_scope(&clock);
  testsupport::ExpireUnanswered expire(clock, sim, kAnswerTicks + 1);
  ExpireAfterDrop expire_drop(clock, sim);

  journeys::ProgramUnderTest program;
  TSDIAppForm& main = program.Start();
  journeys::SetPortAndAddMeter(main, sim.Port(), kNumber, QStringLiteral("Абонент 3"));
  ReachThroughTheModem(main, kNumber, kPhone);
  EXPECT_EQ(LinkParams.AnswerTimeout, kAnswerTicks);
  EXPECT_EQ(LinkParams.DialTimeout, kAnswerTicks);

  ASSERT_TRUE(journeys::ReadMeter(main, kNumber));
  EXPECT_TRUE(expire_drop.Expired()) << "the line never dropped";
  EXPECT_FALSE(IsPortOpen()) << "the reading left the port open";

  // The modem dialled the meter's number, lost the line, dialled it again
  // and was hung up at the end.
  const QStringList notes = Notes(sim.Transcript());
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
  const QStringList log = ReadFrm->StatusMemo->toPlainText().split(u'\n');
  qsizetype at = 0;
  for (const QString& line : {QStringLiteral("Считываем часовую статистику..."),
                              QStringLiteral("Прибор не отвечает:связь с удаленным модемом разорвана"),
                              QStringLiteral("Звоним по номеру ") + kPhone, QStringLiteral("Связь восстановлена"),
                              QStringLiteral("Получена квитанция прибора на активизацию"),
                              QStringLiteral("Все данные статистики прибора считаны!"),
                              QStringLiteral("Разрываем связь...")}) {
    at = Find(log, line, at);
    ASSERT_GE(at, 0) << line.toStdString() << " missing or out of order in the log:\n"
                     << log.join(u'\n').toStdString();
  }
  EXPECT_LT(Find(log, QStringLiteral("Не удалось восстановить связь!")), 0);

  // The viewer shows what the meter holds, every hour once.
  ASSERT_TRUE(SegViewFrm->isVisible());
  testsupport::ExpectViewerShows(*SegViewFrm, truth);
  ExpectEveryHourShown(*SegViewFrm, hours);
  EXPECT_EQ(SegViewFrm->ErrorsGrid->RowCount() - 1, truth[QStringLiteral("events")].toArray().size());

  // The reading was not saved: closing asks, and is told not to save.
  testsupport::Dialogs().Expect(QStringLiteral("Запрос"),
                                QStringLiteral("Параметры работы счетчика не сохранены.\nСохранить их в файле?"),
                                platform::IDNO);
  EXPECT_TRUE(program.Close());
}

}  // namespace
