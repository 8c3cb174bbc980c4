#include "contest_run/state_machine/single_call/object_text.h"

ObjectText::ObjectText(const char* typeName) : typeName_(QString::fromLatin1(typeName)) {}

ObjectText& ObjectText::field(const char* name, const QString& value) {
  fields_.append(QString::fromLatin1(name) + QStringLiteral(": ") + value);
  return *this;
}

ObjectText& ObjectText::field(const char* name, const QStringList& values) {
  return field(name, QLatin1Char('[') + values.join(QStringLiteral(", ")) + QLatin1Char(']'));
}

ObjectText& ObjectText::field(const char* name, const std::optional<QString>& value) {
  return field(name, value.value_or(QStringLiteral("null")));
}

QString ObjectText::toString() const {
  return typeName_ + QLatin1Char('(') + fields_.join(QStringLiteral(", ")) + QLatin1Char(')');
}
