#include "contest_run/state_machine/single_call/state_transmissions.h"

#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/state_machine/single_call/search_and_pounce_events.h"
#include "contest_run/state_machine/single_call/search_and_pounce_states.h"
#include "contest_run/transmission/phrases.h"

QList<Transmission> transmissionsFor(const SingleCallRunStatePtr& state,
                                     const SingleCallRunEventPtr& event,
                                     const QString& stationCallsign) {
  constexpr bool keep = false;
  constexpr bool cutOff = true;
  if (const auto waiting = as<WaitingSubmitCall>(state)) {
    return {pileCalls(waiting->pile, keep)};
  }
  if (const auto repeat = as<HeRepeatCorrectCallAnswer>(state)) {
    return {callerSays(repeat->caller.callsign, {spelledPart(repeat->caller.callsign)}, keep)};
  }
  if (const auto ask = as<HeAskForExchange>(state)) {
    QList<SpokenPart> parts;
    if (ask->isRetry) parts.append(spelledPart(stationCallsign));
    parts.append(phrasePart(phrases::kNumber));
    return {callerSays(ask->call, parts, keep)};
  }
  if (const auto report = as<ReportMyExchange>(state)) return {report->sent};
  if (const auto reply = as<WaitingSubmitMyExchange>(state)) return {reply->reply};
  if (const auto end = as<QsoEnd>(state)) {
    QList<SpokenPart> parts;
    if (end->correctedCall) parts.append(spelledPart(*end->correctedCall));
    parts.append(phrasePart(phrases::kThanks));
    return {operatorSays(parts, cutOff)};
  }
  if (const auto listening = as<SpListeningCq>(state)) {
    // The station's CQ comes again after a retry; a new station cuts off the last one.
    const bool cutsOff = !is<Retry>(event);
    return {callerSays(listening->call, {phrasePart(phrases::kCq), spelledPart(listening->call)},
                       cutsOff)};
  }
  if (is<SpCalling>(state)) return {operatorSays({spelledPart(stationCallsign)}, cutOff)};
  if (const auto answered = as<SpWaitingHisExchange>(state)) {
    return {callerSays(answered->call,
                       {spelledPart(stationCallsign), reportPart(phrases::kFiveNine),
                        exchangePart(answered->exchange)},
                       keep)};
  }
  if (const auto spEnd = as<SpQsoEnd>(state)) {
    return {operatorSays({reportPart(phrases::kExchange), exchangePart(spEnd->myExchange)}, cutOff),
            callerSays(spEnd->call, {phrasePart(phrases::kThanks)}, keep)};
  }
  // PileCallsAgain: the band's answer, NextCall's or PileCalls' pile, is heard next.
  return {};
}
