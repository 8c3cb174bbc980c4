#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>

#include "theme/app_theme.h"
#include "ui/main_page/main_page_fixture.h"

namespace {

using QsoRecordTableTest = MainPageTest;

QVariant cell(const QsoRecordTableModel& model, int row, int column, int role = Qt::DisplayRole) {
  return model.data(model.index(row, column), role);
}

}  // namespace

TEST_F(QsoRecordTableTest, FollowsTheCurrentRunWithDupesAndWrongEntriesInTheErrorColour) {
  const QsoRecordTableModel& model = table();
  EXPECT_EQ(model.columnCount(), 7);
  QStringList titles;
  for (int column = 0; column < model.columnCount(); ++column) {
    titles.append(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
  }
  EXPECT_EQ(titles, (QStringList{"Time", "Call", "RST", "Exchange", "Pts", "Mult", "Corrections"}));
  EXPECT_EQ(model.rowCount(), 0);

  start();
  insertQso(125, QStringLiteral("K1ABC"), QStringLiteral("K1ABC"), QStringLiteral("015"),
            QStringLiteral("051"));
  insertQso(130, QStringLiteral("K1ABC"), QStringLiteral("K1ABC"));
  ASSERT_NO_FATAL_FAILURE(untilTableRows(2));

  const ColorScheme& colors = appTheme().colors;
  EXPECT_EQ(cell(model, 0, QsoRecordTableModel::utc), "00:02:05");
  // Added rows widen the columns sized to their contents as a new list does.
  QTableView& shown = page().recordTable().view();
  QStyleOptionViewItem option;
  option.initFrom(&shown);
  EXPECT_GE(
      shown.horizontalHeader()->sectionSize(QsoRecordTableModel::utc),
      shown.itemDelegate()->sizeHint(option, model.index(0, QsoRecordTableModel::utc)).width());
  EXPECT_EQ(cell(model, 0, QsoRecordTableModel::rst), "59");
  EXPECT_EQ(cell(model, 0, QsoRecordTableModel::call, Qt::ForegroundRole).value<QColor>(),
            colors.onSurface);
  EXPECT_EQ(cell(model, 0, QsoRecordTableModel::exchange, Qt::ForegroundRole).value<QColor>(),
            colors.error);
  EXPECT_EQ(cell(model, 0, QsoRecordTableModel::corrections), "051");
  EXPECT_EQ(cell(model, 1, QsoRecordTableModel::corrections), "DUPE");
  // Valued by the run's contest (CQ WPX): K1 is a new prefix, worth points as
  // logged; the repeat is worth nothing.
  EXPECT_NE(cell(model, 0, QsoRecordTableModel::points), "0");
  EXPECT_EQ(cell(model, 0, QsoRecordTableModel::newMultipliers), "+1");
  EXPECT_EQ(cell(model, 1, QsoRecordTableModel::points), "0");
  EXPECT_EQ(cell(model, 1, QsoRecordTableModel::newMultipliers), "");
  EXPECT_FALSE(cell(model, 0, QsoRecordTableModel::utc, Qt::BackgroundRole).isValid());
  EXPECT_EQ(cell(model, 1, QsoRecordTableModel::utc, Qt::BackgroundRole).value<QColor>(),
            colors.surfaceContainerHighest)
      << "odd rows are shaded";

  manager().stopContest();
  station().settle();
  EXPECT_EQ(model.rowCount(), 2) << "stopping leaves the table as it is";
  start();
  ASSERT_NO_FATAL_FAILURE(untilTableRows(0));
}

TEST_F(QsoRecordTableTest, TheNewestOfTwentyContactsIsInView) {
  start();
  for (int n = 0; n < 20; ++n) {
    insertQso(n + 1, QStringLiteral("K%1ABC").arg(n), QStringLiteral("K%1ABC").arg(n));
  }
  ASSERT_NO_FATAL_FAILURE(untilTableRows(20));
  QCoreApplication::processEvents();

  QTableView& view = page().recordTable().view();
  EXPECT_EQ(view.rowHeight(0), QsoRecordTable::kRowHeight + QsoRecordTable::kRowGap);
  EXPECT_GT(view.verticalScrollBar()->maximum(), 0) << "twenty rows do not fit";
  EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
  const QRect newest = view.visualRect(table().index(19, 0));
  EXPECT_TRUE(view.viewport()->rect().contains(newest)) << "the newest row is fully shown";

  // On a large window the rows grow, and still more of them show.
  const int rowsShown = view.viewport()->height() / view.rowHeight(0);
  page().resize(1600, 1000);
  QCoreApplication::processEvents();
  EXPECT_GT(view.rowHeight(0), QsoRecordTable::kRowHeight + QsoRecordTable::kRowGap);
  EXPECT_GT(view.viewport()->height() / view.rowHeight(0), rowsShown);
}
