#pragma once

#include <QString>

class SessionRandom;

// The exchanges of a run: what each simulated caller sends, and the form of the
// operator's typed exchange that is logged.
class ExchangeManager {
 public:
  virtual ~ExchangeManager() = default;

  // Draws only from the exchange stream of `random`.
  virtual QString generateExchange(SessionRandom& random, const QString& callerCallsign) const = 0;
  virtual QString processExchange(const QString& exchange) const = 0;
};
