#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "contest_run/state_machine/single_call/audio_play_type.h"
#include "contest_run/state_machine/single_call/single_call_run_types.h"

// States of one QSO while the operator runs. `call` and `exchange` are what
// the caller really is and sends; `submittedCall` is what the operator sent as
// the caller's callsign.

// A caller (or a pileup) is calling; the operator copies the callsign.
class WaitingSubmitCall final : public SingleCallRunState {
 public:
  // The pileup list, when it has more than one entry, starts with the caller.
  WaitingSubmitCall(QString call, QString exchange, QStringList pileupCallsigns = {});
  QString toString() const override;

  const QString call;
  const QString exchange;
  const QStringList pileupCallsigns;
  // The caller alone, or the whole pileup when it has more than one callsign.
  const AudioPlayType playType;
};

// The operator sent a callsign close to the caller's; the caller repeats his own.
class HeRepeatCorrectCallAnswer final : public SingleCallRunState {
 public:
  HeRepeatCorrectCallAnswer(QString call, QString exchange, QStringList pileupCallsigns,
                            QString submittedCall);
  QString toString() const override;

  const QString call;
  const QString exchange;
  const QStringList pileupCallsigns;
  const QString submittedCall;
};

// The operator sent exactly the caller's callsign alone; the caller asks for the number.
class HeAskForExchange final : public SingleCallRunState {
 public:
  HeAskForExchange(QString call, QString exchange, QString submittedCall, bool isRetry);
  QString toString() const override;

  const QString call;
  const QString exchange;
  const QString submittedCall;
  const bool isRetry;
};

// The two states in which an exchange goes over the air: the operator's
// (ReportMyExchange) or the caller's (WaitingSubmitMyExchange).
class ExchangeOnAirState : public SingleCallRunState {
 public:
  ExchangeOnAirState(QString call, QString exchange, QString submittedCall, AudioPlayType playType,
                     bool isOperateInput);

  const QString call;
  const QString exchange;
  const QString submittedCall;
  const AudioPlayType playType;
  // True when the operator's transmission came from Enter, false when it came
  // from the send-call-and-exchange key.
  const bool isOperateInput;

 protected:
  QString describe(const char* typeName) const;
};

// The operator sends the caller's callsign and his own exchange (`playType`);
// the caller then judges the callsign he heard.
class ReportMyExchange final : public ExchangeOnAirState {
 public:
  using ExchangeOnAirState::ExchangeOnAirState;
  QString toString() const override { return describe("ReportMyExchange"); }
};

// The caller sends his exchange (`playType`, his reply); the operator copies
// it and logs the QSO.
class WaitingSubmitMyExchange final : public ExchangeOnAirState {
 public:
  using ExchangeOnAirState::ExchangeOnAirState;
  QString toString() const override { return describe("WaitingSubmitMyExchange"); }
};

// The QSO is logged and the next caller comes.
class QsoEnd final : public SingleCallRunState {
 public:
  QsoEnd(QString call, QString exchange, QString submittedCall, QString receivedExchange,
         std::optional<QString> correctedCall);
  QString toString() const override;

  const QString call;
  const QString exchange;
  const QString submittedCall;
  // The exchange the operator typed.
  const QString receivedExchange;
  // The CALL field at submission, when it was filled and differs from submittedCall.
  const std::optional<QString> correctedCall;
};
