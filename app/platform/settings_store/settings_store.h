#pragma once

#include <qcoro/qcorotask.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

// One stored value: text, 64-bit integer, real, boolean or list of texts.
using SettingValue = std::variant<QString, qint64, double, bool, QStringList>;

// The settings file could not be opened (its folder cannot be read or written).
class SettingsStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The operator's settings: a typed key-value store kept in one JSON file.
// Reads come from memory; a write changes memory at once and reaches the file
// in the background, writes in the order they were made, each by atomic
// replacement, so a write cut short never damages the file already there.
class SettingsStore {
 public:
  struct Opened {
    std::unique_ptr<SettingsStore> store;
    // Set when the existing file could not be read and was kept aside.
    std::optional<QString> warning;
  };

  // Reads `filePath` (a missing file is an empty store). A file that is not a
  // valid settings file is renamed aside, never overwritten, and the store
  // starts empty with a warning. Throws SettingsStoreError when the folder
  // cannot be created, read or written.
  static QCoro::Task<Opened> open(QString filePath);

  ~SettingsStore();

  const QString& filePath() const;
  bool contains(const QString& key) const;

  // Absent when the key is missing or holds another type (an integer reads as a real).
  std::optional<QString> getString(const QString& key) const;
  std::optional<qint64> getInt(const QString& key) const;
  std::optional<double> getDouble(const QString& key) const;
  std::optional<bool> getBool(const QString& key) const;
  std::optional<QStringList> getStringList(const QString& key) const;

  void setString(const QString& key, const QString& value);
  void setInt(const QString& key, qint64 value);
  void setDouble(const QString& key, double value);
  void setBool(const QString& key, bool value);
  void setStringList(const QString& key, const QStringList& value);
  void remove(const QString& key);

  // Completes when every write made so far is on disk.
  QCoro::Task<> flush();

 private:
  class Writer;
  SettingsStore(QString filePath, QHash<QString, SettingValue> values);
  void set(const QString& key, SettingValue value);
  void persist();

  QString filePath_;
  QHash<QString, SettingValue> values_;
  std::shared_ptr<Writer> writer_;
};
