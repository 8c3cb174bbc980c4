#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <utility>

// A QSO: line of a Cabrillo log, cut at the columns of the contest template.
struct CabrilloQso {
  QString frequency, mode, date, time;
  QString myCall, sentReport, sentExchange;
  QString call, receivedReport, receivedExchange;
  friend bool operator==(const CabrilloQso&, const CabrilloQso&) = default;
};

inline void PrintTo(const CabrilloQso& qso, std::ostream* out) {
  *out << QStringList{qso.frequency,      qso.mode,
                      qso.date,           qso.time,
                      qso.myCall,         qso.sentReport,
                      qso.sentExchange,   qso.call,
                      qso.receivedReport, qso.receivedExchange}
              .join(u'|')
              .toStdString();
}

// Every QSO: line of `text`, each field read from its fixed columns and
// trimmed; a line whose separating columns are not blank fails the test.
inline QList<CabrilloQso> cabrilloQsos(const QString& text) {
  QList<CabrilloQso> qsos;
  for (const QString& line : text.split(u'\n')) {
    if (!line.startsWith(QStringLiteral("QSO:"))) continue;
    for (const int separator : {4, 10, 13, 24, 29, 43, 47, 54, 68, 72}) {
      if (line.size() > separator && line[separator] != u' ') {
        ADD_FAILURE() << "column " << separator + 1 << " is not blank: " << line.toStdString();
      }
    }
    const auto at = [&line](int first, int width) { return line.mid(first, width).trimmed(); };
    qsos.append({at(5, 5), at(11, 2), at(14, 10), at(25, 4), at(30, 13), at(44, 3), at(48, 6),
                 at(55, 13), at(69, 3), at(73, 6)});
  }
  return qsos;
}

// Every QSO: line of `text` read as the format's rule has it: its fields in
// template order, one blank or more apart, each holding no blank; a line
// with more or fewer fields than the template fails the test.
inline QList<CabrilloQso> cabrilloQsoFields(const QString& text) {
  QList<CabrilloQso> qsos;
  for (const QString& line : text.split(u'\n')) {
    if (!line.startsWith(QStringLiteral("QSO:"))) continue;
    const QStringList fields = line.mid(4).split(u' ', Qt::SkipEmptyParts);
    if (fields.size() != 10) {
      ADD_FAILURE() << fields.size() << " fields instead of 10: " << line.toStdString();
      continue;
    }
    qsos.append({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6],
                 fields[7], fields[8], fields[9]});
  }
  return qsos;
}

// The header lines of a Cabrillo log, between START-OF-LOG: and the first
// QSO: line, as tag and value; a line that is no "TAG: value" fails the test.
inline QList<std::pair<QString, QString>> cabrilloHeader(const QString& text) {
  QList<std::pair<QString, QString>> header;
  for (const QString& line : text.split(u'\n')) {
    if (line.startsWith(QStringLiteral("QSO:")) || line.startsWith(QStringLiteral("END-OF-LOG:"))) {
      break;
    }
    static const QRegularExpression tagPattern(QStringLiteral("^[A-Za-z][A-Za-z-]*$"));
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    if (colon <= 0 || !tagPattern.match(line.left(colon)).hasMatch()) {
      ADD_FAILURE() << "not a header line: " << line.toStdString();
      continue;
    }
    header.append({line.left(colon), line.mid(colon + 2)});
  }
  return header;
}

// An ADIF file read by its own rules: a field is <NAME:LENGTH> (or
// <NAME:LENGTH:TYPE>) followed by LENGTH bytes of data; text before the first
// "<" starts a header, which ends at <EOH>; every record ends at <EOR>.
struct AdifFile {
  bool hasHeader = false;
  QMap<QString, QString> header;
  QList<QMap<QString, QString>> records;
};

inline AdifFile parseAdif(const QByteArray& bytes) {
  AdifFile file;
  file.hasHeader = !bytes.startsWith('<');
  bool inHeader = file.hasHeader;
  QMap<QString, QString> current;
  qsizetype position = 0;
  while (true) {
    const qsizetype open = bytes.indexOf('<', position);
    if (open < 0) break;
    const qsizetype close = bytes.indexOf('>', open);
    if (close < 0) {
      ADD_FAILURE() << "a tag without its end";
      break;
    }
    const QList<QByteArray> parts = bytes.mid(open + 1, close - open - 1).split(':');
    const QString name = QString::fromLatin1(parts[0]).toUpper();
    position = close + 1;
    if (name == QStringLiteral("EOH")) {
      file.header = current;
      current.clear();
      inHeader = false;
    } else if (name == QStringLiteral("EOR")) {
      EXPECT_FALSE(inHeader) << "a record before the header's end";
      file.records.append(current);
      current.clear();
    } else {
      bool ok = false;
      const qsizetype length = parts.value(1).toLongLong(&ok);
      EXPECT_TRUE(ok) << "no length in <" << name.toStdString() << '>';
      current.insert(name, QString::fromUtf8(bytes.mid(position, length)));
      position += length;
    }
  }
  EXPECT_TRUE(current.isEmpty()) << "fields after the last <EOR>";
  return file;
}
