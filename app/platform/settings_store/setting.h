#pragma once

#include <QString>
#include <QStringList>
#include <limits>
#include <optional>
#include <utility>

#include "settings_store/settings_store.h"

// How a value of type T is kept in the store. `read` is absent when the key is
// missing or holds something that does not read as a T. Types stored in their
// own form (enumerations, configurations) specialise it next to their setting.
template <typename T>
struct SettingCodec;

template <>
struct SettingCodec<QString> {
  static std::optional<QString> read(const SettingsStore& store, const QString& key) {
    return store.getString(key);
  }
  static void write(SettingsStore& store, const QString& key, const QString& value) {
    store.setString(key, value);
  }
};

template <>
struct SettingCodec<bool> {
  static std::optional<bool> read(const SettingsStore& store, const QString& key) {
    return store.getBool(key);
  }
  static void write(SettingsStore& store, const QString& key, bool value) {
    store.setBool(key, value);
  }
};

template <>
struct SettingCodec<qint64> {
  static std::optional<qint64> read(const SettingsStore& store, const QString& key) {
    return store.getInt(key);
  }
  static void write(SettingsStore& store, const QString& key, qint64 value) {
    store.setInt(key, value);
  }
};

// A stored integer outside int's range does not read as an int.
template <>
struct SettingCodec<int> {
  static std::optional<int> read(const SettingsStore& store, const QString& key) {
    const std::optional<qint64> stored = store.getInt(key);
    if (!stored || *stored < std::numeric_limits<int>::min() ||
        *stored > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    return int(*stored);
  }
  static void write(SettingsStore& store, const QString& key, int value) {
    store.setInt(key, value);
  }
};

template <>
struct SettingCodec<double> {
  static std::optional<double> read(const SettingsStore& store, const QString& key) {
    return store.getDouble(key);
  }
  static void write(SettingsStore& store, const QString& key, double value) {
    store.setDouble(key, value);
  }
};

// An optional setting reads as absent when nothing readable is stored, and
// writing absent removes the key.
template <typename T>
struct SettingCodec<std::optional<T>> {
  static std::optional<std::optional<T>> read(const SettingsStore& store, const QString& key) {
    return std::optional<std::optional<T>>(SettingCodec<T>::read(store, key));
  }
  static void write(SettingsStore& store, const QString& key, const std::optional<T>& value) {
    if (value) {
      SettingCodec<T>::write(store, key, *value);
    } else {
      store.remove(key);
    }
  }
};

// What a setting is: its key, the value it reads as when nothing readable is
// stored, a limit applied to every value read and written, what else changes
// when it is written, and a bound applied only to what is read (a value is
// stored as given, but what a hand-edited file holds is used only as far as
// the screens would have let it be).
template <typename T>
struct SettingSpec {
  QString key;
  T fallback;
  T (*limit)(const T&) = nullptr;
  void (*onWrite)(const T&) = nullptr;
  T (*readBound)(const T&) = nullptr;
};

// One setting of the operator's, read and written in its own type. It keeps
// nothing of its own: every read and write goes to the store.
template <typename T>
class Setting {
 public:
  Setting(SettingsStore& store, SettingSpec<T> spec) : store_(store), spec_(std::move(spec)) {}

  T get() const {
    std::optional<T> stored = SettingCodec<T>::read(store_, spec_.key);
    if (!stored) return spec_.fallback;
    T value = spec_.limit ? spec_.limit(*stored) : *std::move(stored);
    return spec_.readBound ? spec_.readBound(value) : value;
  }

  void set(const T& value) const {
    const T written = spec_.limit ? spec_.limit(value) : value;
    SettingCodec<T>::write(store_, spec_.key, written);
    if (spec_.onWrite) spec_.onWrite(written);
  }

  const QString& key() const { return spec_.key; }

 private:
  SettingsStore& store_;
  SettingSpec<T> spec_;
};
