#pragma once

#include <QString>
#include <optional>

#include "ui/common/save_file_dialog.h"

// A save dialog that always gives the same answer (absent: cancelled) and
// remembers the name it suggested.
class FixedSaveDialog : public SaveFileDialog {
 public:
  explicit FixedSaveDialog(std::optional<QString> answer) : answer_(std::move(answer)) {}
  QCoro::Task<std::optional<QString>> askSavePath(QString suggestedName) override {
    suggested = suggestedName;
    co_return answer_;
  }
  QString suggested;

 private:
  std::optional<QString> answer_;
};
