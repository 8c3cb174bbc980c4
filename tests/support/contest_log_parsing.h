#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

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
