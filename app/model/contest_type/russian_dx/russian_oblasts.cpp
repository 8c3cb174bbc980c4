#include "contest_type/russian_dx/russian_oblasts.h"

#include <QHash>
#include <QSet>
#include <optional>

#include "contest_type/received_exchange.h"

namespace {

constexpr int kEuropeanRussia = 54;
constexpr int kAsiaticRussia = 15;
constexpr int kKaliningrad = 126;
constexpr int kFranzJosefLand = 61;

// The oblast of each call district and first suffix letter in the Russian
// prefix plan that the Russian DX Contest's oblast list follows (R, RA to RZ
// and UA to UI calls: the digit is the district, the letter after it the
// oblast). District 8 calls share district 9's letters. Letters the plan
// leaves unused, or uses for several oblasts, are not listed.
const QList<std::pair<const char*, const char*>>& oblastByDistrictAndLetter() {
  static const QList<std::pair<const char*, const char*>> table = {
      // North-west
      {"1A", "SP"},
      {"1B", "SP"},
      {"1C", "LO"},
      {"1D", "LO"},
      {"1N", "KL"},
      {"1O", "AR"},
      {"1P", "NO"},
      {"1Q", "VO"},
      {"1T", "NV"},
      {"1W", "PS"},
      {"1Z", "MU"},
      // Kaliningrad
      {"2F", "KA"},
      {"2K", "KA"},
      // Centre
      {"3A", "MA"},
      {"3B", "MA"},
      {"3C", "MA"},
      {"3D", "MO"},
      {"3E", "OR"},
      {"3F", "MO"},
      {"3G", "LP"},
      {"3H", "MO"},
      {"3I", "TV"},
      {"3L", "SM"},
      {"3M", "YR"},
      {"3N", "KS"},
      {"3P", "TL"},
      {"3Q", "VR"},
      {"3R", "TB"},
      {"3S", "RA"},
      {"3T", "NN"},
      {"3U", "IV"},
      {"3V", "VL"},
      {"3W", "KU"},
      {"3X", "KG"},
      {"3Y", "BR"},
      {"3Z", "BO"},
      // Volga
      {"4A", "VG"},
      {"4C", "SA"},
      {"4F", "PE"},
      {"4H", "SR"},
      {"4I", "SR"},
      {"4L", "UL"},
      {"4N", "KI"},
      {"4P", "TA"},
      {"4Q", "TA"},
      {"4S", "MR"},
      {"4U", "MD"},
      {"4W", "UD"},
      {"4Y", "CU"},
      // South
      {"6A", "KR"},
      {"6B", "KR"},
      {"6C", "KR"},
      {"6D", "KR"},
      {"6E", "KC"},
      {"6F", "ST"},
      {"6H", "ST"},
      {"6I", "KM"},
      {"6J", "SO"},
      {"6L", "RO"},
      {"6M", "RO"},
      {"6N", "RO"},
      {"6P", "CN"},
      {"6Q", "IN"},
      {"6U", "AO"},
      {"6V", "AO"},
      {"6W", "DA"},
      {"6X", "KB"},
      {"6Y", "AD"},
      // Urals and Siberia
      {"9A", "CB"},
      {"9B", "CB"},
      {"9C", "SV"},
      {"9D", "SV"},
      {"9F", "PM"},
      {"9G", "PM"},
      {"9H", "TO"},
      {"9J", "HM"},
      {"9K", "YN"},
      {"9L", "TN"},
      {"9M", "OM"},
      {"9N", "OM"},
      {"9O", "NS"},
      {"9Q", "KN"},
      {"9S", "OB"},
      {"9T", "OB"},
      {"9U", "KE"},
      {"9V", "KE"},
      {"9W", "BA"},
      {"9X", "KO"},
      {"9Y", "AL"},
      {"9Z", "GA"},
      // Far East
      {"0A", "KK"},
      {"0B", "KK"},
      {"0C", "HK"},
      {"0D", "EA"},
      {"0F", "SL"},
      {"0I", "MG"},
      {"0J", "AM"},
      {"0K", "CK"},
      {"0L", "PK"},
      {"0M", "PK"},
      {"0N", "PK"},
      {"0O", "BU"},
      {"0Q", "YA"},
      {"0S", "IR"},
      {"0T", "IR"},
      {"0U", "CT"},
      {"0V", "CT"},
      {"0W", "HA"},
      {"0X", "KT"},
      {"0Y", "TU"},
      {"0Z", "KT"},
  };
  return table;
}

const QHash<QString, QString>& oblastIndex() {
  static const QHash<QString, QString> index = [] {
    QHash<QString, QString> byKey;
    for (const auto& [key, oblast] : oblastByDistrictAndLetter()) {
      byKey.insert(QString::fromLatin1(key), QString::fromLatin1(oblast));
    }
    return byKey;
  }();
  return index;
}

// Each district's oblasts, in the table's order.
const QHash<QChar, QStringList>& oblastsByDistrict() {
  static const QHash<QChar, QStringList> districts = [] {
    QHash<QChar, QStringList> byDistrict;
    for (const auto& [key, oblast] : oblastByDistrictAndLetter()) {
      QStringList& list = byDistrict[QLatin1Char(key[0])];
      if (!list.contains(QLatin1String(oblast))) list.append(QString::fromLatin1(oblast));
    }
    byDistrict.insert(u'8', byDistrict.value(u'9'));
    return byDistrict;
  }();
  return districts;
}

// The district digit of a call and the letter after its digits.
struct CallDistrict {
  std::optional<QChar> digit;
  std::optional<QChar> letter;
};

CallDistrict districtOf(const QString& call) {
  CallDistrict district;
  qsizetype i = 0;
  while (i < call.size() && !call[i].isDigit()) ++i;
  while (i < call.size() && call[i].isDigit()) district.digit = call[i++];
  if (district.digit && i < call.size() && call[i].isLetter()) district.letter = call[i];
  return district;
}

}  // namespace

bool isRussiaDxcc(int dxccId) {
  return dxccId == kEuropeanRussia || dxccId == kAsiaticRussia || dxccId == kKaliningrad ||
         dxccId == kFranzJosefLand;
}

const QStringList& russianOblasts() {
  static const QStringList all = [] {
    QStringList codes;
    for (const auto& [key, oblast] : oblastByDistrictAndLetter()) {
      if (!codes.contains(QLatin1String(oblast))) codes.append(QString::fromLatin1(oblast));
    }
    return codes;
  }();
  return all;
}

bool isValidRussianOblast(const QString& value) {
  static const QSet<QString> codes(russianOblasts().cbegin(), russianOblasts().cend());
  return codes.contains(value.trimmed().toUpper());
}

QStringList russianOblastsFor(const QString& callsign, int dxccId) {
  if (dxccId == kKaliningrad) return {QStringLiteral("KA")};
  // Franz Josef Land belongs to the Arkhangelsk oblast.
  if (dxccId == kFranzJosefLand) return {QStringLiteral("AR")};
  const PortableCallsign portable = callerPortable(callsign);
  CallDistrict district = districtOf(portable.designator ? *portable.designator : portable.home);
  if (portable.callArea || portable.designator) district.letter.reset();
  if (portable.callArea) district.digit = portable.callArea;
  if (!district.digit) return russianOblasts();
  if (district.letter) {
    const QChar digit = *district.digit == u'8' ? QChar(u'9') : *district.digit;
    const auto found = oblastIndex().constFind(QString(digit) + *district.letter);
    if (found != oblastIndex().cend()) return {*found};
  }
  return listOrAll(oblastsByDistrict(), district.digit, russianOblasts());
}
