#pragma once

#include <QDialog>
#include <optional>

#include "training/copying_statistics.h"

class AppDatabase;
class CharacterHeatMap;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// "Copying statistics": what the operator copies wrong over every contact
// stored, read from the database when the dialog opens: a heat map of the
// letters and digits and the most frequent confusions, or the word that no
// contact is stored yet.
class CopyingStatisticsDialog : public QDialog {
 public:
  static constexpr qsizetype kListedConfusions = 10;

  explicit CopyingStatisticsDialog(AppDatabase& database, QWidget* parent = nullptr);

  // What was read; absent while reading and after a failure.
  const std::optional<CopyingStatistics>& statistics() const { return statistics_; }
  // The grid and the list, once statistics with contacts have been read.
  CharacterHeatMap* heatMap() const { return heatMap_; }
  QListWidget* confusions() const { return confusions_; }
  // The line that says what is shown: reading, no contacts, a failure or the totals.
  QLabel* status() const { return status_; }

  void showStatistics(CopyingStatistics statistics);
  void showFailure(const QString& error);

 private:
  void fitToContent();

  std::optional<CopyingStatistics> statistics_;
  QVBoxLayout* content_;
  QLabel* status_;
  CharacterHeatMap* heatMap_ = nullptr;
  QListWidget* confusions_ = nullptr;
  QPushButton* close_;
};
