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
                                     Scheduler& scheduler, double accuracy, qint64 seed)
    : manager_(manager),
      type_(std::move(type)),
      player_(player),
      scheduler_(scheduler),
      accuracy_(accuracy),
      random_(static_cast<std::uint64_t>(seed)) {}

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
  if (manager_.events().isEmpty()) return;
  const TrainingRunEvent& onTheAir = manager_.events().constLast();
  if (is<WaitingSubmitCall>(state) || is<SpListeningCq>(state)) {
    typed_.callsign = copy(onTheAir.callsign);
    typed_.exchange.clear();
    type_(typed_);
    pressEnter();
  } else if (is<WaitingSubmitMyExchange>(state) || is<SpWaitingHisExchange>(state)) {
    typed_.exchange = copy(onTheAir.exchange);
    type_(typed_);
    pressEnter();
  }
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
