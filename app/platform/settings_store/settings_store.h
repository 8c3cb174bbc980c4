#pragma once

#include <qcoro/qcorotask.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

#include "common/scheduler.h"
#include "common/subscription.h"

// One stored value: text, 64-bit integer, real, boolean or list of texts.
using SettingValue = std::variant<QString, qint64, double, bool, QStringList>;

// The settings file could not be opened (its folder cannot be read or written).
class SettingsStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The operator's settings: a typed key-value store kept in one JSON file.
// Reads come from memory; a write changes memory at once and reaches the file
// in the background, on a thread of its own (the file is also serialised
// there), each by atomic replacement, so a write cut short never damages the
// file already there. Writes that queue up behind one another are folded:
// only the newest values are written. A write that fails (a full disk, a
// folder that refuses writing) is tried again every kRetryInterval until it
// succeeds, or until a later write takes its place.
class SettingsStore {
 public:
  static constexpr Milliseconds kRetryInterval{5000};

  struct Opened {
    std::unique_ptr<SettingsStore> store;
    // Set when the existing file could not be read and was kept aside, or
    // when values of it could not be read and a copy of it was kept.
    std::optional<QString> warning;
  };

  // Absent while the file holds every write; otherwise the reason the last
  // write failed.
  using WriteFailureListener = std::function<void(const std::optional<QString>& failure)>;

  // Reads `filePath` (a missing file is an empty store). A file that is not a
  // valid settings file is renamed aside, never overwritten, and the store
  // starts empty with a warning. A value that is none of the five types (an
  // object, null, a list with an element that is not a text) is left out, the
  // texts of such a list are kept, and a copy of the file as it was is kept
  // aside, with a warning naming the keys. Throws SettingsStoreError when the
  // folder cannot be created, read or written. The retries of failed writes
  // run on `scheduler`.
  static QCoro::Task<Opened> open(QString filePath, Scheduler& scheduler = Scheduler::real());

  ~SettingsStore();

  const QString& filePath() const;
  bool contains(const QString& key) const;
  QStringList keys() const;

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

  // Completes when every write made so far has been tried: on disk, or
  // failed (and then tried again later).
  QCoro::Task<> flush();

  // Copies the file as it was read beside it, as a file that could not be
  // read is kept (for values that read but are of no use to their reader),
  // and gives the copy's path; at most one copy per store, so a second call
  // gives the first copy. Only before the first write. Absent when there is
  // no file or it cannot be copied.
  std::optional<QString> keepCopyAside();

  // The reason the newest write did not reach the file, absent once it has.
  std::optional<QString> writeFailure() const;
  // Called on the event loop whenever that changes.
  Subscription watchWriteFailure(WriteFailureListener listener);

 private:
  class Writer;
  SettingsStore(QString filePath, QHash<QString, SettingValue> values, Scheduler& scheduler,
                std::optional<QString> keptCopy);
  void set(const QString& key, SettingValue value);
  void persist();

  QString filePath_;
  QHash<QString, SettingValue> values_;
  std::optional<QString> keptCopy_;
  std::shared_ptr<Writer> writer_;
};
