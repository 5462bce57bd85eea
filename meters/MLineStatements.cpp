/*
 * Shared steps of the 'M' line's summaries, all working through the QX61Normal object's checks,
 * text block and fields. ReadSummaryEnd checks one end record's heat and masses and writes their
 * texts. DifferenceText turns two end readings into the text of their increment.
 * FinishSummaryTimes writes the period's time texts and derives its hours not operating.
 */
#include "meters/MLineStatements.h"

#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/Qx61normal.h"
#include "meters/StatementValues.h"

#include <algorithm>
#include <cmath>

namespace mline {

// Without a record it posts the no-data message with the date and returns the record as given. A
// heat that fails its check shows ZeroText, a failed mass leaves its text alone, and M2 is skipped
// on the QX-61/1.
SummaryEnd ReadSummaryEnd(QX61Normal& m, const SummaryEnd& record, platform::TDateTime date,
                          const SummaryEndTexts& texts) {
  using platform::FixedText;
  SummaryEnd out = record;
  if (!record.present) {
    m.PostProcessingMessage(StageTotals,
                            m.MsgNoDailyData +
                                platform::FormatDateTime(QStringLiteral("dd-mmmm-yyyy hh:mm:ss"),
                                                         date),
                            m.MsgNoWorkOrErased);
    return out;
  }
  m.CheckHeat(out.heat, out.heatOk, ParamHeat, StageTotals, date);
  *texts.heat = out.heatOk ? FixedText(out.heat, 10, 2) : ZeroText;
  m.CheckVolumeMass(out.m1, out.m1Ok, ParamM1, StageTotals, date);
  if (out.m1Ok) *texts.m1 = FixedText(out.m1, 10, 1);
  if (m.Model != kModelQX61_1) {
    m.CheckVolumeMass(out.m2, out.m2Ok, ParamM2, StageTotals, date);
    if (out.m2Ok) *texts.m2 = FixedText(out.m2, 10, 1);
  }
  *texts.counter = FixedText(out.counter, 10, 3);
  return out;
}

// Order of outcomes: an unchecked end gives invalidText; a negative increment gives "----". After
// a reset, a day summary shows kind.dayValue and a period shows kind.footerText.
QString DifferenceText(QX61Normal& m, const SummaryDifference& kind, bool ok, float later,
                       float earlier, int hours, bool dayMode, float& period) {
  using platform::FixedText;
  if (!ok) return kind.invalidText;
  bool reset = false;
  period = kind.heat ? m.HeatIncrementGcal(hours, reset, later, earlier)
                     : m.VolumeIncrement(hours, reset, later, earlier);
  if (period < 0.0f) return NoValueText;
  if (!reset) return FixedText(period, 10, kind.digits);
  return dayMode ? FixedText(kind.dayValue, 10, kind.digits) : kind.footerText;
}

void FinishSummaryTimes(QX61Normal& m, int hours, float op) {
  using platform::FixedText;
  ReportTexts& x = m.ReportTextBlock;
  x.TrabLab = FixedText(op, 10, 3);
  x.TminLab = FixedText(m.TminHours, 10, 3);
  x.TmaxLab = FixedText(m.TmaxHours, 10, 3);
  x.T5Lab = FixedText(m.TdtHours, 10, 3);
  x.TnopowerLab = FixedText(m.TerrHours, 10, 3);
  // Example: 24 hours, Tmax 1, Tmin 0.5, Tdt 0.5, operating 20 gives 2. With operating 23 it comes
  // to -1, which is held at 0.
  m.PeriodNoWorkHours =
      std::max(0.0f, float(hours) - m.TmaxHours - m.TminHours - m.TdtHours - op);
  x.T4Lab = FixedText(m.PeriodNoWorkHours, 10, 3);
  m.SetDeviationText(m.FooterRow.PlusDM, m.FooterRow.MinusDM);
  m.CheckIntegratorReadings(m.Current.Clock, m.Current.E, m.Current.V1, m.Current.V2,
                            m.Current.WorkTime / 3600.0f);
}

}  // namespace mline
