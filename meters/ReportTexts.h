#pragma once
// The texts of one statement that the statement operations write and the
// report builders and the statement export read: each field is named after
// the report-template memo it feeds. Texts persist between statements;
// each writing operation presets the fields it owns.
//
// All fields are 8-bit texts in the meter's files and reports (held as
// QString here), except ErrorMarks.

#include <QString>
#include <QStringView>

#include <cstddef>
#include <span>

struct ReportTexts {
  // Period summary: readings at the start (S1) and the end (S2) of the
  // period and their difference (DS), and the day's time texts.
  QString S1QLab, S2QLab, DSQLab, S1Q1Lab, S2Q1Lab, DSQ1Lab, S1Q2Lab, S2Q2Lab, DSQ2Lab, S1E2Lab,
      S2E2Lab, DSE2Lab, S1M1Lab, S2M1Lab, DSM1Lab, S1V1Lab, S2V1Lab, DSV1Lab, S1M2Lab, S2M2Lab,
      DSM2Lab, S1V2Lab, S2V2Lab, DSV2Lab, S1M3Lab, S2M3Lab, DSM3Lab, S1V1m3Lab, S2V1m3Lab,
      DSV1m3Lab, S1GEbLab, S2GEbLab, DSGEbLab, S1TnarLab, S2TnarLab, DSTnarLab, S1TerrLab,
      S2TerrLab, DSTerrLab, DSM1minusM2Lab, S2V1minusV2Lab, M1minM2Lab, V1minV2Lab, TrabLab,
      TminLab, TmaxLab, T4Lab, T5Lab, TnopowerLab, ErrorMarks;
  // One row: a day, an "Итого" row or an hour.
  QString QLab, Q1Lab, Q2Lab, M1Lab, M2Lab, M3Lab, V1m3Lab, GEbLab, DMLab, DVLab, PlusDMLab,
      PlusDVLab, MinusDMLab, MinusDVLab, V1Lab, V2Lab, T1Lab, T2Lab, T3Lab, DTLab, ErrLab, P1Lab,
      P2Lab, P3Lab, P1KgfLab, P2KgfLab, P3KgfLab, TimeLab, HourTimeLab, TimeErrLab, E2Lab;
  // Footer: the same quantities for the whole statement.
  QString ItQLab, ItQ1Lab, ItQ2Lab, ItM1Lab, ItM2Lab, ItPlusDMLab, ItPlusDVLab, ItMinusDMLab,
      ItMinusDVLab, ItM3Lab, ItV1m3Lab, ItGEbLab, ItDMLab, ItV1Lab, ItV2Lab, ItDVLab, ItT1Lab,
      ItT2Lab, ItT3Lab, ItDTLab, ItP1Lab, ItP2Lab, ItP3Lab, ItP1KgfLab, ItP2KgfLab, ItP3KgfLab,
      ItTimeLab, ItTimeErrLab, ItE2Lab;
  // Heat consumption of the daily statement.
  QString QpotrLab, QtcLab, QgminLab, QgmaxLab, QerrLab, QtvLab, QutLab;

  // The field of that name (exact, case-sensitive), or null.
  QString* Find(QStringView name);
};

static_assert(sizeof(ReportTexts) == 117 * sizeof(QString), "117 text fields, nothing else");

// Every field with its name, in declaration order.
struct ReportTextField {
  const char* Name;
  QString ReportTexts::*Field;
};
std::span<const ReportTextField> ReportTextFields();
