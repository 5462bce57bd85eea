#pragma once
// The link settings: time-outs, retries and the modem's dialling, shared by
// the detector, the catalogue reader and the meter objects' read-outs.
// app/ProgramSettings loads them from section "PARAMS" at start and saves
// them; their built-in values stand until then.

#include <QString>

struct LinkSettings {
  int AnswerTimeout = 6000;       // ms: wait for a device answer
  int MaxTryCount = 5;            // unanswered requests before the continue question
  int ReadComTimeout = 500;       // ms: read interval time-out of a meter link
  int TimeoutMult = 0;            // ms: read total time-out multiplier of a meter link
  int TimeoutConst = 0;           // ms: read total time-out constant of a meter link
  int ReadComTimeoutAdap = 1;     // ms: the same three for a transfer-adapter link
  int TimeoutMultAdap = 0;
  int TimeoutConstAdap = 0;
  int DialTimeout = 30000;        // ms: wait for the carrier after dialling (stored in seconds)
  int DialRule = 0;               // 1 tone, 0 pulse dialling
  QString ModemInitString;        // sent before dialling when not empty (8-bit text in the file)
};

// The program's link settings.
extern LinkSettings LinkParams;
