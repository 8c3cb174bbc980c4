#include "contest_type/cq_ww/cq_ww_country.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include "callsign/normalize_callsign.h"
#include "callsign/portable_callsign.h"
#include "dxcc/dxcc_manager.h"

namespace {

// A WAE country inside a DXCC entity: the prefixes that place a call in it
// and the whole calls that are there whatever they look like.
struct WaeCountry {
  QString key;
  int entity;
  QStringList prefixes;
  QStringList calls;
};

// The WAE entries of the country file the DXCC table was made from (its
// entries marked "*"), with their prefixes and whole calls.
const QList<WaeCountry>& waeCountries() {
  static const QList<WaeCountry> countries = {
      // Vienna Intl Ctr
      {QStringLiteral("4U1V"),
       206,
       {},
       {QStringLiteral("4U0R"), QStringLiteral("4U100QO"), QStringLiteral("4U10NPT"),
        QStringLiteral("4U18FIFA"), QStringLiteral("4U1A"), QStringLiteral("4U1VIC"),
        QStringLiteral("4U1WED"), QStringLiteral("4U1XMAS"), QStringLiteral("4U2STAYHOME"),
        QStringLiteral("4U2U"), QStringLiteral("4U30VIC"), QStringLiteral("4U500M"),
        QStringLiteral("4U70VIC"), QStringLiteral("4U75A"), QStringLiteral("4UNR"),
        QStringLiteral("4Y1A"), QStringLiteral("C7A")}},
      // Shetland Islands
      {QStringLiteral("GM/s"),
       279,
       {},
       {QStringLiteral("2M0BDR"),    QStringLiteral("2M0BDT"),    QStringLiteral("2M0CPN"),
        QStringLiteral("2M0GFC"),    QStringLiteral("2M0SEG"),    QStringLiteral("2M0SPX"),
        QStringLiteral("2M0VIK"),    QStringLiteral("2M0ZET"),    QStringLiteral("2M1ANT"),
        QStringLiteral("2M1ASQ"),    QStringLiteral("2M1ODL"),    QStringLiteral("G0FBJ"),
        QStringLiteral("GB0BL"),     QStringLiteral("GB0DAW"),    QStringLiteral("GB0SI"),
        QStringLiteral("GB100ZET"),  QStringLiteral("GB1COR"),    QStringLiteral("GB2AES"),
        QStringLiteral("GB2CAS"),    QStringLiteral("GB2DAW"),    QStringLiteral("GB2ELH"),
        QStringLiteral("GB2ELH/LH"), QStringLiteral("GB2HMC"),    QStringLiteral("GB2IGS"),
        QStringLiteral("GB2LHI"),    QStringLiteral("GB2NBC"),    QStringLiteral("GB2QM"),
        QStringLiteral("GB2SB"),     QStringLiteral("GB2SLH"),    QStringLiteral("GB2SR"),
        QStringLiteral("GB2SUM"),    QStringLiteral("GB2WAM"),    QStringLiteral("GB2WG"),
        QStringLiteral("GB3LER"),    QStringLiteral("GB3LER/B"),  QStringLiteral("GB4LER"),
        QStringLiteral("GM0AVR"),    QStringLiteral("GM0CXQ"),    QStringLiteral("GM0CYJ"),
        QStringLiteral("GM0DJI"),    QStringLiteral("GM0EKM"),    QStringLiteral("GM0GFL"),
        QStringLiteral("GM0GFL/P"),  QStringLiteral("GM0ILB"),    QStringLiteral("GM0JDB"),
        QStringLiteral("GM0SGB/M"),  QStringLiteral("GM0VFA"),    QStringLiteral("GM1BYL"),
        QStringLiteral("GM1CBQ"),    QStringLiteral("GM1FGN"),    QStringLiteral("GM1KKI"),
        QStringLiteral("GM1MXN"),    QStringLiteral("GM1ZNR"),    QStringLiteral("GM3KLA"),
        QStringLiteral("GM3KZH"),    QStringLiteral("GM3RFR"),    QStringLiteral("GM3SJA"),
        QStringLiteral("GM3SKN"),    QStringLiteral("GM3TXF/P"),  QStringLiteral("GM3WCH"),
        QStringLiteral("GM3WHT"),    QStringLiteral("GM3ZET"),    QStringLiteral("GM4AFF/P"),
        QStringLiteral("GM4AGX"),    QStringLiteral("GM4CHX/P"),  QStringLiteral("GM4ENK"),
        QStringLiteral("GM4FNE"),    QStringLiteral("GM4GPN"),    QStringLiteral("GM4GPP"),
        QStringLiteral("GM4GQD"),    QStringLiteral("GM4GQM"),    QStringLiteral("GM4IPK"),
        QStringLiteral("GM4JPI"),    QStringLiteral("GM4LBE"),    QStringLiteral("GM4LER"),
        QStringLiteral("GM4PXG"),    QStringLiteral("GM4S"),      QStringLiteral("GM4SLV"),
        QStringLiteral("GM4SSA"),    QStringLiteral("GM4WXQ"),    QStringLiteral("GM4ZHL"),
        QStringLiteral("GM6RQW"),    QStringLiteral("GM6RTO"),    QStringLiteral("GM6VZB"),
        QStringLiteral("GM6WVI"),    QStringLiteral("GM6YQA"),    QStringLiteral("GM7AFE"),
        QStringLiteral("GM7GWW"),    QStringLiteral("GM7RKD"),    QStringLiteral("GM8LNH"),
        QStringLiteral("GM8MMA"),    QStringLiteral("GM8YEC"),    QStringLiteral("GS0GRC"),
        QStringLiteral("GS3BSQ"),    QStringLiteral("GS3ZET"),    QStringLiteral("GS7V"),
        QStringLiteral("GS8YL"),     QStringLiteral("MA0XAU"),    QStringLiteral("MA1FJM"),
        QStringLiteral("MA6PTE"),    QStringLiteral("MM/DJ6OZ"),  QStringLiteral("MM/DL5KUA"),
        QStringLiteral("MM/OK1HDU"), QStringLiteral("MM/OK7U"),   QStringLiteral("MM/PA9D"),
        QStringLiteral("MM/PF9DC"),  QStringLiteral("MM/W5ZE/P"), QStringLiteral("MM/W7YAQ"),
        QStringLiteral("MM0/DJ6AU"), QStringLiteral("MM0/PA8MO"), QStringLiteral("MM0ECG"),
        QStringLiteral("MM0KAL"),    QStringLiteral("MM0LON"),    QStringLiteral("MM0LON/M"),
        QStringLiteral("MM0LSM"),    QStringLiteral("MM0MOL/P"),  QStringLiteral("MM0NQY"),
        QStringLiteral("MM0SHF/P"),  QStringLiteral("MM0VIK"),    QStringLiteral("MM0XAU"),
        QStringLiteral("MM0ZAL"),    QStringLiteral("MM0ZCG"),    QStringLiteral("MM0ZRC"),
        QStringLiteral("MM1FEO"),    QStringLiteral("MM1FJM"),    QStringLiteral("MM3VQO"),
        QStringLiteral("MM3ZET"),    QStringLiteral("MM5PSL"),    QStringLiteral("MM5PSL/P"),
        QStringLiteral("MM5YLO"),    QStringLiteral("MM5YLO/P"),  QStringLiteral("MM6ACW"),
        QStringLiteral("MM6BDU"),    QStringLiteral("MM6BZQ"),    QStringLiteral("MM6IKB"),
        QStringLiteral("MM6IMB"),    QStringLiteral("MM6MFA"),    QStringLiteral("MM6PTE"),
        QStringLiteral("MM6SJK"),    QStringLiteral("MM6YLO"),    QStringLiteral("MM6ZBG"),
        QStringLiteral("MM6ZDW"),    QStringLiteral("MM7CGR"),    QStringLiteral("MM8A"),
        QStringLiteral("MO5PSL"),    QStringLiteral("MQ5PSL"),    QStringLiteral("MR5PSL"),
        QStringLiteral("MS0OXE"),    QStringLiteral("MS0ZCG"),    QStringLiteral("MS0ZET")}},
      // African Italy
      {QStringLiteral("IG9"),
       248,
       {QStringLiteral("IG9"), QStringLiteral("IH9")},
       {QStringLiteral("IO9Y"), QStringLiteral("IY9A")}},
      // Sicily
      {QStringLiteral("IT9"),
       248,
       {QStringLiteral("IB9"), QStringLiteral("ID9"), QStringLiteral("IE9"), QStringLiteral("IF9"),
        QStringLiteral("II9"), QStringLiteral("IJ9"), QStringLiteral("IO9"), QStringLiteral("IQ9"),
        QStringLiteral("IR9"), QStringLiteral("IT9"), QStringLiteral("IU9"), QStringLiteral("IW9"),
        QStringLiteral("IY9")},
       {QStringLiteral("II0GDF/9"),  QStringLiteral("II0OGB"),     QStringLiteral("II1MM/9"),
        QStringLiteral("IQ1QQ/9"),   QStringLiteral("IQ6KX/9"),    QStringLiteral("IT9ACJ/I/BO"),
        QStringLiteral("IT9CHU/J"),  QStringLiteral("IT9CKA/CA"),  QStringLiteral("IT9CLY/JZK"),
        QStringLiteral("IT9DSA/CA"), QStringLiteral("IT9DTU/N"),   QStringLiteral("IT9GDS/WLK"),
        QStringLiteral("IT9HBS/LH"), QStringLiteral("IT9JZK/WLK"), QStringLiteral("IT9KKE/JZK"),
        QStringLiteral("IT9MRM/N"),  QStringLiteral("IT9MRZ/LH"),  QStringLiteral("IT9NCO/LH"),
        QStringLiteral("IT9NCO/N"),  QStringLiteral("IT9OTF/JZK"), QStringLiteral("IT9RRU/LH"),
        QStringLiteral("IT9RYH/J"),  QStringLiteral("IT9RYH/N"),   QStringLiteral("IT9YBL/SG"),
        QStringLiteral("IT9ZSB/LH"), QStringLiteral("IW0HBY/9")}},
      // Bear Island
      {QStringLiteral("JW/b"),
       259,
       {},
       {QStringLiteral("JW/LB2PG"), QStringLiteral("JW0BEA"), QStringLiteral("JW1I"),
        QStringLiteral("JW2VOA"), QStringLiteral("JW3FL"), QStringLiteral("JW4GHA"),
        QStringLiteral("JW4JSA"), QStringLiteral("JW4LN"), QStringLiteral("JW5RIA"),
        QStringLiteral("JW7VW"), QStringLiteral("JW9JKA")}},
      // European Turkey
      {QStringLiteral("TA1"),
       390,
       {QStringLiteral("TA1"), QStringLiteral("TB1"), QStringLiteral("TC1"), QStringLiteral("YM1")},
       {QStringLiteral("TA1BX/LH"),     QStringLiteral("TA2AKG/1"),  QStringLiteral("TA2LZ/1"),
        QStringLiteral("TA2ZF/1"),      QStringLiteral("TA3CQ/1"),   QStringLiteral("TA3HM/1"),
        QStringLiteral("TA5CT/1"),      QStringLiteral("TA6CQ/1"),   QStringLiteral("TC100A"),
        QStringLiteral("TC100GLB"),     QStringLiteral("TC100GP"),   QStringLiteral("TC100GS"),
        QStringLiteral("TC100KT"),      QStringLiteral("TC100VKZL"), QStringLiteral("TC101GLB"),
        QStringLiteral("TC101GP"),      QStringLiteral("TC101GS"),   QStringLiteral("TC101KT"),
        QStringLiteral("TC18MART"),     QStringLiteral("TC2ISAF/1"), QStringLiteral("TC50TRAC/17G"),
        QStringLiteral("TC50TRAC/34I"), QStringLiteral("TC9SAM/1")}},
  };
  return countries;
}

const QHash<QString, const WaeCountry*>& waeCountryByCall() {
  static const QHash<QString, const WaeCountry*> byCall = [] {
    QHash<QString, const WaeCountry*> calls;
    for (const WaeCountry& country : waeCountries()) {
      for (const QString& call : country.calls) calls.insert(call, &country);
    }
    return calls;
  }();
  return byCall;
}

// The WAE country of a call of `entity`, or null when it is in the entity's
// main country. The place is where a designator puts the station, else its
// home call.
const WaeCountry* waeCountryOf(const QString& callsign, int entity) {
  if (const WaeCountry* country = waeCountryByCall().value(callsign)) return country;
  const PortableCallsign portable = splitPortableCallsign(callsign);
  const QString& place = portable.designator ? *portable.designator : portable.home;
  for (const WaeCountry& country : waeCountries()) {
    if (country.entity != entity) continue;
    for (const QString& prefix : country.prefixes) {
      if (place.startsWith(prefix)) return &country;
    }
  }
  return nullptr;
}

}  // namespace

QString cqWwCountryOf(const DxccManager& dxccManager, const QString& callsign) {
  const int entity = dxccManager.findCallsignDxccId(callsign);
  if (entity < 0) return QString();
  if (const WaeCountry* country = waeCountryOf(normalizeCallsign(callsign), entity)) {
    return QStringLiteral("wae-") + country->key;
  }
  return QStringLiteral("dxcc-") + QString::number(entity);
}
