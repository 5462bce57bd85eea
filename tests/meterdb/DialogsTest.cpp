// The meter database's dialogs on the offscreen platform: what the user sees
// and where the focus goes, driven through their controls. Their decisions
// are tested as plain code in AddEditCounterLogicTest and EdParamsLogicTest.

#include "meterdb/forms/AddEditCounter.h"
#include "meterdb/forms/DBProgress.h"
#include "meterdb/forms/EdParams.h"

#include "meters/CurrentMeter.h"
#include "platform/AppPaths.h"
#include "platform/Application.h"
#include "tests/meterdb/ExampleMeter.h"
#include "tests/meters/BareMeter.h"
#include "tests/support/ScriptedDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The title every refusal message box is expected to carry, both from the meter dialog and from
// the parameters dialog's general page.
const QString kInputError = QStringLiteral("Ошибка ввода");

// Runs `script` once the next modal dialog is up. The script must close it.
void WhenModal(std::function<void()> script) { QTimer::singleShot(0, std::move(script)); }

// Each test gets a fresh temporary directory as the program folder, so the ini, the database file
// and any meter data folders are created there and removed with `dir_`.
class DialogsTest : public ::testing::Test {
protected:
  // The override is in place before any test body builds a dialog, so every path the dialogs
  // resolve falls inside `dir_`.
  void SetUp() override { platform::SetProgramFolderOverride(dir_.path()); }
  // Clearing `CurrentMeter` keeps a meter installed by one test from reaching the next, and an
  // empty string lifts the program folder override again.
  void TearDown() override {
    EXPECT_TRUE(CurrentMeter.Clear());
    platform::SetProgramFolderOverride(QString());
  }

  // The ini path handed to each `TParamsFrm`; the conversion test writes an older meter list into
  // this same file before the dialog exists.
  QString IniName() const { return dir_.filePath(QStringLiteral("KelvorM.ini")); }

  // `QTemporaryDir` deletes its directory with everything in it when the fixture is destroyed.
  QTemporaryDir dir_;
};

// ---- TAddEditCounterFrm ------------------------------------------------------

