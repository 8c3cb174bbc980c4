#include "contest_type/received_exchange.h"

#include <gtest/gtest.h>

#include "model/contest_type/received_exchange_cases.h"

namespace {

TEST(ReceivedExchange, GivesTheZoneOfTheCallersPlaceWithTheSpecifiedDraws) {
  const GeneratorCase cases[] = {
      {"cq zone", receivedCqZone, QStringLiteral("K6ABC"), 0, {QStringLiteral("3")}},
      {"cq zone", receivedCqZone, QStringLiteral("W9XYZ"), 0, {QStringLiteral("4")}},
      {"cq zone", receivedCqZone, QStringLiteral("K8ABC"), 0, {QStringLiteral("4")}},
      {"cq zone", receivedCqZone, QStringLiteral("N0AB"), 0, {QStringLiteral("4")}},
      {"cq zone", receivedCqZone, QStringLiteral("W5ABC"), 0, {QStringLiteral("4")}},
      {"cq zone", receivedCqZone, QStringLiteral("W7ABC"), 0, {QStringLiteral("3")}},
      {"cq zone", receivedCqZone, QStringLiteral("W4ABC"), 0, {QStringLiteral("5")}},
      {"cq zone", receivedCqZone, QStringLiteral("w9xyz"), 0, {QStringLiteral("4")}},
      {"cq zone", receivedCqZone, QStringLiteral("VE3ABC"), 0, {QStringLiteral("4")}},
      {"cq zone", receivedCqZone, QStringLiteral("VE7ABC"), 0, {QStringLiteral("3")}},
      {"cq zone", receivedCqZone, QStringLiteral("UA0ABC"), 0, {QStringLiteral("18")}},
      {"cq zone", receivedCqZone, QStringLiteral("DL1ABC"), 0, {QStringLiteral("14")}},
      {"cq zone", receivedCqZone, QStringLiteral("Q1ABC"), 40, numbers(1, 40)},
      // A digit after the call, or a designator, moves the caller to its call area.
      {"cq zone", receivedCqZone, QStringLiteral("WA1AW/0"), 0, {QStringLiteral("4")}},
      {"cq zone", receivedCqZone, QStringLiteral("K6ABC/1"), 0, {QStringLiteral("5")}},
      {"cq zone", receivedCqZone, QStringLiteral("DL1ABC/W6"), 0, {QStringLiteral("3")}},
      // A digit of another script is no call area: the part names no country.
      {"cq zone", receivedCqZone, QStringLiteral("K6ABC/\u0663"), 40, numbers(1, 40)},
      {"cq zone", receivedCqZone, QStringLiteral("KG4ABC"), 0, {QStringLiteral("5")}},
      {"cq zone", receivedCqZone, QStringLiteral("KG4AB"), 0, {QStringLiteral("8")}},
      {"cq zone", receivedCqZone, QStringLiteral("F/ON4UN"), 0, {QStringLiteral("14")}},
      {"itu zone", receivedItuZone, QStringLiteral("K6ABC"), 0, {QStringLiteral("6")}},
      {"itu zone", receivedItuZone, QStringLiteral("W1XYZ"), 0, {QStringLiteral("8")}},
      {"itu zone", receivedItuZone, QStringLiteral("W9ABC"), 0, {QStringLiteral("8")}},
      {"itu zone", receivedItuZone, QStringLiteral("W9XYZ"), 0, {QStringLiteral("8")}},
      {"itu zone", receivedItuZone, QStringLiteral("G4ABC"), 0, {QStringLiteral("27")}},
      {"itu zone", receivedItuZone, QStringLiteral("Q1ABC"), 90, numbers(1, 90)},
      {"itu zone", receivedItuZone, QStringLiteral("WA1AW/0"), 0, {QStringLiteral("7")}},
  };
  expectGeneratedExchanges(cases);
}

}  // namespace
