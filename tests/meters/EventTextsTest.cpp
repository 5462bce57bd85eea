// The event code table, over every branch: model, firmware, the 'M' line,
// the third channel, status bit 5 and the QX-61/3 heat scheme.

#include "meters/EventTexts.h"

#include <gtest/gtest.h>

namespace {

// Letters that look alike are spelled out where the text uses the Cyrillic
// one: С U+0421, Т U+0422, р U+0440. Everything else is Latin or plainly
// Cyrillic.
#define DEG_C "\u00B0\u0421"

// Builds the context that EventTextFor is given, with every flag off and scheme 0 unless passed,
// so each case names only the settings its branch depends on; e.g. Meter(4, false, false, false,
// false, 2) sets only model 4 and scheme 2.
EventTextContext Meter(int model, bool modified = false, bool moscow = false,
                       bool channel3 = false, bool bit5 = false, int scheme = 0) {
  EventTextContext m;
  m.Model = model;
  m.Modified = modified;
  m.MoscowLine = moscow;
  m.HasChannel3 = channel3;
  m.ConfigBit5 = bit5;
  m.Scheme = scheme;
  return m;
}

TEST(EventTexts, EveryBranchOfTheCodeTable) {
  // One expectation: a code, the meter context it is looked up with, and the text expected back.
  struct Case {
    int code;
    EventTextContext meter;
    const char* text;
  };
  // Rows of one code sit together, one row per case of that code; e.g. code 16 changes with the
  // 'M' line flag on model 1 (third argument) and with the scheme on model 4, where modified
  // scheme 9 gives the T2 form as scheme 3 does, while unmodified scheme 5 gives T1-T2.
  const Case cases[] = {
      // The same for every meter.
      {1, Meter(0), "Откл./Вкл. сети 220 В"},
      {2, Meter(5), "Выход из режима <Работа> <Счёт>"},
      {3, Meter(1), "Сбой питания при записи статистики"},
      {4, Meter(4), "Неисправность батареи или таймера"},
      {6, Meter(2),
       "Наличие сильных помех по сети питания или отсутствие дополнительного заземления"},
      {9, Meter(3), "Произведена коррекция внутренних часов"},
      {10, Meter(1), "1%>Q1>-1% от Q1max"},
      {11, Meter(1), "Q1 > Q1max"},
      {14, Meter(6, true), "T1 > 150" DEG_C},
      {19, Meter(1), "Отключение циркуляции теплоносителя в контуре теплопотребления"},
      {20, Meter(1), "1%>Q2>-1% от Q2max"},
      {21, Meter(1), "Q2 > Q2max"},
      {28, Meter(1), "Q2 > Q1"},
      {30, Meter(1), "\u04221 > \u04221max"},
      {31, Meter(1), "\u04222 > \u04222max"},
      {32, Meter(1), "\u04223 > \u04223max"},
      {33, Meter(1), "\u04221 < \u04221min"},
      {34, Meter(1), "\u04222 < \u04222min"},
      {35, Meter(1), "\u04401 > \u04401max"},
      {36, Meter(1), "\u04402 > \u04402max"},
      {37, Meter(1), "\u04403 > \u04403max"},
      // Codes without a meaning.
      {0, Meter(1), "Неизвестная ошибка"},
      {5, Meter(1), "Неизвестная ошибка"},
      {7, Meter(4), "Неизвестная ошибка"},
      {29, Meter(2), "Неизвестная ошибка"},
      {38, Meter(2), "Неизвестная ошибка"},
      {165, Meter(2), "Неизвестная ошибка"},
      {-1, Meter(2), "Неизвестная ошибка"},
      // 8: liquid meters name both sensors.
      {8, Meter(5), "Обрыв в цепи термопреобразователей T1 и T2"},
      {8, Meter(4), "Неисправность в цепи термопреобразователей"},
      {8, Meter(0), "Неисправность в цепи термопреобразователей"},
      // 12
      {12, Meter(4), "Q1 < Q1min"},
      {12, Meter(6), "Q1 < Q1min"},
      {12, Meter(2, true), "Q1 < Q1min, при запрогр. Q1мин  > 2%"},
      {12, Meter(0), "Q1 < Q1min, при запрогр. Q1мин  > 2%"},
      // 13, 15, 24, 25: models 1-4 by firmware, liquid meters, other.
      {13, Meter(1), "Q1 < 2% от Q1max"},
      {13, Meter(4, true), "Q1<-1% от Q1max"},
      {13, Meter(5), "Q1<-1% от Q1max"},
      {13, Meter(7), "???"},
      {15, Meter(2), "T1 < 20" DEG_C},
      {15, Meter(3, true), "T1<0" DEG_C},
      {15, Meter(6), "T1<0" DEG_C},
      {15, Meter(0), "???"},
      {24, Meter(4), "T2 > 140 гр. \u0421"},
      {24, Meter(1, true), "T2 > 150" DEG_C},
      {24, Meter(5, true), "T2изм > 150" DEG_C},
      {24, Meter(0), "???"},
      {25, Meter(3), "T2 < 1 гр. \u0421"},
      {25, Meter(2, true), "T2 <= 0" DEG_C},
      {25, Meter(6), "T2изм <= 0" DEG_C},
      {25, Meter(0), "???"},
      // 16 and 17: the older QX-61/1..2M firmware outside the 'M' line,
      // the QX-61/3 by scheme, the liquid meters' pressures.
      {16, Meter(1), "dT > 140" DEG_C},
      {16, Meter(1, false, true), "dT<dTmin"},
      {16, Meter(3, true), "dT<dTmin"},
      {16, Meter(4, false, false, false, false, 2), "dT=(T1-Tхв)<dTmin"},
      {16, Meter(4, false, false, false, false, 3), "dT=(T2-Tхв)<dTmin"},
      {16, Meter(4, true, false, false, false, 9), "dT=(T2-Tхв)<dTmin"},
      {16, Meter(4, false, false, false, false, 5), "dT=(T1-T2)<dTmin"},
      {16, Meter(5), "p1<0"},
      {16, Meter(0), "???"},
      {17, Meter(2), "dT < dTmin, при запрогр. dTmin > 1" DEG_C},
      {17, Meter(2, false, true), "dT<=0" DEG_C},
      {17, Meter(1, true), "dT<=0" DEG_C},
      {17, Meter(4, false, false, false, false, 2), "dT=(T1-Tхв)<=0" DEG_C},
      {17, Meter(4, false, false, false, false, 3), "dT=(T2-Tхв)<=0" DEG_C},
      {17, Meter(4, false, false, false, false, 9), "dT=(T1-T2)<0" DEG_C},
      {17, Meter(6), "p1<p1max"},
      {17, Meter(7), "???"},
      // 18
      {18, Meter(4), "\u04221 < 40" DEG_C},
      {18, Meter(2), "dT < 1" DEG_C},
      {18, Meter(5), "dT < 1" DEG_C},
      // 22 and 23: the RW5801 has no second pipe.
      {22, Meter(4), "Q2 < Q2min, при запрогр. Q2мин  > 2%"},
      {22, Meter(1, true), "Q2 < Q2min"},
      {22, Meter(6), "Q2 < Q2min"},
      {22, Meter(5), "???"},
      {23, Meter(2), "Q2 < 2% от Q2max"},
      {23, Meter(3, true), "Q2 < -1% от Q2max"},
      {23, Meter(6), "Q2 < -1% от Q2max"},
      {23, Meter(5), "???"},
      // 26
      {26, Meter(1), "???"},
      {26, Meter(2, true), "T3 >  50" DEG_C},
      {26, Meter(3), "T3 >  140" DEG_C},
      {26, Meter(4, true), "T3 >  150" DEG_C},
      {26, Meter(6), "p2<0"},
      {26, Meter(0), "???"},
      // 27: modified QX-61/2M and QX-61/3 by third channel and status bit 5.
      {27, Meter(1), "???"},
      {27, Meter(2), "T3<=0" DEG_C},
      {27, Meter(3), "T3 <= 0" DEG_C},
      {27, Meter(4, true, false, false, true), "T3 <= 0" DEG_C " или T3 <= -60" DEG_C},
      {27, Meter(3, true, false, true, true), "T3 <=0" DEG_C},
      {27, Meter(4, true, false, true, false), "T3<=-60" DEG_C},
      {27, Meter(5), "p2<p2max"},
      {27, Meter(0), "???"},
  };
  // Each row is checked in turn; EXPECT_EQ carries on after a mismatch, so one run reports every
  // wrong text rather than only the first.
  for (const Case& c : cases) {
    // The trace prints only the code, model and firmware flag; rows that differ in the 'M' line,
    // third channel, bit 5 or scheme alone, such as code 16 on unmodified model 4 with schemes 2,
    // 3 and 5, show the same trace and are told apart by their expected text.
    SCOPED_TRACE(testing::Message() << "code " << c.code << ", model " << c.meter.Model
                                    << (c.meter.Modified ? ", modified" : ""));
    // The expected bytes become a QString so they compare with EventTextFor's result character by
    // character.
    EXPECT_EQ(EventTextFor(c.code, c.meter), QString::fromUtf8(c.text));
  }
}

}  // namespace
