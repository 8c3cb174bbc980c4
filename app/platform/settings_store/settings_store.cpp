#include "settings_store/settings_store.h"

#include <qcoro/qcorofuture.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QSaveFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <nlohmann/json.hpp>

#include "async/fire_and_forget.h"
#include "common/kept_aside.h"
#include "common/listener_list.h"
#include "common/replace_file.h"
#include "logging/app_logger.h"

namespace {

using Json = nlohmann::json;

struct FileLoad {
  QString error;    // the folder cannot be used
  QString warning;  // the file, or values of it, were unreadable and kept aside
  QHash<QString, SettingValue> values;
  std::optional<QString> keptCopy;  // a copy of the file kept for its unreadable values
};

// The values of a settings file, and the keys whose values were left out
// whole or in part.
struct ParsedFile {
  QHash<QString, SettingValue> values;
  QStringList misshapen;
};

Json toJson(const SettingValue& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, QString>) {
          return v.toStdString();
        } else if constexpr (std::is_same_v<T, QStringList>) {
          Json list = Json::array();
          for (const QString& item : v) list.push_back(item.toStdString());
          return list;
        } else {
          return v;
        }
      },
      value);
}

// The value, or absent when it is of none of the five types; `whole` turns
// false when elements of a list were left out.
std::optional<SettingValue> fromJson(const Json& json, bool& whole) {
  switch (json.type()) {
    case Json::value_t::string:
      return QString::fromStdString(json.get<std::string>());
    case Json::value_t::boolean:
      return json.get<bool>();
    case Json::value_t::number_integer:
      return static_cast<qint64>(json.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      if (json.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
      return static_cast<qint64>(json.get<std::uint64_t>());
    case Json::value_t::number_float:
      return json.get<double>();
    case Json::value_t::array: {
      QStringList list;
      for (const Json& item : json) {
        if (item.is_string()) {
          list.append(QString::fromStdString(item.get<std::string>()));
        } else {
          whole = false;
        }
      }
      return list;
    }
    default:
      return std::nullopt;
  }
}

QByteArray serialize(const QHash<QString, SettingValue>& values) {
  Json object = Json::object();
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    object[it.key().toStdString()] = toJson(it.value());
  }
  return QByteArray::fromStdString(object.dump(2)) + '\n';
}

// Parses the file's text; nullopt when it is not a settings file.
std::optional<ParsedFile> parse(const QByteArray& bytes) {
  const Json object = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
  if (!object.is_object()) return std::nullopt;
  ParsedFile parsed;
  for (const auto& [key, json] : object.items()) {
    bool whole = true;
    const std::optional<SettingValue> value = fromJson(json, whole);
    if (value) parsed.values.insert(QString::fromStdString(key), *value);
    if (!value || !whole) parsed.misshapen.append(QString::fromStdString(key));
  }
  return parsed;
}

// A copy of the file beside it, under the name a file that cannot be read
// is kept by; absent when it cannot be made.
std::optional<QString> copyAside(const QString& filePath) {
  const QString copy = keptAsidePath(filePath, QDateTime::currentDateTimeUtc());
  if (!QFile::copy(filePath, copy)) return std::nullopt;
  return copy;
}

QString checkFolderUsable(const QString& folder) {
  if (!QDir().mkpath(folder)) {
    return QStringLiteral("Cannot create the settings folder %1").arg(folder);
  }
  QFile probe(QDir(folder).filePath(QStringLiteral(".write_probe")));
  if (!probe.open(QIODevice::WriteOnly) || probe.write("ok") != 2) {
    return QStringLiteral("Cannot write to the settings folder %1: %2")
        .arg(folder, probe.errorString());
  }
  probe.close();
  probe.remove();
  return {};
}

FileLoad loadFile(const QString& filePath) {
  FileLoad load;
  load.error = checkFolderUsable(QFileInfo(filePath).absolutePath());
  if (!load.error.isEmpty() || !QFileInfo::exists(filePath)) return load;

  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly)) {
    load.error =
        QStringLiteral("Cannot read the settings file %1: %2").arg(filePath, file.errorString());
    return load;
  }
  const QByteArray bytes = file.readAll();
  file.close();
  if (std::optional<ParsedFile> parsed = parse(bytes)) {
    load.values = std::move(parsed->values);
    if (!parsed->misshapen.isEmpty()) {
      // The next write leaves those values out: the file as it was stays beside it.
      load.keptCopy = copyAside(filePath);
      load.warning =
          QStringLiteral("Some settings could not be read and default values are in use: %1.")
              .arg(parsed->misshapen.join(QStringLiteral(", ")));
      if (load.keptCopy) {
        load.warning += QStringLiteral(" The file as it was is kept as %1.")
                            .arg(QFileInfo(*load.keptCopy).fileName());
      }
    }
    return load;
  }
  // Never overwrite what could not be read: keep it beside the new file.
  const QString keptAs = keptAsidePath(filePath, QDateTime::currentDateTimeUtc());
  if (!QFile::rename(filePath, keptAs)) {
    load.error = QStringLiteral("The settings file %1 cannot be read and cannot be moved aside")
                     .arg(filePath);
    return load;
  }
  load.warning = QStringLiteral(
                     "The settings file could not be read and was kept as %1; default settings "
                     "are in use.")
                     .arg(QFileInfo(keptAs).fileName());
  return load;
}

