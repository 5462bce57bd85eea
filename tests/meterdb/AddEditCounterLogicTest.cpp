// The meter edit dialog's decisions without a window: when OK may close it,
// and a record's way through the dialog's controls and back.

#include "meterdb/AddEditCounterLogic.h"

#include "tests/meterdb/ExampleMeter.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// A known of nullopt becomes a null list and turns off the duplicate check; original is the number
// of the meter being edited, and padded is the number OK would store, empty when refused.
struct CloseCase {
  const char* what;
  std::function<void(CounterDialogValues&)> input;
  bool add_mode;
  std::optional<QStringList> known;
  QString original;
  CounterField refused;
  QString message;
  QString padded;
};

TEST(CounterDialogClose, RefusalsAndTheNumberItLeaves) {
  const QStringList known{"000123", "000124", "1234567"};
  const QString empty = QStringLiteral("Поле номера прибора не должно быть пустым");
  // Builds an input step that types the given number into the dialog.
  auto number = [](const char* text) { return [text](CounterDialogValues& v) { v.Number = QString::fromLatin1(text); }; };
  const CloseCase cases[] = {
      {"blank number", number("      "), true, known, {}, CounterField::Number, empty, {}},
      {"comma in a load", [](CounterDialogValues& v) { v.Qtv = QStringLiteral("1,5"); }, true, known, {},
       CounterField::Qtv, QStringLiteral("Ошибка ввода параметра :1,5"), {}},
      {"point in a load", [](CounterDialogValues& v) { v.Qtv = QStringLiteral("1.5"); }, true, known, {},
       CounterField::None, {}, "000200"},
      {"emptied Qmax", [](CounterDialogValues& v) { v.Gmax.clear(); }, true, known, {}, CounterField::Gmax,
       QStringLiteral("Ошибка ввода параметра :"), {}},
      {"the first bad field in order",
       [](CounterDialogValues& v) {
         v.Qgvs = QStringLiteral("y");
         v.Gut = QStringLiteral("x");
       },
       true, known, {}, CounterField::Gut, QStringLiteral("Ошибка ввода параметра :x"), {}},
      {"number checked before the fields",
       [](CounterDialogValues& v) {
         v.Number.clear();
         v.Gmax = QStringLiteral("?");
       },
       true, known, {}, CounterField::Number, empty, {}},
      {"adding a number the list holds, typed short", number("123"), true, known, {}, CounterField::Number,
       QStringLiteral("Прибор с номером 123 уже определен"), {}},
      {"adding a new number", number("  124 "), true, QStringList{"000123"}, {}, CounterField::None, {}, "000124"},
      {"adding without a list to check", number("123"), true, std::nullopt, {}, CounterField::None, {}, "000123"},
      {"seven digits", number("7654321"), true, known, {}, CounterField::None, {}, "7654321"},
      {"editing, number kept", number("000123"), false, known, "000123", CounterField::None, {}, "000123"},
      {"editing, own number typed without its zeros", number("123"), false, known, "000123", CounterField::None, {},
       "000123"},
      {"editing onto another meter's number", number("124"), false, known, "000123", CounterField::Number,
       QStringLiteral("Прибор с номером 124 уже определен"), {}},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.what);
    CounterDialogValues values = InitialCounterDialogValues();
    // With no number typed, a case keeps 200, which pads to 000200 as the point-in-a-load case
    // shows.
    values.Number = QStringLiteral("200");
    c.input(values);
    // The known list goes in as a pointer, and a null pointer skips the duplicate check.
    const CounterCloseCheck check = CheckCounterClose(values, c.add_mode, c.known ? &*c.known : nullptr, c.original);
    EXPECT_EQ(check.refused, c.refused);
    EXPECT_EQ(check.message, c.message);
    EXPECT_EQ(check.padded_number, c.padded);
  }
}

// A record as the meter list holds it, through the edit command's controls
// and back with OK and nothing changed.
struct RoundTrip {
  const char* what;
  std::function<void(tagCOUNTER_DESCR&)> stored;
  std::function<void(tagCOUNTER_DESCR&)> expected;  // over the stored record
};

