#include "training/contest_answer_generator.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "common/normalize_callsign.h"
#include "contest_type/contest_type.h"
#include "random/session_random.h"

ContestAnswerGenerator::ContestAnswerGenerator(QStringList pool,
                                               std::shared_ptr<const ContestType> contestType,
                                               TrainingMode mode, TrainingDifficulty difficulty,
                                               SessionRandom& random)
    : pool_(std::move(pool)),
      contestType_(std::move(contestType)),
      mode_(mode),
      difficulty_(difficulty),
      random_(random) {}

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

  int wanted = 1;
  if (mode_ == TrainingMode::pileup) wanted = std::max(2, difficulty_.extraCallers() + 1);
  wanted = std::min(wanted, static_cast<int>(remaining.size()) + 1);

  return {caller, exchange, drawCompanions(caller, wanted), mode_};
}

// Distinct companions from the remaining pool, which keeps them: a partial
// Fisher-Yates shuffle over virtual swaps.
QStringList ContestAnswerGenerator::drawCompanions(const QString& caller, int wanted) {
  const QStringList& remaining = *remainingCallsigns_;
  QStringList heard{caller};
  int count = static_cast<int>(remaining.size());
  QHash<int, int> swaps;
  while (heard.size() < wanted) {
    const int draw = random_.callsignRandom().nextInt(count);
    const int picked = swaps.value(draw, draw);
    --count;
    swaps.insert(draw, swaps.value(count, count));
    heard.append(remaining[picked]);
  }
  return heard;
}
