#include "training/contest_answer_generator.h"

#include <QSet>
#include <algorithm>

#include "callsign/normalize_callsign.h"
#include "contest_type/contest_type.h"
#include "random/session_random.h"

ContestAnswerGenerator::ContestAnswerGenerator(QStringList pool,
                                               std::shared_ptr<const ContestType> contestType,
                                               TrainingMode mode, SessionRandom& random)
    : pool_(std::move(pool)), contestType_(std::move(contestType)), mode_(mode), random_(random) {}

QStringList ContestAnswerGenerator::cleanPool(const QStringList& pool) {
  QStringList cleaned;
  cleaned.reserve(pool.size());
  QSet<QString> seen;
  seen.reserve(pool.size());
  for (const QString& entry : pool) {
    QString callsign = normalizeCallsign(entry);
    if (callsign.isEmpty()) continue;
    const qsizetype known = seen.size();
    seen.insert(callsign);
    if (seen.size() == known) continue;
    cleaned.append(std::move(callsign));
  }
  return cleaned;
}

QStringList ContestAnswerGenerator::workablePool() const {
  QStringList callsigns = cleanPool(pool_);
  callsigns.removeIf([this](const QString& callsign) { return !contestType_->isCaller(callsign); });
  return callsigns;
}

ContestAnswer ContestAnswerGenerator::generateAnswer() {
  if (!remainingCallsigns_) remainingCallsigns_ = workablePool();
  QStringList& remaining = *remainingCallsigns_;
  if (remaining.isEmpty()) {
    throw AnswerSourceExhausted(AnswerSourceExhausted::kCallsignPoolExhausted);
  }

  const int index = random_.nextCallsignIndex(static_cast<int>(remaining.size()));
  const QString caller = remaining[index];
  // The last callsign fills the gap: the pool's order changes, its size drops by one.
  remaining[index] = remaining.last();
  remaining.removeLast();

  const QString exchange = contestType_->exchangeManager()->generateExchange(random_, caller);

  return {caller, exchange, {caller}, mode_};
}
