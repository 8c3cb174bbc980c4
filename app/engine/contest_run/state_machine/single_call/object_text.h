#pragma once

#include <QString>
#include <QStringList>
#include <concepts>
#include <optional>

// The text form of a value object, naming its type and fields:
// "TypeName(text: K1ABC, flag: true, list: [A, B], absent: null)".
class ObjectText {
 public:
  explicit ObjectText(const char* typeName);

  ObjectText& field(const char* name, const QString& value);
  ObjectText& field(const char* name, const QStringList& values);
  ObjectText& field(const char* name, const std::optional<QString>& value);
  // Only a real bool: a text literal must not turn into "true".
  template <std::same_as<bool> Flag>
  ObjectText& field(const char* name, Flag value) {
    return field(name, value ? QStringLiteral("true") : QStringLiteral("false"));
  }

  QString toString() const;

 private:
  QString typeName_;
  QStringList fields_;
};
