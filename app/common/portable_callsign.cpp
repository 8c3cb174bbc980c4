#include "common/portable_callsign.h"

#include <QStringList>
#include <algorithm>

namespace {

bool isAllDigits(const QString& part) {
  return std::all_of(part.cbegin(), part.cend(), [](QChar c) { return c.isDigit(); });
}

// Single letters (/P, /M, /A, ...), numbers of more than one digit and the
// usual operating notes.
bool namesNoPlace(const QString& part) {
  if (part.size() == 1) return part[0].isLetter();
  return isAllDigits(part) || part == u"QRP" || part == u"QRPP" || part == u"LH" || part == u"LGT";
}

bool isMaritimeOrAeronautical(const QString& part) {
  return part == u"MM" || part == u"AM";
}

bool isLoneDigit(const QString& part) {
  return part.size() == 1 && part[0].isDigit();
}

}  // namespace

PortableCallsign splitPortableCallsign(const QString& callsign) {
  PortableCallsign result;
  QStringList places;
  for (const QString& part : callsign.split(u'/', Qt::SkipEmptyParts)) {
    if (isMaritimeOrAeronautical(part)) {
      result.maritimeOrAeronautical = true;
    } else if (isLoneDigit(part)) {
      result.callArea = part[0];
    } else if (!namesNoPlace(part)) {
      places.append(part);
    }
  }
  if (places.isEmpty()) return result;
  qsizetype longest = 0;
  for (qsizetype i = 1; i < places.size(); ++i) {
    if (places[i].size() >= places[longest].size()) longest = i;
  }
  result.home = places[longest];
  places.removeAt(longest);
  if (!places.isEmpty()) {
    qsizetype shortest = 0;
    for (qsizetype i = 1; i < places.size(); ++i) {
      if (places[i].size() < places[shortest].size()) shortest = i;
    }
    result.designator = places[shortest];
  }
  return result;
}
