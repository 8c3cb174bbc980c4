#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "callsign/extract_prefix.h"
#include "callsign/normalize_callsign.h"
#include "random/seeded_random.h"

namespace {

bool isWhiteSpace(QChar c) {
  return c.isSpace() || c == QChar::ByteOrderMark;
}

// Random bytes, half of them from callsign characters and the encodings of
// white space (tab, blank, no-break space, byte-order mark) so that both
// functions meet texts where they have something to do.
QByteArray randomBytes(SeededRandom& random) {
  static const QByteArray interesting("W1AK9EJ0 /\t\xc2\xa0\xef\xbb\xbf");
  QByteArray bytes;
  const int length = random.nextInt(24);
  for (int i = 0; i < length; ++i) {
    bytes.append(random.nextInt(2) == 0
                     ? interesting[random.nextInt(static_cast<int>(interesting.size()))]
                     : static_cast<char>(random.nextInt(256)));
  }
  return bytes;
}

TEST(CallsignHelpersFuzz, AnyTextYieldsAWellFormedResult) {
  SeededRandom random(20240611);
  int prefixesFound = 0;
  for (int i = 0; i < 4000; ++i) {
    const QByteArray bytes = randomBytes(random);
    for (const QString& text : {QString::fromUtf8(bytes), QString::fromLatin1(bytes)}) {
      const QString normalized = normalizeCallsign(text);
      if (!normalized.isEmpty()) {
        EXPECT_FALSE(isWhiteSpace(normalized.front())) << bytes.toHex().constData();
        EXPECT_FALSE(isWhiteSpace(normalized.back())) << bytes.toHex().constData();
      }
      EXPECT_EQ(normalized, normalized.toUpper()) << bytes.toHex().constData();

      const QString prefix = extractPrefix(text);
      EXPECT_TRUE(prefix.isEmpty() || text.contains(prefix)) << bytes.toHex().constData();
      prefixesFound += prefix.isEmpty() ? 0 : 1;
    }
  }
  EXPECT_GT(prefixesFound, 100);
}

}  // namespace
