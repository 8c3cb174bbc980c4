#include "contest_type/arrl_fd/arrl_fd_exchange.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include "contest_type/arrl_section/arrl_sections.h"
#include "contest_type/exchange_groups.h"
#include "contest_type/received_exchange.h"

namespace {

// Classes in about the shares the Field Day results list them: home stations
// on commercial power (1D) most, then emergency-powered homes (1E) and club
// sites of two to five transmitters (2A to 5A), one-person portables (1B),
// mobiles (1C) and emergency centres (F).
struct WeightedClass {
  const char* fdClass;
  int weight;
};
constexpr WeightedClass kClasses[] = {
    {"1D", 28}, {"1E", 10}, {"2A", 10}, {"3A", 8}, {"1A", 7}, {"1B", 7},
    {"4A", 4},  {"1C", 4},  {"5A", 3},  {"2F", 3}, {"1F", 3}, {"2D", 3},
    {"2B", 3},  {"6A", 2},  {"2E", 2},  {"3F", 1}, {"8A", 1}, {"3E", 1},
};

const QRegularExpression& classPattern() {
  static const QRegularExpression pattern(QStringLiteral("^0*([1-9]\\d?)([A-F])$"));
  return pattern;
}

}  // namespace

bool isArrlFdClass(const QString& value) {
  return classPattern().match(value.trimmed().toUpper()).hasMatch();
}

QString receivedArrlFd(SessionRandom& random, const QString& callerCallsign,
                       const DxccManager& dxccManager) {
  static const QList<int> weights = [] {
    QList<int> all;
    for (const WeightedClass& entry : kClasses) all.append(entry.weight);
    return all;
  }();
  const QString fdClass = QString::fromLatin1(kClasses[pickWeighted(random, weights)].fdClass);
  const QStringList sections = arrlSectionsOf(callerCallsign, dxccManager);
  // One draw also for a caller outside the sections, who sends DX.
  const int index = pickIndex(random, std::max<qsizetype>(1, sections.size()));
  return fdClass + u' ' + (sections.isEmpty() ? QStringLiteral("DX") : sections[index]);
}

QString processArrlFdExchange(const QString& typed) {
  static const QRegularExpression loggedForm(QStringLiteral("^0*([1-9]\\d?[A-F])([A-Z]{2,3})$"));
  const QStringList groups = exchangeGroups(typed);
  const QRegularExpressionMatch match = loggedForm.match(groups.join(QString()));
  if (!match.hasMatch()) return groups.join(u' ');
  return match.captured(1) + u' ' + match.captured(2);
}
