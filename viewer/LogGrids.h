#pragma once
// The viewer's two log grids as plain operations on their models: the
// errors page (the meter's event log, one row per start or end of an error)
// and the processing-messages page (what the statement passes report).

#include "viewer/GridLayouts.h"
#include "viewer/StringGridModel.h"

#include <QString>

#include <functional>

class QX61base;

// ---- Errors page ----

// The edge text of a row that ends an error (column 1); such rows are
// drawn in magenta.
extern const QString kErrorEndText;

// Captions and widths, once: 6 columns, the caption row.
void SetupErrorsGrid(TStringGridModel& grid, const TextWidth& width);
// One row per event record of the meter; the caption row fixed only when
// there are records.
void FillErrorsGrid(TStringGridModel& grid, const QX61base& meter);

// ---- Processing messages page ----

// Height in pixels of a text word-wrapped into `width` pixels.
using WrappedHeight = std::function<int(const QString& text, int width)>;

// Captions and widths, once: 4 columns, the caption row.
void SetupMessagesGrid(TStringGridModel& grid, const TextWidth& width);
// "Заполнение таблицы" ... for the stages 1 to 4; empty for any other.
QString ProcessingStageText(int stage);
// Appends one numbered row, high enough for the message and the note
// wrapped in their columns, and shows the first message at the top.
void AppendProcessingMessage(TStringGridModel& grid, const QString& operation, const QString& message,
                             const QString& note, const WrappedHeight& height);
// The caption row alone.
void ClearProcessingMessages(TStringGridModel& grid);
// Messages in the grid.
int ProcessingMessageCount(const TStringGridModel& grid);
