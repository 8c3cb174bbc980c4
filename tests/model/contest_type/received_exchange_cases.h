#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <span>

#include "contest_type/received_exchange.h"
#include "dxcc/built_in_dxcc.h"
#include "random/session_random.h"

inline QStringList words(const char* text) {
  return QString::fromLatin1(text).split(u' ');
}

inline QStringList numbers(int first, int last) {
  QStringList result;
  for (int n = first; n <= last; ++n) {
    result.append(QString::number(n));
  }
  return result;
}

struct GeneratorCase {
  const char* generatorName;
  ReceivedExchangeGenerator generator;
  QString callsign;
  // The bound of the one draw expected from the exchange stream; 0 for none.
  int drawMax;
  // Without a draw, the one possible exchange; with one, the exchange for each
  // value drawn (1 ... drawMax), in order.
  QStringList outcomes;
};

// Runs each case over several seeds next to a twin stream that makes exactly
// the expected draw: the exchange must be the outcome of the twin's draw, and
// both streams must be in step afterwards.
inline void expectGeneratedExchanges(std::span<const GeneratorCase> cases) {
  for (const GeneratorCase& c : cases) {
    for (const qint64 seed : {1, 7, 42, 1234, 99999}) {
      SCOPED_TRACE(QStringLiteral("%1 %2 seed %3")
                       .arg(QLatin1String(c.generatorName), c.callsign)
                       .arg(seed)
                       .toStdString());
      SessionRandom random(seed);
      SessionRandom twin(seed);
      const QString exchange = c.generator(random, c.callsign, builtInDxcc());
      const int drawn = c.drawMax > 0 ? twin.nextExchange(c.drawMax) : 1;
      EXPECT_EQ(exchange, c.outcomes.value(drawn - 1));
      EXPECT_EQ(random.nextExchange(1 << 30), twin.nextExchange(1 << 30))
          << "the generator made other draws than expected";
    }
  }
}
