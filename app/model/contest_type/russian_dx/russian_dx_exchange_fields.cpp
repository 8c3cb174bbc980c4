#include "contest_type/russian_dx/russian_dx_exchange_fields.h"

#include "contest_type/russian_dx/russian_oblasts.h"
#include "dxcc/dxcc_manager.h"

StationExchangeField oblastField() {
  StationExchangeField field;
  field.id = QStringLiteral("oblast");
  field.label = QStringLiteral("Oblast");
  field.validator = isValidRussianOblast;
  field.defaultValue = [](const QString& stationCallsign,
                          const DxccManager& dxccManager) -> std::optional<QString> {
    const QStringList oblasts =
        russianOblastsFor(stationCallsign, dxccManager.findCallsignDxccId(stationCallsign));
    if (oblasts.size() != 1) return std::nullopt;
    return oblasts.first();
  };
  return field;
}
