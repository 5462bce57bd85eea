#include "meters/QX61base.h"

#include <algorithm>
#include <cassert>

QX61base::QX61base()
    : TimeoutTimer(std::make_unique<TOutTimer>()),
      MsgNoWorkOrErased(QStringLiteral(
          "Прибор не работал или старые показания были стёрты при очистке сегмента памяти")),
      MsgNoDailyData(QStringLiteral("Отсутствуют данные суточной статистики на ")),
      MsgNoHourlyData(QStringLiteral("Отсутствуют данные часовой статистики на ")),
      MsgMemoryFault(
          QStringLiteral("Возможен сбой памяти теплосчетчика или ошибка считывания данных")),
      MsgResetHint(QStringLiteral(
          "Возможно, показания интегратора были сброшены вручную при настройке теплосчётчика, "
          "либо теплосчётчик неисправен.")),
      Address(QStringLiteral("  ")) {}

QX61base::~QX61base() {
  // Deleting a meter that a pass still works on would leave that pass on
  // freed memory; CurrentMeter refuses such a replacement.
  assert(!IsBusy());
}

// ---- Reporting to the owner ----
// Each callback is copied before it runs: a handler may replace or clear
// the callbacks of the meter it was called from.

void QX61base::PostMessageLine(const QString& text) {
  if (TLineEvent line = OnMessageLine) line(text, clBlack, true);
  PostLogLine(text);
}

void QX61base::PostLogLine(const QString& text) {
  if (TLogLineEvent log = OnLogLine) log(text);
}

void QX61base::ClearMessageLine() {
  if (TLineEvent line = OnMessageLine) line(QString(), clWindowText, false);
}

void QX61base::PostStatusInfo(const QString& text, TextColor colour, bool visible) {
  if (TLineEvent status = OnStatusInfo) status(text, colour, visible);
}

void QX61base::SetProgressRange(int minimum, int maximum) {
  progress_range_set_ = true;
  progress_min_ = minimum;
  progress_max_ = std::max(minimum, maximum);
  if (TProgressRangeEvent range = OnProgressRange) range(minimum, maximum);
}

void QX61base::SetProgress(int position) {
  // A progress bar ignores or misdraws a position outside its range.
  if (progress_range_set_) position = std::clamp(position, progress_min_, progress_max_);
  if (TProgressEvent progress = OnProgress) progress(position);
}

void QX61base::DoAnimatePlay() {
  if (TNotifyEvent play = OnAnimatePlay) play(this);
}

void QX61base::DoAnimateStop() {
  if (TNotifyEvent stop = OnAnimateStop) stop(this);
}

void QX61base::DoReadFailed() {
  if (TNotifyEvent failed = OnReadFailed) failed(this);
}

void QX61base::DoReadDone() {
  if (TNotifyEvent done = OnReadDone) done(this);
}

void QX61base::DoMeterParamsDetected(int dn1, int qmin1Percent, int qmin2Percent, float qmax2,
                                     float qmax1) {
  if (TMeterParamsEvent detected = OnMeterParamsDetected)
    detected(dn1, qmin1Percent, qmin2Percent, qmax2, qmax1);
}

void QX61base::PostProcessingMessage(int stage, const QString& message, const QString& hint) {
  if (TProcessingStageEvent stageEvent = OnProcessingStage) stageEvent(stage, message, hint);
}

bool QX61base::AddEvent(const EventRecord& record) {
  const std::uint32_t index = EventCount.Value();
  if (!EventCount.Add()) return false;
  EventLog[index] = record;
  EventLogChanged();
  return true;
}

// Only the QX-61/3 line keeps a period's daily operating times.
void QX61base::SaveDayTrabValues(TDateTime, TDateTime) {}
void QX61base::RestoreDayTrabValues(TDateTime, TDateTime) {}
