/*
 * Presents the meter list as a flat, read-only list model that reads row count and texts from the
 * list on every call.
 */
#include "meterdb/MeterListModel.h"

#include "meterdb/MeterDatabase.h"

MeterListModel::MeterListModel(const MeterList& list, QObject* parent) : QAbstractListModel(parent), list_(list) {}

int MeterListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.Count(); }

QVariant MeterListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= list_.Count() || role != Qt::DisplayRole) return {};
  return list_.Text(index.row());
}

// An empty reset makes every view drop all rows and read them again.
void MeterListModel::Refresh() {
  beginResetModel();
  endResetModel();
}