struct WriteOutcome {
  bool skipped = false;  // a newer write was already on its way
  std::optional<QString> error;
};

using Generation = std::atomic<quint64>;

// On the writer's thread: writes `values` unless a newer write follows.
WriteOutcome writeValues(const QString& filePath, const QHash<QString, SettingValue>& values,
                         quint64 generation, const std::shared_ptr<const Generation>& newest) {
  if (generation < newest->load()) return {true, std::nullopt};
  return {false, replaceFile(filePath, serialize(values))};
}

}  // namespace

// Runs the writes one after another on a thread of their own, and tries a
// failed one again until it succeeds or a newer one takes its place.
class SettingsStore::Writer : public std::enable_shared_from_this<Writer> {
 public:
  Writer(QString filePath, Scheduler& scheduler)
      : filePath_(std::move(filePath)), scheduler_(scheduler) {
    pool_.setMaxThreadCount(1);
  }
  ~Writer() { pool_.waitForDone(); }

  void write(const QHash<QString, SettingValue>& values) {
    values_ = values;
    retry_.cancel();
    const quint64 generation = ++*newest_;
    last_ = QtConcurrent::run(&pool_, writeValues, filePath_, values, generation, newest_);
    fireAndForget(settle(weak_from_this(), last_));
  }
  QFuture<WriteOutcome> last() const { return last_; }
  const std::optional<QString>& failure() const { return failure_; }
  Subscription watch(WriteFailureListener listener) { return listeners_.add(std::move(listener)); }

 private:
  static QCoro::Task<> settle(std::weak_ptr<Writer> writer, QFuture<WriteOutcome> write) {
    const WriteOutcome outcome = co_await write;
    if (const std::shared_ptr<Writer> self = writer.lock(); self && !outcome.skipped) {
      self->settled(outcome.error);
    }
  }

  void settled(const std::optional<QString>& error) {
    if (error) {
      // Every write after a failure is of the newest values: try again later.
      retry_ = scheduler_.singleShot(kRetryInterval, [this] { write(values_); });
    }
    if (error == failure_) return;
    if (error) {
      log().error(QStringLiteral("settings write failed"), QStringLiteral("settings"), *error,
                  {{QStringLiteral("path"), filePath_}});
    } else {
      log().info(QStringLiteral("settings written again"), QStringLiteral("settings"),
                 {{QStringLiteral("path"), filePath_}});
    }
    failure_ = error;
    ListenerList<std::optional<QString>>::deliver(listeners_.snapshot(), failure_);
  }

