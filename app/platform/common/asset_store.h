#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <stdexcept>

// An asset that is not part of the bundle.
class AssetNotFound : public std::runtime_error {
 public:
  explicit AssetNotFound(const QString& key);
  const QString& key() const { return key_; }

 private:
  QString key_;
};

// An asset that exists but could not be read or decoded.
class AssetReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The application's bundled data, addressed by keys such as
// "assets/callsign/callsigns.txt".
class AssetStore {
 public:
  virtual ~AssetStore() = default;

  // Throws AssetNotFound or AssetReadError.
  virtual QCoro::Task<QByteArray> loadBytes(QString key) = 0;
  // The asset decoded as UTF-8; invalid UTF-8 is an AssetReadError.
  QCoro::Task<QString> loadText(QString key);
};

// Whether a store reads an asset from disk at every request, or keeps what it
// has read. The program reads every time; a simulated run, which asks for the
// same few hundred recordings thousands of times, keeps them.
enum class AssetReads { everyTime, keptInMemory };

// The bundle beside the program: keys are paths below its data folder.
class DirectoryAssetStore : public AssetStore {
 public:
  explicit DirectoryAssetStore(QString dataDirectory, AssetReads reads = AssetReads::everyTime);

  // The data folder beside the running executable.
  static QString defaultDataDirectory();

  QCoro::Task<QByteArray> loadBytes(QString key) override;

 private:
  QString dataDirectory_;
  AssetReads reads_;
  QHash<QString, QByteArray> kept_;
};

// Assets held in memory, for tests and tools.
class MemoryAssetStore : public AssetStore {
 public:
  void put(const QString& key, QByteArray bytes) { assets_.insert(key, std::move(bytes)); }
  QCoro::Task<QByteArray> loadBytes(QString key) override;

 private:
  QHash<QString, QByteArray> assets_;
};
