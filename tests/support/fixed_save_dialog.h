#pragma once

#include <QString>
#include <optional>

#include "widgets/save_file_dialog.h"

// A save dialog that answers `answer` (absent: cancelled) under `filter` (the
// first one offered when empty), and remembers the name it suggested and the
// filters it offered.
class FixedSaveDialog : public SaveFileDialog {
 public:
  explicit FixedSaveDialog(std::optional<QString> answer, QString filter = QString())
      : answer(std::move(answer)), filter(std::move(filter)) {}
  QCoro::Task<std::optional<QString>> askSavePath(QString suggestedName) override {
    suggested = suggestedName;
    co_return answer;
  }
  QCoro::Task<std::optional<SaveTarget>> askSaveTarget(QString suggestedName,
                                                       QStringList filters) override {
    suggested = suggestedName;
    offeredFilters = filters;
    if (!answer) co_return std::nullopt;
    co_return SaveTarget{*answer, filter.isEmpty() ? filters.value(0) : filter};
  }
  std::optional<QString> answer;
  QString filter;
  QString suggested;
  QStringList offeredFilters;
};
