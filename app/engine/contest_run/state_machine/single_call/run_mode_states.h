#pragma once

#include <QString>
#include <optional>

#include "caller/caller_hearing.h"
#include "caller/pile_call.h"
#include "contest_run/state_machine/single_call/single_call_run_types.h"
#include "contest_run/transmission/transmission.h"

// States of one QSO while the operator runs. A pile is the callers heard
// together (one caller in the run mode); `call` and `exchange` are what the
// caller being worked really is and sends; `submittedCall` is what the
// operator sent as the caller's callsign.

// The callers are calling; the operator copies a callsign and sends it.
class WaitingSubmitCall final : public SingleCallRunState {
 public:
  explicit WaitingSubmitCall(Pile pile);
  QString toString() const override;

  const Pile pile;
};

// The operator sent a callsign close to one caller's, or a fragment only his
// call holds: that caller gives his call again. The pile stays for the next
// call the operator sends.
class HeRepeatCorrectCallAnswer final : public SingleCallRunState {
 public:
  HeRepeatCorrectCallAnswer(PileCall caller, Pile pile, QString submittedCall);
  QString toString() const override;

  const PileCall caller;
  const Pile pile;
  const QString submittedCall;
};

// The operator sent exactly one caller's callsign alone; he asks for the number.
class HeAskForExchange final : public SingleCallRunState {
 public:
  HeAskForExchange(QString call, QString exchange, QString submittedCall, bool isRetry);
  QString toString() const override;

  const QString call;
  const QString exchange;
  const QString submittedCall;
  const bool isRetry;
};

// The operator sends a callsign and his own exchange (`sent`); when it has
// been heard, the callers of `pile` judge the callsign (see `replyTo`).
class ReportMyExchange final : public SingleCallRunState {
 public:
  ReportMyExchange(Pile pile, QString submittedCall, Transmission sent, bool isOperateInput);
  QString toString() const override;

  // What the pile makes of the call sent.
  PileReply reply() const { return replyTo(pile, submittedCall); }

  const Pile pile;
  const QString submittedCall;
  const Transmission sent;
  // True when the operator's transmission came from Enter, false when it came
  // from the send-call-and-exchange key.
  const bool isOperateInput;
};

// The caller worked sends his exchange (`reply`); the operator copies it and
// logs the QSO.
class WaitingSubmitMyExchange final : public SingleCallRunState {
 public:
  WaitingSubmitMyExchange(QString call, QString exchange, QString submittedCall, Transmission reply,
                          bool isOperateInput);
  QString toString() const override;

  const QString call;
  const QString exchange;
  const QString submittedCall;
  const Transmission reply;
  const bool isOperateInput;
};

// The QSO is logged and the next callers come.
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

// The callers of `heard` are to call again, as `reply` says: all of them,
// those whose calls hold the fragment the operator asked for, or all after a
// call nobody recognised. The band decides who is still there and who joins.
class PileCallsAgain final : public SingleCallRunState {
 public:
  PileCallsAgain(Pile heard, PileReply reply);
  QString toString() const override;

  const Pile heard;
  const PileReply reply;
};
