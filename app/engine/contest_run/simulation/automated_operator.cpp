#include "contest_run/simulation/automated_operator.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "audio/audio_player.h"
#include "contest_run/session/contest_manager.h"
#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/state_machine/single_call/search_and_pounce_states.h"

namespace {

// A different character of the same kind: a letter for a letter, a digit for a digit.
QChar otherCharacter(QChar original, SeededRandom& random) {
  if (original.isDigit()) {
    return QChar('0' + (original.digitValue() + 1 + random.nextInt(9)) % 10);
  }
  const int letter = original.toUpper().unicode() - 'A';
  return QChar('A' + (letter + 1 + random.nextInt(25)) % 26);
}

}  // namespace

AutomatedOperator::AutomatedOperator(ContestManager& manager, Typist type, AudioPlayer& player,
                                     Scheduler& scheduler, double accuracy, qint64 seed, Work work)
    : manager_(manager),
      type_(std::move(type)),
      player_(player),
      scheduler_(scheduler),
      accuracy_(accuracy),
      random_(static_cast<std::uint64_t>(seed)),
      work_(work) {}

void AutomatedOperator::start() {
  watch_ = scheduler_.periodic(kLookInterval, [this] { look(); });
}

void AutomatedOperator::look() {
  if (!manager_.isContestRunning() || manager_.currentState() == nullptr) return;
  const SingleCallRunStatePtr state = manager_.currentState();
  if (state == handled_) return;
  if (player_.isPlaying()) {
    quietSince_.reset();
    return;
  }
  if (!quietSince_) quietSince_ = scheduler_.now();
  if (scheduler_.now() - *quietSince_ < kReactionTime) return;
  quietSince_.reset();
  handled_ = state;
  act(state);
}

void AutomatedOperator::act(const SingleCallRunStatePtr& state) {
  if (const auto waiting = as<WaitingSubmitCall>(state)) {
    const PileCall& caller = pick(waiting->pile);
    const bool askFirst = work_ == Work::any && waiting->pile.size() > 1 && !asked_ &&
                          random_.nextDouble() < kQueryShare;
    asked_ = true;
    typeAndEnter(askFirst ? query(caller.callsign) : copy(caller.callsign), {});
  } else if (const auto repeat = as<HeRepeatCorrectCallAnswer>(state)) {
    target_ = repeat->caller.callsign;
    typeAndEnter(copy(repeat->caller.callsign), {});
  } else if (const auto listening = as<SpListeningCq>(state)) {
    typeAndEnter(copy(listening->call), {});
  } else if (const auto reply = as<WaitingSubmitMyExchange>(state)) {
    typeAndEnter(typed_.callsign, copy(reply->exchange));
  } else if (const auto answered = as<SpWaitingHisExchange>(state)) {
    typeAndEnter(typed_.callsign, copy(answered->exchange));
  }
}

const PileCall& AutomatedOperator::pick(const Pile& pile) {
  if (const PileCall* picked = findCaller(pile, target_); picked != nullptr) return *picked;
  asked_ = false;
  // Only callers who answer can be worked.
  QList<qsizetype> workable;
  for (qsizetype i = 0; i < pile.size(); ++i) {
    if (pile[i].answers) workable.append(i);
  }
  qsizetype chosen = workable.value(0);
  switch (work_) {
    case Work::first:
      break;
    case Work::loudest:
      for (const qsizetype i : workable) {
        if (pile[i].levelDb > pile[chosen].levelDb) chosen = i;
      }
      break;
    case Work::any:
      chosen = workable.value(random_.nextInt(static_cast<int>(workable.size())));
      break;
  }
  target_ = pile[chosen].callsign;
  return pile[chosen];
}

QString AutomatedOperator::query(const QString& call) {
  const int length = std::min<int>(static_cast<int>(call.size()), 2 + random_.nextInt(2));
  const int from = random_.nextInt(static_cast<int>(call.size()) - length + 1);
  return call.mid(from, length) + QLatin1Char('?');
}

void AutomatedOperator::typeAndEnter(QString callsign, QString exchange) {
  typed_ = {std::move(callsign), std::move(exchange)};
  type_(typed_);
  pressEnter();
}

QString AutomatedOperator::copy(const QString& truth) {
  if (random_.nextDouble() < accuracy_) return truth;
  QList<int> positions;
  for (int i = 0; i < truth.size(); ++i) {
    if (truth[i].isLetterOrNumber()) positions.append(i);
  }
  if (positions.isEmpty()) return truth;
  QString copied = truth;
  const int position = positions[random_.nextInt(static_cast<int>(positions.size()))];
  copied[position] = otherCharacter(truth[position], random_);
  return copied;
}

void AutomatedOperator::pressEnter() {
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier);
    event.setTimestamp(++keyTimestamp_);
    QCoreApplication::sendEvent(&keyTarget_, &event);
  }
}
