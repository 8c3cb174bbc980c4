#include "copying_statistics/character_heat_map.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "theme/app_theme.h"
#include "theme/monospace_font.h"
#include "training/copying_statistics.h"

namespace {

constexpr int kCellSize = 40;

QColor blend(const QColor& from, const QColor& to, double share) {
  const auto mix = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
  return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                mix(from.blue(), to.blue()));
}

QString countsText(const CharacterCopying& counts) {
  if (counts.heard == 0) return QStringLiteral("not heard yet");
  return QStringLiteral("heard %1, copied wrong %2 (%3%)")
      .arg(counts.heard)
      .arg(counts.wrong)
      .arg(QString::number(100.0 * counts.errorRate(), 'f', 1));
}

QTableWidgetItem* cellFor(const CharacterCopying& counts) {
  const ColorScheme& colors = appTheme().colors;
  auto* cell = new QTableWidgetItem(QString(counts.character));
  cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  cell->setTextAlignment(Qt::AlignCenter);
  const QString counted = countsText(counts);
  cell->setToolTip(QStringLiteral("%1: %2").arg(counts.character).arg(counted));
  cell->setData(Qt::AccessibleTextRole, QString(counts.character));
  cell->setData(Qt::AccessibleDescriptionRole, counted);
  if (counts.heard == 0) {
    cell->setBackground(colors.surfaceContainerLow);
    cell->setForeground(colors.outline);
    return cell;
  }
  const double share = std::min(1.0, counts.errorRate() / CharacterHeatMap::kFullScaleRate);
  cell->setBackground(blend(colors.surfaceContainerHighest, colors.error, share));
  cell->setForeground(share < 0.5 ? colors.onSurface : colors.onError);
  return cell;
}

// Paints each cell in its own colours, a little apart from its neighbours,
// and rings the one under the keyboard; a style sheet's item rule would
// paint over the cells' colours.
class HeatCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (!index.data(Qt::DisplayRole).isValid()) return;
    const QRect cell = option.rect.adjusted(2, 2, -2, -2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(index.data(Qt::BackgroundRole).value<QBrush>());
    painter->drawRoundedRect(cell, 4, 4);
    if (option.state.testFlag(QStyle::State_HasFocus)) {
      painter->setPen(QPen(appTheme().colors.primary, 3));
      painter->setBrush(Qt::NoBrush);
      painter->drawRoundedRect(cell.adjusted(1, 1, -1, -1), 4, 4);
    }
    painter->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
    painter->setFont(option.font);
    painter->drawText(cell, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
    painter->restore();
  }
};

}  // namespace

CharacterHeatMap::CharacterHeatMap(const CopyingStatistics& statistics, QWidget* parent)
    : QTableWidget(parent) {
  setObjectName(QStringLiteral("characterHeatMap"));
  setAccessibleName(QStringLiteral("Copying errors per character"));
  const QList<CharacterCopying>& characters = statistics.characters();
  const int rows = static_cast<int>((characters.size() + kColumns - 1) / kColumns);
  setRowCount(rows);
  setColumnCount(kColumns);
  for (int index = 0; index < characters.size(); ++index) {
    setItem(index / kColumns, index % kColumns, cellFor(characters[index]));
  }
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(kCellSize);
  horizontalHeader()->setDefaultSectionSize(kCellSize);
  verticalHeader()->setDefaultSectionSize(kCellSize);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the grid; the arrow keys move in it.
  setTabKeyNavigation(false);
  setSelectionMode(QAbstractItemView::NoSelection);
  setShowGrid(false);
  setFont(monospaceFont(16));
  setFrameShape(QFrame::NoFrame);
  const ColorScheme& colors = appTheme().colors;
  setStyleSheet(QStringLiteral("QTableWidget { background: %1; }").arg(colors.surface.name()));
  setItemDelegate(new HeatCellDelegate(this));
  setFixedSize(kColumns * kCellSize, rows * kCellSize);
  setCurrentCell(0, 0);
}

QTableWidgetItem* CharacterHeatMap::cellOf(QChar character) const {
  const qsizetype index = CopyingStatistics::countedCharacters().indexOf(character);
  if (index < 0) return nullptr;
  return item(static_cast<int>(index / kColumns), static_cast<int>(index % kColumns));
}
