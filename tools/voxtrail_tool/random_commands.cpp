#include "random_commands.h"

#include <charconv>
#include <system_error>

#include "random/session_random.h"

namespace {

qint64 parseSeed(const QString& text) {
  const QByteArray digits = text.toUtf8();
  qint64 seed = 0;
  const auto [end, error] = std::from_chars(digits.cbegin(), digits.cend(), seed);
  if (error == std::errc::result_out_of_range) {
    throw UsageError{QStringLiteral("SEED is out of the signed 64-bit range: ") + text};
  }
  if (error != std::errc() || end != digits.cend()) {
    throw UsageError{QStringLiteral("SEED is not a decimal integer: ") + text};
  }
  return seed;
}

int printDerivedSeeds(const QStringList& arguments, QTextStream& out, QTextStream&) {
  if (arguments.size() != 1) {
    throw UsageError{QStringLiteral("expected exactly one SEED")};
  }
  const qint64 seed = parseSeed(arguments.first());
  out << SessionRandom::derive(seed, SessionRandom::kCallsignStream) << ' '
      << SessionRandom::derive(seed, SessionRandom::kExchangeStream) << ' '
      << SessionRandom::derive(seed, SessionRandom::kPhonicStream) << ' '
      << SessionRandom::derive(seed, SessionRandom::kAudioStream) << '\n';
  return kExitOk;
}

}  // namespace

std::vector<Command> randomCommands() {
  return {
      {"derive", "SEED", printDerivedSeeds},
  };
}
