/*
 * Checks that the shipped monospace font can be registered and used, and that bad or absent font
 * data is reported. Registration is a task, so each test waits for it before going on.
 */
#include "theme/monospace_font.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "common/asset_store.h"
#include "common/await_task.h"
#include "theme/type_scale.h"

namespace {

TEST(MonospaceFontTest, ShippedFontRegistersAsIosevkaAndDrawsCallsigns) {
  DirectoryAssetStore assets(QStringLiteral(VOXTRAIL_BINARY_DIR "/data"));
  EXPECT_EQ(awaitTask(registerMonospaceFont(assets)), QString::fromLatin1(kMonospaceFamily));

  const QFont font = monospaceFont(14);
  // QFontInfo describes the font actually found, so a silent fallback to another family shows up
  // here.
  EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(kMonospaceFamily));
  const QFontMetrics metrics(font);
  const QString drawn = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/");
  for (const QChar character : drawn) {
    EXPECT_TRUE(metrics.inFont(character)) << character.toLatin1();
  }
  // A wide letter and a narrow digit of equal advance show a fixed pitch.
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("W")),
            metrics.horizontalAdvance(QStringLiteral("1")));
}

TEST(MonospaceFontTest, DataThatIsNoFontIsRefused) {
  MemoryAssetStore assets;
  assets.put(kMonospaceFontAsset, QByteArray("not a font"));
  // Bad data and a missing asset raise different exceptions, so a caller can tell them apart.
  EXPECT_THROW(awaitTask(registerMonospaceFont(assets)), FontRegistrationError);
  MemoryAssetStore empty;
  EXPECT_THROW(awaitTask(registerMonospaceFont(empty)), AssetNotFound);
}

}  // namespace
