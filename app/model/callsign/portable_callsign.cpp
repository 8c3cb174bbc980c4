#include "callsign/portable_callsign.h"

#include <QStringList>
#include <algorithm>

namespace {

bool isAllDigits(const QString& part) {
  return std::all_of(part.cbegin(), part.cend(), [](QChar c) { return c.isDigit(); });
}

bool isSingleLetter(const QString& part) {
  return part.size() == 1 && part[0].isLetter();
}

// Numbers of more than one digit, the usual operating notes and the marks of
// a licence class granted but not yet on the call (/AG, /AE).
bool namesNoPlace(const QString& part) {
  return (part.size() > 1 && isAllDigits(part)) || part == u"QRP" || part == u"QRPP" ||
         part == u"LH" || part == u"LGT" || part == u"AG" || part == u"AE";
}

// Maritime and aeronautical mobile, when they stand after the home call.
bool isMaritimeOrAeronautical(const QString& part) {
  return part == u"MM" || part == u"AM";
}

// Call areas are numbered 0 to 9 in ASCII only.
bool isCallAreaDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

bool isLoneDigit(const QString& part) {
  return part.size() == 1 && isCallAreaDigit(part[0]);
}

std::optional<QChar> firstDigit(const QString& text) {
  const auto digit = std::find_if(text.cbegin(), text.cend(), isCallAreaDigit);
  return digit != text.cend() ? std::optional<QChar>(*digit) : std::nullopt;
}

}  // namespace

PortableCallsign splitPortableCallsign(const QString& callsign) {
  PortableCallsign result;
  QStringList places;
  for (const QString& part : callsign.split(u'/', Qt::SkipEmptyParts)) {
    if (isLoneDigit(part)) {
      result.callArea = part[0];
    } else if (!namesNoPlace(part)) {
      places.append(part);
    }
  }
  // "MM" and "AM" are never the home call: before it they are prefixes
  // (Scotland's MM, Spain's AM), after it they say the station is at sea or
  // in the air.
  qsizetype home = -1;
  for (qsizetype i = 0; i < places.size(); ++i) {
    if (!isSingleLetter(places[i]) && !isMaritimeOrAeronautical(places[i]) &&
        (home < 0 || places[i].size() >= places[home].size())) {
      home = i;
    }
  }
  if (home < 0) {
    result.maritimeOrAeronautical =
        std::any_of(places.cbegin(), places.cend(), isMaritimeOrAeronautical);
    return result;
  }
  result.home = places[home];
  // A single letter after the call (/P, /M, /A, ...) says how, not where.
  QStringList designators = places.first(home);
  for (const QString& part : places.sliced(home + 1)) {
    if (isMaritimeOrAeronautical(part)) {
      result.maritimeOrAeronautical = true;
    } else if (!isSingleLetter(part)) {
      designators.append(part);
    }
  }
  if (!designators.isEmpty()) {
    qsizetype shortest = 0;
    for (qsizetype i = 1; i < designators.size(); ++i) {
      if (designators[i].size() < designators[shortest].size()) shortest = i;
    }
    result.designator = designators[shortest];
  }
  return result;
}

std::optional<QChar> callAreaOf(const PortableCallsign& portable) {
  if (portable.callArea) return portable.callArea;
  return firstDigit(portable.designator.value_or(portable.home));
}
