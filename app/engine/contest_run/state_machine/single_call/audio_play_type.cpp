#include "contest_run/state_machine/single_call/audio_play_type.h"

#include "common/overloaded.h"
#include "contest_run/state_machine/single_call/object_text.h"

QString toString(const AudioPlayType& playType) {
  return std::visit(
      Overloaded{
          [](const NoPlay&) { return ObjectText("NoPlay").toString(); },
          [](const PlayCall& play) {
            return ObjectText("PlayCall")
                .field("call", play.call)
                .field("isMyAudio", play.isMyAudio)
                .toString();
          },
          [](const PlayExchange& play) {
            return ObjectText("PlayExchange")
                .field("exchange", play.exchange)
                .field("isMyAudio", play.isMyAudio)
                .toString();
          },
          [](const PlayCallExchange& play) {
            return ObjectText("PlayCallExchange")
                .field("call", play.call)
                .field("exchange", play.exchange)
                .field("isMyAudio", play.isMyAudio)
                .toString();
          },
          [](const PlayPileup& play) {
            return ObjectText("PlayPileup")
                .field("pileupCallsigns", play.pileupCallsigns)
                .toString();
          },
          [](const PlaySearchAndPounce& play) {
            return ObjectText("PlaySearchAndPounce").field("call", play.call).toString();
          },
      },
      playType);
}

bool isMyAudio(const AudioPlayType& playType) {
  return std::visit(
      [](const auto& play) {
        if constexpr (requires { play.isMyAudio; }) {
          return play.isMyAudio;
        } else {
          return false;
        }
      },
      playType);
}
