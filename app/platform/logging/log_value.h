#pragma once

#include <QString>
#include <concepts>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

// One value of a log line's named fields: absent, a boolean, an integer, a real,
// a text, a list or an ordered map of further values.
class LogValue {
 public:
  using List = std::vector<LogValue>;
  using Map = std::vector<std::pair<QString, LogValue>>;
  using Storage = std::variant<std::monostate, bool, qint64, double, QString, List, Map>;

  LogValue() = default;
  LogValue(std::nullopt_t) {}
  LogValue(bool value) : storage_(value) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) LogValue(T value) : storage_(static_cast<qint64>(value)) {}
  LogValue(double value) : storage_(value) {}
  LogValue(const QString& value) : storage_(value) {}
  LogValue(const char* value) : storage_(QString::fromUtf8(value)) {}
  template <typename T>
  LogValue(const std::optional<T>& value) {
    if (value.has_value()) {
      *this = LogValue(*value);
    }
  }

  static LogValue list(List values) { return LogValue(Storage(std::move(values))); }
  static LogValue map(Map entries) { return LogValue(Storage(std::move(entries))); }

  bool isAbsent() const { return std::holds_alternative<std::monostate>(storage_); }
  const Storage& storage() const { return storage_; }

  friend bool operator==(const LogValue&, const LogValue&) = default;

 private:
  explicit LogValue(Storage storage) : storage_(std::move(storage)) {}

  Storage storage_;
};

// Named fields of a log line, in the order they are written.
using LogFields = std::vector<std::pair<QString, LogValue>>;