TEST(CounterDialogRecord, UnchangedEditRoundTrip) {
  // 0.0004 rounds to 0.0 and 2.2506 to 2.251; Qgvs at 0.05 needs no change, and of the info lines
  // only the first one is kept.
  const RoundTrip cases[] = {
      {"loads and Qmax rounded to three decimals, only the first line kept",
       [](tagCOUNTER_DESCR& r) {
         r.Gmax = 16.12345f;
         r.Qtv = 0.0004f;
         r.Gut = 2.2506f;
         r.Qotop = 1.0f / 3;
         r.Qvent = 12345.6789f;
         r.Qgvs = 0.05f;
         r.INFOLINES = QStringList{"ул. Ленина, 5", "подвал"};
       },
       [](tagCOUNTER_DESCR& r) {
         r.Gmax = 16.123f;
         r.Qtv = 0.0f;
         r.Gut = 2.251f;
         r.Qotop = 0.333f;
         r.Qvent = 12345.679f;
         r.INFOLINES = QStringList{"ул. Ленина, 5"};
       }},
      {"no lines become one empty line", [](tagCOUNTER_DESCR& r) { r.INFOLINES.clear(); },
       [](tagCOUNTER_DESCR& r) { r.INFOLINES = QStringList{QString()}; }},
      {"unmodified on a direct line reads at 2400",
       [](tagCOUNTER_DESCR& r) {
         r.MODIF = 0;
         r.CONTYPE = 0;
         r.BOUNDRATE = 4800;
       },
       [](tagCOUNTER_DESCR& r) { r.BOUNDRATE = 2400; }},
      {"modem line reads at 4800",
       [](tagCOUNTER_DESCR& r) {
         r.MODIF = 0;
         r.CONTYPE = 1;
         r.BOUNDRATE = 2400;
       },
       [](tagCOUNTER_DESCR& r) { r.BOUNDRATE = 4800; }},
      {"a speed of no item gives 2400",
       [](tagCOUNTER_DESCR& r) {
         r.MODIF = 1;
         r.CONTYPE = 0;
         r.BOUNDRATE = 9600;
       },
       [](tagCOUNTER_DESCR& r) { r.BOUNDRATE = 2400; }},
      {"modified at 4800 stays", [](tagCOUNTER_DESCR& r) {
         r.MODIF = 1;
         r.CONTYPE = 0;
         r.BOUNDRATE = 4800;
       },
       [](tagCOUNTER_DESCR&) {}},
      {"a DN of no item is kept", [](tagCOUNTER_DESCR& r) { r.DY = 32; }, [](tagCOUNTER_DESCR&) {}},
      {"Russian subscriber, phone of sixteen, last port",
       [](tagCOUNTER_DESCR& r) {
         r.ABONENT = QStringLiteral("Иванов И.И. кв. 12");
         r.PHONE = QStringLiteral("8495123456789012");
         r.READPORT = 255;
       },
       [](tagCOUNTER_DESCR&) {}},
      {"every flag on",
       [](tagCOUNTER_DESCR& r) {
         r.AUTODETECTTYPE = 1;
         r.MOSKOWVER = 1;
         r.ZAVIS_SYSTEM = 1;
         r.CHAN2OFF = 1;
         r.CHAN3OFF = 1;
         r.TYPE = 6;
       },
       [](tagCOUNTER_DESCR&) {}},
      {"a model of no item is kept", [](tagCOUNTER_DESCR& r) { r.TYPE = 0; }, [](tagCOUNTER_DESCR&) {}},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.what);
    tagCOUNTER_DESCR record = ExampleMeter();
    record.CONTYPE = 0;  // modified, 2400 baud, direct line
    record.INFOLINES = QStringList{"адрес"};
    c.stored(record);
    tagCOUNTER_DESCR expected = record;
    c.expected(expected);

    // The number comes in beside the record and is shown as it was given.
    const CounterDialogValues values = ValuesForEdit(QStringLiteral("000123"), record);
    EXPECT_EQ(values.Number, QStringLiteral("000123"));
    // The values are written back into the same record, so every field they do not carry must keep
    // its stored value.
    TakeBackValues(values, record);
    EXPECT_EQ(record, expected);
  }
}

// The phone is trimmed and then cut to 16 characters: the 20 characters left after trimming become
// "8 (495) 123-45-6".
TEST(CounterDialogRecord, PhoneIsTrimmedToSixteen) {
  tagCOUNTER_DESCR record = ExampleMeter();
  CounterDialogValues values = ValuesForEdit(QStringLiteral("1"), record);
  values.Phone = QStringLiteral("  8 (495) 123-45-67-89 ");
  TakeBackValues(values, record);
  EXPECT_EQ(record.PHONE, QStringLiteral("8 (495) 123-45-6"));
}

}  // namespace
