#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "run_data/training_difficulty.h"
#include "run_data/training_mode.h"

class ContestDefinition;
class DxccManager;

// Throws the UsageError for `given`, which is not one of the `choices` of
// `what` ("voice set", "contest", ...), naming the choices.
[[noreturn]] void refuseChoice(const QString& what, const QString& given,
                               const QStringList& choices);

// The contest, training mode or difficulty whose id is exactly `id`; a
// UsageError naming the known ids otherwise.
const ContestDefinition& contestOf(const QString& id);
TrainingMode modeOf(const QString& id);
TrainingDifficulty difficultyOf(const QString& id);

// FIELD=VALUE pairs of the operator's own exchange.
using ExchangeValues = QList<std::pair<QString, QString>>;

// Throws a UsageError unless every pair names a field of `contest`'s exchange
// for `station` and a value that field accepts, saying what it accepts.
void checkExchangeValues(const ContestDefinition& contest, const DxccManager& dxcc,
                         const QString& station, const ExchangeValues& values);
