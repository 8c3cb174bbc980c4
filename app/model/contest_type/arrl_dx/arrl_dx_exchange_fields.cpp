#include "contest_type/arrl_dx/arrl_dx_exchange_fields.h"

#include "contest_type/arrl_dx/arrl_state_province.h"

StationExchangeField stateProvinceField() {
  StationExchangeField field;
  field.id = QStringLiteral("stateProvince");
  field.label = QStringLiteral("State/Province");
  field.hint = QStringLiteral("Two-letter state or province code");
  field.validator = isValidArrlStateProvince;
  return field;
}

StationExchangeField powerField() {
  StationExchangeField field;
  field.id = QStringLiteral("power");
  field.label = QStringLiteral("Power");
  field.numeric = true;
  field.min = 1;
  field.max = 1500;
  field.hint = QStringLiteral("Transmitter output in watts");
  return field;
}
