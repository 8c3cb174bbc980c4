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

QString toString(const Transmission& transmission) {
  QString text;
  switch (transmission.speaker) {
    case Transmission::Speaker::operatorStation:
      text = QStringLiteral("operator");
      break;
    case Transmission::Speaker::caller:
      text = QStringLiteral("caller ") + transmission.callers.join(QLatin1Char(','));
      break;
    case Transmission::Speaker::pileup:
      text = QStringLiteral("pileup ") + transmission.callers.join(QLatin1Char(','));
      break;
  }
  QStringList parts;
  for (const SpokenPart& part : transmission.parts) {
    parts.append(part.kind == SpokenPart::Kind::spelled ? QLatin1Char('"') + part.text + '"'
                                                        : part.text);
  }
  text += QStringLiteral(": [") + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
  if (transmission.cutsOff) text += QStringLiteral(" cutting off");
  return text;
}
