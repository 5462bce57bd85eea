#pragma once
// The meter list as an item model: the parameters dialog's CountersListBox
// (and the reading window's meter choice) are views of MeterDatabase::Meters
// through it. The list changes under it through the dialog's commands, a
// load, a reading or a conversion; whoever changes it calls Refresh.

#include <QAbstractListModel>

class MeterList;

class MeterListModel : public QAbstractListModel {
  Q_OBJECT

public:
  explicit MeterListModel(const MeterList& list, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // Qt::DisplayRole: the entry's number text.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // The views read the list anew.
  void Refresh();

private:
  const MeterList& list_;
};
