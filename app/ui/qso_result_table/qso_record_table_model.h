#pragma once

#include <QAbstractTableModel>
#include <QList>

#include "qso_result_table/qso_result.h"

// The contact table's rows as a model: five columns (UTC, Call, Rst,
// Exchange, Corrections), wrong entries in the error colour and every second
// row shaded.
class QsoRecordTableModel : public QAbstractTableModel {
 public:
  enum Column { utc, call, rst, exchange, points, newMultipliers, corrections };
  static constexpr int kColumnCount = 7;

  using QAbstractTableModel::QAbstractTableModel;

  // Shows `results`: as rows added after the ones shown when it begins with
  // them, otherwise in place of every row.
  void setResults(QList<QsoResult> results);
  const QList<QsoResult>& results() const { return results_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QList<QsoResult> results_;
};
