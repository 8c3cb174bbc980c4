#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// A file to save and the file-type filter the operator chose it under.
struct SaveTarget {
  QString path;
  QString filter;
};

// Asks the operator where to save a file; absent when he cancels.
class SaveFileDialog {
 public:
  virtual ~SaveFileDialog() = default;
  virtual QCoro::Task<std::optional<QString>> askSavePath(QString suggestedName) = 0;
  // The same, offering the file types of `filters` ("Cabrillo (*.log)"), the
  // first one chosen at the start.
  virtual QCoro::Task<std::optional<SaveTarget>> askSaveTarget(QString suggestedName,
                                                               QStringList filters) = 0;
};

// The platform's own save dialog, opened over `parent`: in the documents
// folder, then in the folder last saved into.
class QtSaveFileDialog final : public SaveFileDialog {
 public:
  explicit QtSaveFileDialog(QWidget* parent = nullptr) : parent_(parent) {}
  QCoro::Task<std::optional<QString>> askSavePath(QString suggestedName) override;
  QCoro::Task<std::optional<SaveTarget>> askSaveTarget(QString suggestedName,
                                                       QStringList filters) override;

 private:
  // Where the suggested file lies: the folder last saved into, else documents.
  QString suggestedPath(const QString& name) const;
  void remember(const QString& chosen);

  QWidget* parent_;
  QString lastFolder_;
};
