#include "contest_type/phonic_type.h"

const QList<PhonicType>& PhonicType::values() {
  static const QList<PhonicType> all = {standard, location, mixed};
  return all;
}

PhonicType PhonicType::fromIndex(qint64 index) {
  switch (index) {
    case location:
      return location;
    case mixed:
      return mixed;
    default:
      return standard;
  }
}

QString PhonicType::label() const {
  switch (value_) {
    case standard:
      return QStringLiteral("Standard");
    case location:
      return QStringLiteral("Location");
    case mixed:
      return QStringLiteral("Mixed");
  }
  return {};
}
