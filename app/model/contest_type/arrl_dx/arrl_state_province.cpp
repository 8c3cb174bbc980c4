#include "contest_type/arrl_dx/arrl_state_province.h"

#include <QSet>

bool isWveDxcc(int dxccId) {
  return dxccId == kUnitedStatesDxcc || dxccId == kCanadaDxcc;
}

const QStringList& usStates() {
  static const QStringList states = {
      QStringLiteral("AL"), QStringLiteral("AZ"), QStringLiteral("AR"), QStringLiteral("CA"),
      QStringLiteral("CO"), QStringLiteral("CT"), QStringLiteral("DE"), QStringLiteral("DC"),
      QStringLiteral("FL"), QStringLiteral("GA"), QStringLiteral("ID"), QStringLiteral("IL"),
      QStringLiteral("IN"), QStringLiteral("IA"), QStringLiteral("KS"), QStringLiteral("KY"),
      QStringLiteral("LA"), QStringLiteral("ME"), QStringLiteral("MD"), QStringLiteral("MA"),
      QStringLiteral("MI"), QStringLiteral("MN"), QStringLiteral("MS"), QStringLiteral("MO"),
      QStringLiteral("MT"), QStringLiteral("NE"), QStringLiteral("NV"), QStringLiteral("NH"),
      QStringLiteral("NJ"), QStringLiteral("NM"), QStringLiteral("NY"), QStringLiteral("NC"),
      QStringLiteral("ND"), QStringLiteral("OH"), QStringLiteral("OK"), QStringLiteral("OR"),
      QStringLiteral("PA"), QStringLiteral("RI"), QStringLiteral("SC"), QStringLiteral("SD"),
      QStringLiteral("TN"), QStringLiteral("TX"), QStringLiteral("UT"), QStringLiteral("VT"),
      QStringLiteral("VA"), QStringLiteral("WA"), QStringLiteral("WV"), QStringLiteral("WI"),
      QStringLiteral("WY"),
  };
  return states;
}

const QStringList& canadianProvinces() {
  static const QStringList provinces = {
      QStringLiteral("AB"), QStringLiteral("BC"), QStringLiteral("LB"), QStringLiteral("MB"),
      QStringLiteral("NB"), QStringLiteral("NF"), QStringLiteral("NS"), QStringLiteral("NT"),
      QStringLiteral("NU"), QStringLiteral("ON"), QStringLiteral("PE"), QStringLiteral("QC"),
      QStringLiteral("SK"), QStringLiteral("YT"),
  };
  return provinces;
}

const QStringList& arrlStateProvinceCodes() {
  static const QStringList codes = usStates() + canadianProvinces();
  return codes;
}

bool isValidArrlStateProvince(const QString& value) {
  static const QSet<QString> codes(arrlStateProvinceCodes().cbegin(),
                                   arrlStateProvinceCodes().cend());
  return codes.contains(value.trimmed().toUpper());
}
