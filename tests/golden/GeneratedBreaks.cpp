// The wrong figures the seeded archives show today (SeededArchives.h), by
// class and rule, with the fields and the seeds that show them; mending a
// figure removes its seeds (a seed listed whose archive no longer shows a
// break of its entry fails the check). KELVOR_PRINT_BREAKS=1 prints the
// breaks the seeds show, KELVOR_SEED=<n> a seed's statements.
// tools/statement_break_tables.py writes it.

#include "tests/golden/InvariantTables.h"

namespace golden {

const std::vector<GeneratedBreak>& GeneratedBreaks() {
  static const std::vector<GeneratedBreak> table = {
      {"Pn7701Modif", "truth",
       "QLab Q",
       "99",
       "seed-99: daily, day 05.01.2023: QLab printed \"0\", expected 1.615844431: all its hours hold it"},
      {"QX613Close", "truth",
       "M3Lab E2Lab M1Lab ItM1Lab G1 QLab ItQLab ItM3Lab Q M2Lab Q2 G2 G3 ItM2Lab ItE2Lab",
       "29 46 66 67 104 105 106 122 160 218 256 258 274 296 334 371 372",
       "seed-29: hourly 06.11.2023, hour 20: M3Lab printed \"0.00\", expected 0.25 or \"0\": its records do not hol..."},
      {"QX613Close411_04", "truth",
       "QLab M1Lab M3Lab ItM1Lab ItM3Lab Q G1 G3 ItQLab",
       "124 162 352",
       "seed-124: daily, day 11.01.2022: QLab printed \"0\", expected 1.646219449: all its hours hold it"},
      {"QX613Close411_a4", "truth",
       "M1Lab G1",
       "201",
       "seed-201: daily, day 20.01.2022: M1Lab printed \"0\", expected 58.47487497: both daily records hold it"},
      {"QX613Open", "truth",
       "M2Lab ItM2Lab M3Lab QLab M1Lab Q G1 G2 V2Lab V1Lab ItQLab ItM1Lab ItM3Lab ItV1Lab ItV2Lab G3",
       "34 47 69 70 71 75 113 123 145 148 186 199 221 223 227 237 260 261 298 299 300 341 376 379",
       "seed-34: daily, day 13.10.2023: M2Lab printed \"0\", expected 44.54000044: both daily records hold it"},
      {"QX61Modif", "truth",
       "M1Lab G1 QLab ItQLab V2Lab ItV2Lab DSV2Lab Q V2 V1Lab ItV1Lab DSV1Lab V1 ItM1Lab",
       "92 97 130 173 211 282",
       "seed-92: daily, day 21.05.2022: M1Lab printed \"0.00\", expected 61.30675006 or \"0\": its records do not h..."},
      {"QX61Modif06", "truth",
       "QLab V1Lab V2Lab ItQLab ItV1Lab ItV2Lab DSV1Lab DSV2Lab Q V1 V2 M1Lab ItM1Lab DSM1Lab G1 M2Lab G2",
       "174 205 288 308",
       "seed-174: daily, day 13.11.2023: QLab printed \"0\", expected 1.121233812: all its hours hold it"},
      {"QX61Modif07", "truth",
       "M1Lab M2Lab ItM1Lab ItM2Lab G1 G2 QLab V1Lab V2Lab ItQLab ItV1Lab ItV2Lab Q V1 V2",
       "81 94 119 172 233 245 271 283 286",
       "seed-81: daily, day 11.07.2023: M1Lab printed \"0\", expected 62.0395: all its hours hold it"},
      {"QX61ModifM02", "truth",
       "QLab M1Lab M2Lab ItQLab ItM1Lab ItM2Lab Q G1 G2",
       "120 196 234 272",
       "seed-120: daily, day 06.07.2022: QLab printed \"0\", expected 1.614675692: all its hours hold it"},
      {"QX61ModifM401_00", "truth",
       "QLab M1Lab M2Lab M3Lab G1 Q G3",
       "7 226 311 339 340 378",
       "seed-7: hourly 23.01.2021, hour 24: QLab printed \"0.545\", expected 0.06481252616 or \"0\": its records do..."},
      {"QX61Normal", "truth",
       "QLab Q V1Lab V2Lab ItQLab ItV1Lab ItV2Lab DSV1Lab DSV2Lab",
       "95 133 228 285",
       "seed-95: daily, day 07.11.2022: QLab printed \"0\", expected 1.271000498: all its hours hold it"},
      {"QX61NormalM02", "truth",
       "QLab M1Lab M2Lab ItQLab ItM1Lab ItM2Lab Q G1 G2",
       "39 141 179 369",
       "seed-39: daily, day 11.09.2023: QLab printed \"0\", expected 1.274075501: all its hours hold it"},
      {"RW58Normal", "truth",
       "V1Lab V2Lab ItV1Lab ItV2Lab",
       "154 290 306 328 366",
       "seed-154: daily, day 02.07.2023: V1Lab printed \"0\", expected 43.64999998: all its hours hold it"},
  };
  return table;
}

}  // namespace golden
