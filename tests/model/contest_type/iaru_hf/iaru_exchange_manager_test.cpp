#include "contest_type/iaru_hf/iaru_exchange_manager.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include "dxcc/built_in_dxcc.h"
#include "random/session_random.h"

namespace {

bool isZone(const QString& exchange) {
  bool number = false;
  const int zone = exchange.toInt(&number);
  return number && zone >= 1 && zone <= 90;
}

// Callers of four societies, 400 each, as one run hears them.
QStringList callers() {
  QStringList calls;
  for (const char* home : {"DL", "JA", "W", "G"}) {
    for (int n = 0; n < 400; ++n) {
      calls.append(QString::fromLatin1(home) + QString::number(n % 10) + QChar(u'A' + n / 10 % 20) +
                   QChar(u'A' + n / 200));
    }
  }
  return calls;
}

}  // namespace

// In one run each society has one HQ station and each official abbreviation
// one sender; everyone else sends his ITU zone, and abbreviations cost the
// exchange stream no draw.
TEST(IaruExchangeManager, OneHqStationPerSocietyAndAFewOfficialsPerRun) {
  const IaruExchangeManager run(builtInDxcc());
  QHash<QString, QSet<QString>> sendersOf;
  for (const QString& callsign : callers()) {
    SessionRandom random(7);
    SessionRandom twin(7);
    const QString exchange = run.generateExchange(random, callsign);
    if (isZone(exchange)) continue;
    sendersOf[exchange].insert(callsign);
    EXPECT_EQ(random.nextExchange(1 << 30), twin.nextExchange(1 << 30)) << callsign.toStdString();
  }
  for (const char* society : {"DARC", "JARL", "ARRL", "RSGB"}) {
    EXPECT_EQ(sendersOf.value(QString::fromLatin1(society)).size(), 1) << society;
  }
  int officials = 0;
  for (const char* official : {"AC", "R1", "R2", "R3"}) {
    const qsizetype senders = sendersOf.value(QString::fromLatin1(official)).size();
    EXPECT_LE(senders, 1) << official;
    officials += static_cast<int>(senders);
  }
  EXPECT_GE(officials, 2);
  EXPECT_EQ(sendersOf.size(), 4 + officials) << "only societies and officials send abbreviations";

  // The HQ station sends his abbreviation whenever he calls again in the run;
  // a new run may pick him again.
  const QString darcHq = *sendersOf.value(QStringLiteral("DARC")).cbegin();
  SessionRandom random(7);
  EXPECT_EQ(run.generateExchange(random, darcHq), QStringLiteral("DARC"));
  EXPECT_EQ(IaruExchangeManager(builtInDxcc()).generateExchange(random, darcHq),
            QStringLiteral("DARC"));
}

TEST(IaruExchangeManager, LogsTheTypedExchangeWithoutLeadingZeros) {
  const IaruExchangeManager run(builtInDxcc());
  EXPECT_EQ(run.processExchange(QStringLiteral("08")), QStringLiteral("8"));
  EXPECT_EQ(run.processExchange(QStringLiteral("DARC")), QStringLiteral("DARC"));
}
