#include "contest_type/arrl_ss/arrl_ss_definition.h"

#include "contest_type/arrl_section/arrl_section_field.h"
#include "contest_type/arrl_section/arrl_sections.h"
#include "contest_type/multiplier_keys.h"
#include "db/table/qso_table.h"
#include "dxcc/dxcc_manager.h"

namespace {

bool isPrecedence(const QString& value) {
  const QString upper = value.trimmed().toUpper();
  return upper.size() == 1 && QStringLiteral("QABUMS").contains(upper);
}

StationExchangeField precedenceField() {
  StationExchangeField field;
  field.id = QStringLiteral("precedence");
  field.label = QStringLiteral("Precedence");
  field.hint = QStringLiteral("Q, A (low power), B (high power), U, M or S");
  field.validator = isPrecedence;
  return field;
}

StationExchangeField checkField() {
  StationExchangeField field;
  field.id = QStringLiteral("check");
  field.label = QStringLiteral("Check");
  field.numeric = true;
  field.min = 0;
  field.max = 99;
  field.padWidth = 2;
  field.hint = QStringLiteral("Last two digits of the year of your first licence");
  return field;
}

}  // namespace

MyExchangePlan ArrlSsDefinition::myExchangePlan(const DxccManager& dxccManager,
                                                const QString& stationCallsign) const {
  MyExchangePlan plan;
  plan.serialNumber = true;
  // Numbers below 100 need no leading zeros (ARRL Sweepstakes rules, Exchange).
  plan.serialNumberWidth = 0;
  plan.fields = {precedenceField(), checkField(),
                 arrlSectionField(dxccManager, stationCallsign, /*allowsDx=*/false)};
  return plan;
}

LogCheckPenalties ArrlSsDefinition::logCheckPenalties() const {
  // ARRL Log Checking Reports (arrl.org, as the contest branch explains them
  // for all ARRL contests): "QSOs with busted callsigns are removed with
  // additional penalty of one equivalent QSO", "QSOs with busted exchanges
  // are removed with no penalties".
  return {.wrongCallsign = 1, .wrongExchange = 0};
}

int ArrlSsDefinition::pointsFor(const QsoTableData& /*qso*/, const DxccManager& /*dxccManager*/,
                                const QString& /*stationCallsign*/,
                                const QString& /*myExchange*/) const {
  // ARRL Sweepstakes rules, Scoring: two points for each complete contact.
  return 2;
}

QStringList ArrlSsDefinition::multipliersFor(const QsoTableData& qso,
                                             const DxccManager& /*dxccManager*/,
                                             const QString& /*stationCallsign*/) const {
  // ARRL Sweepstakes rules, Scoring: each ARRL and RAC section is a multiplier.
  return MultiplierKeys()
      .add(QStringLiteral("section-"), arrlSsSection(qso.exchange).value_or(QString()))
      .keys();
}

bool ArrlSsDefinition::allowsContact(const QString& workedCallsign, const DxccManager& dxccManager,
                                     const QString& /*stationCallsign*/) const {
  // ARRL Sweepstakes rules, Object: stations in the United States and Canada
  // (territories and possessions included) work each other.
  return isArrlSectionEntity(dxccManager.findCallsignDxccId(workedCallsign));
}
