/*
 * Builds all texts of the liquid meter's current-values page in one pass. The captions are chosen
 * by the firmware flag, and each value is read once from the meter's text getters. The list rows
 * reuse the stored values and captions, so the panel and the list show the same strings.
 */
#include "viewer/LiquidPage.h"

#include "meters/QX61base.h"
#include "platform/Format.h"

LiquidCaptions LiquidPanelCaptions(const QX61base& meter) {
  LiquidCaptions c;
  c.Volume1 = QStringLiteral("V1–объем жидкости суммарным итогом");
  c.Volume2 = QStringLiteral("V2–объем жидкости суммарным итогом");
  c.Flow1 = QStringLiteral("Q1-Расход жидкости в одном трубопроводе");
  c.Flow2 = QStringLiteral("Q2-Расход жидкости в другом трубопроводе");
  c.T1 = QStringLiteral("t1-Температура жидкости в одном трубопроводе");
  c.T2 = QStringLiteral("t2-Температура жидкости в другом трубопроводе");
  c.T3 = QStringLiteral("t3-Температура жидкости в третьем трубопроводе");
  // Any nonzero Modified selects the pressure captions with a unit, and zero selects the plain
  // input captions.
  if (meter.Modified != 0) {
    c.P1 = QStringLiteral("P1-давление в одном трубопроводе");
    c.P2 = QStringLiteral("P1-давление в другом трубопроводе");
    c.P1Units = QStringLiteral("МПa");
  } else {
    c.P1 = QStringLiteral("Р1 – первый входной параметр");
    c.P2 = QStringLiteral("Р2 – второй входной параметр");
    c.P1Units = QStringLiteral("-");
  }
  // P2Units is copied rather than set, so the two pressure rows always share one unit.
  c.P2Units = c.P1Units;
  return c;
}

LiquidPageTexts BuildLiquidPage(const QX61base& m, const QString& currentsHeaderCaption) {
  LiquidPageTexts page;
  // The captions are stored first and c refers to the page's own copy. The list therefore repeats
  // exactly the captions the panel gets.
  const LiquidCaptions& c = page.Captions = LiquidPanelCaptions(m);
  page.Type = m.GetModelName();
  page.Config = m.GetVersionText();
  page.Dn1 = platform::IntToStr(m.Dn1);
  page.Qmax = m.GetQmaxText();
  page.Qmin = m.GetQminText();
  page.Abonent = m.SubscriberNumber;
  page.Date = m.GetClockDateText();
  page.Time = m.GetClockTimeText();
  page.OperatingHours = m.GetOperatingHoursText();
  page.V1 = m.GetV1Text();
  page.V2 = m.GetV2Text();
  page.Q1 = m.GetQ1Text();
  page.Q2 = m.GetQ2Text();
  page.T1 = m.GetT1Text();
  page.T2 = m.GetT2Text();
  page.T3 = m.GetT3Text();
  page.P1 = m.GetP1Text();
  page.P2 = m.GetP2Text();

  const QString mm = QStringLiteral("мм"), flow = QStringLiteral("м³/ч"), volume = QStringLiteral("м³"),
                degrees = QStringLiteral("°С");
  // rows refers to page.ListRows, so the assignment fills the returned list directly.
  std::vector<ParamsListRow>& rows = page.ListRows;
  // Each row holds a caption, a value and a unit. The first row has only a caption and heads the
  // device block. Dn2, Q2max, Q2min and the K factors appear only here, not as page fields.
  rows = {
      {QStringLiteral("Информация о приборе:"), {}, {}},
      {QStringLiteral("Номер"), m.SerialText, {}},
      {QStringLiteral("Тип прибора"), page.Type, {}},
      {QStringLiteral("Номер абонента"), page.Abonent, {}},
      {QStringLiteral("Конфигурация"), page.Config, {}},
      {QStringLiteral("Ду1"), page.Dn1, mm},
      {QStringLiteral("Q1max"), page.Qmax, flow},
      {QStringLiteral("Q1min"), page.Qmin, flow},
      {QStringLiteral("Ду2"), platform::IntToStr(m.Dn2), mm},
      {QStringLiteral("Q2max"), m.GetQ2maxText(), flow},
      {QStringLiteral("Q2min"), m.GetQ2minText(), flow},
      {QStringLiteral("K1"), m.GetK1Text(), {}},
      {QStringLiteral("K2"), m.GetK2Text(), {}},
      {QStringLiteral("K3"), m.GetK3Text(), {}},
      {QStringLiteral("K4"), m.GetK4Text(), {}},
      {QStringLiteral("Kt"), m.GetKtText(), {}},
  };
  // The size before appending is 16, the index the currents header row will get. The caller can
  // find that row without counting.
  page.CurrentsHeaderIndex = int(rows.size());
  // Appends the header row and 12 value rows. The units come from the shared texts or from the
  // firmware's pressure units.
  rows.insert(rows.end(), {
                              {currentsHeaderCaption, {}, {}},
                              {QStringLiteral("Дата"), page.Date, {}},
                              {QStringLiteral("Время"), page.Time, {}},
                              {QStringLiteral("Наработка"), page.OperatingHours, QStringLiteral("час")},
                              {c.Volume1, page.V1, volume},
                              {c.Volume2, page.V2, volume},
                              {c.Flow1, page.Q1, flow},
                              {c.Flow2, page.Q2, flow},
                              {c.T1, page.T1, degrees},
                              {c.T2, page.T2, degrees},
                              {c.T3, page.T3, degrees},
                              {c.P1, page.P1, c.P1Units},
                              {c.P2, page.P2, c.P2Units},
                          });
  return page;
}
