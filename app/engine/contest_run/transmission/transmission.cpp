#include "contest_run/transmission/transmission.h"

SpokenPart spelledPart(QString text) {
  return {SpokenPart::Kind::spelled, std::move(text)};
}

SpokenPart phrasePart(QString fileName) {
  return {SpokenPart::Kind::phrase, std::move(fileName)};
}

Transmission operatorSays(QList<SpokenPart> parts, bool cutsOff) {
  return {Transmission::Speaker::operatorStation, {}, std::move(parts), cutsOff};
}

Transmission callerSays(QString caller, QList<SpokenPart> parts, bool cutsOff) {
  return {Transmission::Speaker::caller, {std::move(caller)}, std::move(parts), cutsOff};
}
