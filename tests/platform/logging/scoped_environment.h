#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// Sets environment variables for the lifetime of the object (an absent value
// unsets the variable) and restores their previous state afterwards.
class ScopedEnvironment {
 public:
  using Changes = std::vector<std::pair<const char*, std::optional<QString>>>;

  explicit ScopedEnvironment(const Changes& changes) {
    for (const auto& [name, value] : changes) {
      saved_.emplace_back(name, qEnvironmentVariableIsSet(name)
                                    ? std::optional<QByteArray>(qgetenv(name))
                                    : std::nullopt);
      if (value) {
        qputenv(name, value->toUtf8());
      } else {
        qunsetenv(name);
      }
    }
  }

  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        qputenv(name.constData(), *value);
      } else {
        qunsetenv(name.constData());
      }
    }
  }

  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::vector<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};
