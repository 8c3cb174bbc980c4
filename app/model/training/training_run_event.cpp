#include "training/training_run_event.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void wrongType(const char* member) {
  throw TrainingRunEventFormatError(std::string("run event member has the wrong type: ") + member);
}

QString textMember(const Json& object, const char* member) {
  const auto found = object.find(member);
  if (found == object.end() || found->is_null()) return {};
  if (!found->is_string()) wrongType(member);
  return QString::fromStdString(found->get<std::string>());
}

Json answerMembers(const TrainingRunEvent& event) {
  Json pileup = Json::array();
  for (const QString& callsign : event.pileupCallsigns) pileup.push_back(callsign.toStdString());
  Json object;
  object["callsign"] = event.callsign.toStdString();
  object["exchange"] = event.exchange.toStdString();
  object["pileupCallsigns"] = std::move(pileup);
  object["modeId"] = event.modeId.toStdString();
  return object;
}

}  // namespace

TrainingRunEvent TrainingRunEvent::answer(qint64 elapsedMs, const ContestAnswer& answer) {
  return {elapsedMs,        kAnswerType, answer.call, answer.exchange, answer.pileupCallsigns,
          answer.mode.id(), std::nullopt};
}

TrainingRunEvent TrainingRunEvent::pile(qint64 elapsedMs, QStringList callsigns, QString modeId) {
  return {elapsedMs, kPileType, {}, {}, std::move(callsigns), std::move(modeId), std::nullopt};
}

TrainingRunEvent TrainingRunEvent::worked(qint64 elapsedMs, QString callsign, QString exchange,
                                          int pilePosition, QString modeId) {
  return {elapsedMs, kWorkedType,       std::move(callsign), std::move(exchange),
          {},        std::move(modeId), pilePosition};
}

QString TrainingRunEvent::toJson() const {
  Json object;
  object["elapsedMs"] = elapsedMs;
  object["type"] = type.toStdString();
  object.update(answerMembers(*this));
  if (pilePosition) object["pilePosition"] = *pilePosition;
  return QString::fromStdString(object.dump());
}

QString TrainingRunEvent::toAnswerJson() const {
  return QString::fromStdString(answerMembers(*this).dump());
}

TrainingRunEvent TrainingRunEvent::fromJson(const QString& json) {
  const std::string text = json.toStdString();
  const Json object = Json::parse(text, nullptr, false);
  if (!object.is_object()) throw TrainingRunEventFormatError("run event is not a JSON object");

  TrainingRunEvent event;
  if (const auto elapsed = object.find("elapsedMs");
      elapsed != object.end() && !elapsed->is_null()) {
    if (!elapsed->is_number_integer()) wrongType("elapsedMs");
    event.elapsedMs = elapsed->get<qint64>();
  }
  if (object.contains("type") && !object["type"].is_null()) event.type = textMember(object, "type");
  event.callsign = textMember(object, "callsign");
  event.exchange = textMember(object, "exchange");
  event.modeId = textMember(object, "modeId");
  if (const auto position = object.find("pilePosition");
      position != object.end() && !position->is_null()) {
    if (!position->is_number_integer()) wrongType("pilePosition");
    event.pilePosition = position->get<int>();
  }
  if (const auto pileup = object.find("pileupCallsigns");
      pileup != object.end() && !pileup->is_null()) {
    if (!pileup->is_array()) wrongType("pileupCallsigns");
    for (const Json& callsign : *pileup) {
      if (!callsign.is_string()) wrongType("pileupCallsigns");
      event.pileupCallsigns.append(QString::fromStdString(callsign.get<std::string>()));
    }
  }
  return event;
}
