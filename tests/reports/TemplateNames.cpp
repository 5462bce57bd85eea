/*
 * Lists the bracketed names the statement templates ask for and the names each statement builder
 * answers, so the tests can compare the two. BracketedNames scans every memo of a loaded report
 * for text between "[" and the next "]". The daily, hourly and errors lists are each built once,
 * on first call, from the shared meter-header words plus words of their own, and the daily and
 * hourly lists also take the period-reading words. IsErrorCodeName accepts the numbered error-code
 * columns, and VariableListingPath gives the JSON listing the catalogue test checks against.
 */
#include "tests/reports/TemplateNames.h"

#include <QRegularExpression>

namespace templatetest {
namespace {

// Splits on runs of whitespace and drops empty pieces, so the concatenated multi-line literals
// below give one name per word and a leading or doubled space adds nothing.
QStringList Words(const char* text) {
  return QString::fromUtf8(text).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Names spelt with the Cyrillic capital Ie in place of the Latin E.
const QString kGEb = QStringLiteral("G\u0415bLab");
const QString kItGEb = QStringLiteral("ItG\u0415bLab");

// The meter's identification, asked by every title block.
const char* const kHeader =
    "NumberLab AbonentLab AdrLab TypeLab StrVerLab G1minLab G2minLab G1maxLab G2maxLab DY1Lab DY2Lab "
    "Tprog ZavisLab LitrpImpLab ReportFooter";

// The integrator readings at the period's start and end and their difference.
const char* const kPeriodReadings =
    "S1QLab S2QLab DSQLab S1Q1Lab S2Q1Lab DSQ1Lab S1Q2Lab S2Q2Lab DSQ2Lab S1E2Lab S2E2Lab DSE2Lab "
    "S1M1Lab S2M1Lab DSM1Lab S1V1Lab S2V1Lab DSV1Lab S1M2Lab S2M2Lab DSM2Lab S1V2Lab S2V2Lab DSV2Lab "
    "S1M3Lab S2M3Lab DSM3Lab S1V1m3Lab S2V1m3Lab DSV1m3Lab S1GEbLab S2GEbLab DSGEbLab "
    "S1TnarLab S2TnarLab DSTnarLab DSTerrLab DSM1minusM2Lab S2V1minusV2Lab M1minM2Lab DiffLegendLab "
    "Date1Lab Date2Lab TrabLab TminLab TmaxLab T4Lab T5Lab TnopowerLab";

}  // namespace

QStringList BracketedNames(const platform::TfrxReport& report) {
  QStringList names;
  for (platform::TfrxComponent* c : report.FindObjectsOfClass(QStringLiteral("TfrxMemoView"))) {
    const auto* memo = static_cast<const platform::TfrxMemoView*>(c);
    if (memo->InheritsFrom(QStringLiteral("TfrxSysMemoView")) || !memo->AllowExpressions) continue;
    // Lines are joined with '\n' so that a name whose brackets sit on different lines of one memo
    // is still found.
    const QString text = memo->Lines().join(u'\n');
    for (qsizetype open = text.indexOf(u'['); open >= 0; open = text.indexOf(u'[', open + 1)) {
      const qsizetype close = text.indexOf(u']', open + 1);
      // A "[" with no later "]" ends the scan of this memo.
      if (close < 0) break;
      // The name keeps its spaces and case, so "[ A]" and "[A]" count as two names, while the
      // PAGE# and LINE# test below ignores both.
      const QString name = text.mid(open + 1, close - open - 1);
      const QString upper = name.trimmed().toUpper();
      // Empty "[]" pairs are skipped, and a name already seen in any memo is not added again, so
      // the list keeps first-seen order.
      if (!name.isEmpty() && upper != QLatin1String("PAGE#") && upper != QLatin1String("LINE#") &&
          !names.contains(name))
        names << name;
      // The next search starts after this "]", so "[a[b]c]" gives the single name "a[b" and never
      // "b".
      open = close;
    }
  }
  return names;
}

const QStringList& DailyBuilderNames() {
  // The lambda runs once, on the first call, and later calls return the same list.
  static const QStringList names = [] {
    QStringList n = Words(kHeader) + Words(kPeriodReadings);
    n << Words("DailyReportTitle FromDateLab ToDateLab AllHoursLab AllHoursLab0");
    // Day and "Итого" rows.
    n << Words("DateLab QLab Q1Lab Q2Lab M3Lab V1m3Lab V1Lab V2Lab T1Lab T2Lab DTLab P1Lab P2Lab P3Lab "
               "ErrLab E2Lab M1Lab M2Lab PlusDMLab MinusDMLab DMLab dMLab T3Lab TimeLab TimeMinutLab "
               "TimeErrLab")
      << kGEb;
    // The footer.
    n << Words("ItQLab ItQ1Lab ItQ2Lab ItM1Lab ItM2Lab ItPlusDMLab ItMinusDMLab ItM3Lab ItV1m3Lab ItDMLab "
               "ItdMLab ItV1Lab ItV2Lab ItT1Lab ItT2Lab ItT3Lab ItDTLab ItdTLab ItP1Lab ItP2Lab ItP3Lab "
               "ItTimeLab ItTimeErrLab ItE2Lab")
      << kItGEb;
    // Consumed heat and the current readings.
    n << Words("QpotrLab QtcLab QgminLab QgmaxLab QerrLab QtvLab QutLab DateCLab RQLab RM1Lab RM2Lab RM3Lab "
               "RTrabLab InKubLab RTerrLab RQ1Lab RQ2Lab RV1Lab RV2Lab RM1minusM2Lab RV1minusV2Lab RS1Lab "
               "RS2Lab RTnarLab");
    return n;
  }();
  return names;
}

const QStringList& HourlyBuilderNames() {
  static const QStringList names = [] {
    QStringList n = Words(kHeader) + Words(kPeriodReadings);
    n << Words("HourReportTitle PeriodLab");
    // Hour rows.
    n << Words("HourLab QLab Q1Lab Q2Lab V1Lab V2Lab E2Lab M3Lab V1m3Lab T1Lab T2Lab DTLab P1Lab P2Lab P3Lab "
               "ErrLab TimeErrLab T3Lab M1Lab M2Lab PlusDMLab MinusDMLab DMLab TimeLab TimeMinutLab")
      << kGEb;
    // The totals line.
    n << Words("ItQLab ItQ1Lab ItQ2Lab ItDMLab ItV1Lab ItV2Lab ItM3Lab ItV1m3Lab ItE2Lab ItT1Lab ItT2Lab "
               "ItDTLab ItP1Lab ItP2Lab ItP3Lab ItTimeLab ItTimeErrLab ItdTLab ItT3Lab ItM1Lab ItM2Lab "
               "ItPlusDMLab ItMinusDMLab")
      << kItGEb;
    return n;
  }();
  return names;
}

const QStringList& ErrorsBuilderNames() {
  // Unlike the daily and hourly lists, this one has no period-reading words.
  static const QStringList names =
      Words(kHeader) + Words("ErrorsReportTitle FromDateLab ToDateLab DateLab TimeLab ErrorDescr");
  return names;
}

bool IsErrorCodeName(const QString& name) {
  // Matches 1 to 99 with no leading zero, and the check after it caps the value at 37, so "0",
  // "07" and "38" are rejected.
  static const QRegularExpression kNumber(QStringLiteral("^[1-9][0-9]?$"));
  return kNumber.match(name).hasMatch() && name.toInt() <= 37;
}

const QStringList& UnansweredNames() {
  static const QStringList names = Words(
      "RE2Lab RV1m3Lab RSV1Lab RSV2Lab S1M1minusM2Lab S2M1minusM2Lab S1V1minusV2Lab DSV1minusV2Lab");
  return names;
}

QString VariableListingPath() {
  // KELVOR_SOURCE_DIR is a string literal joined to the path when the code is compiled.
  return QStringLiteral(KELVOR_SOURCE_DIR "/tests/reports/template_variables.json");
}

}  // namespace templatetest
