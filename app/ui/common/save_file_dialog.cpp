#include "ui/common/save_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

QCoro::Task<std::optional<QString>> QtSaveFileDialog::askSavePath(QString suggestedName) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString chosen =
      QFileDialog::getSaveFileName(parent_, QString(), QDir(folder).filePath(suggestedName));
  if (chosen.isEmpty()) co_return std::nullopt;
  co_return chosen;
}
