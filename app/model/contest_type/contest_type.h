#pragma once

#include <QRegularExpression>
#include <QString>
#include <memory>

#include "contest_type/exchange_manager.h"
#include "contest_type/score_calculator.h"

// Everything contest-specific that a run asks, fixed for the length of the run:
// built when it starts from the station callsign and the operator's exchange
// values as they are then.
class ContestType {
 public:
  virtual ~ContestType() = default;

  virtual std::shared_ptr<const ExchangeManager> exchangeManager() const = 0;
  virtual std::shared_ptr<const ScoreCalculator> scoreCalculator() const = 0;
  // One character class; a typed exchange character is accepted when it matches.
  virtual QRegularExpression allowExchangeRegex() const = 0;
  // The operator's own exchange for the contact with this serial number.
  virtual QString buildMyExchange(int serialNumber) const = 0;
  // The form of an exchange that is spoken by the station `senderCallsign`
  // (some contests' exchanges carry the sender's own callsign). Groups of
  // the spoken form are separated by spaces, heard as short pauses.
  virtual QString formatExchangeForAudio(const QString& exchange,
                                         const QString& senderCallsign) const = 0;
  // Whether `callsign` is among the stations heard calling in this contest:
  // by default every station the rules let the operator work.
  virtual bool isCaller(const QString& callsign) const {
    return scoreCalculator()->allowsContactWith(callsign);
  }
  // Whether the exchange follows a signal report ("five nine"); some
  // contests exchange none.
  virtual bool sendsReport() const { return true; }
};
