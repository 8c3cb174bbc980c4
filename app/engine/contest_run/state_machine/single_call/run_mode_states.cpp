#include "contest_run/state_machine/single_call/run_mode_states.h"

#include <memory>
#include <utility>

#include "contest_run/state_machine/single_call/object_text.h"

namespace {

AudioPlayType callingPlayType(const QString& call, const QStringList& pileupCallsigns) {
  if (pileupCallsigns.size() <= 1) return PlayCall{call, false};
  return PlayPileup{pileupCallsigns};
}

}  // namespace

WaitingSubmitCall::WaitingSubmitCall(QString call, QString exchange, QStringList pileupCallsigns)
    : call(std::move(call)),
      exchange(std::move(exchange)),
      pileupCallsigns(std::move(pileupCallsigns)),
      playType(callingPlayType(this->call, this->pileupCallsigns)) {}

QString WaitingSubmitCall::toString() const {
  return ObjectText("WaitingSubmitCall")
      .field("call", call)
      .field("exchange", exchange)
      .field("pileupCallsigns", pileupCallsigns)
      .field("playType", ::toString(playType))
      .toString();
}

HeRepeatCorrectCallAnswer::HeRepeatCorrectCallAnswer(QString call, QString exchange,
                                                     QStringList pileupCallsigns,
                                                     QString submittedCall)
    : call(std::move(call)),
      exchange(std::move(exchange)),
      pileupCallsigns(std::move(pileupCallsigns)),
      submittedCall(std::move(submittedCall)) {}

QString HeRepeatCorrectCallAnswer::toString() const {
  return ObjectText("HeRepeatCorrectCallAnswer")
      .field("call", call)
      .field("exchange", exchange)
      .field("pileupCallsigns", pileupCallsigns)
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

ExchangeOnAirState::ExchangeOnAirState(QString call, QString exchange, QString submittedCall,
                                       AudioPlayType playType, bool isOperateInput)
    : call(std::move(call)),
      exchange(std::move(exchange)),
      submittedCall(std::move(submittedCall)),
      playType(std::move(playType)),
      isOperateInput(isOperateInput) {}

QString ExchangeOnAirState::describe(const char* typeName) const {
  return ObjectText(typeName)
      .field("call", call)
      .field("exchange", exchange)
      .field("submittedCall", submittedCall)
      .field("playType", ::toString(playType))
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
