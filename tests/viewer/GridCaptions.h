#pragma once
// A grid's caption row as one text, the captions joined with '|'.

#include "viewer/StringGridModel.h"

#include <QString>
#include <QStringList>

namespace viewertest {

inline QString Captions(const TStringGridModel& grid) {
  QStringList row;
  for (int c = 0; c < grid.ColCount(); ++c) row << grid.Cells(c, 0);
  return row.join(QLatin1Char('|'));
}

}  // namespace viewertest
