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
#include <nlohmann/json.hpp>

#include "async/fire_and_forget.h"
#include "common/kept_aside.h"
#include "logging/app_logger.h"

namespace {

using Json = nlohmann::json;

struct FileLoad {
  QString error;    // the folder cannot be used
  QString warning;  // the file was unreadable and kept aside
  QHash<QString, SettingValue> values;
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

std::optional<SettingValue> fromJson(const Json& json) {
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
        if (!item.is_string()) return std::nullopt;
        list.append(QString::fromStdString(item.get<std::string>()));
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
std::optional<QHash<QString, SettingValue>> parse(const QByteArray& bytes) {
  const Json object = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
  if (!object.is_object()) return std::nullopt;
  QHash<QString, SettingValue> values;
  for (const auto& [key, json] : object.items()) {
    if (auto value = fromJson(json)) values.insert(QString::fromStdString(key), *value);
  }
  return values;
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
  if (auto values = parse(bytes)) {
    load.values = std::move(*values);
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

// Replaces the file atomically; returns the error text, empty on success.
QString writeFile(const QString& filePath, const QByteArray& bytes) {
  QSaveFile file(filePath);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    return file.errorString();
  }
  return {};
}

QCoro::Task<> reportWriteFailure(QFuture<QString> write, QString filePath) {
  const QString error = co_await write;
  if (!error.isEmpty()) {
    log().error(QStringLiteral("settings write failed"), QStringLiteral("settings"), error,
                {{QStringLiteral("path"), filePath}});
  }
}

}  // namespace

// Runs the writes one after another on a thread of their own.
class SettingsStore::Writer {
 public:
  Writer() { pool_.setMaxThreadCount(1); }
  ~Writer() { pool_.waitForDone(); }

  void write(const QString& filePath, QByteArray bytes) {
    last_ = QtConcurrent::run(&pool_, writeFile, filePath, std::move(bytes));
    fireAndForget(reportWriteFailure(last_, filePath));
  }
  QFuture<QString> last() const { return last_; }

 private:
  QThreadPool pool_;
  QFuture<QString> last_ = QtFuture::makeReadyFuture(QString());
};

QCoro::Task<SettingsStore::Opened> SettingsStore::open(QString filePath) {
  FileLoad load = co_await QtConcurrent::run(loadFile, filePath);
  if (!load.error.isEmpty()) throw SettingsStoreError(load.error.toStdString());
  Opened opened;
  opened.store.reset(new SettingsStore(filePath, std::move(load.values)));
  if (!load.warning.isEmpty()) {
    log().warn(QStringLiteral("settings file unreadable, kept aside"), QStringLiteral("settings"),
               std::nullopt, {{QStringLiteral("path"), filePath}});
    opened.warning = load.warning;
  }
  co_return opened;
}

SettingsStore::SettingsStore(QString filePath, QHash<QString, SettingValue> values)
    : filePath_(std::move(filePath)),
      values_(std::move(values)),
      writer_(std::make_shared<Writer>()) {}

SettingsStore::~SettingsStore() = default;

const QString& SettingsStore::filePath() const {
  return filePath_;
}

bool SettingsStore::contains(const QString& key) const {
  return values_.contains(key);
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
  writer_->write(filePath_, serialize(values_));
}

QCoro::Task<> SettingsStore::flush() {
  // Keeps the writer alive even if the store goes away while this waits.
  std::shared_ptr<Writer> writer = writer_;
  co_await writer->last();
}
