#include "widgets/save_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString inDocuments(const QString& name) {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(name);
}

}  // namespace

QString QtSaveFileDialog::suggestedPath(const QString& name) const {
  return lastFolder_.isEmpty() ? inDocuments(name) : QDir(lastFolder_).filePath(name);
}

void QtSaveFileDialog::remember(const QString& chosen) {
  lastFolder_ = QFileInfo(chosen).absolutePath();
}

QCoro::Task<std::optional<QString>> QtSaveFileDialog::askSavePath(QString suggestedName) {
  const QString chosen =
      QFileDialog::getSaveFileName(parent_, QString(), suggestedPath(suggestedName));
  if (chosen.isEmpty()) co_return std::nullopt;
  remember(chosen);
  co_return chosen;
}

QCoro::Task<std::optional<SaveTarget>> QtSaveFileDialog::askSaveTarget(QString suggestedName,
                                                                       QStringList filters) {
  QString filter = filters.value(0);
  const QString chosen =
      QFileDialog::getSaveFileName(parent_, QString(), suggestedPath(suggestedName),
                                   filters.join(QStringLiteral(";;")), &filter);
  if (chosen.isEmpty()) co_return std::nullopt;
  remember(chosen);
  co_return SaveTarget{chosen, filter};
}
