#include "host/screen_text.h"

#include <QProcess>
#include <QTemporaryDir>

QString recognizeText(const QImage& image) {
  constexpr int kEnlargement = 3;
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("text.png"));
  if (!image.scaled(image.size() * kEnlargement, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
           .convertToFormat(QImage::Format_Grayscale8)
           .save(file)) {
    return {};
  }
  QProcess tesseract;
  // Page segmentation 6: one uniform block of text, as a table is.
  tesseract.start(QStringLiteral("tesseract"),
                  {file, QStringLiteral("-"), QStringLiteral("--psm"), QStringLiteral("6")});
  if (!tesseract.waitForFinished(60'000) || tesseract.exitCode() != 0) return {};
  return QString::fromUtf8(tesseract.readAllStandardOutput());
}
