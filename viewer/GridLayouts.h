#pragma once
// The hourly and daily grids of the viewer as data: per meter family one
// table of columns, each column a caption, a width sample with its margin
// and the meter operation that gives a record's cell. A column may carry a
// condition on the meter (firmware version, third channel, ...); the
// columns whose condition holds make the grid, in table order.
//
// The operations are the meter object's: the virtual ones answer for the
// meter's own class, the plain operations of one class (QX61Modif,
// QX61NormalM02, ...) are reached through a checked cast, and a meter of
// another class shows "----" there. Widths are measured with the caller's
// TextWidth, the form's font in the program.

#include "viewer/StringGridModel.h"

#include <QString>

#include <functional>
#include <span>

class QX61base;

// Pixel width of a text in the grid's font.
using TextWidth = std::function<int(const QString&)>;

using MeterText = QString (*)(const QX61base&);
using RecordText = QString (*)(const QX61base&, int record);
using MeterTest = bool (*)(const QX61base&);

// A fixed text, or one the meter gives; neither: not set.
struct TextSource {
  const char16_t* Fixed = nullptr;
  MeterText Of = nullptr;

  TextSource() = default;
  TextSource(const char16_t* text) : Fixed(text) {}
  TextSource(MeterText of) : Of(of) {}
  bool IsSet() const { return Fixed != nullptr || Of != nullptr; }
  QString Get(const QX61base& meter) const;
};

struct GridColumn {
  MeterTest When;      // null: always
  TextSource Caption;
  TextSource Sample;   // the width's text; not set: the caption
  int Margin;
  RecordText Cell;     // null: the layout leaves the cells empty
};

// The grid layouts of the meter families.
enum class ArchiveLayout {
  None,           // no archive filler: both grids are emptied
  Standard,       // FillStatGrids
  StandardModif,  // FillStatGrids, then AddModifColumns
  NormalM02,      // FillStatGridsNormalM02
  ModifM02,       // FillStatGridsModifM02
  QX613M,         // FillStatGridsQX613M
  Liquid,         // the liquid meters' normal firmware
  LiquidModif,    // and their modified firmware
};

// The layout by data source, modification flag, region code and model.
ArchiveLayout ChooseArchiveLayout(const QX61base& meter);

// A liquid meter's layout, by its modification flag.
ArchiveLayout LiquidArchiveLayout(const QX61base& meter);

// The columns of a layout (empty for None).
std::span<const GridColumn> HourColumns(ArchiveLayout layout);
std::span<const GridColumn> DayColumns(ArchiveLayout layout);

// Empties the grid, then lays the columns out for the meter and fills one
// row per record (row 0 the captions, fixed only when there are records).
void FillArchiveGrid(TStringGridModel& grid, const QX61base& meter, std::span<const GridColumn> columns,
                     int recordCount, const TextWidth& width);

// Both grids of the meter by its layout (ChooseArchiveLayout), or by the
// layout given.
void FillArchiveGrids(TStringGridModel& hourGrid, TStringGridModel& dayGrid, const QX61base& meter,
                      const TextWidth& width);
void FillLayoutGrids(TStringGridModel& hourGrid, TStringGridModel& dayGrid, const QX61base& meter,
                     ArchiveLayout layout, const TextWidth& width);

// Every column as wide as its widest text, the caption row's included, plus
// `margin`.
void FitColumnsToTexts(TStringGridModel& grid, int margin, const TextWidth& width);
