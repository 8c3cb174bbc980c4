#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// Input the generator cannot convert; the message names the place.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PrefixTableConversion {
  QString table;  // the "#dxcc-tsv v1" text
  int rowCount = 0;
  QString edition;  // the country file's "VER" marker, e.g. "VER20230502"
  // One line for each key dropped because an earlier row already holds it with
  // other values, and a closing count of dropped identical repeats.
  QStringList duplicateReports;
};

// Converts a country file in CSV form (one entity a line: main prefix, name,
// entity number, continent, CQ zone, ITU zone, latitude, longitude, time
// offset, prefix list ending in ";") into the "#dxcc-tsv v1" table: entities
// in file order, each with its main prefix first and then its alias prefixes.
// List entries beginning with "=" are whole callsigns and keep the "=" in
// their key, except the "=VER" edition marker, which gives no row; the
// overrides "(cq)", "[itu]" and "{continent}" apply to their own entry, "<...>"
// and "~...~" are ignored. A key keeps its first row. Throws ConversionError.
PrefixTableConversion convertCountryFile(const QString& csv);