TEST_F(DialogsTest, MeterDialogRefusesWithTheFocusInTheFieldAtFault) {
  // Add mode with "000123" already known, so a typed "123" is caught as a duplicate once it is
  // padded to six digits.
  TAddEditCounterFrm dialog;
  dialog.AddMode = true;
  dialog.KnownNumbers = QStringList{"000123"};
  // Starts from blank initial values, so the first OK meets an empty number field.
  dialog.SetValues(InitialCounterDialogValues());
  // Filled inside the script while the dialog is still open, then compared after `exec()` returns.
  QWidget* focused_on_blank = nullptr;
  QWidget* focused_on_comma = nullptr;
  QWidget* focused_on_duplicate = nullptr;
  // Each refused OK leaves the dialog open, so one script can try again and again; only the last
  // OK, with every field valid, ends `exec()`.
  WhenModal([&] {
    testsupport::Dialogs().Expect(kInputError, QStringLiteral("Поле номера прибора не должно быть пустым"));
    dialog.OKBtn->click();
    focused_on_blank = dialog.focusWidget();

    // The number field drops the space and the letter, leaving "123".
    QTest::keyClicks(dialog.NumberEdit, QStringLiteral("1 2a3"));
    dialog.QtvEdit->setText(QStringLiteral("1,5"));
    // The number is already a duplicate here, yet the comma in the heat-loss field is reported
    // first, so the field check comes before the duplicate check.
    testsupport::Dialogs().Expect(kInputError, QStringLiteral("Ошибка ввода параметра :1,5"));
    dialog.OKBtn->click();
    focused_on_comma = dialog.focusWidget();

    dialog.QtvEdit->setText(QStringLiteral("1.5"));
    // The message names the number as typed, "123", not in its padded form.
    testsupport::Dialogs().Expect(kInputError, QStringLiteral("Прибор с номером 123 уже определен"));
    dialog.OKBtn->click();
    focused_on_duplicate = dialog.focusWidget();

    // "124" is padded to "000124", which is not among the known numbers, so this OK closes the
    // dialog.
    dialog.NumberEdit->setText(QStringLiteral("124"));
    dialog.OKBtn->click();
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(focused_on_blank, dialog.NumberEdit);
  EXPECT_EQ(focused_on_comma, dialog.QtvEdit);
  EXPECT_EQ(focused_on_duplicate, dialog.NumberEdit);
  EXPECT_EQ(dialog.NumberEdit->text(), QStringLiteral("000124"));
  EXPECT_EQ(dialog.LastAddedNumber, QStringLiteral("000124"));
  // With the initial values the folder box is checked, so the accepted add creates a folder named
  // after the padded number in the program folder.
  EXPECT_TRUE(QDir(dir_.filePath(QStringLiteral("000124"))).exists()) << "the meter's data folder";
}

// Exit rejects without checking anything, even though no values were ever set; a later OK with the
// folder box unchecked leaves no folder behind.
TEST_F(DialogsTest, MeterDialogExitClosesWithoutChecksAndNoFolderUnlessAsked) {
  TAddEditCounterFrm dialog;
  // No known numbers, so "77" cannot be a duplicate; it is padded to "000077".
  dialog.KnownNumbers = QStringList{};
  WhenModal([&] { dialog.ExitBtn->click(); });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);

  dialog.SetValues(InitialCounterDialogValues());
  dialog.NumberEdit->setText(QStringLiteral("77"));
  dialog.CreateCatalogCheckBox->setChecked(false);
  WhenModal([&] { dialog.OKBtn->click(); });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_FALSE(QDir(dir_.filePath(QStringLiteral("000077"))).exists());
}

// No `exec()` here: the controls are driven directly.
TEST_F(DialogsTest, MeterDialogControls) {
  TAddEditCounterFrm dialog;
  // Six digits typed, nothing else.
  QTest::keyClicks(dialog.NumberEdit, QStringLiteral("12 a3456789"));
  // Letters and spaces are dropped and input stops after six digits, so "789" never arrives.
  EXPECT_EQ(dialog.NumberEdit->text(), QStringLiteral("123456"));

  // Texts longer than the fields take come back whole from an unchanged dialog.
  tagCOUNTER_DESCR record = ExampleMeter();
  // Thirty-five characters, more than the field shows; the 60-character info line below is
  // likewise too long, yet an untouched dialog must hand both back whole.
  record.ABONENT = QString(35, u'Ж');
  record.INFOLINES = QStringList{QString(60, u'д')};
  record.Qvent = 123456.5f;
  const CounterDialogValues values = ValuesForEdit(QStringLiteral("000123"), record);
  dialog.SetValues(values);
  // Every value survives the round trip, including the fractional `Qvent`.
  EXPECT_EQ(dialog.Values(), values);

  // The speed box is enabled only while the modification box is checked.
  dialog.ModifBox->setChecked(true);
  dialog.BoundRateBox->setCurrentIndex(1);
  EXPECT_TRUE(dialog.BoundRateBox->isEnabled());
  dialog.ModifBox->setChecked(false);
  // Unchecking resets the speed to "2400" whatever was chosen, and disables the box.
  EXPECT_EQ(dialog.BoundRateBox->currentText(), QStringLiteral("2400"));
  EXPECT_FALSE(dialog.BoundRateBox->isEnabled());

  // `isVisible()` is meaningful only once the dialog is shown.
  dialog.show();
  // These controls exist but stay hidden in a shown dialog.
  for (QWidget* hidden : std::initializer_list<QWidget*>{dialog.TypeComboBox, dialog.DyComboBox, dialog.GmaxEdit,
                                                          dialog.ModifBox, dialog.BoundRateBox,
                                                          dialog.AutoDetectTypeBox, dialog.MoskowVerCheckBox,
                                                          dialog.GutEdit})
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  EXPECT_EQ(dialog.focusWidget(), dialog.NumberEdit);
  EXPECT_EQ(dialog.QtvLabel->toolTip(), QStringLiteral("Тепловые потери трубопроводов в год (Гкал)"));
  // Item 0 is the program's default port, as the add test shows, so with 256 items the indexes
  // cover 0 to 255, the range of the byte-sized `READPORT`.
  EXPECT_EQ(dialog.RS232Box->count(), 256);
}

// ---- TDBProgressFrm ----------------------------------------------------------

TEST(DBProgressFrm, StepsAndStyle) {
  TDBProgressFrm progress;
  // The window stays on top and has no close button.
  EXPECT_TRUE(progress.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(progress.windowFlags() & Qt::WindowCloseButtonHint);
  // The form is driven only through its callbacks, the way database operations report to it.
  const DBProgressCallbacks c = progress.Callbacks(nullptr);
  // In running mode the maximum given is ignored and set to 0, which `QProgressBar` draws as a
  // busy indicator without a position.
  c.Show(true, 100);
  EXPECT_TRUE(progress.isVisible());
  EXPECT_EQ(progress.ProgressBar->maximum(), 0) << "running";
  // Leaving running mode sets the range to the given maximum, 7.
  c.Show(false, 7);
  // A step sets the window title to its caption and the bar to its position.
  c.ShowStep(QStringLiteral("Сохранение базы данных..."), 3);
  EXPECT_EQ(progress.windowTitle(), QStringLiteral("Сохранение базы данных..."));
  EXPECT_EQ(progress.ProgressBar->maximum(), 7);
  EXPECT_EQ(progress.ProgressBar->value(), 3);
  // A negative position leaves the bar where it was, at 3.
  c.ShowStep(QStringLiteral("Открытие базы данных..."), -1);
  EXPECT_EQ(progress.ProgressBar->value(), 3);
  c.Close();
  EXPECT_FALSE(progress.isVisible());
}

// ---- TParamsFrm --------------------------------------------------------------

class ParamsFrmTest : public DialogsTest {
protected:
  // The base `SetUp` runs first, so the folder override is in place before the forms are made.
  void SetUp() override {
    DialogsTest::SetUp();
    counter_ = std::make_unique<TAddEditCounterFrm>();
    progress_ = std::make_unique<TDBProgressFrm>();
  }

  // `TParamsFrm` takes the meter dialog and the progress form by reference; the fixture owns both,
  // and each test's `frm` is a local destroyed before them.
  std::unique_ptr<TParamsFrm> Make() { return std::make_unique<TParamsFrm>(*counter_, *progress_, IniName()); }

  // The entries' texts in row order, read from column 0 of the list's model.
  static QStringList Listed(const TParamsFrm& frm) {
    QStringList texts;
    const QAbstractItemModel* model = frm.CountersListBox->model();
    for (int row = 0; row < model->rowCount(); ++row) texts << model->index(row, 0).data().toString();
    return texts;
  }

  // The database as the next start finds it.
  static std::unique_ptr<MeterDatabase> Stored() {
    // A separate database object loads the file from the program folder, so it sees only what was
    // actually saved, not the dialog's in-memory list.
    auto db = std::make_unique<MeterDatabase>();
    db->LoadMeterDatabase();
    return db;
  }

  // Written through its own database object before the form exists, so the form's first load finds
  // the record.
  static void Store(const QString& number, const tagCOUNTER_DESCR& record) {
    MeterDatabase db;
    db.SaveMeterToDatabase(number, record);
  }

  std::unique_ptr<TAddEditCounterFrm> counter_;
  std::unique_ptr<TDBProgressFrm> progress_;
};

// No meters stored: the list and every detail label are empty, the count is "0", and with nothing
// selected Edit and Delete are disabled.
TEST_F(ParamsFrmTest, AnEmptyDatabase) {
  const auto frm = Make();
  frm->show();
  EXPECT_TRUE(Listed(*frm).isEmpty());
  EXPECT_EQ(frm->CounterCount->text(), QStringLiteral("0"));
  for (const QLabel* label : {frm->TypeText, frm->AbonentText, frm->DYText, frm->GmaxText, frm->ModifLab,
                              frm->BoundRateLab, frm->ConnectTypeLab, frm->ReadPortLab})
    EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
  EXPECT_TRUE(frm->InfoEdit->text().isEmpty());
  EXPECT_FALSE(frm->EditBtn->isEnabled());
  EXPECT_FALSE(frm->DeleteBtn->isEnabled());
  // Only the form's load has touched the folder, so the database file comes from that first load.
  EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("QXMeters.db")))) << "the first load creates it";
}

