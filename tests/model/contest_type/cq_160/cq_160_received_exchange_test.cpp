#include "contest_type/cq_160/cq_160_received_exchange.h"

#include <gtest/gtest.h>

#include "model/contest_type/received_exchange_cases.h"

namespace {

TEST(Cq160ReceivedExchange, GivesTheStateProvinceOrCountryPrefixOfTheCallersPlace) {
  const GeneratorCase cases[] = {
      // W/VE callers send the state of their call area or their province.
      {"cq160", receivedCq160, QStringLiteral("W6XYZ"), 1, {QStringLiteral("CA")}},
      {"cq160", receivedCq160, QStringLiteral("W1AW"), 6, words("CT ME MA NH RI VT")},
      {"cq160", receivedCq160, QStringLiteral("K1ABC/4"), 8, words("AL FL GA KY NC SC TN VA")},
      {"cq160", receivedCq160, QStringLiteral("VO1AA"), 0, {QStringLiteral("NF")}},
      {"cq160", receivedCq160, QStringLiteral("VE3ABC"), 1, {QStringLiteral("ON")}},
      // Everyone else sends his country's main prefix, without a draw.
      {"cq160", receivedCq160, QStringLiteral("DL1ABC"), 0, {QStringLiteral("DL")}},
      {"cq160", receivedCq160, QStringLiteral("DK2XY"), 0, {QStringLiteral("DL")}},
      {"cq160", receivedCq160, QStringLiteral("RA9ABC"), 0, {QStringLiteral("UA9")}},
      {"cq160", receivedCq160, QStringLiteral("KL7RA"), 0, {QStringLiteral("KL")}},
      {"cq160", receivedCq160, QStringLiteral("KH6LC"), 0, {QStringLiteral("KH6")}},
      {"cq160", receivedCq160, QStringLiteral("F/ON4UN"), 0, {QStringLiteral("F")}},
      // At sea or unknown to the table: the prefix of his call.
      {"cq160", receivedCq160, QStringLiteral("DL2ABC/MM"), 0, {QStringLiteral("DL2")}},
      {"cq160", receivedCq160, QStringLiteral("Q1ABC"), 0, {QStringLiteral("Q1")}},
  };
  expectGeneratedExchanges(cases);
}

}  // namespace
