#include "qso_result_table/qso_record_table_model.h"

#include <QBrush>

#include "theme/app_theme.h"

namespace {

QColor judgedColor(const QsoResultField& field) {
  const ColorScheme& colors = appTheme().colors;
  return field.isCorrect ? colors.onSurface : colors.error;
}

}  // namespace

void QsoRecordTableModel::setResults(QList<QsoResult> results) {
  beginResetModel();
  results_ = std::move(results);
  endResetModel();
}

int QsoRecordTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(results_.size());
}

int QsoRecordTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant QsoRecordTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= results_.size()) return {};
  const QsoResult& result = results_[index.row()];
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case utc:
          return result.utcText;
        case call:
          return result.callResult.text;
        case rst:
          return result.rstText;
        case exchange:
          return result.exchangeResult.text;
        case corrections:
          return result.correctionsText;
        default:
          return {};
      }
    case Qt::ForegroundRole:
      switch (index.column()) {
        case call:
          return judgedColor(result.callResult);
        case exchange:
          return judgedColor(result.exchangeResult);
        default:
          return appTheme().colors.onSurface;
      }
    case Qt::BackgroundRole:
      if (index.row() % 2 == 1) return appTheme().colors.surfaceContainerHighest;
      return {};
    default:
      return {};
  }
}

QVariant QsoRecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::ForegroundRole) return appTheme().colors.primary;
  if (role != Qt::DisplayRole) return {};
  static const QStringList titles = {QStringLiteral("UTC"), QStringLiteral("Call"),
                                     QStringLiteral("Rst"), QStringLiteral("Exchange"),
                                     QStringLiteral("Corrections")};
  return section >= 0 && section < titles.size() ? QVariant(titles[section]) : QVariant();
}
