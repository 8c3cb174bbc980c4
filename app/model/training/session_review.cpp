#include "training/session_review.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "common/scheduler.h"
#include "contest_type/score_calculator.h"
#include "run_data/qso_rate.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kRunId = "runId";
constexpr const char* kContestId = "contestId";
constexpr const char* kContestName = "contestName";
constexpr const char* kModeId = "modeId";
constexpr const char* kDifficultyId = "difficultyId";
constexpr const char* kQuestionSeed = "questionSeed";
constexpr const char* kAudioSeed = "audioSeed";
constexpr const char* kLegacySeed = "seed";
constexpr const char* kAppVersion = "appVersion";
constexpr const char* kStartedAt = "startedAt";
constexpr const char* kEndedAt = "endedAt";
constexpr const char* kQsoCount = "qsoCount";
constexpr const char* kCorrectCount = "correctCount";
constexpr const char* kCallsignErrors = "callsignErrors";
constexpr const char* kExchangeErrors = "exchangeErrors";
constexpr const char* kScore = "score";
constexpr const char* kDuplicateCount = "duplicateCount";
constexpr const char* kEndReason = "endReason";
constexpr const char* kVerifiedScore = "verifiedScore";

const QString kDefaultEndReason = QStringLiteral("stopped");

[[noreturn]] void reject(const char* name, const char* expected) {
  throw TrainingRunReviewDecodeError(std::string("review member \"") + name + "\" must be " +
                                     expected);
}

// The member's value; null when it is missing or JSON null.
const Json* member(const Json& object, const char* name) {
  const auto found = object.find(name);
  return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::optional<qint64> optionalInt(const Json& object, const char* name) {
  const Json* value = member(object, name);
  if (value == nullptr) return std::nullopt;
  const bool fits =
      value->is_number_integer() &&
      (!value->is_number_unsigned() ||
       value->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max()));
  if (!fits) reject(name, "an integer");
  return value->get<std::int64_t>();
}

qint64 requiredInt(const Json& object, const char* name) {
  const std::optional<qint64> value = optionalInt(object, name);
  if (!value) reject(name, "an integer");
  return *value;
}

std::optional<QString> optionalString(const Json& object, const char* name) {
  const Json* value = member(object, name);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) reject(name, "a string");
  return QString::fromStdString(value->get<std::string>());
}

QString requiredString(const Json& object, const char* name) {
  std::optional<QString> value = optionalString(object, name);
  if (!value) reject(name, "a string");
  return std::move(*value);
}

UtcTime requiredDateTime(const Json& object, const char* name) {
  const std::optional<UtcTime> time = parseIsoDateTime(requiredString(object, name));
  if (!time) reject(name, "an ISO 8601 date-time");
  return *time;
}

}  // namespace

TrainingRunReview::TrainingRunReview(TrainingRunMetadata metadata, UtcTime endedAt, qint64 qsoCount,
                                     qint64 correctCount, qint64 callsignErrors,
                                     qint64 exchangeErrors, qint64 score, qint64 duplicateCount,
                                     QString endReason, std::optional<qint64> verifiedScore)
    : metadata_(std::move(metadata)),
      endedAt_(endedAt),
      qsoCount_(qsoCount),
      correctCount_(correctCount),
      callsignErrors_(callsignErrors),
      exchangeErrors_(exchangeErrors),
      score_(score),
      duplicateCount_(duplicateCount),
      endReason_(std::move(endReason)),
      verifiedScore_(verifiedScore) {}

TrainingRunReview TrainingRunReview::fromQsos(QString endReason, TrainingRunMetadata metadata,
                                              const QList<QsoTableData>& qsos,
                                              const ScoreCalculator& scoring,
                                              const Scheduler& clock) {
  return fromQsos(std::move(endReason), std::move(metadata), qsos, scoring,
                  toUtcTime(clock.currentDateTimeUtc()));
}