  QString filePath_;
  Scheduler& scheduler_;
  QThreadPool pool_;
  QHash<QString, SettingValue> values_;
  std::shared_ptr<Generation> newest_ = std::make_shared<Generation>(0);
  QFuture<WriteOutcome> last_ = QtFuture::makeReadyFuture(WriteOutcome{true, std::nullopt});
  std::optional<QString> failure_;
  ScheduledTimer retry_;
  ListenerList<std::optional<QString>> listeners_;
};

QCoro::Task<SettingsStore::Opened> SettingsStore::open(QString filePath, Scheduler& scheduler) {
  FileLoad load = co_await QtConcurrent::run(loadFile, filePath);
  if (!load.error.isEmpty()) throw SettingsStoreError(load.error.toStdString());
  Opened opened;
  opened.store.reset(new SettingsStore(filePath, std::move(load.values), scheduler, load.keptCopy));
  if (!load.warning.isEmpty()) {
    log().warn(QStringLiteral("settings file unreadable, kept aside"), QStringLiteral("settings"),
               load.warning, {{QStringLiteral("path"), filePath}});
    opened.warning = load.warning;
  }
  co_return opened;
}

SettingsStore::SettingsStore(QString filePath, QHash<QString, SettingValue> values,
                             Scheduler& scheduler, std::optional<QString> keptCopy)
    : filePath_(std::move(filePath)),
      values_(std::move(values)),
      keptCopy_(std::move(keptCopy)),
      writer_(std::make_shared<Writer>(filePath_, scheduler)) {}

SettingsStore::~SettingsStore() = default;

const QString& SettingsStore::filePath() const {
  return filePath_;
}

bool SettingsStore::contains(const QString& key) const {
  return values_.contains(key);
}

QStringList SettingsStore::keys() const {
  return values_.keys();
}

namespace {
template <typename T>
std::optional<T> valueAs(const QHash<QString, SettingValue>& values, const QString& key) {
  const auto found = values.constFind(key);
  if (found == values.constEnd()) return std::nullopt;
  if (const T* value = std::get_if<T>(&*found)) return *value;
  return std::nullopt;
}
}  // namespace

std::optional<QString> SettingsStore::getString(const QString& key) const {
  return valueAs<QString>(values_, key);
}
std::optional<qint64> SettingsStore::getInt(const QString& key) const {
  return valueAs<qint64>(values_, key);
}
std::optional<double> SettingsStore::getDouble(const QString& key) const {
  if (auto integer = valueAs<qint64>(values_, key)) return static_cast<double>(*integer);
  return valueAs<double>(values_, key);
}
std::optional<bool> SettingsStore::getBool(const QString& key) const {
  return valueAs<bool>(values_, key);
}
std::optional<QStringList> SettingsStore::getStringList(const QString& key) const {
  return valueAs<QStringList>(values_, key);
}

void SettingsStore::setString(const QString& key, const QString& value) {
  set(key, value);
}
void SettingsStore::setInt(const QString& key, qint64 value) {
  set(key, value);
}
void SettingsStore::setDouble(const QString& key, double value) {
  set(key, value);
}
void SettingsStore::setBool(const QString& key, bool value) {
  set(key, value);
}
void SettingsStore::setStringList(const QString& key, const QStringList& value) {
  set(key, value);
}

void SettingsStore::remove(const QString& key) {
  if (values_.remove(key) > 0) persist();
}

void SettingsStore::set(const QString& key, SettingValue value) {
  values_.insert(key, std::move(value));
  persist();
}

void SettingsStore::persist() {
  writer_->write(values_);
}

QCoro::Task<> SettingsStore::flush() {
  // Keeps the writer alive even if the store goes away while this waits.
  std::shared_ptr<Writer> writer = writer_;
  co_await writer->last();
}

std::optional<QString> SettingsStore::keepCopyAside() {
  if (!keptCopy_ && QFileInfo::exists(filePath_)) keptCopy_ = copyAside(filePath_);
  return keptCopy_;
}

std::optional<QString> SettingsStore::writeFailure() const {
  return writer_->failure();
}

Subscription SettingsStore::watchWriteFailure(WriteFailureListener listener) {
  return writer_->watch(std::move(listener));
}
