#include "contest_type/arrl_ss/arrl_ss_exchange.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include "contest_type/arrl_section/arrl_sections.h"
#include "contest_type/exchange_groups.h"
#include "contest_type/received_exchange.h"
#include "random/session_random.h"

namespace {

// Precedences in about the shares the phone results list their entries:
// low power most, then high power and unlimited, multi-operator, QRP and
// school clubs fewest.
const QStringList kPrecedences = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("U"),
                                  QStringLiteral("M"), QStringLiteral("Q"), QStringLiteral("S")};
const QList<int> kPrecedenceWeights = {42, 22, 20, 8, 6, 2};

// The decade of first licence, 1950s to 2020s (2020 to 2026): the operators
// on the air were licensed mostly in the 1970s to 1990s.
const QList<int> kCheckDecadeWeights = {3, 12, 22, 15, 18, 12, 13, 5};
constexpr int kDecadeCount = 8;
constexpr int kLastYearOfLastDecade = 6;

const QRegularExpression& loggedForm() {
  static const QRegularExpression pattern(
      QStringLiteral("^0*(\\d{1,4})([QABUMS])(\\d{2})([A-Z]{2,3})$"));
  return pattern;
}

}  // namespace

QString receivedArrlSs(SessionRandom& random, const QString& callerCallsign,
                       const DxccManager& dxccManager) {
  const int serial = receivedSerialNumber(random);
  const QString& precedence = kPrecedences[pickWeighted(random, kPrecedenceWeights)];
  const int decade = pickWeighted(random, kCheckDecadeWeights);
  const int yearsInDecade = decade == kDecadeCount - 1 ? kLastYearOfLastDecade + 1 : 10;
  const int year = (1950 + 10 * decade + pickIndex(random, yearsInDecade)) % 100;
  QStringList sections = arrlSectionsOf(callerCallsign, dxccManager);
  // The rules admit W/VE stations only; a caller nowhere in the field
  // organisation cannot be drawn, but his exchange stays well formed.
  if (sections.isEmpty()) sections = arrlSections();
  const QString& section = sections[pickIndex(random, sections.size())];
  return QStringLiteral("%1 %2 %3 %4")
      .arg(serial)
      .arg(precedence)
      .arg(year, 2, 10, QChar(u'0'))
      .arg(section);
}

QString processArrlSsExchange(const QString& typed) {
  const QStringList groups = exchangeGroups(typed);
  const QRegularExpressionMatch match = loggedForm().match(groups.join(QString()));
  if (!match.hasMatch()) return groups.join(u' ');
  return QStringList{match.captured(1), match.captured(2), match.captured(3), match.captured(4)}
      .join(u' ');
}

std::optional<QString> arrlSsSection(const QString& exchange) {
  const QStringList groups = exchangeGroups(exchange);
  if (groups.size() != 4 || !isValidArrlSection(groups.last())) return std::nullopt;
  return groups.last();
}

QString spokenArrlSs(const QString& exchange, const QString& senderCallsign) {
  QStringList groups = exchangeGroups(exchange);
  if (groups.size() == 4) groups.insert(2, senderCallsign.toUpper());
  return groups.join(u' ');
}
