#include "contest_type/jidx/jidx_exchange_fields.h"

#include <algorithm>

#include "contest_type/jidx/jidx_prefectures.h"

StationExchangeField prefectureField(const QString& stationCallsign) {
  const QList<int> prefectures = jidxPrefecturesFor(stationCallsign);
  StationExchangeField field;
  field.id = QStringLiteral("prefecture");
  field.label = QStringLiteral("Prefecture");
  field.numeric = true;
  field.min = *std::min_element(prefectures.cbegin(), prefectures.cend());
  field.max = *std::max_element(prefectures.cbegin(), prefectures.cend());
  field.padWidth = 2;
  field.hint = QStringLiteral("Prefecture number for your call area");
  return field;
}
