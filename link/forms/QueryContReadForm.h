#pragma once
// The continue question's window (ContinueReadQuestion,
// link/line/ContinueReadQuestion.h): it counts down and answers "Да" by
// itself when nobody reacts.

#include "link/line/ContinueReadQuestion.h"
#include "platform/WinTypes.h"

#include <QDialog>

class QCloseEvent;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The dialog. Created once at program start (QueryContReadFrm) and reused
// for every question; hidden in between. Its count-down runs on the
// program's tick count (platform/Clock.h), so a test's clock drives it.
class TQueryContReadFrm : public QDialog, public ContinueReadQuestion {
  Q_OBJECT

public:
  explicit TQueryContReadFrm(QWidget* parent = nullptr);
  ~TQueryContReadFrm() override;

  // Shows the question modally; its modal result.
  int Ask(int unanswered, int timeout_ms) override;
  // One tick of the count-down (Timer1's OnTimer).
  void Timer1Timer();

  QLabel* Label1;       // the question
  QLabel* Image1;       // a fixed picture
  QLabel* Label2;       // "Чтение продолжится автоматически через"
  QLabel* RestTimeLab;  // whole seconds left
  QLabel* Label4;       // "секунд (ы)"
  QPushButton* Button1;  // "Да"
  QPushButton* Button2;  // "Нет"
  QProgressBar* ProgressBar;  // time left in units of 10 ms

  // Timer1: ticks every Timer1Interval ms of the tick count while enabled.
  static constexpr platform::DWORD Timer1Interval = 1000;
  bool Timer1Enabled() const { return timer1_enabled_; }
  // The count-down position (the progress bar shows it, never below 0).
  int Position() const { return position_; }

protected:
  void reject() override;  // Esc
  void closeEvent(QCloseEvent* event) override;

private:
  void SetTimer1Enabled(bool enabled);
  void PollTimer1();

  QTimer* poll_;
  bool timer1_enabled_ = false;
  platform::DWORD last_tick_ = 0;
  int position_ = 0;
};

// The program's instance; null until the program start creates it.
extern TQueryContReadFrm* QueryContReadFrm;
