#include "contest_run/transmission/transmission.h"

#include <QStringList>

SpokenPart spelledPart(QString text) {
  return {SpokenPart::Kind::spelled, std::move(text)};
}

SpokenPart exchangePart(QString exchange) {
  return {SpokenPart::Kind::exchange, std::move(exchange)};
}

SpokenPart phrasePart(QString fileName) {
  return {SpokenPart::Kind::phrase, std::move(fileName)};
}

SpokenPart reportPart(QString fileName) {
  return {SpokenPart::Kind::report, std::move(fileName)};
}

Transmission operatorSays(QList<SpokenPart> parts, bool cutsOff) {
  return {Transmission::Speaker::operatorStation, {}, {}, std::move(parts), cutsOff};
}

Transmission callerSays(QString caller, QList<SpokenPart> parts, bool cutsOff) {
  return {Transmission::Speaker::caller, std::move(caller), {}, std::move(parts), cutsOff};
}

Transmission pileCalls(const Pile& pile, bool cutsOff) {
  if (pile.size() == 1) {
    const PileCall& caller = pile.first();
    QList<SpokenPart> parts{spelledPart(caller.callsign)};
    if (caller.twice) parts.append(spelledPart(caller.callsign));
    return callerSays(caller.callsign, parts, cutsOff);
  }
  return {Transmission::Speaker::pileup, {}, pile, {}, cutsOff};
}

QString Transmission::toString() const {
  switch (speaker) {
    case Speaker::pileup:
      return QStringLiteral("pileup: ") + describePile(pile);
    case Speaker::operatorStation:
    case Speaker::caller:
      break;
  }
  QStringList said;
  for (const SpokenPart& part : parts) {
    switch (part.kind) {
      case SpokenPart::Kind::spelled:
        said.append(part.text);
        break;
      case SpokenPart::Kind::exchange:
        said.append(QStringLiteral("exchange ") + part.text);
        break;
      case SpokenPart::Kind::phrase:
        said.append(QStringLiteral("phrase ") + part.text);
        break;
      case SpokenPart::Kind::report:
        said.append(QStringLiteral("report ") + part.text);
        break;
    }
  }
  const QString who =
      speaker == Speaker::caller ? QStringLiteral("caller ") + caller : QStringLiteral("operator");
  return who + QStringLiteral(": ") + said.join(QStringLiteral(", "));
}