// "300" is stored and listed as "000300".
TEST_F(ParamsFrmTest, AddEditAndDeleteChangeTheListOnly) {
  Store(QStringLiteral("300"), ExampleMeter());
  const auto frm = Make();
  GeneralParams general;
  general.ComPortName = QStringLiteral("/dev/ttyUSB0");
  // Meters whose port is 0 show this program port.
  frm->SetGeneralParams(general);
  frm->show();
  ASSERT_EQ(Listed(*frm), QStringList{QStringLiteral("000300")});

  // Add, while a meter read earlier is the current one.
  auto meter = std::make_unique<BareMeter>();
  meter->Model = 4;
  meter->Modified = 1;
  meter->Dn1 = 80;
  meter->Qmax1 = 100.0f;
  meter->BaudRate = 4800;
  std::unique_ptr<QX61base> current = std::move(meter);
  // The test stops if `Replace` reports failure.
  ASSERT_TRUE(CurrentMeter.Replace(current));
  // Runs once the Add button's modal meter dialog is up.
  WhenModal([&] {
    EXPECT_EQ(counter_->windowTitle(), QStringLiteral("Добавить теплосчётчик/счетчик жидкости"));
    // Item 0 of the port box names the program port given above.
    EXPECT_EQ(counter_->RS232Box->itemText(0), QStringLiteral("По умолчанию для программы (/dev/ttyUSB0)"));
    QTest::keyClicks(counter_->NumberEdit, QStringLiteral("124"));
    counter_->InfoEdit->setText(QStringLiteral("ул. Мира, 3"));
    counter_->OKBtn->click();
  });
  frm->AddBtn->click();
  // Entries are kept in number order and the new one, "000124", is selected at row 0.
  EXPECT_EQ(Listed(*frm), (QStringList{"000124", "000300"}));
  EXPECT_EQ(frm->SelectedIndex(), 0);
  EXPECT_EQ(frm->CounterCount->text(), QStringLiteral("2"));
  // Model 4 shows as "QX-61/3", the same name a stored TYPE 4 gets in the click test.
  EXPECT_EQ(frm->TypeText->text(), QStringLiteral("QX-61/3")) << "the current meter's model";
  EXPECT_EQ(frm->DYText->text(), QStringLiteral("80"));
  // Gmax is shown with three decimals: 100 gives "100.000".
  EXPECT_EQ(frm->GmaxText->text(), QStringLiteral("100.000"));
  EXPECT_EQ(frm->BoundRateLab->text(), QStringLiteral("4800"));
  EXPECT_EQ(frm->InfoEdit->text(), QStringLiteral("ул. Мира, 3"));
  // The new meter kept port item 0, so the program port is shown.
  EXPECT_EQ(frm->ReadPortLab->text(), QStringLiteral("/dev/ttyUSB0"));
  ASSERT_TRUE(CurrentMeter.Clear());

  // Edit the stored one, typing its number without the zeros.
  frm->SelectIndex(1);
  EXPECT_EQ(frm->ReadPortLab->text(), QStringLiteral("COM3"));
  WhenModal([&] {
    EXPECT_EQ(counter_->NumberEdit->text(), QStringLiteral("000300"));
    // "300" pads back to "000300", the entry being edited, so it is not refused as a duplicate and
    // the list keeps two entries.
    counter_->NumberEdit->setText(QStringLiteral("300"));
    // Index 0 moves this meter onto the program's port, as the label then shows.
    counter_->RS232Box->setCurrentIndex(0);
    counter_->OKBtn->click();
  });
  frm->EditBtn->click();
  EXPECT_EQ(Listed(*frm), (QStringList{"000124", "000300"}));
  EXPECT_EQ(frm->ReadPortLab->text(), QStringLiteral("/dev/ttyUSB0"));

  // Delete it; the first entry is selected.
  testsupport::Dialogs().Expect(QStringLiteral("Подтверждение удаления"),
                                QStringLiteral("Параметры теплосчетчика с номером 000300 будут удалены. \nВы уверены?"),
                                platform::IDYES);
  frm->DeleteBtn->click();
  EXPECT_EQ(Listed(*frm), QStringList{QStringLiteral("000124")});
  // After a delete, the first entry is selected.
  EXPECT_EQ(frm->SelectedIndex(), 0);
  EXPECT_EQ(frm->CounterCount->text(), QStringLiteral("1"));

  // Nothing of it reached the file; the main window's save writes it.
  EXPECT_EQ(Stored()->Meters.Texts(), QStringList{QStringLiteral("000300")});
  frm->SaveMeterDatabase();
  EXPECT_EQ(Stored()->Meters.Texts(), QStringList{QStringLiteral("000124")});
}

