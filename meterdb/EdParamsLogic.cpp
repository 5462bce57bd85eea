/*
 * Holds the parameters dialog's decisions as plain functions: the port list, the whole-number
 * checks, the answer-timeout floor, the digit filter and the meters page's labels. Each works only
 * on the texts or the record it is given and keeps no state, so none depends on another having
 * been called first.
 */
#include "meterdb/EdParamsLogic.h"

#include "common/MeterModel.h"
#include "common/Uses.h"
#include "meterdb/AddEditCounterLogic.h"
#include "meters/QX61base.h"
#include "platform/Format.h"

namespace {

constexpr int kLeastAnswerTimeout = 1000;

const QString kWholeNumberRequired = QStringLiteral("Поле \"%1\" должно содержать целое число");

}  // namespace

PortChoice ProgramPortChoice(const QString& setting) {
  // Starts from COM1 to COM255 with the first item chosen, so a setting found in the list only
  // moves the choice.
  PortChoice choice{ComPortNames(), 0};
  // Compared upper-cased, so "com3" chooses "COM3", item 2.
  const int index = choice.items.indexOf(setting.toUpper());
  if (index >= 0)
    choice.selected = index;
  else
    choice.items.prepend(setting);
  return choice;
}

GeneralCheck CheckGeneralTexts(const QString& answer_timeout, const QString& repeat_queries,
                               const QString& dial_timeout) {
  // Listed in the order OK checks them, so the first field that fails is the one refused.
  const struct {
    GeneralField field;
    const QString& text;
    const char* label;
  } fields[] = {
      {GeneralField::AnswerTimeout, answer_timeout, "Время ожидания ответа прибора (млсек)"},
      {GeneralField::RepeatQueries, repeat_queries, "Число повторов запросов"},
      {GeneralField::DialTimeout, dial_timeout, "Время на установку связи (секунд)"},
  };
  for (const auto& f : fields) {
    int value = 0;
    // Stops at the first field that does not convert; the label is decoded from UTF-8 into the
    // message.
    if (!platform::TryStrToInt(f.text, value)) return {f.field, kWholeNumberRequired.arg(QString::fromUtf8(f.label))};
  }
  // All three converted: refused stays None and the message empty.
  return {};
}

QString InvalidIntegerText(const QString& text) {
  return QStringLiteral("'") + text + QStringLiteral("' не является целым числом");
}

QString AnswerTimeoutAfterExit(const QString& text, bool* invalid) {
  int value = 0;
  *invalid = !platform::TryStrToInt(text, value);
  // Only a valid number below the floor is replaced: "500" becomes "1000", while "abc" and "2000"
  // come back unchanged.
  if (!*invalid && value < kLeastAnswerTimeout) return QString::number(kLeastAnswerTimeout);
  return text;
}

// ASCII digits only; Backspace and every other control character are rejected too.
bool IsAcceptedDigitKey(QChar c) { return c >= u'0' && c <= u'9'; }

MeterPageTexts MeterPageTextsFor(const tagCOUNTER_DESCR* r, const QString& program_port) {
  MeterPageTexts t;
  // No record: every label stays empty.
  if (r == nullptr) return t;
  t.Type = MeterModelName(r->TYPE);
  t.Abonent = r->ABONENT;
  t.Info = RecordInfoLine(*r);
  t.Dy = QString::number(r->DY);
  t.Gmax = DecimalFieldText(r->Gmax);
  t.Modif = r->MODIF != 0 ? ModifiedMeterText : UnmodifiedMeterText;
  t.BoundRate = QString::number(r->BOUNDRATE);
  t.ConnectType = r->CONTYPE == 1 ? ModemLinkText : DirectLinkText;
  // Port 0 shows the program's port by its box text; 3 shows "COM3".
  t.ReadPort = r->READPORT == 0 ? program_port : QStringLiteral("COM%1").arg(r->READPORT);
  return t;
}

void ApplyCurrentMeter(const QX61base& meter, tagCOUNTER_DESCR& record) {
  record.TYPE = static_cast<std::int32_t>(meter.Model);
  record.MODIF = static_cast<std::int32_t>(meter.Modified);
  record.DY = static_cast<std::int32_t>(meter.Dn1);
  record.Gmax = meter.Qmax1;
  record.BOUNDRATE = static_cast<std::int32_t>(meter.BaudRate);
}
