#include "bottom_panel/time_and_score/verified_score_explanation.h"

#include <QStringList>

#include "contest_type/score_calculator.h"

namespace {

QString contacts(int count) {
  return count == 1 ? QStringLiteral("1 contact") : QStringLiteral("%1 contacts").arg(count);
}

QString points(int count) {
  return count == 1 ? QStringLiteral("1 point") : QStringLiteral("%1 points").arg(count);
}

}  // namespace

QString verifiedScoreExplanation(const VerifiedLosses& losses) {
  QStringList sentences = {
      QStringLiteral("Verified counts only the contacts logged right, as a log checker does.")};
  if (losses.wrongCallsigns == 0 && losses.wrongExchanges == 0) {
    sentences.append(QStringLiteral("Every counted contact was logged right."));
    return sentences.join(u' ');
  }
  QStringList lost;
  if (losses.wrongCallsigns > 0) {
    lost.append(contacts(losses.wrongCallsigns) + QStringLiteral(" with a wrong call"));
  }
  if (losses.wrongExchanges > 0) {
    lost.append(contacts(losses.wrongExchanges) + QStringLiteral(" with a wrong exchange"));
  }
  sentences.append(QStringLiteral("Lost: %1 (%2).")
                       .arg(lost.join(QStringLiteral(", ")), points(losses.lostPoints)));
  if (losses.callsignPenalty > 0) {
    sentences.append(
        QStringLiteral("Penalty for wrong calls: %1 more.").arg(points(losses.callsignPenalty)));
  }
  if (losses.exchangePenalty > 0) {
    sentences.append(QStringLiteral("Penalty for wrong exchanges: %1 more.")
                         .arg(points(losses.exchangePenalty)));
  }
  if (losses.callsignPenalty + losses.exchangePenalty > 0) {
    sentences.append(QStringLiteral("Points never drop below 0."));
  }
  return sentences.join(u' ');
}
