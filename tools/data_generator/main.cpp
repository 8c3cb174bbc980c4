// voxtrail-datagen: converts the amateur-radio country file and super-check-partial
// list into the shipped DXCC prefix table and callsign pool. The same inputs
// always give byte-identical outputs.
#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <QTextStream>
#include <cstdio>

#include "callsign_pool_filter.h"
#include "common/replace_file.h"
#include "dxcc/prefix_data.h"
#include "dxcc/prefix_map.h"
#include "prefix_table_conversion.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

QString readText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw ConversionError(
        QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
  }
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(file.readAll());
  if (decoder.hasError()) {
    throw ConversionError(QStringLiteral("%1 is not valid UTF-8").arg(path).toStdString());
  }
  return text;
}

void writeText(const QString& path, const QString& text) {
  if (const std::optional<QString> error = replaceFile(path, text.toUtf8())) {
    throw ConversionError(QStringLiteral("cannot write %1: %2").arg(path, *error).toStdString());
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);

  const QStringList arguments = QCoreApplication::arguments().mid(1);
  if (arguments.size() != 4) {
    err << "usage: voxtrail-datagen CTY_CSV MASTER_SCP TABLE_OUT POOL_OUT\n";
    return kExitUsage;
  }
  const QString& countryFile = arguments[0];
  const QString& checkPartialFile = arguments[1];
  const QString& tableFile = arguments[2];
  const QString& poolFile = arguments[3];

  try {
    const PrefixTableConversion conversion = convertCountryFile(readText(countryFile));
    for (const QString& report : conversion.duplicateReports) {
      err << report << '\n';
    }

    // The pool is resolved against the table just written, through the
    // program's own parser and lookup.
    PrefixMap prefixes;
    prefixes.assign(parsePrefixRows(conversion.table));
    const QStringList pool = filterCallsignPool(readText(checkPartialFile), prefixes);

    writeText(tableFile, conversion.table);
    writeText(poolFile, pool.isEmpty() ? QString() : pool.join(u'\n') + u'\n');
    out << "prefix table: " << conversion.rowCount << " rows from cty.csv " << conversion.edition
        << '\n'
        << "callsign pool: " << pool.size() << " callsigns\n";
  } catch (const std::exception& error) {
    err << "voxtrail-datagen: " << error.what() << '\n';
    return kExitFailure;
  }
  return 0;
}
