#include "contest_run/state_machine/single_call/run_mode_states.h"

#include <utility>

#include "contest_run/state_machine/single_call/object_text.h"

namespace {

QString replyKind(PileReply::Kind kind) {
  switch (kind) {
    case PileReply::Kind::answers:
      return QStringLiteral("answers");
    case PileReply::Kind::repeats:
      return QStringLiteral("repeats");
    case PileReply::Kind::someCallAgain:
      return QStringLiteral("someCallAgain");
    case PileReply::Kind::allCallAgain:
      return QStringLiteral("allCallAgain");
    case PileReply::Kind::noneMatch:
      return QStringLiteral("noneMatch");
  }
  return {};
}

QStringList callersOf(const Pile& pile, const PileReply& reply) {
  QStringList callers;
  for (const qsizetype place : reply.callers) callers.append(pile.value(place).callsign);
  return callers;
}

}  // namespace

WaitingSubmitCall::WaitingSubmitCall(Pile pile) : pile(std::move(pile)) {}

QString WaitingSubmitCall::toString() const {
  return ObjectText("WaitingSubmitCall").field("pile", QStringList{describePile(pile)}).toString();
}

HeRepeatCorrectCallAnswer::HeRepeatCorrectCallAnswer(PileCall caller, Pile pile,
                                                     QString submittedCall)
    : caller(std::move(caller)), pile(std::move(pile)), submittedCall(std::move(submittedCall)) {}

QString HeRepeatCorrectCallAnswer::toString() const {
  return ObjectText("HeRepeatCorrectCallAnswer")
      .field("call", caller.callsign)
      .field("exchange", caller.exchange)
      .field("pileupCallsigns", callsignsOf(pile))
      .field("submittedCall", submittedCall)
      .toString();
}

HeAskForExchange::HeAskForExchange(QString call, QString exchange, QString submittedCall,
                                   bool isRetry)
    : call(std::move(call)),
      exchange(std::move(exchange)),
      submittedCall(std::move(submittedCall)),
      isRetry(isRetry) {}

QString HeAskForExchange::toString() const {
  return ObjectText("HeAskForExchange")
      .field("call", call)
      .field("exchange", exchange)
      .field("submittedCall", submittedCall)
      .field("isRetry", isRetry)
      .toString();
}

ReportMyExchange::ReportMyExchange(Pile pile, QString submittedCall, Transmission sent,
                                   bool isOperateInput)
    : pile(std::move(pile)),
      submittedCall(std::move(submittedCall)),
      sent(std::move(sent)),
      isOperateInput(isOperateInput) {}

QString ReportMyExchange::toString() const {
  return ObjectText("ReportMyExchange")
      .field("pileupCallsigns", callsignsOf(pile))
      .field("submittedCall", submittedCall)
      .field("sent", sent.toString())
      .field("isOperateInput", isOperateInput)
      .toString();
}

WaitingSubmitMyExchange::WaitingSubmitMyExchange(QString call, QString exchange,
                                                 QString submittedCall, Transmission reply,
                                                 bool isOperateInput)
    : call(std::move(call)),
      exchange(std::move(exchange)),
      submittedCall(std::move(submittedCall)),
      reply(std::move(reply)),
      isOperateInput(isOperateInput) {}

QString WaitingSubmitMyExchange::toString() const {
  return ObjectText("WaitingSubmitMyExchange")
      .field("call", call)
      .field("exchange", exchange)
      .field("submittedCall", submittedCall)
      .field("reply", reply.toString())
      .field("isOperateInput", isOperateInput)
      .toString();
}

QsoEnd::QsoEnd(QString call, QString exchange, QString submittedCall, QString receivedExchange,
               std::optional<QString> correctedCall)
    : call(std::move(call)),
      exchange(std::move(exchange)),
      submittedCall(std::move(submittedCall)),
      receivedExchange(std::move(receivedExchange)),
      correctedCall(std::move(correctedCall)) {}

QString QsoEnd::toString() const {
  return ObjectText("QsoEnd")
      .field("call", call)
      .field("exchange", exchange)
      .field("submittedCall", submittedCall)
      .field("receivedExchange", receivedExchange)
      .field("correctedCall", correctedCall)
      .toString();
}

PileCallsAgain::PileCallsAgain(Pile heard, PileReply reply)
    : heard(std::move(heard)), reply(std::move(reply)) {}

QString PileCallsAgain::toString() const {
  return ObjectText("PileCallsAgain")
      .field("pileupCallsigns", callsignsOf(heard))
      .field("reply", replyKind(reply.kind))
      .field("callers", callersOf(heard, reply))
      .toString();
}
