#include "qso_result_table/qso_record_table_model.h"

#include <QBrush>
#include <algorithm>

#include "theme/app_theme.h"

namespace {

QColor judgedColor(const QsoResultField& field) {
  const ColorScheme& colors = appTheme().colors;
  return field.isCorrect ? colors.onSurface : colors.error;
}

}  // namespace

void QsoRecordTableModel::setResults(QList<QsoResult> results) {
  const qsizetype shown = results_.size();
  const bool appended =
      results.size() > shown && std::equal(results_.begin(), results_.end(), results.begin());
  if (!appended) {
    beginResetModel();
    results_ = std::move(results);
    endResetModel();
    return;
  }
  beginInsertRows({}, static_cast<int>(shown), static_cast<int>(results.size() - 1));
  results_ = std::move(results);
  endInsertRows();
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
        case points:
          return result.pointsText;
        case newMultipliers:
          return result.newMultipliersText;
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
        case newMultipliers:
          return appTheme().colors.primary;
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
  if (role == Qt::ToolTipRole) {
    switch (section) {
      case utc:
        return QStringLiteral("Time into the run when the contact was logged");
      case points:
        return QStringLiteral("QSO points the contact claims as logged");
      case newMultipliers:
        return QStringLiteral("New multipliers the contact brings");
      default:
        return {};
    }
  }
  if (role != Qt::DisplayRole) return {};
  // The time is the run's own, counted from its start.
  static const QStringList titles = {QStringLiteral("Time"),       QStringLiteral("Call"),
                                     QStringLiteral("RST"),        QStringLiteral("Exchange"),
                                     QStringLiteral("Pts"),        QStringLiteral("Mult"),
                                     QStringLiteral("Corrections")};
  return section >= 0 && section < titles.size() ? QVariant(titles[section]) : QVariant();
}
