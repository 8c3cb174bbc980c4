#include "tool_choices.h"

#include "command.h"
#include "contest_type/arrl_dx/arrl_state_province.h"
#include "contest_type/contest_registry.h"
#include "contest_type/station_exchange.h"
#include "contest_type/station_exchange_config.h"
#include "contest_type/station_exchange_fields.h"

namespace {

const QString kListSeparator = QStringLiteral(", ");

template <typename Choice, typename IdOf>
Choice chooseById(const QString& what, const QString& id, const QList<Choice>& choices, IdOf idOf) {
  QStringList ids;
  for (const Choice& choice : choices) {
    if (idOf(choice) == id) return choice;
    ids.append(idOf(choice));
  }
  refuseChoice(what, id, ids);
}

// What a field accepts, in words.
QString acceptedValues(const StationExchangeField& field) {
  if (field.numeric) {
    return QStringLiteral("a whole number from %1 to %2").arg(*field.min).arg(*field.max);
  }
  if (field.validator == isValidArrlStateProvince) {
    return QStringLiteral("one of ") + arrlStateProvinceCodes().join(kListSeparator);
  }
  return field.hint.value_or(QStringLiteral("any text"));
}

}  // namespace

void refuseChoice(const QString& what, const QString& given, const QStringList& choices) {
  throw UsageError{
      QStringLiteral("unknown %1 %2 (one of %3)").arg(what, given, choices.join(kListSeparator))};
}

const ContestDefinition& contestOf(const QString& id) {
  return *chooseById(QStringLiteral("contest"), id, ContestRegistry::definitions(),
                     [](const ContestDefinition* contest) { return contest->id(); });
}

TrainingMode modeOf(const QString& id) {
  return chooseById(QStringLiteral("mode"), id, TrainingMode::values(),
                    [](TrainingMode mode) { return mode.id(); });
}

TrainingDifficulty difficultyOf(const QString& id) {
  return chooseById(QStringLiteral("difficulty"), id, TrainingDifficulty::values(),
                    [](TrainingDifficulty difficulty) { return difficulty.id(); });
}

void checkExchangeValues(const ContestDefinition& contest, const DxccManager& dxcc,
                         const QString& station, const ExchangeValues& values) {
  const MyExchangePlan plan = contest.myExchangePlan(dxcc, station);
  for (const auto& [fieldId, value] : values) {
    if (plan.fields.isEmpty()) {
      throw UsageError{
          QStringLiteral("%1 takes no --exchange: it sends the serial number").arg(contest.id())};
    }
    const StationExchangeField field =
        chooseById(QStringLiteral("exchange field"), fieldId, plan.fields,
                   [](const StationExchangeField& candidate) { return candidate.id; });
    const std::optional<QString> problem = validateStationExchange(
        StationExchangeConfig().withValue(fieldId, value), dxcc, singleFieldPlan(field), station);
    if (problem) {
      throw UsageError{QStringLiteral("--exchange %1=%2: %3 (%4 takes %5)")
                           .arg(fieldId, value, *problem, field.label, acceptedValues(field))};
    }
  }
}
