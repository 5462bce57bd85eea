#include "viewer/LogGrids.h"

#include "meters/QX61base.h"
#include "platform/Format.h"

#include <algorithm>
#include <array>

const QString kErrorEndText = QStringLiteral("Кон");

namespace {

// A grid column's default width in the form layout. The date and time
// columns of the errors page keep it, or are as wide as their texts in a
// font that needs more.
constexpr int kDefaultColWidth = 64;

// A sample measured plus a margin, at least MinWidth; no sample: MinWidth.
struct LogColumn {
  const char16_t* Caption;
  const char16_t* Sample;
  int Margin;
  int MinWidth = 0;
};

const std::array<LogColumn, 6> kErrorsColumns = {{
    {u"№", u"16384", 10},
    {u"ОШ.", u"ОШ.", 5},
    {u"Дата", u"00.00.2020", 5, kDefaultColWidth},
    {u"Время", u"00:00:00", 5, kDefaultColWidth},
    {u"Номер ош.", u"Номер ош.", 5},
    {u"Описание", u"ШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШ", 5},
}};

const std::array<LogColumn, 4> kMessagesColumns = {{
    {u"№", u"1024", 5},
    {u"Операция", nullptr, 0, 100},
    {u"Сообщение", nullptr, 0, 200},
    {u"Примечание", nullptr, 0, 200},
}};

constexpr int kMessageColumn = 2;
constexpr int kNoteColumn = 3;

template <std::size_t N>
void SetupLogGrid(TStringGridModel& grid, const std::array<LogColumn, N>& columns, const TextWidth& width) {
  TStringGridModel::FillScope fill(grid);
  grid.Reshape(int(N), 1, 0);
  for (std::size_t c = 0; c < N; ++c) {
    const LogColumn& column = columns[c];
    grid.SetCells(int(c), 0, QString::fromUtf16(column.Caption));
    const int measured = column.Sample ? width(QString::fromUtf16(column.Sample)) + column.Margin : 0;
    grid.SetColWidths(int(c), std::max(measured, column.MinWidth));
  }
}

// Drops every row below the caption row and makes `count` new empty ones.
void KeepCaptionRow(TStringGridModel& grid, int count) {
  grid.SetRowCount(1);
  grid.SetRowCount(count + 1);
  grid.SetFixedRows(count > 0 ? 1 : 0);
}

}  // namespace

void SetupErrorsGrid(TStringGridModel& grid, const TextWidth& width) { SetupLogGrid(grid, kErrorsColumns, width); }

void FillErrorsGrid(TStringGridModel& grid, const QX61base& meter) {
  const int count = int(meter.EventCount.Value());
  TStringGridModel::FillScope fill(grid);
  KeepCaptionRow(grid, count);
  for (int i = 0; i < count; ++i) {
    const int row = i + 1;
    grid.SetCells(0, row, platform::IntToStr(row));
    grid.SetCells(1, row, meter.GetEventEdgeText(i));
    grid.SetCells(2, row, meter.GetEventDateText(i));
    grid.SetCells(3, row, meter.GetEventTimeText(i));
    grid.SetCells(4, row, meter.GetEventCodeText(i));
    grid.SetCells(5, row, meter.GetEventDescription(i));
  }
  // As in the hourly and daily grids, a data row is current from the start:
  // the errors statement takes its period from the selection.
  if (count > 0 && grid.Selection().Top < grid.FixedRows())
    grid.SetSelection({grid.FixedCols(), grid.FixedRows(), grid.ColCount() - 1, grid.FixedRows()});
}

void SetupMessagesGrid(TStringGridModel& grid, const TextWidth& width) {
  SetupLogGrid(grid, kMessagesColumns, width);
}

QString ProcessingStageText(int stage) {
  switch (stage) {
    case 1: return QStringLiteral("Заполнение таблицы");
    case 2: return QStringLiteral("Подведение итогов");
    case 3: return QStringLiteral("Обработка ошибок");
    case 4: return QStringLiteral("Проверка интеграторов");
    default: return QString();
  }
}

void AppendProcessingMessage(TStringGridModel& grid, const QString& operation, const QString& message,
                             const QString& note, const WrappedHeight& height) {
  grid.SetFixedRows(1);
  grid.AppendRow();
  const int row = grid.RowCount() - 1;
  grid.SetCells(0, row, platform::IntToStr(row));
  grid.SetCells(1, row, operation);
  grid.SetCells(kMessageColumn, row, message);
  grid.SetCells(kNoteColumn, row, note);
  int rowHeight = height(message, grid.ColWidths(kMessageColumn));
  if (!note.isEmpty()) rowHeight = std::max(rowHeight, height(note, grid.ColWidths(kNoteColumn))) + 2;
  grid.SetRowHeights(row, rowHeight);
  grid.SetTopRow(1);
}

void ClearProcessingMessages(TStringGridModel& grid) {
  TStringGridModel::FillScope fill(grid);
  KeepCaptionRow(grid, 0);
}

int ProcessingMessageCount(const TStringGridModel& grid) { return std::max(grid.RowCount() - 1, 0); }