// The details beside the list follow the entry the mouse chose, as they
// follow the keys: each click shows that meter's own record.
TEST_F(ParamsFrmTest, AClickedEntryShowsItsOwnDetails) {
  struct Meter {
    const char* number;
    int type;
    const char* abonent;
    const char* address;
    int dy;
    float gmax;
    int modif, boundRate, conType, readPort;
    // What the panel shows.
    QStringList shown;  // type, subscriber, address, DN, Gmax, modification, speed, link, port
  };
  // Three meters that differ in every field shown: port 0 shows the program port, other ports show
  // as "COM" plus the number; link type 0 is direct and 1 is modem.
  const std::vector<Meter> meters = {
      {"111111", 1, "11/1", "ул. Первая, 1", 25, 6.3f, 0, 2400, 0, 0,
       {"QX-61/1", "11/1", "ул. Первая, 1", "25", "6.300", "Немодифицированный прибор", "2400",
        "Считывание из прибора напрямую", "/dev/ttyUSB0"}},
      {"222222", 4, "22/2", "ул. Вторая, 2", 50, 40.0f, 1, 4800, 1, 2,
       {"QX-61/3", "22/2", "ул. Вторая, 2", "50", "40.000", "Модифицированный прибор", "4800", "Связь по модему",
        "COM2"}},
      {"333333", 5, "33/3", "ул. Третья, 3", 80, 100.0f, 1, 2400, 0, 7,
       {"RW5801", "33/3", "ул. Третья, 3", "80", "100.000", "Модифицированный прибор", "2400",
        "Считывание из прибора напрямую", "COM7"}},
  };
  for (const Meter& m : meters) {
    tagCOUNTER_DESCR record = ExampleMeter();
    record.TYPE = m.type;
    record.ABONENT = QString::fromUtf8(m.abonent);
    record.INFOLINES = QStringList{QString::fromUtf8(m.address)};
    record.DY = m.dy;
    record.Gmax = m.gmax;
    record.MODIF = m.modif;
    record.BOUNDRATE = m.boundRate;
    record.CONTYPE = m.conType;
    // `READPORT` is a byte, so the int is narrowed here.
    record.READPORT = std::uint8_t(m.readPort);
    Store(QString::fromLatin1(m.number), record);
  }
  const auto frm = Make();
  GeneralParams general;
  general.ComPortName = QStringLiteral("/dev/ttyUSB0");
  frm->SetGeneralParams(general);
  frm->show();
  // The list sits on one page of the tab widget; that page is brought forward so the view is laid
  // out and can take mouse clicks.
  frm->PageControl->setCurrentWidget(frm->CountersListBox->parentWidget());
  ASSERT_TRUE(frm->CountersListBox->isVisible());
  ASSERT_EQ(Listed(*frm), (QStringList{"111111", "222222", "333333"}));

  // The order 1, 2, 0, 1 jumps forwards and back and returns to row 1 after the others, so stale
  // details would show up in some case.
  for (const int row : {1, 2, 0, 1}) {
    SCOPED_TRACE(meters[row].number);
    QListView* list = frm->CountersListBox;
    // A row's rectangle is valid only once the view is laid out; clicking its centre in viewport
    // coordinates picks that row.
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    ASSERT_TRUE(rect.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(frm->SelectedIndex(), row);
    const QStringList shown{frm->TypeText->text(),  frm->AbonentText->text(), frm->InfoEdit->text(),
                            frm->DYText->text(),    frm->GmaxText->text(),    frm->ModifLab->text(),
                            frm->BoundRateLab->text(), frm->ConnectTypeLab->text(), frm->ReadPortLab->text()};
    EXPECT_EQ(shown, meters[row].shown);
    EXPECT_TRUE(frm->EditBtn->isEnabled());
  }
}

// The adapter reading adds a meter missing from the list: it puts the number
// and the model into the meter dialog first.
TEST_F(ParamsFrmTest, AnAddForTheAdapterKeepsTheNumberItWasGiven) {
  // The number is put in as the adapter gives it: seven digits, more than can be typed, and kept
  // unpadded.
  const auto frm = Make();
  frm->show();
  counter_->NumberEdit->setText(QStringLiteral("1234567"));
  // Index 4 shows as "RW5801", the name the click test shows for TYPE 5.
  counter_->TypeComboBox->setCurrentIndex(4);
  // With `ClearNumberOnAdd` false, the add keeps the number already in the dialog and makes the
  // field read-only.
  frm->ClearNumberOnAdd = false;
  bool read_only = false;
  WhenModal([&] {
    read_only = counter_->NumberEdit->isReadOnly();
    counter_->OKBtn->click();
  });
  // Called directly rather than through the button, the way another part of the program adds a
  // meter.
  frm->AddBtnClick();
  EXPECT_TRUE(read_only);
  // The flag returns to true after a single add, so the next add starts with an empty, editable
  // number.
  EXPECT_TRUE(frm->ClearNumberOnAdd);
  // The list holds "1234567" exactly as given, neither cut nor padded.
  EXPECT_EQ(Listed(*frm), QStringList{QStringLiteral("1234567")});
  EXPECT_EQ(frm->TypeText->text(), QStringLiteral("RW5801"));
  EXPECT_EQ(counter_->LastAddedNumber, QStringLiteral("1234567"));

  WhenModal([&] {
    read_only = counter_->NumberEdit->isReadOnly();
    EXPECT_TRUE(counter_->NumberEdit->text().isEmpty());
    counter_->ExitBtn->click();
  });
  frm->AddBtnClick();
  EXPECT_FALSE(read_only) << "the user's own add types the number";
}

// The general settings include a device path as the port, and it must come back unchanged.
TEST_F(ParamsFrmTest, OkIsRefusedWhileAWholeNumberFieldIsEmpty) {
  const auto frm = Make();
  GeneralParams general;
  general.ComPortName = QStringLiteral("/dev/serial/by-id/usb-meter");
  general.MaxTryCount = 5;
  general.DialTimeout = 45000;
  frm->SetGeneralParams(general);
  QWidget* focused = nullptr;
  int page = -1;
  bool still_open = false;
  WhenModal([&] {
    // The script goes to page 1 first, so the refusal must bring back the page that holds the
    // field.
    frm->PageControl->setCurrentIndex(1);
    frm->RepeatQueriesEd->clear();
    testsupport::Dialogs().Expect(kInputError,
                                  QStringLiteral("Поле \"Число повторов запросов\" должно содержать целое число"));
    frm->OKBtn->click();
    focused = frm->focusWidget();
    page = frm->PageControl->currentIndex();
    // A refused OK keeps the dialog open.
    still_open = frm->isVisible();
    // The letter is dropped and only "7" lands in the field, so the second OK passes.
    QTest::keyClicks(frm->RepeatQueriesEd, QStringLiteral("x7"));
    frm->OKBtn->click();
  });
  EXPECT_EQ(frm->exec(), QDialog::Accepted);
  EXPECT_EQ(focused, frm->RepeatQueriesEd);
  EXPECT_EQ(page, 0);
  EXPECT_TRUE(still_open);
  // Only the retry count changed; the path port and the other values come back as they were set.
  general.MaxTryCount = 7;
  EXPECT_EQ(frm->GetGeneralParams(), general) << "a device path stays the port";
}

// The port keeps what is typed: no other port of the list, nor the saved
// one, completes it.
TEST_F(ParamsFrmTest, ThePortKeepsWhatIsTyped) {
  const auto frm = Make();
  GeneralParams general;
  // A setting of this kind is in the box's list, and "/dev/pts/1" typed below would be a prefix of
  // it if completion were on.
  general.ComPortName = QStringLiteral("/dev/pts/1246810");
  frm->SetGeneralParams(general);
  struct Case {
    const char* typed;
    const char* kept;
  };
  // Neither a list entry ("COM1") nor the saved port completes "COM" or "/dev/pts/1", and "com1"
  // keeps its lower case.
  const Case cases[] = {{"/dev/pts/1", "/dev/pts/1"}, {"COM", "COM"}, {"com1", "com1"}};
  WhenModal([&] {
    // Completion works in the active window only, as where a user types.
    frm->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    for (const Case& c : cases) {
      QLineEdit* edit = frm->RS232Box->lineEdit();
      edit->setFocus();
      // Selecting all and pressing Delete empties the editable box the way a user would, before
      // each new text is typed.
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_Delete);
      QTest::keyClicks(edit, QString::fromLatin1(c.typed));
      // The port is read straight from the typed text, without waiting for the field to lose
      // focus.
      EXPECT_EQ(frm->GetGeneralParams().ComPortName.toStdString(), c.kept) << c.typed;
    }
    frm->OKBtn->click();
  });
  EXPECT_EQ(frm->exec(), QDialog::Accepted);
  // After OK the last text typed stays the port.
  EXPECT_EQ(frm->GetGeneralParams().ComPortName.toStdString(), "com1");
}

