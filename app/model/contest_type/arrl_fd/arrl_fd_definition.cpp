#include "contest_type/arrl_fd/arrl_fd_definition.h"

#include "contest_type/arrl_section/arrl_section_field.h"
#include "contest_type/arrl_section/arrl_sections.h"
#include "db/table/qso_table.h"
#include "dxcc/dxcc_manager.h"

namespace {

StationExchangeField classField() {
  StationExchangeField field;
  field.id = QStringLiteral("fdClass");
  field.label = QStringLiteral("Class");
  field.hint = QStringLiteral("Transmitters and category A to F, e.g. 2A");
  field.validator = isArrlFdClass;
  return field;
}

bool isClassD(const QString& exchange) {
  const QStringList groups = exchangeGroups(exchange);
  return !groups.isEmpty() && groups.first().endsWith(u'D');
}

}  // namespace

MyExchangePlan ArrlFdDefinition::myExchangePlan(const DxccManager& dxccManager,
                                                const QString& stationCallsign) const {
  MyExchangePlan plan;
  plan.fields = {classField(), arrlSectionField(dxccManager, stationCallsign, /*allowsDx=*/true)};
  return plan;
}

LogCheckPenalties ArrlFdDefinition::logCheckPenalties() const {
  // ARRL Field Day rules (arrl.org, Field Day Packet): entries are scored
  // from their own summaries and logs are not cross-checked, so a miscopied
  // contact costs nothing beyond itself.
  return {.wrongCallsign = 0, .wrongExchange = 0};
}

int ArrlFdDefinition::pointsFor(const QsoTableData& qso, const DxccManager& /*dxccManager*/,
                                const QString& /*stationCallsign*/,
                                const QString& myExchange) const {
  // ARRL Field Day rules, Scoring: phone contacts count one point each;
  // Entry Categories, Class D: home stations on commercial power count only
  // contacts with stations of the other classes.
  if (isClassD(myExchange) && isClassD(qso.exchange)) return 0;
  return 1;
}

bool ArrlFdDefinition::isCaller(const QString& callsign, const DxccManager& dxccManager,
                                const QString& /*stationCallsign*/) const {
  // ARRL Field Day rules, Eligibility: open to the amateurs of the ARRL/RAC
  // field organisation and of the countries of IARU Region 2 (the Americas).
  const QString upper = callsign.toUpper();
  const QString continent = dxccManager.findCallSignContinent(upper);
  return isArrlSectionEntity(dxccManager.findCallsignDxccId(upper)) || continent == u"NA" ||
         continent == u"SA";
}

QStringList ArrlFdDefinition::multipliersFor(const QsoTableData& /*qso*/,
                                             const DxccManager& /*dxccManager*/,
                                             const QString& /*stationCallsign*/) const {
  return {QStringLiteral("field-day")};
}
