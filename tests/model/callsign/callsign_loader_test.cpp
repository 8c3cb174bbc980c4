#include "callsign/callsign_loader.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>

#include "common/asset_store.h"
#include "common/await_task.h"
#include "dxcc/prefix_data.h"
#include "dxcc/prefix_map.h"

namespace {

QStringList loadFrom(const QByteArray& asset) {
  MemoryAssetStore store;
  store.put(QStringLiteral("assets/callsign/callsigns.txt"), asset);
  CallsignLoader loader(store);
  awaitTask(loader.loadCallsigns());
  return loader.callsigns();
}

TEST(CallsignLoader, KeepsEveryLineUnchangedUnderEachLineEnd) {
  struct Case {
    QByteArray asset;
    QStringList lines;
  };
  for (const Case& c : std::vector<Case>{
           {"W1AW\n\n k1abc \n", {"W1AW", "", " k1abc "}},
           {"W1AW\r\n\r\n k1abc \r\n", {"W1AW", "", " k1abc "}},
           {"W1AW\r\r k1abc \r", {"W1AW", "", " k1abc "}},
           {"W1AW\nK1ABC", {"W1AW", "K1ABC"}},
           {"W1AW\r\nK1ABC\rDL1ABC\nW1AW", {"W1AW", "K1ABC", "DL1ABC", "W1AW"}},
           {"W1AW\n\n", {"W1AW", ""}},
           {"\n", {""}},
           {"", {}},
       }) {
    EXPECT_EQ(loadFrom(c.asset), c.lines) << c.asset.toStdString();
  }
}

TEST(CallsignLoader, ASecondLoadAppendsAgain) {
  MemoryAssetStore store;
  store.put(QStringLiteral("assets/callsign/callsigns.txt"), "W1AW\nK1ABC\n");
  CallsignLoader loader(store);
  EXPECT_TRUE(loader.callsigns().isEmpty());
  awaitTask(loader.loadCallsigns());
  awaitTask(loader.loadCallsigns());
  EXPECT_EQ(loader.callsigns(), (QStringList{"W1AW", "K1ABC", "W1AW", "K1ABC"}));
}

TEST(CallsignLoader, ReadAndDecodeFailuresPropagate) {
  MemoryAssetStore missing;
  CallsignLoader withoutAsset(missing);
  EXPECT_THROW(awaitTask(withoutAsset.loadCallsigns()), AssetNotFound);

  MemoryAssetStore undecodable;
  undecodable.put(QStringLiteral("assets/callsign/callsigns.txt"), "W1AW\n\xc3\x28\n");
  CallsignLoader withBadText(undecodable);
  EXPECT_THROW(awaitTask(withBadText.loadCallsigns()), AssetReadError);
  EXPECT_TRUE(withBadText.callsigns().isEmpty());
}

TEST(CallsignLoader, ShippedPoolHoldsOnlyCallsignsTheBuiltInTableResolves) {
  DirectoryAssetStore store(QStringLiteral(VOXTRAIL_SOURCE_DIR));
  CallsignLoader loader(store);
  awaitTask(loader.loadCallsigns());
  EXPECT_GT(loader.callsigns().size(), 50000);

  PrefixMap prefixes;
  prefixes.assign(parsePrefixRows());
  for (const QString& callsign : loader.callsigns()) {
    ASSERT_NE(prefixes.findMatch(callsign), nullptr) << callsign.toStdString();
  }
}

// Callsigns as licensing authorities issue them: a home call of a prefix with
// its digit and a suffix ending in a letter, the whole within the 13 columns
// a contest log gives a callsign (the longest pooled ones are portable calls
// such as EA8/DL2DXA/P).
TEST(CallsignLoader, ShippedPoolHoldsOnlyIssuableCallsignsThatFitALogsCallColumn) {
  DirectoryAssetStore store(QStringLiteral(VOXTRAIL_SOURCE_DIR));
  CallsignLoader loader(store);
  awaitTask(loader.loadCallsigns());
  const QRegularExpression homeCall(QStringLiteral("^[A-Z0-9]{1,3}[0-9][A-Z0-9]*[A-Z]$"));
  for (const QString& callsign : loader.callsigns()) {
    EXPECT_LE(callsign.size(), 13) << callsign.toStdString();
    const QStringList parts = callsign.split(u'/');
    const QString home =
        *std::max_element(parts.cbegin(), parts.cend(),
                          [](const QString& a, const QString& b) { return a.size() < b.size(); });
    EXPECT_TRUE(homeCall.match(home).hasMatch()) << callsign.toStdString();
  }
}

}  // namespace
