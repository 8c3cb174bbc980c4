#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <stdexcept>

#include "dxcc/prefix_row.h"

// A prefix table text that breaks its format: what is wrong and the text
// where it was found.
class DxccFormatError : public std::runtime_error {
 public:
  DxccFormatError(const QString& message, QString source);
  const QString& source() const { return source_; }

 private:
  QString source_;
};

// The rows of the prefix table compiled into the library, in table order.
QList<PrefixRow> parsePrefixRows();

// The rows of a table text in the "#dxcc-tsv v1" format: lines of
// `prefix|dxcc|continent|cqz|ituz`; empty lines and lines beginning with "#"
// are skipped, fields after the fifth are ignored. Throws DxccFormatError for a
// line with fewer than five fields or an entity number that is not a decimal
// integer; a zone that is not a number is absent.
QList<PrefixRow> parsePrefixRows(QStringView text);

// The table text compiled into the library.
const QString& builtInPrefixTable();
