#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <span>
#include <string>

#include "contest_type/contest_registry.h"
#include "contest_type/contest_type.h"
#include "contest_type/numeric_contest_definition.h"
#include "contest_type/station_exchange_config.h"
#include "dxcc/built_in_dxcc.h"
#include "model/contest_type/logged_qso.h"

// Points, multipliers and who may work whom, with the contests' published
// examples (high bands, where the rules differ by band).

inline std::shared_ptr<const ScoreCalculator> rulesOf(const char* contestId, const char* station) {
  return ContestRegistry::byId(QString::fromLatin1(contestId))
      .createContestType(builtInDxcc(), QString::fromLatin1(station), StationExchangeConfig())
      ->scoreCalculator();
}

struct ScoringCase {
  const char* contestId;
  const char* station;
  const char* caller;
  const char* exchange;
  bool allowed;
  int points;
  QStringList multipliers;
};

inline constexpr bool kAllowed = true;
inline constexpr bool kNotAllowed = false;

// Each case's contact, alone in the run of its contest's registered rules.
inline void expectContactValues(std::span<const ScoringCase> cases) {
  for (const ScoringCase& c : cases) {
    SCOPED_TRACE(std::string(c.contestId) + " " + c.station + " works " + c.caller);
    const auto rules = rulesOf(c.contestId, c.station);
    const QsoTableData qso =
        loggedQso(1, QString::fromLatin1(c.caller), QString::fromLatin1(c.exchange));
    EXPECT_EQ(rules->allowsContactWith(qso.callsign), c.allowed);
    if (!c.allowed) {
      EXPECT_EQ(rules->calculateScore({qso}), ScoreData{}) << "a contact not allowed counts";
      continue;
    }
    const ContactValue value = rules->valueOf(qso);
    EXPECT_EQ(value.points, c.points);
    EXPECT_EQ(value.multipliers, c.multipliers);
  }
}

struct PointsCase {
  QString stationCallsign;
  QString workedCallsign;
  int points;
};

// The points the definition gives one contact, from both callsigns' places.
inline void expectPointsFromPlaces(const NumericContestDefinition& definition,
                                   std::span<const PointsCase> cases) {
  for (const PointsCase& c : cases) {
    EXPECT_EQ(definition.pointsFor(loggedQso(1, c.workedCallsign, QStringLiteral("5")),
                                   builtInDxcc(), c.stationCallsign, QStringLiteral("28")),
              c.points)
        << definition.id().toStdString() << ' ' << c.stationCallsign.toStdString() << " works "
        << c.workedCallsign.toStdString();
  }
}
