#pragma once
// What the parameters dialog (TParamsFrm) decides, without a window: the
// port list of its "Общие" page, the check of its whole-number fields before
// OK, and the labels of its "Приборы" page.

#include "meterdb/CounterDescr.h"

#include <QString>
#include <QStringList>

class QX61base;

// ---- "Общие" ---------------------------------------------------------------

// The settings the page shows, as the main window's parameters command copies
// them in and takes them back.
struct GeneralParams {
  QString ComPortName;       // RS232Box
  int AnswerTimeout = 6000;  // AnswerTimeOutEd, ms
  int MaxTryCount = 5;       // RepeatQueriesEd
  int DialRule = 0;          // PulsToneGroup: 0 pulse, 1 tone
  int DialTimeout = 30000;   // DialTimeOutEd shows it in seconds; ms here
  QString ModemInitString;   // InitModemStrEd
  bool ButtonsCaptions = true;     // UseButtonsCaptionsBox
  bool ButtonsListStyle = true;    // ListStyleCheckBox
  int DailyItog = 0;               // SutkiItogGroup
  bool ReadAllErrors = false;      // ReadFullerrorsStatBox
  bool PrintClassicReport = true;  // PrintClassicReportCheckBox

  bool operator==(const GeneralParams&) const = default;
};

// The program's port box: "COM1" to "COM255", the item equal to the setting
// chosen (letter case aside). A setting that is none of them (a device path)
// stands as an item of its own at the top and is chosen, so that confirming
// the dialog keeps it.
struct PortChoice {
  QStringList items;
  int selected = 0;
};
PortChoice ProgramPortChoice(const QString& setting);

// The page's whole-number fields, in the order OK checks them.
enum class GeneralField { None, AnswerTimeout, RepeatQueries, DialTimeout };

struct GeneralCheck {
  GeneralField refused = GeneralField::None;
  QString message;  // for the "Ошибка ввода" box
};

// OK refuses a field whose text is no whole number (the key filter keeps
// letters out but not an emptied field or a paste); nothing is taken back then.
GeneralCheck CheckGeneralTexts(const QString& answer_timeout, const QString& repeat_queries,
                               const QString& dial_timeout);

// AnswerTimeOutEdExit: the text the field keeps. A number below 1000 becomes
// "1000"; text that is no whole number stays and `*invalid` is set.
QString AnswerTimeoutAfterExit(const QString& text, bool* invalid);
// The application's message for a text that is no whole number.
QString InvalidIntegerText(const QString& text);

// DialTimeOutEdKeyPress: whether a typed character is kept (digits only;
// Backspace too is discarded).
bool IsAcceptedDigitKey(QChar c);

// ---- "Приборы" ---------------------------------------------------------------

struct MeterPageTexts {
  QString Type;         // TypeText
  QString Abonent;      // AbonentText
  QString Info;         // InfoEdit
  QString Dy;           // DYText
  QString Gmax;         // GmaxText
  QString Modif;        // ModifLab
  QString BoundRate;    // BoundRateLab
  QString ConnectType;  // ConnectTypeLab
  QString ReadPort;     // ReadPortLab

  bool operator==(const MeterPageTexts&) const = default;
};

// ShowSelectedMeter's labels for a record (null: none selected, all empty).
// `program_port` is the text of the "Общие" page's port box.
MeterPageTexts MeterPageTextsFor(const tagCOUNTER_DESCR* record, const QString& program_port);

// The add command's last step: a current meter gives the new record its
// model, modified flag, DN, Qmax and reading speed.
void ApplyCurrentMeter(const QX61base& meter, tagCOUNTER_DESCR& record);
