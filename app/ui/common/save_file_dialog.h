#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <optional>

class QWidget;

// Asks the operator where to save a file; absent when he cancels.
class SaveFileDialog {
 public:
  virtual ~SaveFileDialog() = default;
  virtual QCoro::Task<std::optional<QString>> askSavePath(QString suggestedName) = 0;
};

// The platform's own save dialog, opened over `parent`.
class QtSaveFileDialog final : public SaveFileDialog {
 public:
  explicit QtSaveFileDialog(QWidget* parent = nullptr) : parent_(parent) {}
  QCoro::Task<std::optional<QString>> askSavePath(QString suggestedName) override;

 private:
  QWidget* parent_;
};
