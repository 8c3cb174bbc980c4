#include "contest_run/state_machine/single_call/audio_play_type.h"

#include <utility>

#include "contest_run/state_machine/single_call/object_text.h"

QString NoPlay::toString() const {
  return ObjectText("NoPlay").toString();
}

PlayCall::PlayCall(QString call, bool isMyAudio) : call(std::move(call)), isMyAudio(isMyAudio) {}

QString PlayCall::toString() const {
  return ObjectText("PlayCall").field("call", call).field("isMyAudio", isMyAudio).toString();
}

PlayExchange::PlayExchange(QString exchange, bool isMyAudio)
    : exchange(std::move(exchange)), isMyAudio(isMyAudio) {}

QString PlayExchange::toString() const {
  return ObjectText("PlayExchange")
      .field("exchange", exchange)
      .field("isMyAudio", isMyAudio)
      .toString();
}

PlayCallExchange::PlayCallExchange(QString call, QString exchange, bool isMyAudio)
    : call(std::move(call)), exchange(std::move(exchange)), isMyAudio(isMyAudio) {}

QString PlayCallExchange::toString() const {
  return ObjectText("PlayCallExchange")
      .field("call", call)
      .field("exchange", exchange)
      .field("isMyAudio", isMyAudio)
      .toString();
}

PlayPileup::PlayPileup(QStringList pileupCallsigns) : pileupCallsigns(std::move(pileupCallsigns)) {}

QString PlayPileup::toString() const {
  return ObjectText("PlayPileup").field("pileupCallsigns", pileupCallsigns).toString();
}

PlaySearchAndPounce::PlaySearchAndPounce(QString call) : call(std::move(call)) {}

QString PlaySearchAndPounce::toString() const {
  return ObjectText("PlaySearchAndPounce").field("call", call).toString();
}
