#include "contest_type/all_asian/all_asian_age.h"

#include <array>

#include "random/session_random.h"

namespace {

// Ages from `first` to `last`, each with `weight` in a thousand draws.
struct AgeBand {
  int first;
  int last;
  int weight;
};

constexpr std::array<AgeBand, 6> kAgeBands = {{
    {0, 0, 40},
    {15, 29, 4},
    {30, 44, 9},
    {45, 59, 19},
    {60, 74, 24},
    {75, 89, 8},
}};

constexpr int totalWeight() {
  int total = 0;
  for (const AgeBand& band : kAgeBands) total += (band.last - band.first + 1) * band.weight;
  return total;
}

static_assert(totalWeight() == 1000);

}  // namespace

StationExchangeField ageField() {
  StationExchangeField field;
  field.id = QStringLiteral("age");
  field.label = QStringLiteral("Age");
  field.numeric = true;
  field.min = 0;
  field.max = 99;
  field.padWidth = 2;
  field.hint = QStringLiteral("Your age, or 00 if you would rather not say");
  return field;
}

QString receivedAge(SessionRandom& random, const QString& /*callerCallsign*/,
                    const DxccManager& /*dxccManager*/) {
  int left = random.nextExchange(totalWeight());
  for (const AgeBand& band : kAgeBands) {
    for (int age = band.first; age <= band.last; ++age) {
      left -= band.weight;
      if (left <= 0) return QString::number(age);
    }
  }
  return QString::number(kAgeBands.back().last);
}
