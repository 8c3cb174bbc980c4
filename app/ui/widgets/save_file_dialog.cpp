#include "widgets/save_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace {

QString inDocuments(const QString& name) {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(name);
}

}  // namespace

QCoro::Task<std::optional<QString>> QtSaveFileDialog::askSavePath(QString suggestedName) {
  const QString chosen =
      QFileDialog::getSaveFileName(parent_, QString(), inDocuments(suggestedName));
  if (chosen.isEmpty()) co_return std::nullopt;
  co_return chosen;
}

QCoro::Task<std::optional<SaveTarget>> QtSaveFileDialog::askSaveTarget(QString suggestedName,
                                                                       QStringList filters) {
  QString filter = filters.value(0);
  const QString chosen = QFileDialog::getSaveFileName(
      parent_, QString(), inDocuments(suggestedName), filters.join(QStringLiteral(";;")), &filter);
  if (chosen.isEmpty()) co_return std::nullopt;
  co_return SaveTarget{chosen, filter};
}
