#include "contest_type/naqp/naqp_definition.h"

#include <QRegularExpression>

#include "contest_type/multiplier_keys.h"
#include "contest_type/naqp/naqp_location.h"
#include "contest_type/naqp/naqp_names.h"
#include "db/table/qso_table.h"

namespace {

StationExchangeField nameField() {
  StationExchangeField field;
  field.id = QStringLiteral("name");
  field.label = QStringLiteral("Name");
  field.hint = QStringLiteral("The first name you send, up to 8 letters");
  field.validator = isNaqpName;
  return field;
}

bool isLocation(const QString& value) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Z0-9]{2,4}$"));
  return pattern.match(value.trimmed().toUpper()).hasMatch();
}

StationExchangeField locationField(const DxccManager& dxccManager, const QString& stationCallsign) {
  StationExchangeField field;
  field.id = QStringLiteral("location");
  field.label = QStringLiteral("Location");
  field.validator = isLocation;
  if (naqpLocationFromCallsign(stationCallsign, dxccManager)) {
    field.defaultValue = naqpLocationFromCallsign;
  } else {
    field.hint = QStringLiteral("State or province code, e.g. TX or ON");
  }
  return field;
}

}  // namespace

MyExchangePlan NaqpSsbDefinition::myExchangePlan(const DxccManager& dxccManager,
                                                 const QString& stationCallsign) const {
  MyExchangePlan plan;
  plan.fields = {nameField()};
  if (isNaqpNorthAmerican(stationCallsign, dxccManager)) {
    plan.fields.append(locationField(dxccManager, stationCallsign));
  }
  return plan;
}

LogCheckPenalties NaqpSsbDefinition::logCheckPenalties() const {
  // NAQP rules (ncjweb.com, Valid Contact and Scoring): a contact needs a
  // complete, correctly copied exchange; one that is not is removed, with no
  // further penalty given.
  return {.wrongCallsign = 0, .wrongExchange = 0};
}

int NaqpSsbDefinition::pointsFor(const QsoTableData& /*qso*/, const DxccManager& /*dxccManager*/,
                                 const QString& /*stationCallsign*/,
                                 const QString& /*myExchange*/) const {
  // NAQP rules, Scoring: each valid contact counts one point.
  return 1;
}

QStringList NaqpSsbDefinition::multipliersFor(const QsoTableData& qso,
                                              const DxccManager& dxccManager,
                                              const QString& /*stationCallsign*/) const {
  // NAQP rules, Multipliers: the 50 states (DC counts as Maryland), the 13
  // Canadian provinces and territories and the other North American DXCC
  // entities; stations outside North America are no multiplier.
  if (!isNaqpNorthAmerican(qso.callsign, dxccManager)) return {};
  return MultiplierKeys()
      .add(QStringLiteral("location-"), naqpLoggedLocation(qso.exchange).value_or(QString()))
      .keys();
}

bool NaqpSsbDefinition::allowsContact(const QString& workedCallsign, const DxccManager& dxccManager,
                                      const QString& stationCallsign) const {
  // NAQP rules, Valid Contact: between a North American station and any other.
  return isNaqpNorthAmerican(stationCallsign, dxccManager) ||
         isNaqpNorthAmerican(workedCallsign, dxccManager);
}