TEST_F(ParamsFrmTest, NumericFieldsTakeDigitsOnly) {
  const auto frm = Make();
  // Default parameters put "5" in the retry field; the typed "a1-" adds only the digit, giving
  // "51".
  frm->SetGeneralParams(GeneralParams{});
  QTest::keyClicks(frm->RepeatQueriesEd, QStringLiteral("a1-"));
  EXPECT_EQ(frm->RepeatQueriesEd->text(), QStringLiteral("51"));
  QTest::keyClick(frm->RepeatQueriesEd, Qt::Key_Backspace);
  EXPECT_EQ(frm->RepeatQueriesEd->text(), QStringLiteral("51")) << "Backspace is discarded";

  // Calling the leave handler directly: a time-out below 1000 is raised to 1000.
  frm->AnswerTimeOutEd->setText(QStringLiteral("999"));
  frm->AnswerTimeOutEdExit();
  EXPECT_EQ(frm->AnswerTimeOutEd->text(), QStringLiteral("1000"));
  frm->AnswerTimeOutEd->clear();
  // An empty time-out brings up an invalid-number box under the application title, and the field
  // is left empty.
  testsupport::Dialogs().Expect(platform::ApplicationTitle(), QStringLiteral("'' не является целым числом."));
  frm->AnswerTimeOutEdExit();
  EXPECT_TRUE(frm->AnswerTimeOutEd->text().isEmpty());
}

TEST_F(ParamsFrmTest, AnOlderListIsConvertedWhenTheDialogIsCreated) {
  QFile ini(IniName());
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // An older list with one meter, number 15, and a subscriber field written as raw bytes.
  ini.write("[COUNTERS]\r\nCOUNT=1\r\nCOUNTER_0=15\r\n\r\n[000015]\r\nABONENT=\xC8\xE2\xE0\xED\xEE\xE2\r\n");
  ini.close();
  // Accepts whatever box the conversion shows; only the start of its text is checked below.
  testsupport::Dialogs().ExpectAny();
  const auto frm = Make();
  EXPECT_EQ(testsupport::Dialogs().Shown().back().text.left(27), QStringLiteral("База данных теплосчетчиков "));
  frm->show();
  // The older number 15 is listed padded as "000015", and its subscriber appears among the
  // details.
  EXPECT_EQ(Listed(*frm), QStringList{QStringLiteral("000015")});
  EXPECT_EQ(frm->AbonentText->text(), QStringLiteral("Иванов"));

  // A second form finds the database file already there, so no second box is shown.
  const auto again = Make();  // the database exists now: nothing is said
  EXPECT_EQ(testsupport::Dialogs().Shown().size(), 1u);
}

}  // namespace
