#pragma once

#include <QTableWidget>

class CopyingStatistics;

// The 36 letters and digits in a grid, ten to a row, each cell coloured by
// the share of its copies that were wrong: the plain surface for none, the
// error colour at full strength from kFullScaleRate on. A character never
// heard stays on the dimmest surface. Each cell names its character; its
// counts are in its tooltip and accessible description. One stop of the Tab
// chain; the arrow keys move between the cells.
class CharacterHeatMap : public QTableWidget {
 public:
  static constexpr int kColumns = 10;
  static constexpr double kFullScaleRate = 0.25;

  explicit CharacterHeatMap(const CopyingStatistics& statistics, QWidget* parent = nullptr);

  // The cell of `character`, null for one not in the grid.
  QTableWidgetItem* cellOf(QChar character) const;
};
