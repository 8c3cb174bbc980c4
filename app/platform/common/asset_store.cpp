#include "common/asset_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "common/worker_pool.h"

AssetNotFound::AssetNotFound(const QString& key)
    : std::runtime_error(QStringLiteral("asset not found: %1").arg(key).toStdString()), key_(key) {}

QCoro::Task<QString> AssetStore::loadText(QString key) {
  const QByteArray bytes = co_await loadBytes(key);
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) {
    throw AssetReadError(QStringLiteral("asset is not valid UTF-8: %1").arg(key).toStdString());
  }
  co_return text;
}

DirectoryAssetStore::DirectoryAssetStore(QString dataDirectory, AssetReads reads)
    : dataDirectory_(std::move(dataDirectory)), reads_(reads) {}

QString DirectoryAssetStore::defaultDataDirectory() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

namespace {

struct FileRead {
  bool found = false;
  QString error;
  QByteArray bytes;
};

FileRead readFile(const QString& path) {
  FileRead result;
  if (!QFileInfo(path).isFile()) return result;
  result.found = true;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = file.errorString();
    return result;
  }
  result.bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) result.error = file.errorString();
  return result;
}

}  // namespace

QCoro::Task<QByteArray> DirectoryAssetStore::loadBytes(QString key) {
  // Keys never leave the bundle: no absolute paths, no climbing out with "..".
  const QString cleaned = QDir::cleanPath(key);
  if (key.isEmpty() || QDir::isAbsolutePath(cleaned) || cleaned == QLatin1String("..") ||
      cleaned.startsWith(QLatin1String("../"))) {
    throw AssetNotFound(key);
  }
  if (const auto kept = kept_.constFind(cleaned); kept != kept_.constEnd()) co_return *kept;
  const QString path = QDir(dataDirectory_).filePath(cleaned);
  const FileRead read = co_await runOnWorkerPool(readFile, path);
  if (!read.found) throw AssetNotFound(key);
  if (!read.error.isEmpty()) {
    throw AssetReadError(
        QStringLiteral("cannot read asset %1: %2").arg(key, read.error).toStdString());
  }
  if (reads_ == AssetReads::keptInMemory) kept_.insert(cleaned, read.bytes);
  co_return read.bytes;
}

QCoro::Task<QByteArray> MemoryAssetStore::loadBytes(QString key) {
  const auto found = assets_.constFind(key);
  if (found == assets_.constEnd()) throw AssetNotFound(key);
  co_return *found;
}
