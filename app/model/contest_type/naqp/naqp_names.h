#pragma once

#include <QList>
#include <QString>

// The first names operators send in the NAQP, with how often each is heard.
struct WeightedName {
  const char* name;
  int weight;
};

const QList<WeightedName>& naqpNames();

// Whether `value`, trimmed and in upper case, is a name as the NAQP logs it:
// one to eight letters.
bool isNaqpName(const QString& value);
