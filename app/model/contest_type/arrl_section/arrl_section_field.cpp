#include "contest_type/arrl_section/arrl_section_field.h"

#include "contest_type/arrl_section/arrl_sections.h"
#include "dxcc/dxcc_manager.h"

bool isArrlSectionOrDx(const QString& value) {
  return isValidArrlSection(value) || value.trimmed().toUpper() == u"DX";
}

StationExchangeField arrlSectionField(const DxccManager& dxccManager,
                                      const QString& stationCallsign, bool allowsDx) {
  StationExchangeField field;
  field.id = QStringLiteral("section");
  field.label = QStringLiteral("Section");
  const bool inSections =
      isArrlSectionEntity(dxccManager.findCallsignDxccId(stationCallsign.toUpper()));
  if (allowsDx && !inSections) {
    field.validator = isArrlSectionOrDx;
    field.defaultValue = [](const QString&, const DxccManager&) -> std::optional<QString> {
      return QStringLiteral("DX");
    };
    return field;
  }
  field.validator = isValidArrlSection;
  if (arrlSectionFromCallsign(stationCallsign, dxccManager)) {
    field.defaultValue = arrlSectionFromCallsign;
  } else {
    field.hint = QStringLiteral("Your ARRL/RAC section, e.g. WTX");
  }
  return field;
}