TrainingRunReview TrainingRunReview::fromQsos(QString endReason, TrainingRunMetadata metadata,
                                              const QList<QsoTableData>& qsos,
                                              const ScoreCalculator& scoring, UtcTime endedAt) {
  const QList<QsoTableData> counted = scoring.countedQsos(qsos);
  const qint64 score = scoring.calculateScore(qsos).score;
  const qint64 verifiedScore = scoring.calculateVerifiedScore(qsos).score;
  qint64 correctCount = 0;
  qint64 callsignErrors = 0;
  qint64 exchangeErrors = 0;
  for (const QsoTableData& row : counted) {
    const bool callsignRight = row.callsign == row.callsignCorrect;
    const bool exchangeRight = row.exchange == row.exchangeCorrect;
    if (callsignRight && exchangeRight) ++correctCount;
    if (!callsignRight) ++callsignErrors;
    if (!exchangeRight) ++exchangeErrors;
  }
  return TrainingRunReview(std::move(metadata), endedAt, counted.size(), correctCount,
                           callsignErrors, exchangeErrors, score, qsos.size() - counted.size(),
                           std::move(endReason), verifiedScore);
}

TrainingRunReview TrainingRunReview::decode(const QString& text) {
  const Json object = Json::parse(text.toStdString(), nullptr, false);
  if (!object.is_object()) throw TrainingRunReviewDecodeError("review is not a JSON object");

  const qint64 legacySeed = optionalInt(object, kLegacySeed).value_or(0);
  TrainingRunMetadata metadata(requiredString(object, kRunId), requiredString(object, kContestId),
                               requiredString(object, kContestName),
                               requiredString(object, kModeId),
                               requiredString(object, kDifficultyId),
                               optionalInt(object, kQuestionSeed).value_or(legacySeed),
                               optionalInt(object, kAudioSeed).value_or(legacySeed),
                               optionalString(object, kAppVersion).value_or(QString()),
                               requiredDateTime(object, kStartedAt));
  return TrainingRunReview(std::move(metadata), requiredDateTime(object, kEndedAt),
                           requiredInt(object, kQsoCount), requiredInt(object, kCorrectCount),
                           requiredInt(object, kCallsignErrors),
                           requiredInt(object, kExchangeErrors), requiredInt(object, kScore),
                           optionalInt(object, kDuplicateCount).value_or(0),
                           optionalString(object, kEndReason).value_or(kDefaultEndReason),
                           optionalInt(object, kVerifiedScore));
}

Json TrainingRunReview::toJson() const {
  Json json = Json::object();
  json[kRunId] = metadata_.runId().toStdString();
  json[kContestId] = metadata_.contestId().toStdString();
  json[kContestName] = metadata_.contestName().toStdString();
  json[kModeId] = metadata_.modeId().toStdString();
  json[kDifficultyId] = metadata_.difficultyId().toStdString();
  json[kQuestionSeed] = metadata_.questionSeed();
  json[kAudioSeed] = metadata_.audioSeed();
  json[kAppVersion] = metadata_.appVersion().toStdString();
  json[kStartedAt] = formatIsoUtc(metadata_.startedAt()).toStdString();
  json[kEndedAt] = formatIsoUtc(endedAt_).toStdString();
  json[kQsoCount] = qsoCount_;
  json[kCorrectCount] = correctCount_;
  json[kCallsignErrors] = callsignErrors_;
  json[kExchangeErrors] = exchangeErrors_;
  json[kScore] = score_;
  json[kDuplicateCount] = duplicateCount_;
  json[kEndReason] = endReason_.toStdString();
  if (verifiedScore_) json[kVerifiedScore] = *verifiedScore_;
  return json;
}

QString TrainingRunReview::encode() const {
  return QString::fromStdString(toJson().dump());
}

double TrainingRunReview::accuracyPercent() const {
  return qsoCount_ == 0 ? 0.0 : double(correctCount_) * 100.0 / double(qsoCount_);
}

double TrainingRunReview::qsosPerHour() const {
  return ::qsosPerHour(qsoCount_,
                       std::chrono::duration_cast<std::chrono::seconds>(duration()).count());
}
