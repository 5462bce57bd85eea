// The parameters dialog's decisions without a window: the program's port
// box, OK's check of the whole-number fields, the "Приборы" labels.

#include "meterdb/EdParamsLogic.h"

#include "tests/meterdb/ExampleMeter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The program's port box always contains the saved setting: names COM1 to COM255 are matched
// whatever their case ("com3" selects "COM3" at index 2), and any other setting, such as
// "/dev/ttyUSB0" or "COM256", is inserted at index 0, giving 256 items; the list always ends at
// "COM255".
TEST(ProgramPortBox, TheSettingIsChosenAndNeverLost) {
  const struct {
    const char* setting;
    int count;
    int selected;
    const char* chosen;
  } cases[] = {
      {"COM1", 255, 0, "COM1"},
      {"COM255", 255, 254, "COM255"},
      {"com3", 255, 2, "COM3"},
      {"/dev/ttyUSB0", 256, 0, "/dev/ttyUSB0"},
      {"COM256", 256, 0, "COM256"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    const PortChoice choice = ProgramPortChoice(QString::fromLatin1(c.setting));
    ASSERT_EQ(choice.items.size(), c.count);
    EXPECT_EQ(choice.selected, c.selected);
    EXPECT_EQ(choice.items[choice.selected], QString::fromLatin1(c.chosen));
    EXPECT_EQ(choice.items.back(), QStringLiteral("COM255"));
  }
}

// OK checks the three whole-number fields in page order and names only the first one refused, with
// its message; an emptied field and pasted letters such as "3a" are both refused, and with all
// three empty the answer time-out is the one named.
TEST(GeneralPage, WholeNumberFieldsBeforeOk) {
  const QString answer = QStringLiteral("Поле \"Время ожидания ответа прибора (млсек)\" должно содержать целое число");
  const QString repeat = QStringLiteral("Поле \"Число повторов запросов\" должно содержать целое число");
  const QString dial = QStringLiteral("Поле \"Время на установку связи (секунд)\" должно содержать целое число");
  const struct {
    const char* what;
    const char* answer;
    const char* repeat;
    const char* dial;
    GeneralField refused;
    QString message;
  } cases[] = {
      {"all numbers", "6000", "5", "30", GeneralField::None, {}},
      {"answer time-out emptied", "", "5", "30", GeneralField::AnswerTimeout, answer},
      {"retries emptied", "6000", "", "30", GeneralField::RepeatQueries, repeat},
      {"dial time-out emptied", "6000", "5", "", GeneralField::DialTimeout, dial},
      {"letters pasted", "6000", "5", "3a", GeneralField::DialTimeout, dial},
      {"the first in the page's order", "", "", "", GeneralField::AnswerTimeout, answer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const GeneralCheck check = CheckGeneralTexts(QString::fromLatin1(c.answer), QString::fromLatin1(c.repeat),
                                                 QString::fromLatin1(c.dial));
    EXPECT_EQ(check.refused, c.refused);
    EXPECT_EQ(check.message, c.message);
  }
}

// Leaving the answer time-out raises anything below 1000, 0 included, to 1000 and keeps 1000 and
// above; an empty text stays empty and is flagged invalid.
TEST(GeneralPage, LeavingTheAnswerTimeout) {
  const struct {
    const char* text;
    const char* kept;
    bool invalid;
  } cases[] = {{"999", "1000", false}, {"1000", "1000", false}, {"0", "1000", false}, {"", "", true}, {"6000", "6000", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    bool invalid = false;
    EXPECT_EQ(AnswerTimeoutAfterExit(QString::fromLatin1(c.text), &invalid), QString::fromLatin1(c.kept));
    EXPECT_EQ(invalid, c.invalid);
  }
  EXPECT_EQ(InvalidIntegerText(QString()), QStringLiteral("'' не является целым числом"));
}

// The panel shows only the first info line as the address, the program port for port 0, "COM" plus
// the number otherwise, and an empty type for model 7, which has no name; a null record gives
// all-empty texts.
TEST(MetersPage, LabelsOfTheSelectedMeter) {
  const struct {
    const char* what;
    std::function<void(tagCOUNTER_DESCR&)> record;
    MeterPageTexts shown;
  } cases[] = {
      {"modified modem meter on the program's port",
       [](tagCOUNTER_DESCR& r) { r.READPORT = 0; },
       {"QX-61/2", "00000/0000", "Тверская, 1", "40", "16.000", "Модифицированный прибор", "2400", "Связь по модему",
        "/dev/ttyUSB0"}},
      {"unmodified direct meter on its own port",
       [](tagCOUNTER_DESCR& r) {
         r.TYPE = 6;
         r.MODIF = 0;
         r.CONTYPE = 0;
         r.READPORT = 3;
         r.Gmax = 2.5f;
         r.INFOLINES.clear();
       },
       {"RW5802", "00000/0000", "", "40", "2.500", "Немодифицированный прибор", "2400",
        "Считывание из прибора напрямую", "COM3"}},
      {"a model of no name", [](tagCOUNTER_DESCR& r) { r.TYPE = 7; },
       {"", "00000/0000", "Тверская, 1", "40", "16.000", "Модифицированный прибор", "2400", "Связь по модему",
        "COM3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tagCOUNTER_DESCR record = ExampleMeter();
    // Two info lines, so each case also checks that only the first is shown.
    record.INFOLINES = QStringList{"Тверская, 1", "кв. 2"};
    c.record(record);
    EXPECT_EQ(MeterPageTextsFor(&record, QStringLiteral("/dev/ttyUSB0")), c.shown);
  }
  EXPECT_EQ(MeterPageTextsFor(nullptr, QStringLiteral("COM1")), MeterPageTexts{});
}

}  // namespace
