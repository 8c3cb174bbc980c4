#include "contest_run/transmission/state_transmissions.h"

#include "common/overloaded.h"
#include "contest_run/state_machine/single_call/run_mode_events.h"
#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/state_machine/single_call/search_and_pounce_events.h"
#include "contest_run/state_machine/single_call/search_and_pounce_states.h"

namespace {

const QString kThanks = QStringLiteral("TU_QRZ.wav");

}  // namespace

Transmission transmissionOf(const AudioPlayType& play, const QString& caller,
                            const TransmissionFacts& facts, bool cutsOff) {
  // The operator speaks his own transmissions; anything else is the caller's.
  const auto said = [&](bool isMyAudio, QList<SpokenPart> parts) {
    return isMyAudio ? operatorSays(std::move(parts), cutsOff)
                     : callerSays(caller, std::move(parts), cutsOff);
  };
  const auto sender = [&](bool isMyAudio) { return isMyAudio ? facts.stationCallsign : caller; };
  // The report phrase before an exchange, where the contest sends one.
  const auto report = [&](const QString& phrase) {
    return facts.sendsReport ? QList<SpokenPart>{phrasePart(phrase)} : QList<SpokenPart>{};
  };
  return std::visit(
      Overloaded{
          [&](const NoPlay&) { return said(false, {}); },
          [&](const PlayCall& call) { return said(call.isMyAudio, {spelledPart(call.call)}); },
          [&](const PlayExchange& exchange) {
            const QString phrase = exchange.isMyAudio ? QStringLiteral("EXCH.wav")
                                                      : QStringLiteral("ROGER_YOU_ARE_59.wav");
            QList<SpokenPart> parts = report(phrase);
            parts.append(
                spelledPart(facts.spokenExchange(exchange.exchange, sender(exchange.isMyAudio))));
            return said(exchange.isMyAudio, std::move(parts));
          },
          [&](const PlayCallExchange& both) {
            const QString phrase =
                both.isMyAudio ? QStringLiteral("EXCH.wav") : QStringLiteral("5_9.wav");
            QList<SpokenPart> parts{spelledPart(both.call)};
            parts.append(report(phrase));
            parts.append(spelledPart(facts.spokenExchange(both.exchange, sender(both.isMyAudio))));
            return said(both.isMyAudio, std::move(parts));
          },
          [&](const PlayPileup& pileup) {
            return Transmission{Transmission::Speaker::pileup, pileup.pileupCallsigns, {}, cutsOff};
          },
          [&](const PlaySearchAndPounce& cq) {
            return said(false, {phrasePart(QStringLiteral("CQ.wav")), spelledPart(cq.call)});
          },
      },
      play);
}

QList<Transmission> transmissionsFor(const SingleCallRunStatePtr& state,
                                     const SingleCallRunEventPtr& event,
                                     const TransmissionFacts& facts) {
  constexpr bool keep = false;
  constexpr bool cutOff = true;
  if (const auto waiting = as<WaitingSubmitCall>(state)) {
    return {transmissionOf(waiting->playType, waiting->call, facts, keep)};
  }
  if (const auto repeat = as<HeRepeatCorrectCallAnswer>(state)) {
    return {callerSays(repeat->call, {spelledPart(repeat->call)}, keep)};
  }
  if (const auto ask = as<HeAskForExchange>(state)) {
    QList<SpokenPart> parts;
    if (ask->isRetry) parts.append(spelledPart(facts.stationCallsign));
    parts.append(phrasePart(QStringLiteral("NR.wav")));
    return {callerSays(ask->call, parts, keep)};
  }
  if (const auto report = as<ReportMyExchange>(state)) {
    return {transmissionOf(report->playType, report->call, facts, cutOff)};
  }
  if (const auto reply = as<WaitingSubmitMyExchange>(state)) {
    return {transmissionOf(reply->playType, reply->call, facts, keep)};
  }
  if (const auto end = as<QsoEnd>(state)) {
    QList<SpokenPart> parts;
    if (end->correctedCall) parts.append(spelledPart(*end->correctedCall));
    parts.append(phrasePart(kThanks));
    return {operatorSays(parts, cutOff)};
  }
  if (const auto listening = as<SpListeningCq>(state)) {
    // The station's CQ comes again after a retry; a new station cuts off the last one.
    const bool cutsOff = !is<Retry>(event);
    return {transmissionOf(PlaySearchAndPounce{listening->call}, listening->call, facts, cutsOff)};
  }
  if (const auto answered = as<SpWaitingHisExchange>(state)) {
    QList<Transmission> heard;
    if (is<SpPounce>(event))
      heard.append(operatorSays({spelledPart(facts.stationCallsign)}, cutOff));
    heard.append(transmissionOf(PlayCallExchange{facts.stationCallsign, answered->exchange, false},
                                answered->call, facts, keep));
    return heard;
  }
  if (const auto spEnd = as<SpQsoEnd>(state)) {
    return {transmissionOf(PlayExchange{spEnd->myExchange, true}, spEnd->call, facts, cutOff),
            callerSays(spEnd->call, {phrasePart(kThanks)}, keep)};
  }
  return {};
}
